#include "game/outfitting/UpdateInventory.h"

#include "game/outfitting/Slots.h"

namespace fleet {

void UpdateInventory::OnDisable() {
    if (!loadoutsPage || loadoutsPage.get() == &gameObject()) return;
    // Not while the scene is torn down.
    if (gameObject().isBeingDestroyed() || loadoutsPage->isBeingDestroyed()) return;
    RebuildSlots(*loadoutsPage);
}

}  // namespace fleet
