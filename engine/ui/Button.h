#pragma once
// A push button: a left click on it, while it is interactable, runs its click handlers.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
    ENGINE_COMPONENT(Button, Selectable)
public:
    ENGINE_FIELD(UIEvent<>, onClick);

    // Runs the click handlers, as a press does (shortcut keys, scripts).
    void Click() { onClick.Invoke(); }
    ENGINE_METHOD(Click);

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
