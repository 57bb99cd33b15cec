#include "game/sector/BuyShipButton.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/galaxy/TargetMover.h"
#include "game/outfitting/BuyShipStats.h"
#include "game/outfitting/ShipCommons.h"
#include "game/outfitting/SlotInventory.h"
#include "game/outfitting/Slots.h"
#include "game/sector/ShipSelection.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/GameResources.h"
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
    if (inventoryPage) RebuildSlots(*inventoryPage);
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

// A warship slot naming no template flies the new-game ship instead, so the fleet the save names
// always exists; a freighter of no template is left out.
bool BuyShipButton::SpawnFromKey(int shipNumber, const Templates& templates) {
    std::string& name = Saves::allSaves.strings[FleetSlotKey(shipNumber)];
    engine::GameObject* found = FindTemplate(templates, name);
    if (!found && shipNumber != kFreighterSlot) {
        engine::Log::Error("BuyShipButton: no ship template named \"" + name + "\" for fleet slot " +
                           std::to_string(shipNumber) + "; it flies the new-game ship " + kNewGameShip);
        found = FindTemplate(shipPrefabs, kNewGameShip);
        if (found) name = kNewGameShip;
    }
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

// ---- the ship shop -----------------------------------------------------------------------------

void BuyShipButton::Start() { FindShipCommons(); }

void BuyShipButton::FindShipCommons() {
    engine::GameObject* up = gameObject().parentObject();
    for (int level = 1; up && level < kShopPageLevelsUp; ++level) up = up->parentObject();
    shipCommons = up;
}

void BuyShipButton::OnClickBuyShip() {
    if (isBuying) BuyShip();
    else SellShip();
}

int BuyShipButton::FleetNumberOfPlace(const std::string& placeName) {
    for (int n = 1; n <= kWarshipSlots; ++n)
        if (placeName == "Ship" + std::to_string(n) + "Slot") return n;
    return 0;
}

int BuyShipButton::WarshipCount() {
    int count = 0;
    for (int n = 1; n <= kWarshipSlots; ++n)
        if (ShipInSlot(n)) ++count;
    return count;
}

void BuyShipButton::BuyShip() {
    const auto money = Saves::allSaves.floats.find("Money");
    if (money == Saves::allSaves.floats.end() || !GameResources::instance || !selectedShipMain || !ShipSlotsParentSell) {
        engine::Log::Error("BuyShipButton: no money, ship or fleet places for a purchase");
        return;
    }
    if (!(finalPrice <= money->second)) {
        Play(errorSound);
        ShowError(&LocalizedTexts::notEnoughCreditsToBuyShip);
        return;
    }
    const std::string ship = selectedShipMain->name();
    engine::Log::Trace("BuyShipButton: buying " + ship);
    const DoNotDestroy* catalogue = DoNotDestroy::instance.get();
    const engine::GameObject* card = catalogue ? FindTemplate(catalogue->allShipShopCards, ship) : nullptr;
    int occupied = 0;
    for (const auto& place : ShipSlotsParentSell->childObjects()) {
        if (IconIn(*place)) {
            ++occupied;
            continue;
        }
        if (!card) continue;
        const int fleetNumber = FleetNumberOfPlace(place->name());
        if (fleetNumber == 0) {
            engine::Log::Error("BuyShipButton: the fleet place " + place->name() + " is no fleet slot");
            return;
        }
        BuyInto(*place, *card, fleetNumber);
        return;
    }
    if (occupied == kWarshipSlots) Play(errorSound);
    else engine::Log::Error("BuyShipButton: no ship shop card named \"" + ship + "\"");
}

// The fleet slot's modules left by a ship lost earlier are dropped and the two default guns written
// before the ship is made, so it mounts them at once and nothing of the lost ship comes back.
void BuyShipButton::BuyInto(engine::GameObject& place, const engine::GameObject& card, int fleetNumber) {
    const std::string ship = selectedShipMain->name();
    engine::GameObject* copy = engine::Instantiate(card, &place.transform());
    copy->SetName(ship);
    copy->transform().SetLocalPosition(engine::Vector3{});
    auto& strings = Saves::allSaves.strings;
    strings[SlotKey(place)] = ship;
    if (auto* stats = copy->GetComponent<BuyShipStats>()) stats->shipMainPrefab = selectedShipMain;
    Play(successSound);
    for (const std::string& key : ModuleSlotKeys(fleetNumber)) strings.erase(key);
    engine::Log::Trace("BuyShipButton: " + ship + " gets two " + kDefaultModule);
    strings["SlotShip" + std::to_string(fleetNumber) + "Slot1"] = kDefaultModule;
    strings["SlotShip" + std::to_string(fleetNumber) + "Slot2"] = kDefaultModule;
    SpawnShip(waypoints ? waypoints->Slot(fleetNumber).get() : nullptr, fleetNumber);
    if (inventoryPage) RebuildSlots(*inventoryPage);
    GameResources::instance->ChangeMoney(-finalPrice);
    engine::Log::Trace("BuyShipButton: paid " + std::to_string(static_cast<long long>(finalPrice)) + " for " + ship);
}

// The last warship is never sold; a ship no longer in the roster (lost in this sector) is not paid.
void BuyShipButton::SellShip() {
    engine::Handle<ShipController> ship = ShipInSlot(shipNumber);
    if (WarshipCount() <= 1 || shipNumber < 1 || shipNumber > kWarshipSlots || !ship || !sellShipSlot) {
        Play(errorSound);
        return;
    }
    if (!GameResources::instance || !inventorySlotParent) {
        engine::Log::Error("BuyShipButton: no money counter or cargo slots for a sale");
        return;
    }
    engine::Log::Trace("BuyShipButton: selling the ship of fleet slot " + std::to_string(shipNumber));
    std::vector<std::string> fitted;
    for (const std::string& key : ModuleSlotKeys(shipNumber))
        if (SlotInventory::ModuleTemplate(Saves::allSaves.strings[key])) fitted.push_back(key);
    numberOfPlayerComponents = static_cast<std::int32_t>(fitted.size());
    numberOfAvailableSpace = 0;
    for (const auto& slot : inventorySlotParent->childObjects())
        if (!IconIn(*slot) && !Saves::allSaves.strings.contains(SlotKey(*slot))) ++numberOfAvailableSpace;
    engine::Log::Trace("BuyShipButton: " + std::to_string(numberOfPlayerComponents) + " modules fitted, " +
                       std::to_string(numberOfAvailableSpace) + " cargo slots empty");
    if (numberOfAvailableSpace < numberOfPlayerComponents) {
        Play(errorSound);
        ShowError(&LocalizedTexts::notEnoughSpaceWhileShipSell);
        return;
    }
    Play(successSound);
    GameResources::instance->ChangeMoney(actualPrice);
    Saves::allSaves.strings.erase(SlotKey(*sellShipSlot));
    if (engine::GameObject* card = IconIn(*sellShipSlot)) engine::Destroy(card);
    RemoveSoldShip(*ship);
    MoveModulesToCargo(fitted);
    engine::Log::Trace("BuyShipButton: sold the ship of fleet slot " + std::to_string(shipNumber));
    if (panelMiddle) panelMiddle->SetActive(false);
    if (!shipCommons) FindShipCommons();
    if (ShipCommons* page = shipCommons ? shipCommons->GetComponent<ShipCommons>() : nullptr)
        if (page->borderSelection) page->borderSelection->SetEnabled(false);
    RebuildOutfittingSlots();
}

void BuyShipButton::RemoveSoldShip(ShipController& ship) {
    if (ship.shipStats) ship.shipStats->DeleteShipStats();
    if (shipSelection) {
        shipSelection->SetSlotSelected(shipNumber, false);
        shipSelection->PlayerShipDeselected(ship);
    }
    RosterSlot(shipNumber).reset();
    // A ship bought and sold within one pause never counted.
    if (ship.valueSent) MainScript2::TakeValueOffSide(ship);
    ship.gameObject().SetActive(false);
    std::erase_if(allSC, [&ship](const engine::Handle<ShipController>& entry) { return entry.get() == &ship; });
}

// Each module goes to a cargo slot holding neither an icon nor a key, so none is written over.
void BuyShipButton::MoveModulesToCargo(const std::vector<std::string>& moduleKeys) {
    auto& strings = Saves::allSaves.strings;
    for (const std::string& key : moduleKeys) {
        const std::string module = strings[key];
        strings.erase(key);
        engine::GameObject* slot = FirstEmptySlot(*inventorySlotParent);
        if (!slot) {
            engine::Log::Error("BuyShipButton: no cargo slot left for " + module);
            continue;
        }
        strings[SlotKey(*slot)] = module;
        engine::Log::Trace("BuyShipButton: moved " + module + " from " + key + " to " + slot->name());
    }
}

void BuyShipButton::RebuildOutfittingSlots() {
    if (inventoryPage) RebuildSlots(*inventoryPage);
    if (inventorySlotParent) RebuildSlots(*inventorySlotParent);
}

void BuyShipButton::ShowError(engine::LocalizedString LocalizedTexts::*message) {
    if (!errorMessage) return;
    errorMessage->text = localizedTexts ? ((*localizedTexts).*message).GetLocalizedString() : std::string();
    errorMessage->gameObject().SetActive(true);
}

void BuyShipButton::Play(const engine::Handle<engine::AudioSource>& sound) {
    if (sound) sound->Play();
}

}  // namespace fleet
