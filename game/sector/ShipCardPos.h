#pragma once
// One ship's card on the formation page: it stands at its slot's saved offset, is dragged by the
// page, and goes back to its default place when it is dropped over another card or a border.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sector/ShipDragFormation.h"
#include "game/sector/ShipDragMouse.h"
#include "game/sector/Waypoints.h"

namespace fleet {

class ShipCardPos : public engine::Component {
    ENGINE_COMPONENT(ShipCardPos, engine::Component)
public:
    using Shapes = std::vector<engine::Handle<engine::Renderer>>;

    static constexpr int kRestingOrder = 3;
    static constexpr int kDraggedOrder = 5;
    static constexpr std::size_t kSiblingsTested = 3;

    ENGINE_FIELD(engine::Handle<ShipDragMouse>, shipDragMouse);
    ENGINE_FIELD(engine::Handle<engine::SpriteRenderer>, spriteRend);
    ENGINE_FIELD(std::int32_t, shipNumber, 0);
    ENGINE_FIELD(engine::Handle<Waypoints>, waypoints);
    ENGINE_FIELD(engine::Handle<ShipDragFormation>, shipDragFormation);
    // The card's own shape, whose bounds are tested at a release.
    ENGINE_FIELD(engine::Handle<engine::Renderer>, rend);
    // The ship picture, the card's first child; may be missing.
    ENGINE_FIELD(engine::Handle<engine::SpriteRenderer>, childSpriteRend);
    // The other cards, filled by the page.
    ENGINE_FIELD(Shapes, siblings);
    ENGINE_FIELD(Shapes, borders);
    // The card's default place on the page, by slot.
    ENGINE_FIELD(engine::Vector3, shipPosition);

    // The default place of slot 1 to 4's card; zero for any other number.
    static engine::Vector3 DefaultPosition(int shipNumber);

    // Draws the card over the others while it is dragged, or at its resting order.
    void SetDragged(bool dragged);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnMouseDown() override;

private:
    bool OverlapsAny() const;
};

}  // namespace fleet
