#pragma once
// A ship card holder of the loadout page ("Ship1Slot" to "Ship3Slot"): its key names the fleet
// ship's template, and each time it is enabled it makes that ship's card, or drops a card whose
// ship is gone.
#include "engine/core/GameObject.h"

namespace fleet {

class ShipSlotInventory : public engine::Component {
    ENGINE_COMPONENT(ShipSlotInventory, engine::Component)
public:
    // The first ship card template of the catalogue bearing the name; nullptr when none does.
    static engine::GameObject* CardTemplate(const std::string& name);

    void OnEnable() override;
};

}  // namespace fleet
