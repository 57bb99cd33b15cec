/*
 * Keeps the shared info panel in order by hiding it on opening, limiting the click to one per
 * frame, and showing a stat row only when its stat is not zero.
 */
#include "game/outfitting/ComponentCommons.h"

#include "engine/core/Time.h"
#include "game/outfitting/ShopRules.h"

namespace fleet {

// A refusal shown on the page is gone when the page opens again.
void ComponentCommons::OnEnable() {
    if (disableOnOpen) disableOnOpen->SetActive(false);
    if (errorText) errorText->SetActive(false);
}

void ComponentCommons::PlayClickSound() {
    if (!clickSound) return;
    const std::int64_t frame = engine::Time::frameCount();
    if (frame == lastClickFrame) return;
    lastClickFrame = frame;
    clickSound->Play();
}

// The number comes from value and the slider from shown, so a caller can scale the bar without
// changing the figure beside it.
void ComponentCommons::ShowStatRow(const Row& row, const Bar& slider, float value, float shown) {
    if (!row) return;
    const bool visible = value != 0.0f;
    row->SetActive(visible);
    if (!visible) return;
    if (slider) slider->SetValue(shown);
    if (engine::Transform* number = row->transform().Find("Value"))
        if (auto* text = number->gameObject().GetComponent<engine::Text>()) text->text = ShortNumber(value);
}

}  // namespace fleet
