/*
 * Fills one module slot of a ship as it wakes. Awake finds the ship, FillCandidates builds the
 * list of templates that the slot may take, and Mount places one of them as a child of the slot. A
 * player carrier's slot is matched by name against the save, while other ships use a set or drawn
 * template. SpawnTurret works from the list and key that Awake left behind, so Awake has to run
 * first.
 */
#include "game/combat/TurretSpawner.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/ShipController.h"
#include "game/combat/WeaponRules.h"
#include "game/sector/BuyShipButton.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

const std::string kRepairBeamName = "Hull Repair Beam";
const std::string kTractorBeamName = "Tractor Beam";
// AI warships mount repair beams only while the player's fleet has two ships or more.
constexpr std::size_t kFleetForRepairBeams = 2;

// An empty handle matches no name, so FillCandidates lets it through and the code that mounts has
// to test for it.
bool NameHas(const engine::Handle<engine::GameObject>& module, const std::string& part) {
    return module && module->name().find(part) != std::string::npos;
}

}  // namespace

void TurretSpawner::Awake() {
    shipController = weapons::ShipAbove(transform(), weapons::kSlotToShip);
    if (!shipController) {
        engine::Log::Error("TurretSpawner: no ShipController two levels above " + gameObject().Path());
        return;
    }
    const bool playerCarrier = shipController->isPlayerCarrier;
    if (engine::SceneManager::GetActiveScene().name() == kTutorialScene) return;
    FillCandidates(playerCarrier);
    if (playerCarrier) {
        // Sibling indices count from 0 and slots from 1: the third child on ship 2 reads
        // "SlotShip2Slot3". Reordering the slots under their parent changes which save entry each
        // one reads.
        componentSlotNumber = std::to_string(transform().GetSiblingIndex() + 1);
        key = "SlotShip" + std::to_string(shipController->shipNumber) + "Slot" + componentSlotNumber;
        if (Saves::allSaves.strings.contains(key)) MountSavedModule();
        return;
    }
    // With nothing set and nothing to draw from, the slot stays empty.
    engine::Handle<engine::GameObject> module = spawnThisTurret;
    if (!module && !turrets.empty()) module = turrets[engine::Random::Range(0, static_cast<int>(turrets.size()))];
    if (module) Mount(*module);
}

void TurretSpawner::FillCandidates(bool playerCarrier) {
    turrets.clear();
    const DoNotDestroy* catalogue = DoNotDestroy::instance.get();
    if (!catalogue) {
        engine::Log::Warning("TurretSpawner: no DoNotDestroy catalogue for " + gameObject().Path());
        return;
    }
    if (!isAttackTurret) {
        turrets = catalogue->utilityPrefabs;
        return;
    }
    // This is a copy, so appending the fourth group leaves the shared catalogue as it was.
    Templates weapons = catalogue->weaponPrefabs1To3;
    if (playerCarrier) weapons.insert(weapons.end(), catalogue->weaponPrefabs4.begin(), catalogue->weaponPrefabs4.end());
    const bool anyModule = playerCarrier || shipController->isStation;
    for (const auto& module : weapons) {
        if (!anyModule) {
            if (NameHas(module, kRepairBeamName)) {
                if (BuyShipButton::allSC.size() < kFleetForRepairBeams) continue;
            } else if (NameHas(module, kTractorBeamName)) {
                continue;
            }
        }
        turrets.push_back(module);
    }
}

void TurretSpawner::MountSavedModule() {
    const std::string wanted = Saves::GetString(key);
    for (const auto& module : turrets)
        if (module && module->name() == wanted) {
            Mount(*module);
            return;
        }
}

// The module takes the slot's position but keeps its template's own rotation.
void TurretSpawner::Mount(const engine::GameObject& module) {
    engine::GameObject* copy =
        engine::Instantiate(module, transform().position(), module.transform().rotation(), &transform());
    copy->SetActive(true);
}

void TurretSpawner::SpawnTurret() {
    engine::Log::Trace("TurretSpawner: SpawnTurret on " + gameObject().Path());
    // The old children go before the new module is mounted; the other way round this loop would
    // destroy the new one too.
    for (engine::Transform* child : transform().children()) engine::Destroy(&child->gameObject());
    MountSavedModule();
}

}  // namespace fleet
