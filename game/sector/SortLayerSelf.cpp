/*
 * Keeps one renderer's draw order tied to a ship's. Waking looks up the ship's sprite and a single
 * thing to sort; each enabling or call to Sort then starts a short routine that copies the order
 * over.
 */
#include "game/sector/SortLayerSelf.h"

#include "engine/core/Log.h"

namespace fleet {

void SortLayerSelf::Awake() {
    if (engine::GameObject* parent = gameObject().parentObject()) {
        shipSR = parent->GetComponent<engine::SpriteRenderer>();
        // The grandparent is tried only when the parent carries no sprite; with neither, shipSR
        // stays empty and SortLater logs it.
        if (!shipSR && parent->parentObject()) shipSR = parent->parentObject()->GetComponent<engine::SpriteRenderer>();
    }
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer) particleSystemRenderer = GetComponent<engine::ParticleSystem>();
    if (!spriteRenderer && !particleSystemRenderer) canvas = GetComponent<engine::Canvas>();
}

void SortLayerSelf::OnEnable() { Sort(); }

void SortLayerSelf::Sort() { StartRoutine(SortLater()); }

engine::Routine SortLayerSelf::SortLater() {
    co_await engine::WaitForSeconds(kDelaySeconds);
    if (!shipSR) {
        engine::Log::Error("SortLayerSelf: no ship sprite above " + gameObject().Path());
        co_return;
    }
    // A ship at order 10 with minus 3 gives 7; a negative minus would draw the part in front.
    const int order = shipSR->sortingOrder - minus;
    if (spriteRenderer) spriteRenderer->sortingOrder = order;
    else if (particleSystemRenderer) particleSystemRenderer->sortingOrder = order;
    else if (canvas) canvas->sortingOrder = order;
    else engine::Log::Error("SortLayerSelf: nothing to sort on " + gameObject().Path());
}

}  // namespace fleet
