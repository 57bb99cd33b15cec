#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

struct InputFieldFields {
    static bool Declare() {
        FieldRegistrar<InputField, std::string>("text", &InputField::text_);
        return true;
    }
};
const bool InputField::fieldsDeclared_ = InputFieldFields::Declare();

std::string InputField::Limited(const std::string& value) const {
    if (characterLimit <= 0) return value;
    std::string out;
    int count = 0;
    for (std::string_view ch : TextLayout::Characters(value)) {
        if (count++ == characterLimit) break;
        out += ch;
    }
    return out;
}

void InputField::SetText(const std::string& value) {
    text_ = Limited(value);
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Awake() {
    Selectable::Awake();
    text_ = Limited(text_);
    Show();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Append(const std::string& typed) {
    std::string printable;
    for (std::string_view ch : TextLayout::Characters(typed))
        if (static_cast<unsigned char>(ch[0]) >= 0x20 && ch[0] != 0x7f) printable += ch;
    if (printable.empty()) return;
    SetText(text_ + printable);
}

void InputField::RemoveLast() {
    auto chars = TextLayout::Characters(text_);
    if (chars.empty()) return;
    text_.resize(text_.size() - chars.back().size());
    Show();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    Append(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLast();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (TakesPress(e)) ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

}  // namespace engine
