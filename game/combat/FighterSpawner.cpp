/*
 * Launches fighters from a ship's hangars, one hangar's turn at a time. Awake finds the ship and,
 * on a player carrier, the save key of the slot; Start then settles which fighter the hangar
 * flies, drawn at random for other ships and read from the save for the player's. The hangar
 * marked first starts the Spawn routine, and each turn ends by starting the next hangar's.
 * Fighters come from the shared pool by name, so a template's name must match its pool entry.
 */
#include "game/combat/FighterSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"

namespace fleet {

// Awake only raises the flag and adds to the count, so both need this return to their starting
// values.
static engine::ResetHook resetFighterSpawnerStatics([] {
    FighterSpawner::isPlayerHaveFighterSlot = false;
    FighterSpawner::playerFighterCount = 0;
});

namespace {

const FirstMonoScript::Templates* FightersOfSide(const FirstMonoScript& anchor, const std::string& side) {
    if (side == Helper::player) return &anchor.playerFighters;
    if (side == Helper::faction1) return &anchor.f1Fighters;
    if (side == Helper::faction2) return &anchor.f2Fighters;
    if (side == Helper::pirate) return &anchor.pirateFighters;
    return nullptr;
}

engine::GameObject* PooledCopy(const std::string& name) {
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    return pool ? pool->GetPooledObject(name) : nullptr;
}

}  // namespace

void FighterSpawner::Awake() {
    engine::GameObject* slotGroup = gameObject().parentObject();
    engine::GameObject* ship = slotGroup ? slotGroup->parentObject() : nullptr;
    shipController = ship ? ship->GetComponent<ShipController>() : nullptr;
    if (!shipController) {
        engine::Log::Error("FighterSpawner: no ShipController two levels above " + gameObject().Path());
        return;
    }
    if (!shipController->isPlayerCarrier) return;
    isPlayerHaveFighterSlot = true;
    // Sibling indexes start at 0 and slot numbers at 1: the third child on ship 2 gets the key
    // "SlotShip2Slot3".
    componentSlotNumber = std::to_string(transform().GetSiblingIndex() + 1);
    key = "SlotShip" + std::to_string(shipController->shipNumber) + "Slot" + componentSlotNumber;
    if (Saves::allSaves.strings.contains(key)) ++playerFighterCount;
}

void FighterSpawner::Start() {
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    const FirstMonoScript::Templates* sideFighters =
        anchor && shipController ? FightersOfSide(*anchor, shipController->tag()) : nullptr;
    fighters = sideFighters ? *sideFighters : FirstMonoScript::Templates{};
    isPlayerFighter = shipController && shipController->isPlayerCarrier;
    if (!isPlayerFighter && !fighters.empty()) {
        const auto& drawn = fighters[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(fighters.size())))];
        if (drawn) {
            fighterName = drawn->name();
            // The copy is only read for its data here; Spawn asks the pool again by name when it
            // launches.
            if (engine::GameObject* copy = PooledCopy(fighterName)) TakeFighterData(*copy);
            else engine::Log::Error("FighterSpawner: the pool has no \"" + fighterName + "\" for " + gameObject().Path());
        }
    }
    SpawnFighter();
}

// Without a data record the hangar keeps its earlier values, at first 3 fighters and 15 seconds.
void FighterSpawner::TakeFighterData(const engine::GameObject& fighter) {
    const auto* record = fighter.GetComponent<ShipController>();
    if (!record || !record->shipData) {
        engine::Log::Error("FighterSpawner: fighter \"" + fighter.name() + "\" has no ShipData");
        return;
    }
    numberOfFighters = record->shipData->numberOfFighters;
    spawnAfter = static_cast<float>(record->shipData->waitBeforeSpawnFighter);
    defaultSpawnAfter = spawnAfter;
}

void FighterSpawner::SpawnFighter() {
    if (isPlayerFighter) {
        // An empty player slot has no stored name, so the hangar keeps an empty fighterName and
        // launches nothing.
        const auto stored = Saves::allSaves.strings.find(key);
        if (stored == Saves::allSaves.strings.end()) return;
        for (const auto& fighter : fighters) {
            if (!fighter || fighter->name() != stored->second) continue;
            fighterName = fighter->name();
            if (!PooledCopy(fighterName))
                engine::Log::Error("FighterSpawner: the pool has no \"" + fighterName + "\" for " + gameObject().Path());
            TakeFighterData(*fighter);
            if (isFirstSpawner) StartRoutine(Spawn());
            return;
        }
        return;
    }
    if (isFirstSpawner) StartRoutine(Spawn());
}

engine::Routine FighterSpawner::Spawn() {
    const bool shipAlive = shipController && !shipController->isKilled;
    // Room is judged by the list: with a limit of 3, two fighters out allow a launch and three do
    // not.
    if (static_cast<std::int32_t>(spawnedFighters.size()) < numberOfFighters && shipAlive && !fighterName.empty()) {
        co_await engine::WaitForSeconds(spawnAfter);
        if (engine::GameObject* fighter = PooledCopy(fighterName)) {
            fighter->transform().SetPosition(transform().position());
            fighter->transform().SetRotation(transform().rotation());
            spawnedFighters.emplace_back(fighter);
            // The link back to this hangar is set before activation, so the fighter's enable code
            // can already rely on it.
            if (auto* record = fighter->GetComponent<ShipController>()) record->fighterSpawner = this;
            fighter->SetActive(true);
        } else {
            engine::Log::Error("FighterSpawner: the pool has no free \"" + fighterName + "\" for " + gameObject().Path());
        }
    } else if (shipAlive) {
        // A full hangar, or one with no fighter, still passes the turn on. Without this pause a
        // ring of such hangars would hand it round with no game time passing.
        co_await engine::WaitForSeconds(kFullWaitSeconds);
    } else {
        // A dead ship ends the whole chain, since no next turn is started.
        co_return;
    }
    if (nextSpawner) StartRoutine(nextSpawner->Spawn());
}

}  // namespace fleet
