/*
 * Copies one of two cursor sets, pictures and hotspot together, into the static members of
 * CursorChange. Start must do this before ShowMainCursor, which draws from those members. The
 * toggle is then set without notifying, as showing the option is not a new choice.
 */
#include "game/interface/ControlSettings.h"

#include "engine/platform/Settings.h"
#include "engine/window/Display.h"
#include "game/interface/CursorChange.h"

namespace fleet {

void ControlSettings::Start() {
    const bool leftHanded = engine::Settings::HasKey(kInvertCursor);
    if (leftHanded) LeftHandCursors();
    else NormalCursors();
    CursorChange::ShowMainCursor();
    if (invertMouseToggle) invertMouseToggle->SetIsOnWithoutNotify(leftHanded);
}

void ControlSettings::SetInvertCursor(bool leftHanded) {
    if (leftHanded) {
        engine::Settings::SetInt(kInvertCursor, 1);
        LeftHandCursors();
    } else {
        // Off is kept by removing the key, because Start asks only whether it exists; a stored 0
        // would still count as on.
        engine::Settings::DeleteKey(kInvertCursor);
        NormalCursors();
    }
}

void ControlSettings::LeftHandCursors() {
    CursorChange::cursorMainTexture = cursorMainLeft.shared();
    CursorChange::cursorOnButtonTexture = cursorOnButtonLeft.shared();
    CursorChange::cursorGrabTexture = cursorGrabLeft.shared();
    CursorChange::hotspot = hotspotLeft;
}

void ControlSettings::NormalCursors() {
    CursorChange::cursorMainTexture = cursorMain.shared();
    CursorChange::cursorOnButtonTexture = cursorOnButton.shared();
    CursorChange::cursorGrabTexture = cursorGrab.shared();
    CursorChange::hotspot = hotspot;
}

}  // namespace fleet
