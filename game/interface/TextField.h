#pragma once
// A text field placed on a button: its picture lights green while it is being edited, and a press
// on it also presses the button, so one press both takes the text and picks what the button picks.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace fleet {

class TextField : public engine::Component {
    ENGINE_COMPONENT(TextField, engine::Component)
public:
    static constexpr engine::Color kEditingColor = engine::Color::green();

    ENGINE_FIELD(engine::Handle<engine::InputField>, inputField);
    // Its own picture, and that picture's colour when it started.
    ENGINE_FIELD(engine::Handle<engine::Image>, image);
    ENGINE_FIELD(engine::Color, defaultColor);
    // The nearest button above it.
    ENGINE_FIELD(engine::Handle<engine::Button>, slotButton);

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
};

}  // namespace fleet
