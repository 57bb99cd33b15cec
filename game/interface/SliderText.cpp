/*
 * Writes a slider's value into a label as the shortest decimal text that reads back as the same
 * float, so 0.1 shows as 0.1 without trailing digits; with showPercent on, 50 becomes "+50 %".
 */
#include "game/interface/SliderText.h"

#include <charconv>

#include "engine/core/Log.h"

namespace fleet {

namespace {

std::string Shortest(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void SliderText::Awake() {
    // A label assigned beforehand is kept.
    if (!text) text = GetComponent<engine::Text>();
}

void SliderText::UpdateValue(engine::Slider* slider) {
    if (!slider) {
        engine::Log::Error("SliderText: no slider for " + gameObject().name());
        return;
    }
    if (!text) {
        engine::Log::Error("SliderText: no label on " + gameObject().name());
        return;
    }
    const std::string value = Shortest(slider->value());
    text->text = showPercent ? "+" + value + " %" : value;
}

}  // namespace fleet
