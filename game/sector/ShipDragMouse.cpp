/*
 * Moves the selected card with the pointer and gives each card the shapes of the others. The
 * shapes come from the cards the holders have made, so they are gathered a moment after the page
 * opens. A drag lasts only while the left button is held.
 */
#include "game/sector/ShipDragMouse.h"

#include "engine/core/Input.h"
#include "game/sector/ShipCardPos.h"
#include "game/sector/ShipDragFormation.h"

namespace fleet {

void ShipDragMouse::Start() { cam = engine::Camera::main(); }

void ShipDragMouse::OnEnable() { StartRoutine(SetSiblings()); }

engine::Routine ShipDragMouse::SetSiblings() {
    co_await engine::WaitForSecondsRealtime(kSiblingsDelay);
    std::vector<ShipCardPos*> cards;
    for (const auto& parent : cardParents) {
        auto* holder = parent ? parent->GetComponent<ShipDragFormation>() : nullptr;
        cards.push_back(holder ? holder->Card() : nullptr);
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]) continue;
        cards[i]->siblings.clear();
        for (std::size_t j = 0; j < cards.size(); ++j)
            if (j != i && cards[j] && cards[j]->rend) cards[i]->siblings.emplace_back(cards[j]->rend);
    }
}

void ShipDragMouse::Update() {
    if (!engine::Input::GetMouseButton(0) || !selectedCard) {
        // Forgotten on release, so the next press cannot pick up the old card.
        selectedCard = {};
        return;
    }
    if (!cam) return;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    const engine::Vector3 world = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
    engine::Transform& card = selectedCard->transform();
    // The card keeps its own z, so dragging does not change its depth.
    card.SetPosition({world.x, world.y, card.position().z});
}

}  // namespace fleet
