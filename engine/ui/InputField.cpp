/*
 * Gathers typed characters into text_ while focused_ is set, and Show copies the result to the
 * label and the placeholder. A press starts the edit and Update feeds it the input of each frame.
 * Return, deselection, disabling and loss of interactability all end it through
 * DeactivateInputField, which runs the handlers once for each edit.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {
constexpr float kCaretBlinkSeconds = 1.0f;  // shown for the first half of each period
constexpr float kCaretWidth = 2.0f;
}  // namespace

// Registers the private text_ as the field "text", with access through friendship. Awake applies
// the character limit to whatever value the field holds by then.
struct InputFieldFields {
    static bool Declare() {
        FieldRegistrar<InputField, std::string>("text", &InputField::text_);
        return true;
    }
};
const bool InputField::fieldsDeclared_ = InputFieldFields::Declare();

// Counts the pieces from TextLayout::Characters, not bytes, so a character of several bytes uses
// one place and is not cut in half.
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
    // Cleared before the handlers run, so one that ends the edit again meets the check above and
    // does not fire the event twice.
    focused_ = false;
    if (GameObject* caret = caret_.get()) caret->SetActive(false);
    onEndEdit.Invoke(text_);
}

void InputField::Append(const std::string& typed) {
    std::string printable;
    // Drops control characters, since Update handles Backspace and Return as keys. The cast
    // matters: where char is signed, the bytes of non-ASCII characters are negative and would fail
    // the comparison.
    for (std::string_view ch : TextLayout::Characters(typed))
        if (static_cast<unsigned char>(ch[0]) >= 0x20 && ch[0] != 0x7f) printable += ch;
    if (printable.empty()) return;
    SetText(text_ + printable);
}

void InputField::RemoveLast() {
    auto chars = TextLayout::Characters(text_);
    if (chars.empty()) return;
    // Cuts all bytes of the last character, so no broken sequence stays behind.
    text_.resize(text_.size() - chars.back().size());
    Show();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Typing goes in before Backspace is handled, so when both come in one frame the new character
    // is the one removed.
    Append(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLast();
    // Ending the edit hides the caret, and PlaceCaret in the same frame could show it again.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) DeactivateInputField();
    else PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* t = textComponent.get();
    RectTransform* area = t ? t->rectTransform() : nullptr;
    if (!area) return;
    // Made at the first edit as a child of the label and reused later. It does not catch the
    // pointer, so presses reach what is behind it.
    if (!caret_) {
        GameObject* caret = GameObject::Create("Caret", &t->transform());
        caret->AddComponent<RectTransform>();
        caret->AddComponent<Image>()->raycastTarget = false;
        caret_ = caret;
    }
    TextBlock block = t->LayoutInRect();
    Rect r = area->rect();
    Vector2 f = AnchorFraction(t->alignment);
    float lastWidth = block.lines.empty() ? 0.0f : block.lines.back().width;
    float lines = static_cast<float>(std::max<std::size_t>(block.lines.size(), 1));
    // f.y is 1 for text at the top and 0 at the bottom. One line of 20 in a height of 40 with f.y
    // 0.5 starts 10 below the upper edge. The caret then sits at the middle of the last line's
    // height, just past its width.
    float top = r.yMax() - (r.height - block.lineHeight * lines) * (1.0f - f.y);
    Vector2 at{r.x + (r.width - lastWidth) * f.x + lastWidth, top - block.lineHeight * (lines - 0.5f)};
    auto* rt = RectTransform::Of(*caret_);
    rt->SetSizeDelta({kCaretWidth, block.lineHeight});
    rt->SetAnchoredPosition(at - r.center());
    caret_->GetComponent<Image>()->color = t->color;
    // Unscaled time keeps the caret blinking when game time is slowed or stopped.
    caret_->SetActive(std::fmod(Time::unscaledTime(), kCaretBlinkSeconds) < kCaretBlinkSeconds / 2);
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
