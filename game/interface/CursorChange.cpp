/*
 * Shows the main cursor from static members shared by all instances. Start disables the component,
 * and OnDisable then does the showing.
 */
#include "game/interface/CursorChange.h"

#include "engine/core/World.h"
#include "engine/window/Display.h"

namespace fleet {

static engine::ResetHook resetCursorChangeStatics([] {
    CursorChange::cursorMainTexture.reset();
    CursorChange::cursorOnButtonTexture.reset();
    CursorChange::cursorGrabTexture.reset();
    CursorChange::hotspot = {};
    CursorChange::isHolding = false;
    CursorChange::isMouseEnter = false;
});

void CursorChange::ShowMainCursor() {
    // Until a set has been handed over, the cursor on screen is left alone.
    if (cursorMainTexture) engine::Display::SetCursor(cursorMainTexture, hotspot, engine::CursorMode::Auto);
}

void CursorChange::Start() { SetEnabled(false); }

void CursorChange::OnDisable() { ShowMainCursor(); }

}  // namespace fleet
