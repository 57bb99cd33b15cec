/*
 * Each change of the slider's value goes through ChangeColor, which turns it into a place on the
 * gradient for the fill and into a stance for the label. The two mappings are separate, so the
 * colour keys need not change where the stances do. Awake styles the label and handles a slider
 * that starts at 0.
 */
#include "game/state/SliderGradient.h"

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

namespace fleet {

namespace {

constexpr float kLowestReputation = -100.0f;
constexpr float kReputationSpan = 200.0f;

}  // namespace

// Tested from the top down, so order matters: 60 also passes kFriendlyFrom but ends as Allied. At
// 0 a faction is Neutral and the pirates are Hostile.
SliderGradient::Stance SliderGradient::StanceOf(float value, bool pirates) {
    if (value >= kAlliedFrom) return Stance::Allied;
    if (value >= kFriendlyFrom) return Stance::Friendly;
    if (pirates || value <= kHostileAtMost) return Stance::Hostile;
    return Stance::Neutral;
}

engine::Color SliderGradient::ColorAt(const std::vector<GradientColorKey>& keys, float t) {
    if (keys.empty()) return engine::Color::white();
    if (t <= keys.front().time) return keys.front().color;
    // Keys must stand in rising time order, since the first key at or past t closes the segment.
    // With keys at 0 and 0.5, t = 0.25 blends them half and half.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        float span = keys[i].time - keys[i - 1].time;
        return engine::Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
    }
    return keys.back().color;
}

const engine::LocalizedString& SliderGradient::LabelOf(Stance stance) const {
    switch (stance) {
        case Stance::Hostile: return hostileLocalized;
        case Stance::Neutral: return neautralLocalized;
        case Stance::Friendly: return friendlyLocalized;
        case Stance::Allied: break;
    }
    return alliedLocalized;
}

void SliderGradient::Awake() {
    if (text) {
        text->outlineWidth = kLabelOutlineWidth;
        text->outlineColor = engine::Color::black();
    }
    // A slider at 0 sends no change of its own.
    auto* slider = GetComponent<engine::Slider>();
    if (slider && slider->value() == 0.0f) ChangeColor(0.0f);
}

void SliderGradient::ChangeColor(float value) {
    if (!image || !text) {
        engine::Log::Error("SliderGradient: image or text is null on " + gameObject().name());
        return;
    }
    // A value of 50 gives (50 + 100) / 200 = 0.75.
    image->color = ColorAt(color, (value - kLowestReputation) / kReputationSpan);
    text->text = LabelOf(StanceOf(value, isPirateSlider)).GetLocalizedString();
}

}  // namespace fleet
