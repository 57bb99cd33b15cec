/*
 * Start finds the field, the picture and the button, then Update sets the picture's colour from
 * the field's focus on each call, so a colour set elsewhere on that picture does not last.
 */
#include "game/interface/TextField.h"

#include "engine/core/Log.h"

namespace fleet {

void TextField::Start() {
    if (!inputField) inputField = GetComponent<engine::InputField>();
    if (!image) image = GetComponent<engine::Image>();
    if (engine::GameObject* parent = gameObject().parentObject())
        slotButton = parent->GetComponentInParent<engine::Button>();
    // Update dereferences both handles unchecked, so the component switches itself off when either
    // is absent; a missing button is tolerated.
    if (!inputField || !image) {
        engine::Log::Error("TextField: " + gameObject().name() + " needs a text field and a picture");
        SetEnabled(false);
        return;
    }
    defaultColor = image->color;
}

void TextField::Update() { image->color = inputField->isFocused() ? kEditingColor : defaultColor; }

void TextField::OnPointerDown(engine::PointerEventData&) {
    if (slotButton) slotButton->Click();
}

}  // namespace fleet
