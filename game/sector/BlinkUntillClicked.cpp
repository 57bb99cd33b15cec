#include "game/sector/BlinkUntillClicked.h"

#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/sector/BuyShipButton.h"

namespace fleet {

// The sub-panel, the grandparent, stands at its fleet slot's place among its siblings.
void BlinkUntillClicked::Awake() {
    engine::Transform* parent = transform().parent();
    engine::Transform* panel = parent ? parent->parent() : nullptr;
    if (!panel) return;
    const int index = panel->GetSiblingIndex();
    if (index < 0 || index > 3) return;
    if (ShipController* ship = BuyShipButton::ShipInSlot(index + 1).get()) shipStats = ship->shipStats.get();
}

void BlinkUntillClicked::OnEnable() {
    if (shipStats && redDot && shipStats->hullShip < shipStats->maxHull) redDot->SetActive(true);
}

void BlinkUntillClicked::StopBlinking() {
    if (redDot) redDot->SetActive(false);
}

}  // namespace fleet
