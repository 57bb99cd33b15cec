/*
 * Polls one key every frame and turns a press into a click on a button, so the keyboard runs the
 * same handlers as the pointer. The object's own button must be interactable even when the pause
 * key ends up clicking a page's back button.
 */
#include "game/state/KeyShortcuts.h"

#include "engine/core/Log.h"
#include "game/state/IntroAnimation.h"
#include "game/state/Saves.h"

namespace fleet {

void KeyShortcuts::Start() {
    button = GetComponent<engine::Button>();
    if (!button) engine::Log::Error("KeyShortcuts: no Button on " + gameObject().name());
}

void KeyShortcuts::Update() {
    if (!engine::Input::GetKeyDown(keyCode) || !button || !button->interactable) return;
    if (!IntroAnimation::KeysReach(gameObject())) return;
    if (!isPauseButton) {
        InvokeButton();
        return;
    }
    // Only the pause key heeds this flag; other shortcuts have returned above.
    if (Saves::DisableAllInputs) return;
    PressShowingBackButtonOrOwn();
}

// A page whose back button is locked (the map during a flight) keeps the key to itself.
void KeyShortcuts::PressShowingBackButtonOrOwn() {
    for (auto& back : allNavBackButtons) {
        if (back && back->gameObject().activeInHierarchy()) {
            if (back->interactable) back->Click();
            return;
        }
    }
    InvokeButton();
}

void KeyShortcuts::InvokeButton() {
    if (button) button->Click();
}

}  // namespace fleet
