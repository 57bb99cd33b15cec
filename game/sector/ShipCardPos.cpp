/*
 * Places a ship's card in the formation layout and reacts to its being dragged. Awake takes the
 * ship number and borders from the parent, and OnEnable uses that number to find the saved offset
 * or falls back to the slot's default. A press claims the selectedCard shared through the
 * grandparent, and on release a card that overlaps something returns to its default place.
 */
#include "game/sector/ShipCardPos.h"

#include "engine/core/Input.h"
#include "game/sector/ShipDragFormation.h"
#include "game/sector/ShipDragMouse.h"
#include "game/sector/Waypoints.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

bool Overlaps(const engine::Renderer& a, const engine::Renderer& b) {
    const auto ra = a.WorldBounds();
    const auto rb = b.WorldBounds();
    if (!ra || !rb) return false;
    // Strict comparisons let rectangles touch: spans 0 to 2 and 2 to 4 do not overlap.
    return ra->x < rb->x + rb->width && rb->x < ra->x + ra->width && ra->y < rb->y + rb->height &&
           rb->y < ra->y + ra->height;
}

}  // namespace

engine::Vector3 ShipCardPos::DefaultPosition(int shipNumber) {
    switch (shipNumber) {
        case 1: return {0.0f, 4.0f, 0.0f};
        case 2: return {12.0f, 0.0f, 0.0f};
        case 3: return {-12.0f, 0.0f, 0.0f};
        case 4: return {0.0f, -10.0f, 0.0f};
        default: return {};
    }
}

void ShipCardPos::Awake() {
    engine::Transform* holder = transform().parent();
    if (holder) shipDragFormation = holder->GetComponent<ShipDragFormation>();
    if (shipDragFormation) {
        shipNumber = shipDragFormation->shipNumber;
        borders = shipDragFormation->borders;
    }
    if (transform().childCount() > 0) childSpriteRend = transform().GetChild(0)->GetComponent<engine::SpriteRenderer>();
    if (holder && holder->parent()) shipDragMouse = holder->parent()->GetComponent<ShipDragMouse>();
    spriteRend = GetComponent<engine::SpriteRenderer>();
    rend = GetComponent<engine::Renderer>();
    waypoints = engine::FindObjectOfType<Waypoints>();
    // Needs the ship number read above.
    shipPosition = DefaultPosition(shipNumber);
}

void ShipCardPos::OnEnable() {
    const auto& floats = Saves::allSaves.floats;
    const auto x = floats.find(Waypoints::OffsetKeyX(shipNumber));
    // The X entry alone decides whether an offset is saved; a missing Y then counts as 0.
    if (x == floats.end()) {
        transform().SetLocalPosition(shipPosition);
        return;
    }
    const auto y = floats.find(Waypoints::OffsetKeyY(shipNumber));
    transform().SetLocalPosition({x->second, y == floats.end() ? 0.0f : y->second, 0.0f});
}

void ShipCardPos::SetDragged(bool dragged) {
    const int order = dragged ? kDraggedOrder : kRestingOrder;
    if (spriteRend) spriteRend->sortingOrder = order;
    // One order higher keeps the child drawn in front of its card.
    if (childSpriteRend) childSpriteRend->sortingOrder = order + 1;
}

void ShipCardPos::OnMouseDown() {
    // While one card is claimed, presses on others are ignored.
    if (!shipDragMouse || shipDragMouse->selectedCard) return;
    shipDragMouse->selectedCard = &gameObject();
    SetDragged(true);
}

void ShipCardPos::Update() {
    // Each enabled card handles the release, not just the dragged one.
    if (!engine::Input::GetMouseButtonUp(0)) return;
    if (OverlapsAny()) transform().SetLocalPosition(shipPosition);
    SetDragged(false);
}

// Only the cards that exist are tested: a fleet of fewer than four ships has fewer siblings.
bool ShipCardPos::OverlapsAny() const {
    if (!rend) return false;
    for (std::size_t i = 0; i < siblings.size() && i < kSiblingsTested; ++i)
        if (siblings[i] && Overlaps(*rend, *siblings[i])) return true;
    for (const auto& border : borders)
        if (border && Overlaps(*rend, *border)) return true;
    return false;
}

}  // namespace fleet
