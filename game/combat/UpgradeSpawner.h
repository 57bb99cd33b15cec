#pragma once
// An upgrade slot of a ship: a player carrier's takes the module its slot key names in the save,
// any other ship's the module set on the slot or one drawn from the catalogue.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace fleet {

class ShipController;

class UpgradeSpawner : public engine::Component {
    ENGINE_COMPONENT(UpgradeSpawner, engine::Component)
public:
    // Fitted on a ship that is not the player's instead of a drawn module.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, spawnThisUpgrade);

    std::vector<engine::Handle<engine::GameObject>> upgrades;
    std::string componentSlotNumber;
    std::string key;
    engine::Handle<ShipController> shipController;

    // Refits the slot from the save record.
    void SpawnUpgrades();
    ENGINE_METHOD(SpawnUpgrades);

    void Awake() override;

private:
    void FitStored();
    void FitDrawn();
    void Fit(const engine::GameObject& module);
    bool HolderHasHangar() const;
};

}  // namespace fleet
