#pragma once
// The formation page's root: it drags the pressed card with the pointer and tells each card which
// are the others.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

namespace fleet {

class ShipDragMouse : public engine::Component {
    ENGINE_COMPONENT(ShipDragMouse, engine::Component)
public:
    // Replaced cards are destroyed at the end of the frame the page opens in.
    static constexpr float kSiblingsDelay = 0.1f;

    ENGINE_FIELD(engine::Handle<engine::Camera>, cam);
    // The card being dragged, if any.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, selectedCard);
    // The four card holders, in slot order.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, cardParents);

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine SetSiblings();
};

}  // namespace fleet
