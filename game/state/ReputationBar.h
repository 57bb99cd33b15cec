#pragma once
// A reputation bar turns transparent while the pointer is over it, so what lies beneath shows.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace fleet {

class ReputationBar : public engine::Component {
    ENGINE_COMPONENT(ReputationBar, engine::Component)
public:
    void Start() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

private:
    engine::Handle<engine::Image> image;
    engine::Color ownColor;
    engine::Color transparentColor;
};

}  // namespace fleet
