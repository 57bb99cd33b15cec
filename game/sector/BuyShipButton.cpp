#include "game/sector/BuyShipButton.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/ShipSelection.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {
namespace {

constexpr int kWarshipSlots = 3;
constexpr int kFreighterSlot = 4;

bool HasString(const std::string& key) { return Saves::allSaves.strings.contains(key); }

}  // namespace

static engine::ResetHook resetBuyShipButtonStatics([] {
    BuyShipButton::ship1SC.reset();
    BuyShipButton::ship2SC.reset();
    BuyShipButton::ship3SC.reset();
    BuyShipButton::ship4SC.reset();
    BuyShipButton::allSC.clear();
});

float BuyShipButton::GetShipValue(const ShipData& data) {
    constexpr float kValueScale = 10.0f;
    constexpr float kQualityWeight = 20.0f;
    constexpr float kFighterModuleWeight = 2.5f;
    const float pools = static_cast<float>(data.hull + data.shield);
    const float qualities = data.rotateSpeed + data.speed + static_cast<float>(data.weaponSlots + data.utilitySlots) +
                            kFighterModuleWeight * static_cast<float>(data.maxFighterModules);
    return kValueScale * (pools + kQualityWeight * qualities);
}

engine::Handle<ShipController>& BuyShipButton::RosterSlot(int shipNumber) {
    static engine::Handle<ShipController> none;
    switch (shipNumber) {
        case 1: return ship1SC;
        case 2: return ship2SC;
        case 3: return ship3SC;
        case 4: return ship4SC;
        default: none.reset(); return none;
    }
}

engine::Handle<ShipController> BuyShipButton::ShipInSlot(int shipNumber) { return RosterSlot(shipNumber); }

bool BuyShipButton::HoldsFleetForArrival() {
    const std::string vorraxSector = Saves::GetString("VorraxSector");
    return !vorraxSector.empty() && engine::SceneManager::GetActiveScene().name() == vorraxSector &&
           !HasString("PirateAttackSector");
}

// ---- the fleet spawn --------------------------------------------------------------------------

void BuyShipButton::SpawnInStart() {
    TakeSceneParts();
    PlaceWaypointGroup();
    SpawnFleet();
    if (panelMiddle) panelMiddle->SetActive(false);
    if (!HoldsFleetForArrival()) {
        if (cam && waypoints && waypoints->firstShipPosition) {
            const engine::Vector3 slot = waypoints->firstShipPosition->position();
            const engine::Vector3 camera = cam->transform().position();
            cam->transform().SetPosition({slot.x, slot.y, camera.z});
        }
        if (shipSpawner) shipSpawner->StartSpawning();
        else engine::Log::Error("BuyShipButton: no ShipSpawner to start the sector's spawning");
    }
    if (inventoryPage) {
        inventoryPage->SetActive(true);
        inventoryPage->SetActive(false);
    }
    UnlockHyperDriveOnce();
}

void BuyShipButton::TakeSceneParts() {
    engine::Transform* parent = transform().parent();
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    panelMiddle = grandparent ? &grandparent->gameObject() : nullptr;
    cam = engine::Camera::main();
    waypoints = engine::FindObjectOfType<Waypoints>();
}

void BuyShipButton::PlaceWaypointGroup() {
    if (!waypoints) {
        engine::Log::Error("BuyShipButton: no Waypoints in the scene");
        return;
    }
    engine::Transform& group = waypoints->transform();
    if (intercept && intercept->gameObject().activeInHierarchy()) PlaceGroupForIntercept(group);
    else PlaceGroupAtRandom(group);
}

void BuyShipButton::PlaceGroupForIntercept(engine::Transform& group) {
    const engine::Vector3 exit = TargetMover::targetDirExit;
    const int distance = kInterceptDistance + engine::Random::Range(-kInterceptSpread, kInterceptSpread);
    group.SetPosition(exit * static_cast<float>(distance));
    intercept->allyJumpTargetPosition = group.position();
    intercept->allySpawnPosition = group.position() + exit * kInterceptAllySpawnDistance;
}

void BuyShipButton::PlaceGroupAtRandom(engine::Transform& group) {
    if (!shipSpawner || shipSpawner->spawnPositions.empty()) {
        engine::Log::Error("BuyShipButton: no spawn positions to place the waypoint group");
        return;
    }
    const auto& positions = shipSpawner->spawnPositions;
    const int count = static_cast<int>(positions.size());
    const float x = static_cast<float>(positions[static_cast<std::size_t>(engine::Random::Range(0, count))]);
    const float y = static_cast<float>(positions[static_cast<std::size_t>(engine::Random::Range(0, count))]);
    group.SetPosition({x, y, 0.0f});
    const float turn = static_cast<float>(engine::Random::Range(0, kFullTurn));
    group.SetRotation(engine::Quaternion::FromZ(turn) * group.rotation());
}

void BuyShipButton::SpawnFleet() {
    if (!engine::GameObject::FindWithTag("Player")) {
        const bool savedFleet = HasString(FleetSlotKey(1)) || HasString(FleetSlotKey(2)) || HasString(FleetSlotKey(3));
        if (savedFleet) SpawnSavedFleet();
        else SpawnNewGameFleet();
    } else {
        ReattachPlacedFleet();
    }
}

