#pragma once
// The fleet roster: the player's warships and the escort freighter by fleet slot, kept across
// scene loads.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/ShipController.h"

namespace fleet {

class BuyShipButton : public engine::Component {
    ENGINE_COMPONENT(BuyShipButton, engine::Component)
public:
    static inline engine::Handle<ShipController> ship1SC;
    static inline engine::Handle<ShipController> ship2SC;
    static inline engine::Handle<ShipController> ship3SC;
    static inline engine::Handle<ShipController> ship4SC;
    // Every ship of the fleet.
    static inline std::vector<engine::Handle<ShipController>> allSC;

    // What a ship of that class is worth: its pools and, weighted, its speeds and slots.
    static float GetShipValue(const ShipData& data);
};

}  // namespace fleet
