#pragma once
// A slider's value shown in a label beside it.
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace fleet {

class SliderText : public engine::Component {
    ENGINE_COMPONENT(SliderText, engine::Component)
public:
    // Its own label.
    ENGINE_FIELD(engine::Handle<engine::Text>, text);
    ENGINE_FIELD(bool, showPercent, false);

    // Bound to the slider's change.
    void UpdateValue(engine::Slider* slider);
    ENGINE_METHOD(UpdateValue);

    void Awake() override;
};

}  // namespace fleet
