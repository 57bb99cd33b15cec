/*
 * Keeps a chosen index into the options, shows its text in the caption and opens a list to pick
 * another. Show puts two objects under the root canvas: a blocker over the whole canvas whose
 * click closes the list, and a copy of the template with one row per option. A row's toggle calls
 * Choose, which sets the value and calls Hide to destroy both. Changes to the options or the value
 * end in RefreshShownValue, so that the caption keeps up.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

struct DropdownFields {
    static bool Declare() {
        FieldRegistrar<Dropdown, int>("value", &Dropdown::value_);
        return true;
    }
};
// Initialised for its side effect: it registers value_ under the name "value" during static
// initialisation.
const bool Dropdown::fieldsDeclared_ = DropdownFields::Declare();

namespace {

// The open list and its blocker draw over every other canvas.
constexpr int kBlockerSortingOrder = 29999;
// One above the blocker, so the list is drawn over it.
constexpr int kListSortingOrder = 30000;

void DrawOnTop(GameObject& object, int order) {
    auto* c = object.AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = order;
}

// Sibling indices from an ancestor down to an object, to find its copy in a copied subtree.
std::vector<int> PathFrom(const GameObject& ancestor, const GameObject& object) {
    std::vector<int> path;
    // Walks upwards, so each index goes in at the front: a row that is child 0 of a content object
    // that is child 2 gives {2, 0}. The ancestor itself gives an empty path, which Follow answers
    // with its root.
    for (const GameObject* o = &object; o && o != &ancestor; o = o->parentObject())
        path.insert(path.begin(), o->transform().GetSiblingIndex());
    return path;
}

GameObject* Follow(GameObject& root, const std::vector<int>& path) {
    GameObject* o = &root;
    for (int i : path) {
        Transform* t = o->transform().GetChild(i);
        if (!t) return nullptr;
        o = &t->gameObject();
    }
    return o;
}

bool IsBelow(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parentObject())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

void Dropdown::Awake() {
    Selectable::Awake();
    if (RectTransform* t = listTemplate.get()) t->gameObject().SetActive(false);
    // A stored value may not fit the options: 7 with three options becomes 2, and no options give
    // 0. No handlers run here.
    value_ = options.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::Set(int v, bool notify) {
    int clamped = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // Choosing the current value again runs no handlers.
    if (clamped == value_) return;
    value_ = clamped;
    // The caption is refreshed first, so handlers already see the new text.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
        OptionData o;
        o.text = t;
        options.push_back(std::move(o));
    }
    RefreshShownValue();
}

void Dropdown::RemoveOption(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) {
        Log::Error("Dropdown: no option " + std::to_string(index) + " to remove on " + gameObject().name());
        return;
    }
    options.erase(options.begin() + index);
    // The index is only pulled back to the last option: value 2 of three options becomes 1 after a
    // removal. The change handlers are not called.
    value_ = options.empty() ? 0 : std::min(value_, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.get();
    if (!caption) return;
    bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    caption->text = has ? options[static_cast<std::size_t>(value_)].text : std::string();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (!TakesPress(e)) return;
    Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled()) return;
    RectTransform* own = GetComponent<RectTransform>();
    Canvas* canvas = own ? own->canvas() : nullptr;
    if (!listTemplate || !canvas) {
        Log::Error("Dropdown: " + gameObject().name() + " needs a list template inside a canvas");
        return;
    }
    Transform& root = canvas->rootCanvas()->transform();
    blocker_ = MakeBlocker(root);
    list_ = MakeList(root);
}

void Dropdown::Hide() {
    // Does nothing when no list is open, so OnDisable can call it at any time.
    if (GameObject* list = list_.get()) Destroy(list);
    if (GameObject* blocker = blocker_.get()) Destroy(blocker);
    list_.reset();
    blocker_.reset();
}

void Dropdown::Choose(int index) {
    SetValue(index);
    Hide();
}

GameObject* Dropdown::MakeBlocker(Transform& canvasRoot) {
    GameObject* blocker = GameObject::Create("Blocker", &canvasRoot);
    auto* rt = blocker->AddComponent<RectTransform>();
    // Anchors at opposite corners with no size delta stretch the blocker over the whole root
    // canvas.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    blocker->AddComponent<Image>()->color = Color::clear();
    DrawOnTop(*blocker, kBlockerSortingOrder);
    // The blocker hangs under the canvas, not under the dropdown, and may outlive it; the handle
    // lets the handler notice that where a plain pointer would dangle.
    Handle<Dropdown> self(this);
    blocker->AddComponent<Button>()->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    return blocker;
}

GameObject* Dropdown::MakeList(Transform& canvasRoot) {
    RectTransform& tmpl = *listTemplate;
    tmpl.Sync();  // hidden since the dropdown woke, it has not been placed
    GameObject* list = Instantiate(tmpl.gameObject(), tmpl.transform().position(), tmpl.transform().rotation(), &canvasRoot);
    list->SetName("Dropdown List");
    // Under the canvas the template's stretch would follow the screen: keep its present size.
    auto* rt = RectTransform::Of(*list);
    Vector2 size = tmpl.size();
    Vector3 at = tmpl.transform().position();
    // With both anchors on one point the size delta is the size itself. The position is set again
    // afterwards because it depends on the anchors.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    list->transform().SetPosition(at);
    rt->Sync();
    DrawOnTop(*list, kListSortingOrder);
    FillList(*list);
    // Shown last, once the rows are in place.
    list->SetActive(true);
    return list;
}

void Dropdown::FillList(GameObject& list) {
    Text* label = itemText.get();
    GameObject& tmpl = listTemplate->gameObject();
    if (!label || !IsBelow(label->gameObject(), tmpl)) {
        Log::Error("Dropdown: the item label of " + gameObject().name() + " is not inside its template");
        return;
    }
    // The row is the nearest object from the label upwards that has a Toggle; without one below
    // the template, the label's parent serves as the row.
    GameObject* itemOriginal = &label->gameObject();
    while (itemOriginal != &tmpl && !itemOriginal->GetComponent<Toggle>()) itemOriginal = itemOriginal->parentObject();
    if (itemOriginal == &tmpl) itemOriginal = label->gameObject().parentObject();
    GameObject* item = Follow(list, PathFrom(tmpl, *itemOriginal));
    // Taken from the row, not the list, so the same path finds the label in each copy.
    std::vector<int> labelPath = PathFrom(*itemOriginal, label->gameObject());
    RectTransform* itemRect = item ? RectTransform::Of(*item) : nullptr;
    if (!itemRect) return;

    Transform* content = item->transform().parent();
    Vector2 first = itemRect->anchoredPosition();
    float step = itemRect->size().y;
    Handle<Dropdown> self(this);
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        // The row that came with the template serves option 0. The others are copied from it after
        // it has been filled in, so name, text and toggle state are set anew for each.
        GameObject* copy = i == 0 ? item : Instantiate(*item, content);
        copy->SetName("Item " + std::to_string(i) + ": " + options[static_cast<std::size_t>(i)].text);
        // Rows go downwards by one row height: with height 20 and the first at -10, the next lie
        // at -30 and -50.
        RectTransform::Of(*copy)->SetAnchoredPosition({first.x, first.y - step * static_cast<float>(i)});
        if (GameObject* l = Follow(*copy, labelPath))
            if (Text* t = l->GetComponent<Text>()) t->text = options[static_cast<std::size_t>(i)].text;
        if (Toggle* toggle = copy->GetComponent<Toggle>()) {
            // Set without notice and before the listener is added, so that marking the current row
            // does not choose it and close the list.
            toggle->SetIsOnWithoutNotify(i == value_);
            // The new state is ignored: clicking the current row switches it off, yet it still
            // counts as a choice and closes the list.
            toggle->onValueChanged.AddListener([self, i](bool) {
                if (self) self->Choose(i);
            });
        }
    }
    // With no options the template's row is left over and must not show.
    if (options.empty()) item->SetActive(false);
    // The content grows to hold all rows, five of height 20 making 100. When the rows lie directly
    // in the list, the list keeps the template's size.
    if (content && &content->gameObject() != &list)
        if (RectTransform* c = RectTransform::Of(content->gameObject()))
            c->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, step * static_cast<float>(options.size()));
}

}  // namespace engine
