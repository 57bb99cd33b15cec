/*
 * Drives the standard controls through simulated clicks, drags, keys and direct calls, and checks
 * both their state and what their events tell. Most tests build elements on the canvas made in
 * SetUp, attach a listener that records into a local list, act, and compare the whole list, so
 * that a superfluous call fails as surely as a missing one. The content tests instead build a
 * template from JSON, whose handlers reach a component that stores what it was called with.
 * Listeners are added after the setup calls wherever those would otherwise be recorded.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/ContentBuilder.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;

namespace fleet::testing {

// The operations the bound handlers call.
class BindingTarget : public Component {
    ENGINE_COMPONENT(BindingTarget, Component)
public:
    // Content finds these operations by the name given to ENGINE_METHOD, so renaming one breaks
    // the JSON further down. Between them they cover a call without a parameter and parameters of
    // number, ratio, flag, object and component type.
    void Count() { ++count; }
    ENGINE_METHOD(Count);
    void SetNumber(int n) { number = n; }
    ENGINE_METHOD(SetNumber);
    void SetRatio(float r) { ratio = r; }
    ENGINE_METHOD(SetRatio);
    void SetFlag(bool f) { flag = f; }
    ENGINE_METHOD(SetFlag);
    void ShowPanel(GameObject* panel) { shown = panel; }
    ENGINE_METHOD(ShowPanel);
    // The JSON gives this the same reference to "Page" as ShowPanel. The parameter type decides
    // what arrives: the object there, its Image here.
    void PickImage(Image* image) { picked = image; }
    ENGINE_METHOD(PickImage);

    int count = 0;
    int number = 0;
    float ratio = 0.0f;
    bool flag = false;
    GameObject* shown = nullptr;
    Image* picked = nullptr;
};

}  // namespace fleet::testing

namespace {

using fleet::testing::BindingTarget;

class Controls : public fleet::testing::UiTest {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }

    // Builds a template from JSON and puts it live in the scene.
    GameObject* Build(const std::string& json, std::vector<std::string>* errors = nullptr) {
        // With an error list the caller expects faults and checks them itself; without one a
        // failed build fails the test. Errors()[0] is evaluated only when that expectation fails.
        // The check does not stop the function, so the root is attached in either case and the
        // world takes it over from the builder.
        ContentBuilder builder("fixture.json", ContentBuilder::Kind::Template);
        auto root = builder.BuildTemplate(Json::parse(json));
        if (errors) *errors = builder.Errors();
        else EXPECT_FALSE(builder.Failed()) << builder.Errors()[0];
        return &World::Get().Attach(std::move(root), nullptr, World::Get().activeScene());
    }
};

TEST_F(Controls, ASliderTellsOfActualChangesOnlyAlsoWhenItsRangeMovesTheValue) {
    struct Case {
        const char* what;
        std::function<void(Slider&)> act;
        std::vector<float> expected;
        float finalValue;
    };
    // Each case starts from a value of 4 and a maximum of 10. SetValue(50) is therefore clamped
    // and told as 10, not 50, while SetMaxValue(30) leaves 4 within the range and tells nothing.
    const Case cases[] = {
        {"the same value again", [](Slider& s) { s.SetValue(4); }, {}, 4},
        {"a new value", [](Slider& s) { s.SetValue(7); }, {7}, 7},
        {"beyond the maximum is clamped", [](Slider& s) { s.SetValue(50); }, {10}, 10},
        {"without telling", [](Slider& s) { s.SetValueWithoutNotify(6); }, {}, 6},
        {"a maximum below the value clamps it", [](Slider& s) { s.SetMaxValue(3); }, {3}, 3},
        {"a maximum above the value leaves it", [](Slider& s) { s.SetMaxValue(30); }, {}, 4},
        {"a minimum above the value raises it", [](Slider& s) { s.SetMinValue(5); }, {5}, 5},
        {"whole numbers round", [](Slider& s) {
             // Switching to whole numbers leaves 4 as it is and tells nothing. Only the rounded 6
             // is told, never the 6.4 that was passed.
             s.SetWholeNumbers(true);
             s.SetValue(6.4f);
         }, {6}, 6},
        {"a repair: maximum and value set to the missing hull", [](Slider& s) {
             // The order matters. Raising the maximum first leaves 4 alone, then 37 fits and is
             // told once. The other way round, 37 would be clamped to the old maximum and told as
             // 10.
             s.SetMaxValue(37);
             s.SetValue(37);
         }, {37}, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* slider = MakeElement("Slider", canvas, {}, {200, 20})->AddComponent<Slider>();
        // The range is set before the value, because the value is clamped to it. The listener
        // comes after both, so that the step to 4 is not recorded as part of the case.
        slider->SetMaxValue(10);
        slider->SetValue(4);
        std::vector<float> told;
        slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });
        c.act(*slider);
        EXPECT_EQ(told, c.expected);
        EXPECT_EQ(slider->value(), c.finalValue);
    }
}

TEST_F(Controls, ASliderFollowsThePointerAndShowsItsValue) {
    GameObject* s = MakeElement("Slider", canvas, {}, {200, 20}, false);
    GameObject* fillArea = MakeElement("Fill Area", s, {}, {200, 20}, false);
    GameObject* fill = MakeElement("Fill", fillArea, {}, {0, 0});
    auto* slider = s->AddComponent<Slider>();
    // The slider drives the size of this rectangle. It was made with no size, so the width found
    // at the end comes from the slider alone.
    slider->fillRect = RectTransform::Of(*fill);
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    MakeElement("Hit", s, {}, {200, 20});  // something under the pointer inside the slider

    // The slider is 200 wide around x = 400, so it runs from 300 to 500. A click at 450 is 150 of
    // 200 along, which gives 75 of 100 and a fill 150 wide. The press lands on the child and has
    // to find its way up to the slider.
    Click({400 + 50, 300});  // three quarters along
    EXPECT_EQ(slider->value(), 75);
    EXPECT_NEAR(RectTransform::Of(*fill)->rect().width, 150, 1e-3);
}

TEST_F(Controls, ATogglesChangeIsToldOnceAndAGroupKeepsOneOn) {
    auto makeToggle = [&](const char* name, float x, ToggleGroup* group, bool on) {
        auto* t = MakeElement(name, canvas, {x, 0}, {50, 50})->AddComponent<Toggle>();
        // The starting state is set silently and before the group is joined, so the group finds A
        // on and B off.
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        return t;
    };
    auto* group = MakeElement("Group", canvas, {0, 200}, {10, 10}, false)->AddComponent<ToggleGroup>();
    Toggle* a = makeToggle("A", -100, group, true);
    Toggle* b = makeToggle("B", 100, group, false);
    std::vector<std::string> told;
    a->onValueChanged.AddListener([&](bool on) { told.push_back(std::string("A=") + (on ? "on" : "off")); });
    b->onValueChanged.AddListener([&](bool on) { told.push_back(std::string("B=") + (on ? "on" : "off")); });

    a->SetIsOn(true);
    EXPECT_TRUE(told.empty());
    // Switching B on makes the group switch A off. A's change is told first, so a listener never
    // hears of B while it still believes A is on.
    Click(CentreOf(b->gameObject()));
    EXPECT_EQ(told, (std::vector<std::string>{"A=off", "B=on"}));
    told.clear();
    Click(CentreOf(b->gameObject()));
    EXPECT_TRUE(b->isOn()) << "the last toggle on stays on";
    EXPECT_TRUE(told.empty());
    // With this set, the same click that had no effect before may leave the group with no toggle
    // on.
    group->allowSwitchOff = true;
    Click(CentreOf(b->gameObject()));
    EXPECT_EQ(told, std::vector<std::string>{"B=off"});

    Toggle* loose = makeToggle("Loose", 0, nullptr, false);
    int changes = 0;
    loose->onValueChanged.AddListener([&](bool) { ++changes; });
    // The silent call already switches it on, so the SetIsOn(true) that follows is no change and
    // is not counted. Only the step back to off is.
    loose->SetIsOnWithoutNotify(true);
    loose->SetIsOn(true);
    EXPECT_EQ(changes, 0);
    loose->SetIsOn(false);
    EXPECT_EQ(changes, 1);
}

TEST_F(Controls, AButtonTakesNoPressWhileItOrAGroupAboveIsNotInteractable) {
    GameObject* panel = MakeElement("Panel", canvas, {}, {300, 300}, false);
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* b = MakeElement("B", panel, {}, {100, 100});
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // The group and the button are switched off one at a time, since either alone must stop the
    // press. The click reaches the button only once both are interactable.
    group->interactable = false;
    Click(CentreOf(*b));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->GetComponent<Image>()->tint(), button->colors.disabledColor);
    group->interactable = true;
    button->interactable = false;
    Click(CentreOf(*b));
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    Click(CentreOf(*b));
    EXPECT_EQ(clicks, 1);
    // A call from code runs the same listeners as a click with the pointer, hence the second
    // count.
    button->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(b->GetComponent<Image>()->color, Color::white()) << "tints leave the colour as set";
}

// One click runs four calls: one without an argument, one with a number and two with a reference
// to "Page". The slider and the toggle give no argument, so their handlers receive the value of
// the event itself. The component and method names must match the declarations in BindingTarget.
const char* kBound = R"({"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "BindingTarget"}],
  "children": [
    {"name": "Page", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": "#be2121"}}]},
    {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button", "fields": {
      "onClick": [
        {"target": {"ref": ""}, "component": "BindingTarget", "method": "Count"},
        {"target": {"ref": ""}, "component": "BindingTarget", "method": "SetNumber", "argument": 3},
        {"target": {"ref": ""}, "component": "BindingTarget", "method": "ShowPanel", "argument": {"ref": "Page"}},
        {"target": {"ref": ""}, "component": "BindingTarget", "method": "PickImage", "argument": {"ref": "Page"}}]}}]},
    {"name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {
      "onValueChanged": [{"target": {"ref": ""}, "component": "BindingTarget", "method": "SetRatio"}]}}]},
    {"name": "Toggle", "components": [{"type": "RectTransform"}, {"type": "Toggle", "fields": {"isOn": false,
      "onValueChanged": [{"target": {"ref": ""}, "component": "BindingTarget", "method": "SetFlag"}]}}]}]})";

TEST_F(Controls, HandlersBoundInContentCallDeclaredOperationsWithTheirArgumentOrTheEventsValue) {
    GameObject* panel = Build(kBound);
    auto* target = panel->GetComponent<BindingTarget>();
    GameObject* page = &panel->transform().Find("Page")->gameObject();

    panel->transform().Find("Button")->GetComponent<Button>()->Click();
    EXPECT_EQ(target->count, 1);
    EXPECT_EQ(target->number, 3);
    EXPECT_EQ(target->shown, page);
    EXPECT_EQ(target->picked, page->GetComponent<Image>());
    // Colours compare exactly with the game's 8-bit constants.
    Color c = page->GetComponent<Image>()->color;
    // Hex be is 11 * 16 + 14 = 190 and hex 21 is 2 * 16 + 1 = 33. The comparison is exact, so
    // parsing the text and From8Bit must arrive at the same floats.
    EXPECT_EQ(c, Color::From8Bit(190, 33, 33));
    EXPECT_EQ(Color::To8Bit(c.r), 190);

    panel->transform().Find("Slider")->GetComponent<Slider>()->SetValue(0.25f);
    EXPECT_EQ(target->ratio, 0.25f);
    panel->transform().Find("Toggle")->GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_TRUE(target->flag);

    // A copy's handlers call the copy's own objects.
    GameObject* copy = Instantiate(*panel);
    copy->transform().Find("Button")->GetComponent<Button>()->Click();
    // The copy counts 1, not 2, so it did not take over the count the original had reached. That
    // the original still stands at 1 shows that the copy's button did not call it.
    EXPECT_EQ(copy->GetComponent<BindingTarget>()->count, 1);
    EXPECT_EQ(copy->GetComponent<BindingTarget>()->shown, &copy->transform().Find("Page")->gameObject());
    EXPECT_EQ(target->count, 1);
}

TEST_F(Controls, ContentNamesOnlyBindingsThatExist) {
    struct Case {
        const char* call;
        const char* error;
    };
    // Each call has a single fault: an unknown method, an unknown class, a known class the object
    // does not carry, an argument of the wrong type, and a reference to an object that is not
    // there.
    const Case cases[] = {
        {R"({"target": {"ref": ""}, "component": "BindingTarget", "method": "Nothing"})", "no declared operation Nothing"},
        {R"({"target": {"ref": ""}, "component": "NoSuchThing", "method": "Count"})", "no component class NoSuchThing"},
        {R"({"target": {"ref": ""}, "component": "Slider", "method": "SetValue"})", "has no Slider"},
        {R"({"target": {"ref": ""}, "component": "BindingTarget", "method": "SetNumber", "argument": "three"})",
         "does not suit"},
        {R"({"target": {"ref": "Missing"}, "component": "BindingTarget", "method": "Count"})", "Missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The call is spliced in as the only entry of the button's onClick, in content that has no
        // other fault. This is why exactly one error is expected.
        std::string json = std::string(R"({"name": "P", "components": [{"type": "RectTransform"}, {"type": "BindingTarget"},
            {"type": "Button", "fields": {"onClick": [)") + c.call + "]}}]}";
        std::vector<std::string> errors;
        Build(json, &errors);
        // This has to stop the case on a mismatch, since the next line reads the first error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST_F(Controls, ADropdownShowsItsChoiceAndOpensAListToChooseFrom) {
    GameObject* d = MakeElement("Dropdown", canvas, {0, 100}, {200, 30});
    GameObject* label = MakeElement("Label", d, {}, {200, 30}, false);
    auto* caption = label->AddComponent<Text>();
    GameObject* tmpl = MakeElement("Template", d, {0, -90}, {200, 150});
    GameObject* item = MakeElement("Item", tmpl, {0, 60}, {200, 30});
    item->AddComponent<Toggle>();
    auto* itemLabel = MakeElement("Item Label", item, {}, {200, 30}, false)->AddComponent<Text>();
    auto* dropdown = d->AddComponent<Dropdown>();
    dropdown->listTemplate = RectTransform::Of(*tmpl);
    dropdown->captionText = caption;
    dropdown->itemText = itemLabel;
    // The template stays hidden. Opening the dropdown shows a list of its own, built from the
    // template and looked up below by name.
    tmpl->SetActive(false);

    dropdown->AddOptions({"Low", "Medium", "High"});
    // Adding options to an empty dropdown shows the first one at once. The listener is attached
    // only afterwards, so the log holds just the user's choice.
    EXPECT_EQ(caption->text, "Low");
    std::vector<int> told;
    dropdown->onValueChanged.AddListener([&](int v) { told.push_back(v); });

    Click(CentreOf(*d));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list hangs from the canvas, not from the dropdown. Its items are named after their index
    // and text, so the third option is "Item 2: High".
    Transform* list = canvas->transform().Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    Transform* high = list->Find("Item 2: High");
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->Find("Item Label")->GetComponent<Text>()->text, "High");
    // The template's item stands at 370 (the dropdown at 400, the template 90 below, the item 60 up).
    EXPECT_NEAR(CentreOf(high->gameObject()).y, 370 - 2 * 30, 1e-3);

    Click(CentreOf(high->gameObject()));
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "High");
    EXPECT_EQ(told, std::vector<int>{2});
    EXPECT_FALSE(dropdown->IsExpanded());

    Click(CentreOf(*d));
    Click({20, 20});  // beside the list
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);

    // The chosen option was the last one. With it gone the value moves down to the new last index,
    // 1, and the caption follows.
    dropdown->RemoveOption(2);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(caption->text, "Medium");
    dropdown->ClearOptions();
    EXPECT_EQ(caption->text, "");
}

TEST_F(Controls, AnInputFieldTakesTypedTextUpToItsLimitAndTellsWhenTheEditEnds) {
    GameObject* f = MakeElement("Field", canvas, {}, {200, 30});
    auto* shown = MakeElement("Text", f, {}, {200, 30}, false)->AddComponent<Text>();
    auto* placeholder = MakeElement("Placeholder", f, {}, {200, 30}, false)->AddComponent<Text>();
    auto* field = f->AddComponent<InputField>();
    field->textComponent = shown;
    field->placeholder = placeholder;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });
    // Input is fed after BeginFrame and before the world's frame, which is when the field reads
    // it. The key is let go once that frame has run, so each call is a key press of its own.
    auto type = [&](std::string_view text, KeyCode key = KeyCode::None) {
        Input::BeginFrame();
        Input::FeedText(text);
        if (key != KeyCode::None) Input::FeedKey(key, true);
        World::Get().Frame(1.0 / 60.0);
        if (key != KeyCode::None) Input::FeedKey(key, false);
    };

    Click(CentreOf(*f));
    EXPECT_TRUE(field->isFocused());
    // The limit counts characters, not bytes. The accented letter takes two bytes in UTF-8, so the
    // five characters that are kept are six bytes long.
    type("h\xC3\xA9llo w\xC3\xB6rld");
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(shown->text, field->text());
    EXPECT_FALSE(placeholder->enabled());
    type("", KeyCode::Backspace);
    type("", KeyCode::Backspace);
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
    type("", KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"h\xC3\xA9l"});

    Click(CentreOf(*f));
    // The field kept its text when the first edit ended, so the new letter goes after what was
    // there.
    type("p");
    Click({20, 20});  // selecting nothing ends the edit too
    EXPECT_EQ(ended, (std::vector<std::string>{"h\xC3\xA9l", "h\xC3\xA9lp"}));
    field->SetText("");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(Controls, AScrollViewMovesItsContentByWheelAndDragWithinTheView) {
    GameObject* view = MakeElement("View", canvas, {}, {200, 200});
    GameObject* content = MakeElement("Content", view, {}, {200, 600}, false);
    auto* crt = RectTransform::Of(*content);
    // The content hangs from the top edge of the view by its own top edge. Its y position is
    // therefore 0 at the top and grows as the content moves up, to 600 - 200 = 400 at the bottom.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 600});
    crt->SetAnchoredPosition({0, 0});
    MakeElement("Row", content, {}, {200, 50});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = crt;
    scroll->horizontal = false;
    Frames(1);

    Input::BeginFrame();
    // The pointer must be over the view for the wheel to reach it. Two steps down move the content
    // up by 40, so one step is worth 20.
    Input::FeedMouseMove({400, 300});
    Input::FeedWheel({0, -2});
    World::Get().Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().x, 0);

    // The wheel left the content at 40, and 40 + 150 = 190. The pointer leaves the view, which
    // ends at y = 400, but the drag goes on.
    Drag({400, 300}, {430, 450});  // up by 150, across by 30 (not allowed)
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 190) << "the content follows the pointer from where it was pressed";
    EXPECT_FLOAT_EQ(crt->anchoredPosition().x, 0);

    // Unlimited, this would give 190 + 400 = 590; the position stops at 400.
    Drag({400, 300}, {400, 700});  // far past the end: the bottom stays at the view's bottom
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 400);
    Drag({400, 400}, {400, 0});  // and back past the top
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 0);
}

}  // namespace
