/*
 * Runs the click handlers only when TakesPress accepts the event.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (!TakesPress(e)) return;
    Click();
}

}  // namespace engine
