#pragma once
// A one-line text entry: pressing it starts editing; typed characters are added (up to the
// character limit, 0 for none), Backspace removes the last one; Return, or selecting something
// else, ends the edit and runs the end-of-edit handlers with the text. The placeholder shows
// while the text is empty; a caret blinks after the text while it is edited.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable {
    ENGINE_COMPONENT(InputField, Selectable)
public:
    ENGINE_FIELD(Handle<Text>, textComponent);
    ENGINE_FIELD(Handle<Graphic>, placeholder);
    ENGINE_FIELD(int, characterLimit, 0);
    ENGINE_FIELD(UIEvent<std::string>, onEndEdit);

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    ENGINE_METHOD(SetText);
    // Being edited.
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDeselect() override;

private:
    friend struct InputFieldFields;
    std::string Limited(const std::string& value) const;
    void Append(const std::string& typed);
    void RemoveLast();
    void Show();
    // The blinking bar after the text while editing.
    void PlaceCaret();

    Handle<GameObject> caret_;

    std::string text_;
    bool focused_ = false;
    static const bool fieldsDeclared_;
};

}  // namespace engine
