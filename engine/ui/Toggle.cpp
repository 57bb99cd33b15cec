/*
 * Keeps a toggle's state, its graphic and its group in step. SetIsOn, a click and the group all
 * change the state through Toggle::Set, which consults an active group first and tells the
 * handlers last. A toggle joins its group's list in OnEnable, or in SetGroup while active, and
 * leaves it in OnDisable; the group in turn calls Set on the others.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

// The state and the group are declared by hand: setting either has to go through the toggle.
struct ToggleFields {
    static bool Declare() {
        FieldRegistrar<Toggle, bool>("isOn", &Toggle::isOn_);
        FieldRegistrar<Toggle, Handle<ToggleGroup>>("group", &Toggle::group_);
        return true;
    }
};
const bool Toggle::fieldsDeclared_ = ToggleFields::Declare();

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    // An inactive toggle joins later, in OnEnable.
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool value, bool notify) {
    bool before = isOn_;
    // The new value is stored before the group is asked, so AnyTogglesOn already counts it.
    // Clicking off the last toggle finds none on and puts it back to true; equal to before, it
    // ends without an event. When another toggle turns on, this one finds that one on and stays
    // off.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    if (isOn_ == before) return;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (!TakesPress(e)) return;
    SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Without this, Set would switch the last toggle to go off straight back on.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& t) {
    RemoveEmpty(toggles_);
    if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(&t)) == toggles_.end()) toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), Handle<Toggle>(&t)), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    for (Toggle* t : std::vector<Toggle*>(ActiveToggles()))
        if (t != &on) t->Set(false, notify);
}

}  // namespace engine
