/*
 * Fills a card holder when it is enabled and saves the card's place when it is disabled. Opening
 * clears the holder, then clones the template whose name the save keeps for this slot. Closing
 * copies the clone's local position into the slot's two offset keys, from which the waypoint group
 * then places the slots.
 */
#include "game/sector/ShipDragFormation.h"

#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/sector/ShipCardPos.h"
#include "game/sector/Waypoints.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/Saves.h"

namespace fleet {

ShipCardPos* ShipDragFormation::Card() const { return card.get(); }

void ShipDragFormation::Start() {
    if (!waypoints) waypoints = engine::FindObjectOfType<Waypoints>();
}

void ShipDragFormation::OnEnable() {
    RemoveCard();
    const std::string key = "SlotShip" + std::to_string(shipNumber) + "Slot";
    if (Saves::allSaves.strings.contains(key)) MakeCard(Saves::GetString(key));
}

void ShipDragFormation::OnDisable() { SaveShipPositions(); }

void ShipDragFormation::RemoveCard() {
    // Destruction is deferred to the end of the frame, so for a moment the old card and its
    // replacement may both be children here.
    for (engine::Transform* child : transform().children()) engine::Destroy(&child->gameObject());
    // Emptied at once, so Card() never hands out the dying card when no new one is made.
    card = {};
}

void ShipDragFormation::MakeCard(const std::string& templateName) {
    if (!DoNotDestroy::instance) {
        engine::Log::Error("ShipDragFormation: no kept object with the formation cards");
        return;
    }
    for (const auto& cardTemplate : DoNotDestroy::instance->formationCards) {
        if (!cardTemplate || cardTemplate->name() != templateName) continue;
        engine::GameObject* made = engine::Instantiate(*cardTemplate, &transform());
        made->SetName(templateName);
        made->SetActive(true);
        card = made->GetComponent<ShipCardPos>();
        if (made->transform().childCount() > 1) {
            engine::GameObject& label = made->transform().GetChild(1)->gameObject();
            if (auto* text = label.GetComponent<engine::TextMesh>()) text->text = std::to_string(shipNumber);
            if (auto* text = label.GetComponent<engine::Text>()) text->text = std::to_string(shipNumber);
        }
        return;
    }
}

void ShipDragFormation::SaveShipPositions() {
    // A slot without a ship leaves its saved offset as it was.
    if (!card) return;
    const engine::Vector3 offset = card->transform().localPosition();
    // Both keys are written before SetShipPositions, which reads the offsets.
    Saves::allSaves.floats[Waypoints::OffsetKeyX(shipNumber)] = offset.x;
    Saves::allSaves.floats[Waypoints::OffsetKeyY(shipNumber)] = offset.y;
    if (waypoints) waypoints->SetShipPositions();
    else engine::Log::Error("ShipDragFormation: no waypoint group to place the slots");
}

}  // namespace fleet
