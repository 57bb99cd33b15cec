/*
 * Fits one upgrade module into a ship's slot as it wakes. Awake finds the ship two parents up and
 * copies the catalogue, then hands over to FitStored on a player carrier or to FitDrawn on any
 * other ship. Both end in Fit, which makes the module a child of the slot. SpawnUpgrades clears
 * the slot and runs FitStored again with the key and list that Awake prepared.
 */
#include "game/combat/UpgradeSpawner.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/FighterSpawner.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipUpgrade.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

bool IsHangarAccelerator(const engine::GameObject& module) {
    const auto* upgrade = module.GetComponent<ShipUpgrade>();
    return upgrade && upgrade->isHangarBayAccelerator;
}

}  // namespace

void UpgradeSpawner::Awake() {
    engine::GameObject* holder = gameObject().parentObject();
    engine::GameObject* ship = holder ? holder->parentObject() : nullptr;
    shipController = ship ? ship->GetComponent<ShipController>() : nullptr;
    // The tutorial is left before the ship is checked, so a slot without a ship raises no error
    // there.
    if (engine::SceneManager::GetActiveScene().name() == kTutorialScene) return;
    if (!shipController) {
        engine::Log::Error("UpgradeSpawner: no ShipController two levels above " + gameObject().Path());
        return;
    }
    // A scene started on its own, without the kept object, has no catalogue: its slots stay empty.
    DoNotDestroy* kept = DoNotDestroy::instance.get();
    if (!kept) return;
    upgrades = kept->upgradePrefabs;
    if (shipController->isPlayerCarrier) {
        componentSlotNumber = std::to_string(transform().GetSiblingIndex() + 1);
        key = "SlotShip" + std::to_string(shipController->shipNumber) + "Slot" + componentSlotNumber;
        FitStored();
    } else {
        FitDrawn();
    }
}

// Without a record under the key, or with a name the catalogue does not hold, the slot stays
// empty.
void UpgradeSpawner::FitStored() {
    const auto stored = Saves::allSaves.strings.find(key);
    if (stored == Saves::allSaves.strings.end()) return;
    for (const auto& module : upgrades)
        if (module && module->name() == stored->second) {
            Fit(*module);
            return;
        }
}

// A hangar accelerator is drawn again on a ship without a hangar.
void UpgradeSpawner::FitDrawn() {
    if (spawnThisUpgrade) {
        Fit(*spawnThisUpgrade);
        return;
    }
    const bool hangar = HolderHasHangar();
    // This test guards the draw below, which would never end if no entry could be accepted.
    const bool anyFits = std::any_of(upgrades.begin(), upgrades.end(), [&](const auto& module) {
        return module && (hangar || !IsHangarAccelerator(*module));
    });
    if (!anyFits) {
        engine::Log::Error("UpgradeSpawner: no upgrade in the catalogue fits " + gameObject().Path());
        return;
    }
    const engine::GameObject* drawn = nullptr;
    // Unfit draws are thrown away and repeated, which keeps the odds even among the rest: with
    // five modules, one of them an accelerator, and no hangar, the other four have a quarter each.
    while (!drawn) {
        const auto& module = upgrades[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(upgrades.size())))];
        if (module && (hangar || !IsHangarAccelerator(*module))) drawn = module.get();
    }
    Fit(*drawn);
}

// A hangar counts when a FighterSpawner sits anywhere under the slot's parent, not just in this
// slot.
bool UpgradeSpawner::HolderHasHangar() const {
    const engine::GameObject* holder = gameObject().parentObject();
    return holder && !holder->GetComponentsInChildren<FighterSpawner>(true).empty();
}

void UpgradeSpawner::Fit(const engine::GameObject& module) {
    engine::GameObject* fitted =
        engine::Instantiate(module, transform().position(), transform().rotation(), &transform());
    fitted->SetActive(true);
}

void UpgradeSpawner::SpawnUpgrades() {
    engine::Log::Trace("UpgradeSpawner: SpawnUpgrades on " + gameObject().Path());
    for (engine::Transform* child : transform().children()) engine::Destroy(&child->gameObject());
    FitStored();
}

}  // namespace fleet
