/*
 * Turns a pick-up into money or a stored module when an object tagged Player touches it. The
 * glide, started by a press or by the routine that waits for the target list to empty, only moves
 * the pick-up onto a ship; the trigger does the collecting. Both paths reach the loot spawner
 * through a shared static handle, and without it nothing glides or pays out.
 */
#include "game/sector/UncollectedLoot.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/EnemyAllyList.h"
#include "game/outfitting/Slots.h"
#include "game/sector/Loot.h"
#include "game/state/GameResources.h"
#include "game/state/Saves.h"

namespace fleet {

static engine::ResetHook resetUncollectedLootStatics([] {
    UncollectedLoot::lootScript = {};
    UncollectedLoot::cargoHoldIsFullError = {};
});

namespace {

void Play(const engine::Handle<engine::AudioSource>& sound) {
    if (sound) sound->Play();
}

}  // namespace

// A missing EnemyAllyList counts as no targets, so the glide can go ahead.
bool UncollectedLoot::PlayerHasTargets() {
    return EnemyAllyList::instance && !EnemyAllyList::instance->playerAllTargetsSC.empty();
}

void UncollectedLoot::Start() { StartRoutine(CheckIfNoMoreHostile()); }

engine::Routine UncollectedLoot::CheckIfNoMoreHostile() {
    // The wait comes before the first test, so this routine leaves the pick-up lying for at least
    // two seconds even in calm.
    do co_await engine::WaitForSecondsRealtime(kCheckSeconds);
    while (PlayerHasTargets());
    StartRoutine(LerpLoot());
}

engine::Routine UncollectedLoot::LerpLoot() {
    if (!lootScript || !lootScript->closestPlayerShip) co_return;
    const engine::Handle<engine::Transform> ship = lootScript->closestPlayerShip;
    const engine::Vector3 from = transform().position();
    for (float t = 0.0f; t < kGlideSeconds && ship;) {
        t += engine::Time::unscaledDeltaTime();
        // The start is fixed but the ship's position is read anew each frame, so a moving ship is
        // still met. At 0.45 of 0.9 seconds the pick-up is halfway; the min stops the last step
        // from overshooting.
        transform().SetPosition(from + (ship->position() - from) * std::min(1.0f, t / kGlideSeconds));
        co_await engine::NextFrame{};
    }
}

bool UncollectedLoot::IsCredit() const {
    // The object's name alone tells credits from modules, so a credit pick-up must carry exactly
    // the name of creditLoot.
    return lootScript && lootScript->creditLoot && lootScript->creditLoot->name() == gameObject().name();
}

void UncollectedLoot::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player") || received) return;
    if (!lootScript) {
        engine::Log::Error("UncollectedLoot: no loot spawner in the scene");
        return;
    }
    if (IsCredit()) CollectCredits();
    else CollectModule();
}

void UncollectedLoot::CollectCredits() {
    if (!GameResources::instance) {
        engine::Log::Error("UncollectedLoot: no money counter in the scene");
        return;
    }
    // Set before the payment so that another touch cannot pay twice; the return above leaves it
    // false, so a later touch can try again.
    received = true;
    GameResources::instance->ChangeMoney(static_cast<float>(engine::Random::Range(kMinCredits, kMaxCredits)));
    Play(lootScript->successSound);
    gameObject().SetActive(false);
}

void UncollectedLoot::CollectModule() {
    engine::GameObject* slot = lootScript->FirstFreeSlot();
    // A full hold leaves received false and the pick-up active, so it can still be collected once
    // a slot is free.
    if (!slot) {
        RefuseForFullHold();
        return;
    }
    received = true;
    Saves::allSaves.strings["Slot" + slot->name()] = gameObject().name();
    // The loadout page's cargo takes up the new module.
    if (engine::GameObject* page = lootScript->inventoryPage.get()) RebuildSlots(*page);
    if (lootScript->loadoutRedDot) lootScript->loadoutRedDot->SetActive(true);
    Play(lootScript->successSound);
    gameObject().SetActive(false);
    lootScript->Save();
}

void UncollectedLoot::RefuseForFullHold() {
    Play(lootScript->errorSound);
    if (cargoHoldIsFullError) cargoHoldIsFullError->SetActive(true);
}

void UncollectedLoot::OnMouseDown() {
    if (!lootScript) return;
    if (PlayerHasTargets()) {
        Play(lootScript->errorSound);
        return;
    }
    if (lootScript->FirstFreeSlot()) StartRoutine(LerpLoot());
    else RefuseForFullHold();
}

}  // namespace fleet
