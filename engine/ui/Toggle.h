#pragma once
// An on/off switch; its graphic (a check mark) shows while it is on. The change handlers run only
// on an actual change. Toggles of one group are exclusive: turning one on turns the others off,
// and unless the group allows it, the last one on cannot be turned off by a click.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
    ENGINE_COMPONENT(Toggle, Selectable)
public:
    ENGINE_FIELD(Handle<Graphic>, graphic);
    ENGINE_FIELD(UIEvent<bool>, onValueChanged);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    ENGINE_METHOD(SetIsOn);
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    friend class ToggleGroup;
    friend struct ToggleFields;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Handle<ToggleGroup> group_;
    static const bool fieldsDeclared_;
};

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup, Component)
public:
    ENGINE_FIELD(bool, allowSwitchOff, false);

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // Turns the other toggles off when one turns on.
    void NotifyToggleOn(Toggle& on, bool notify);
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
