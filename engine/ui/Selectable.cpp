/*
 * Keeps a control's pointer, press and selection flags and shows them as a tint on its graphic.
 * The event hooks change a flag and call RefreshTint(), which works the colour out afresh from all
 * the state.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceModule.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Effective(gameObject()).interactable; }

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

bool Selectable::TakesPress(const PointerEventData& e) const {
    return e.button == PointerEventData::InputButton::Left && IsInteractable();
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::RefreshTint() {
    Graphic* g = graphic();
    if (!g) return;
    if (transition != SelectableTransition::ColorTint) {
        g->SetTint(Color::white());
        return;
    }
    // The first match wins: disabled, pressed, highlighted, selected, normal. Pressed needs the
    // pointer inside, so sliding off while holding the button drops that colour and coming back
    // restores it.
    Color c = colors.normalColor;
    if (!IsInteractable()) c = colors.disabledColor;
    else if (IsPressed()) c = colors.pressedColor;
    else if (pointerInside_) c = colors.highlightedColor;
    else if (selected_) c = colors.selectedColor;
    float m = colors.colorMultiplier;
    g->SetTint({Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m), Mathf::Clamp01(c.a * m)});
}

void Selectable::Awake() { RefreshTint(); }

void Selectable::OnEnable() {
    if (auto* m = InterfaceModule::Find()) m->AddSelectable(*this);
    RefreshTint();
}

void Selectable::OnDisable() {
    if (auto* m = InterfaceModule::Find()) m->RemoveSelectable(*this);
    // Cleared here so that a control hidden under the pointer does not come back highlighted or
    // pressed.
    pointerInside_ = pressed_ = false;
    RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!TakesPress(e)) return;
    // Selecting comes after the check, so a press with another button or on a disabled control
    // leaves the selection alone.
    Select();
    pressed_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not asked here: a control disabled during a press must still let go of
    // it.
    if (e.button != PointerEventData::InputButton::Left) return;
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnSelect() {
    selected_ = true;
    RefreshTint();
}

void Selectable::OnDeselect() {
    selected_ = false;
    RefreshTint();
}

}  // namespace engine
