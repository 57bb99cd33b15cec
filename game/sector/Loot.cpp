/*
 * Drops pick-ups where a ship died and saves the game after cargo changes. SpawnLoots draws what
 * falls, SpawnOne makes each pick-up and Scatter carries it to its resting place over several
 * frames. Start publishes the component through UncollectedLoot and begins the search that keeps
 * closestPlayerShip current. Save and SaveLater share pendingSave, the handle by which a new
 * request cancels the waiting one.
 */
#include "game/sector/Loot.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/ShipSpawner.h"
#include "game/sector/UncollectedLoot.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

// Gives null for an empty list and also when the drawn entry is an empty handle, so the caller
// tests the result. The index stays in range because the integer Range leaves out its upper bound.
const engine::GameObject* PickFrom(const Loot::Templates& templates) {
    if (templates.empty()) return nullptr;
    return templates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))].get();
}

}  // namespace

void Loot::Start() {
    UncollectedLoot::lootScript = this;
    UncollectedLoot::cargoHoldIsFullError = cargoHoldIsFullError;
    StartRoutine(FindClosestPlayerShip());
}

void Loot::SpawnLoots(engine::GameObject* spawnLocation, bool spawnLoots, int shipClass) {
    if (!spawnLoots) return;
    if (!spawnLocation) {
        engine::Log::Error("Loot: no spawn location");
        return;
    }
    if (creditPrefab) creditLoot = SpawnOne(*creditPrefab, *spawnLocation);
    else engine::Log::Error("Loot: no credit template");

    const engine::GameObject* module = nullptr;
    // With shipClass 3 the draws 0, 1 and 2 out of 50 give a rare module. Otherwise a value above
    // 0.6, about four in ten, gives one of the ship's level; the constant is the mark to beat, not
    // the chance itself. An empty rare list yields no module, with no second try at the level
    // list.
    if (engine::Random::Range(0, kRareDraws) < shipClass) {
        module = PickFrom(rareLoots);
    } else if (engine::Random::value() > kLevelLootChance) {
        if (const Templates* level = LevelLoots(shipClass)) module = PickFrom(*level);
    }
    if (module) SpawnOne(*module, *spawnLocation);
}

const Loot::Templates* Loot::LevelLoots(int shipClass) const {
    switch (shipClass) {
        case 1: return &lootLevel1;
        case 2: return &lootLevel2;
        case 3: return &lootLevel3;
        case 4: return &lootLevel4;
        case 5: return &lootLevel5;
        default: return nullptr;
    }
}

engine::GameObject* Loot::SpawnOne(const engine::GameObject& prefab, const engine::GameObject& spawnLocation) {
    const engine::Vector3 from = spawnLocation.transform().position();
    engine::GameObject* pickUp = engine::Instantiate(prefab, from, prefab.transform().rotation());
    pickUp->SetName(prefab.name());
    pickUp->SetActive(true);
    const float a = static_cast<float>(engine::Random::Range(kScatterMin, kScatterMax));
    const float b = static_cast<float>(engine::Random::Range(kScatterMin, kScatterMax));
    const engine::Quaternion start = pickUp->transform().rotation();
    // The turn adds to the quaternion's z component, not to an angle.
    const float turn = start.z + static_cast<float>(engine::Random::Range(kTurnMin, kTurnMax));
    // Start and end are fixed here, so the flight does not depend on the wreck still existing.
    StartRoutine(Scatter(pickUp, from, from + engine::Vector3{a, b, 0.0f}, start, engine::Quaternion::FromZ(turn)));
    return pickUp;
}

engine::Routine Loot::Scatter(engine::Handle<engine::GameObject> pickUp, engine::Vector3 from, engine::Vector3 to,
                              engine::Quaternion fromRotation, engine::Quaternion toRotation) {
    for (float t = 0.0f; pickUp;) {
        t += engine::Time::deltaTime();
        const float progress = std::min(t / kScatterSeconds, 1.0f);
        pickUp->transform().SetPosition(from + (to - from) * progress);
        pickUp->transform().SetRotation(engine::Quaternion::Lerp(fromRotation, toRotation, progress));
        if (progress >= 1.0f) break;
        co_await engine::NextFrame{};
    }
}

engine::Routine Loot::FindClosestPlayerShip() {
    while (true) {
        co_await engine::WaitForSeconds(kClosestShipSeconds);
        for (int n = 1; n <= 3; ++n) {
            // Slots are tried from 1 to 3, so the lowest filled one wins whatever the distance;
            // with none filled the last value stays.
            if (ShipController* ship = BuyShipButton::ShipInSlot(n).get()) {
                closestPlayerShip = &ship->transform();
                break;
            }
        }
    }
}

engine::GameObject* Loot::FirstFreeSlot() const {
    if (!inventorySlotsParent) return nullptr;
    for (engine::Transform* slot : inventorySlotsParent->transform().children()) {
        // A module stored in the slot but not yet shown by the cargo view still fills it.
        if (slot->childCount() == 0 && Saves::GetString("Slot" + slot->gameObject().name()).empty())
            return &slot->gameObject();
    }
    return nullptr;
}

void Loot::Save() {
    if (pendingSave) StopRoutine(pendingSave);
    pendingSave = StartRoutine(SaveLater());
}

engine::Routine Loot::SaveLater() {
    co_await engine::WaitForSecondsRealtime(kSaveDelay);
    // Cleared before saving, so a later Save does not try to stop a routine that has already
    // finished. In a fight or a mission the request is dropped, not put off.
    pendingSave = {};
    const bool calm = !EnemyAllyList::instance || EnemyAllyList::instance->playerAllTargetsSC.empty();
    if (!calm || ShipSpawner::missionInThisScene) co_return;
    if (pageManager) pageManager->SaveEverythingMidGame();
    else engine::Log::Error("Loot: no page manager to save with");
}

}  // namespace fleet
