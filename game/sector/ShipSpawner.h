#pragma once
// The sector's spawner: the side strengths every ship adds its value to, and the side presence.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace fleet {

class ShipSpawner : public engine::Component {
    ENGINE_COMPONENT(ShipSpawner, engine::Component)
public:
    static inline float playerStrenght = 0.0f;
    static inline float faction1Strenght = 0.0f;
    static inline float faction2Strenght = 0.0f;
    static inline float pirateStrenght = 0.0f;
    // A mission other than an escort runs in this sector.
    static inline bool missionInThisScene = false;
    // Object names of the enemy ships that follow the player into the next sector.
    static inline std::vector<std::string> enemiesFollowingPlayer;

    // Spawn hints of the current map node: bring that faction's ships in as well.
    ENGINE_FIELD(bool, spawnFaction1, false);
    ENGINE_FIELD(bool, spawnFaction2, false);

    // The side whose help task the player has accepted; empty when none.
    std::string taskFrom;

    // Ends the accepted help task as failed.
    void TaskFailed();

    // Shows the presence icon of each side that has a ship in the sector.
    void CheckIfFactionShipExist();
};

}  // namespace fleet
