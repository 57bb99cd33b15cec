#pragma once
// A fixture for interface tests: an 800x600 screen, canvases and elements made by code, and the
// pointer driven through Input one frame at a time.
#include <string>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {

// Writes down the pointer hooks its object gets: "Name.Click(Right)", "Name.Drop", ...
class PointerLog : public engine::Component {
    ENGINE_COMPONENT(PointerLog, engine::Component)
public:
    static std::vector<std::string>& Lines();

    void OnPointerEnter(engine::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(engine::PointerEventData& e) override { Note("Down" + Button(e)); }
    void OnPointerUp(engine::PointerEventData& e) override { Note("Up" + Button(e)); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("Click" + Button(e)); }
    void OnSelect() override { Note("Select"); }
    void OnDeselect() override { Note("Deselect"); }

private:
    static std::string Button(const engine::PointerEventData& e);
    void Note(const std::string& what) { Lines().push_back(gameObject().name() + "." + what); }
};

// Also takes drags and drops.
class DragLog : public PointerLog {
    ENGINE_COMPONENT(DragLog, PointerLog)
public:
    void OnBeginDrag(engine::PointerEventData&) override { Lines().push_back(gameObject().name() + ".BeginDrag"); }
    void OnDrag(engine::PointerEventData&) override { ++drags; }
    void OnEndDrag(engine::PointerEventData&) override { Lines().push_back(gameObject().name() + ".EndDrag"); }
    void OnDrop(engine::PointerEventData& e) override {
        Lines().push_back(gameObject().name() + ".Drop(" + (e.pointerDrag ? e.pointerDrag->name() : "") + ")");
    }
    int drags = 0;
};

class UiTest : public EngineTest {
protected:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    void SetUp() override;
    void TearDown() override;

    // A screen overlay canvas that takes the pointer.
    engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // An element anchored at its parent's centre, with an image that catches the pointer.
    engine::GameObject* MakeElement(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                                    engine::Vector2 size, bool image = true);

    // One frame with the pointer at a screen point.
    void MoveTo(engine::Vector2 p);
    void Press(engine::Vector2 p, int button = 0);
    void Release(engine::Vector2 p, int button = 0);
    void Click(engine::Vector2 p, int button = 0);
    // Presses at one point, moves to the other in steps, releases there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4);
    // The screen point at the centre of an element.
    static engine::Vector2 CentreOf(const engine::GameObject& o);

    std::vector<std::string>& lines = PointerLog::Lines();

private:
    void Step(engine::Vector2 p, int button, int change);
    int widthBefore_ = 0;
    int heightBefore_ = 0;
};

}  // namespace fleet::testing
