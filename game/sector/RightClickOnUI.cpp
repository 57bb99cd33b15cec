/*
 * Forwards a right click to the ship selection as a double click at the ship's position; other
 * buttons and slots without a ship are ignored.
 */
#include "game/sector/RightClickOnUI.h"

#include "game/combat/ShipController.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/ShipSelection.h"

namespace fleet {

void RightClickOnUI::Start() { button = GetComponent<engine::Button>(); }

void RightClickOnUI::OnPointerClick(engine::PointerEventData& e) {
    if (e.button != engine::PointerEventData::InputButton::Right || !shipSelection) return;
    if (ShipController* ship = BuyShipButton::ShipInSlot(shipNumber).get())
        shipSelection->DoubleClick(ship->transform().position());
}

}  // namespace fleet