void BuyShipButton::SpawnSavedFleet() {
    for (int n = 1; n <= kWarshipSlots; ++n)
        if (HasString(FleetSlotKey(n))) SpawnFromKey(n, shipPrefabs);
    if (HasString(FleetSlotKey(kFreighterSlot))) SpawnFromKey(kFreighterSlot, freighterPrefabs);
}

// A key naming no template is skipped: spawning the previous template in its place would give the
// player a ship they do not own.
bool BuyShipButton::SpawnFromKey(int shipNumber, const Templates& templates) {
    const std::string& name = Saves::allSaves.strings[FleetSlotKey(shipNumber)];
    engine::GameObject* found = FindTemplate(templates, name);
    if (!found) {
        engine::Log::Error("BuyShipButton: no ship template named \"" + name + "\" for fleet slot " +
                           std::to_string(shipNumber));
        return false;
    }
    selectedShipMain = found;
    SpawnShip(waypoints ? waypoints->Slot(shipNumber).get() : nullptr, shipNumber);
    return true;
}

void BuyShipButton::SpawnNewGameFleet() {
    static constexpr const char* kNewGameShip = "Ship2";
    engine::GameObject* found = FindTemplate(shipPrefabs, kNewGameShip);
    if (!found) {
        engine::Log::Error("BuyShipButton: no ship template named \"Ship2\" for a new game");
        return;
    }
    selectedShipMain = found;
    auto& strings = Saves::allSaves.strings;
    strings["SlotShip1Slot"] = kNewGameShip;
    strings["SlotShip1Slot1"] = "Missile1";
    strings["SlotShip1Slot2"] = "BeamLaser1";
    strings["SlotShip1Slot3"] = "DBeamLaser1";
    strings["SlotShip1Slot5"] = "DBeamLaser1";
    SpawnShip(waypoints ? waypoints->firstShipPosition.get() : nullptr, 1);
}

void BuyShipButton::ReattachPlacedFleet() {
    if (!waypoints) return;
    for (auto& ship : allSC)
        if (ship && ship->shipNumber >= 1 && ship->shipNumber <= Waypoints::kSlotCount)
            ship->targetWaypoint = waypoints->Slot(ship->shipNumber);
}

engine::GameObject* BuyShipButton::FindTemplate(const Templates& templates, const std::string& name) {
    auto it = std::find_if(templates.begin(), templates.end(),
                           [&](const engine::Handle<engine::GameObject>& t) { return t && t->name() == name; });
    return it == templates.end() ? nullptr : it->get();
}

// Research levels 2 to 4 of the hyperdrive come with a fleet whose best ship is of class 3 to 5;
// applied once per save.
void BuyShipButton::UnlockHyperDriveOnce() {
    auto& bools = Saves::allSaves.bools;
    if (bools.contains("NewHyperDriveSystem")) return;
    int best = 0;
    for (int n = 1; n <= kWarshipSlots; ++n)
        if (engine::Handle<ShipController> ship = ShipInSlot(n)) best = std::max(best, ship->shipClassPlayer);
    bools["HyperDrive" + std::to_string(best - 1) + "Unlocked"] = true;
    bools["NewHyperDriveSystem"] = true;
}

// ---- one ship ----------------------------------------------------------------------------------

void BuyShipButton::SpawnShip(engine::Transform* shipWPPos, int shipNumb) {
    if (!selectedShipMain) {
        engine::Log::Error("BuyShipButton: no selectedShipMain to spawn");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*selectedShipMain);
    auto* ship = copy->GetComponent<ShipController>();
    if (!ship) {
        engine::Log::Error("BuyShipButton: " + copy->name() + " has no ShipController");
        engine::Destroy(copy);
        return;
    }
    if (auto* companion = copy->GetComponent<MainScript2>()) companion->buyShipButton = this;
    allSC.emplace_back(ship);
    ship->shipNumber = shipNumb;
    if (ship->shipData) ship->totalValue += GetShipValue(*ship->shipData);
    ship->targetWaypoint = shipWPPos;
    if (shipNumb >= 1 && shipNumb <= Waypoints::kSlotCount) {
        RosterSlot(shipNumb) = ship;
        if (shipSelection) shipSelection->SetSlotSelected(shipNumb, true);
    }
    if (isBuying) PlaceAtStation(*ship);
    else if (shipWPPos) PlaceBehindSlot(*copy, *shipWPPos);
    if (!HoldsFleetForArrival()) copy->SetActive(true);
}

void BuyShipButton::PlaceAtStation(ShipController& ship) {
    engine::GameObject* station = stationSpawner ? stationSpawner->station.get() : nullptr;
    if (station) {
        ship.transform().SetPosition(station->transform().position());
        ship.transform().SetRotation(station->transform().rotation());
    } else {
        engine::Log::Error("BuyShipButton: no station to place the bought " + ship.gameObject().name());
    }
    ship.justBought = true;
    if (shipSelection) shipSelection->UpdateWPOnBuy();
}

void BuyShipButton::PlaceBehindSlot(engine::GameObject& ship, const engine::Transform& slot) {
    engine::Transform& t = ship.transform();
    t.SetPosition(slot.position());
    t.SetRotation(slot.rotation());
    t.SetPosition(t.position() - t.right() * kBehindSlot);
}

}  // namespace fleet
