#pragma once
// A choice among texts: shows the chosen option in its caption and, when pressed, opens a list
// made from its template (an inactive child whose item holds a toggle and a label) over
// everything else; choosing an item, or pressing beside the list, closes it.
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

struct OptionData {
    ENGINE_RECORD(OptionData)
    ENGINE_FIELD(std::string, text);
};

class Dropdown : public Selectable {
    ENGINE_COMPONENT(Dropdown, Selectable)
public:
    ENGINE_FIELD(Handle<RectTransform>, listTemplate);
    ENGINE_FIELD(Handle<Text>, captionText);
    // The label of the item inside the template; its item is the nearest object above it with a
    // toggle.
    ENGINE_FIELD(Handle<Text>, itemText);
    ENGINE_FIELD(std::vector<OptionData>, options);
    ENGINE_FIELD(UIEvent<int>, onValueChanged);

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    ENGINE_METHOD(SetValue);
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void RemoveOption(int index);
    void ClearOptions();
    // Shows the chosen option's text in the caption (after changing the options by hand).
    void RefreshShownValue();

    void Show();
    ENGINE_METHOD(Show);
    void Hide();
    ENGINE_METHOD(Hide);
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    friend struct DropdownFields;
    void Set(int v, bool notify);
    void Choose(int index);
    GameObject* MakeBlocker(Transform& canvasRoot);
    GameObject* MakeList(Transform& canvasRoot);
    void FillList(GameObject& list);

    int value_ = 0;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
    static const bool fieldsDeclared_;
};

}  // namespace engine
