/*
 * Turns pointer gestures into engine frames for the interface tests. Every move, press and release
 * goes through Step, which feeds the input and then runs the world once, so a gesture's hooks have
 * had their frames when the call returns. Notes from all logging components go into one shared
 * list.
 */
#include "tests/engine/ui/UiTest.h"

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace fleet::testing {

// The list outlives each test, which is why SetUp clears it.
std::vector<std::string>& PointerLog::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

// The left button adds nothing, so a left click is noted as "Name.Click" and a right one as
// "Name.Click(Right)".
std::string PointerLog::Button(const PointerEventData& e) {
    switch (e.button) {
        case PointerEventData::InputButton::Left: return "";
        case PointerEventData::InputButton::Right: return "(Right)";
        case PointerEventData::InputButton::Middle: return "(Middle)";
    }
    return "";
}

void UiTest::SetUp() {
    EngineTest::SetUp();
    // Saved before the change so that TearDown can put the screen back for other tests.
    widthBefore_ = Screen::width();
    heightBefore_ = Screen::height();
    Screen::SetSize(kScreenWidth, kScreenHeight);
    lines.clear();
}

void UiTest::TearDown() {
    EngineTest::TearDown();
    Screen::SetSize(widthBefore_, heightBefore_);
}

GameObject* UiTest::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    o->AddComponent<GraphicRaycaster>();
    return o;
}

GameObject* UiTest::MakeElement(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, bool image) {
    GameObject* o = GameObject::Create(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    if (image) o->AddComponent<Image>();
    return o;
}

// A positive change presses, a negative one releases and zero only moves, in which case the button
// is ignored. The pointer is moved before the button changes, so a press counts at the new point.
void UiTest::Step(Vector2 p, int button, int change) {
    Input::BeginFrame();
    Input::FeedMouseMove(p);
    if (change != 0) Input::FeedMouseButton(button, change > 0);
    World::Get().Frame(1.0 / 60.0);
}

void UiTest::MoveTo(Vector2 p) { Step(p, 0, 0); }
void UiTest::Press(Vector2 p, int button) { Step(p, button, 1); }
void UiTest::Release(Vector2 p, int button) { Step(p, button, -1); }

void UiTest::Click(Vector2 p, int button) {
    Press(p, button);
    Release(p, button);
}

void UiTest::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    // Starts at 1 because the press already covered the starting point. From x 0 to 100 in four
    // steps the moves go to 25, 50, 75 and 100; with press and release the drag takes six frames.
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
}

Vector2 UiTest::CentreOf(const GameObject& o) { return RectTransform::Of(o)->ScreenRect().center(); }

}  // namespace fleet::testing
