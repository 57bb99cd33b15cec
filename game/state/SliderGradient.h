#pragma once
// Colours and labels a reputation slider by its value: the fill takes the gradient's colour at the
// value's place between -100 and 100, the label the stance the value stands for.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fleet {

// A point of the fill colour's gradient; time 0 stands for -100, 1 for 100.
struct GradientColorKey {
    ENGINE_RECORD(GradientColorKey)
    ENGINE_FIELD(float, time, 0.0f);
    ENGINE_FIELD(engine::Color, color, 1.0f, 1.0f, 1.0f, 1.0f);
};

class SliderGradient : public engine::Component {
    ENGINE_COMPONENT(SliderGradient, engine::Component)
public:
    enum class Stance { Hostile, Neutral, Friendly, Allied };
    // A faction is hostile at or below this, the pirates below kFriendlyFrom.
    static constexpr float kHostileAtMost = -25.0f;
    static constexpr float kFriendlyFrom = 25.0f;
    static constexpr float kAlliedFrom = 50.0f;
    static constexpr float kLabelOutlineWidth = 0.32f;

    ENGINE_FIELD(std::vector<GradientColorKey>, color);
    ENGINE_FIELD(engine::Handle<engine::Image>, image);
    ENGINE_FIELD(engine::Handle<engine::Text>, text);
    ENGINE_FIELD(engine::LocalizedString, hostileLocalized);
    ENGINE_FIELD(engine::LocalizedString, neautralLocalized);
    ENGINE_FIELD(engine::LocalizedString, friendlyLocalized);
    ENGINE_FIELD(engine::LocalizedString, alliedLocalized);
    ENGINE_FIELD(bool, isPirateSlider, false);

    static Stance StanceOf(float value, bool pirates);
    // The gradient's colour at 0..1 (clamped); white for a gradient without keys.
    static engine::Color ColorAt(const std::vector<GradientColorKey>& keys, float t);

    // Bound to the slider's value change.
    void ChangeColor(float value);
    ENGINE_METHOD(ChangeColor);

    void Awake() override;

private:
    const engine::LocalizedString& LabelOf(Stance stance) const;
};

}  // namespace fleet
