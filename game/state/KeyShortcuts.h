#pragma once
// A key that presses the button on its own object. The pause key presses the back button of the
// page that is showing instead, and its own button only when no listed page is showing.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"

namespace fleet {

class KeyShortcuts : public engine::Component {
    ENGINE_COMPONENT(KeyShortcuts, engine::Component)
public:
    using Buttons = std::vector<engine::Handle<engine::Button>>;

    ENGINE_FIELD(engine::KeyCode, keyCode, engine::KeyCode::None);
    ENGINE_FIELD(bool, isPauseButton, false);
    // The pages' back buttons, in the order they are tried.
    ENGINE_FIELD(Buttons, allNavBackButtons);

    engine::Handle<engine::Button> button;

    // Presses the button, as a click does.
    void InvokeButton();
    ENGINE_METHOD(InvokeButton);

    void Start() override;
    void Update() override;

private:
    void PressShowingBackButtonOrOwn();
};

}  // namespace fleet
