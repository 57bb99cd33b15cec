#pragma once
// The sector's spawner: the side strengths every ship adds its value to, and the side presence.
#include "engine/core/GameObject.h"

namespace fleet {

class ShipSpawner : public engine::Component {
    ENGINE_COMPONENT(ShipSpawner, engine::Component)
public:
    static inline float playerStrenght = 0.0f;
    static inline float faction1Strenght = 0.0f;
    static inline float faction2Strenght = 0.0f;
    static inline float pirateStrenght = 0.0f;

    // Shows the presence icon of each side that has a ship in the sector.
    void CheckIfFactionShipExist();
};

}  // namespace fleet
