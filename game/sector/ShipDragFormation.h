#pragma once
// One card holder of the formation page: it holds the card of its fleet slot's ship, and when the
// page closes stores the card's place as the slot's formation offset and places the slots.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/sector/Waypoints.h"

namespace fleet {

class ShipCardPos;

class ShipDragFormation : public engine::Component {
    ENGINE_COMPONENT(ShipDragFormation, engine::Component)
public:
    using Borders = std::vector<engine::Handle<engine::Renderer>>;

    // The four borders around the page's area; a card overlapping one is out of bounds.
    ENGINE_FIELD(Borders, borders);
    // The fleet slot of this holder, 1 to 4.
    ENGINE_FIELD(std::int32_t, shipNumber, 0);
    ENGINE_FIELD(engine::Handle<Waypoints>, waypoints);

    // The card this holder holds; empty for a slot without a ship.
    ShipCardPos* Card() const;

    // Stores this holder's card position as its slot's offset and places every slot from its offset.
    void SaveShipPositions();
    ENGINE_METHOD(SaveShipPositions);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RemoveCard();
    void MakeCard(const std::string& templateName);

    engine::Handle<ShipCardPos> card;
};

}  // namespace fleet
