/*
 * Start stores the Image's own color and a copy with alpha 0, and the pointer handlers swap
 * between the two, doing nothing when no Image was found.
 */
#include "game/state/ReputationBar.h"

#include "engine/core/Log.h"
#include "engine/ui/PointerEventData.h"

namespace fleet {

void ReputationBar::Start() {
    image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("ReputationBar: no Image on " + gameObject().name());
        return;
    }
    ownColor = image->color;
    transparentColor = ownColor.WithAlpha(0.0f);
}

void ReputationBar::OnPointerEnter(engine::PointerEventData&) {
    if (image) image->color = transparentColor;
}

void ReputationBar::OnPointerExit(engine::PointerEventData&) {
    if (image) image->color = ownColor;
}

}  // namespace fleet
