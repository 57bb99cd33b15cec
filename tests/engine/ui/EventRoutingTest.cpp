/*
 * Checks which element gets the pointer and in which order its hooks are called. Simulated moves,
 * presses, drags and touches run through the event system, and logging components on the elements
 * write a line per hook into the shared list of the fixture. The tests compare that list, so they
 * clear it before the part they look at. Where a test runs through a table of cases, each case
 * gets an empty scene, so that no element of an earlier one lies under the pointer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragSlotSample.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;
using fleet::testing::DragLog;
using fleet::testing::PointerLog;

namespace {

class EventRouting : public fleet::testing::UiTest {
protected:
    const Vector2 centre{400, 300};

    // The hits come sorted with the topmost first. No hit gives an empty name, which the table
    // uses for "nothing".
    std::string TopmostAt(Vector2 p) {
        auto hits = EventSystem::current()->RaycastAll(p);
        return hits.empty() ? "" : hits.front()->name();
    }
    // The lines of one object's hooks, without enters and exits.
    std::vector<std::string> PressLines() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.find(".Enter") == std::string::npos && l.find(".Exit") == std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(EventRouting, PicksTheTopmostElementThatTakesThePointer) {
    struct Case {
        const char* what;
        // Runs only after the new scene is there, so the elements are made in that scene.
        std::function<void()> build;
        Vector2 at;
        const char* expected;
    };
    const Vector2 size{100, 100};
    const Case cases[] = {
        {"later sibling on top",
         [&] {
             GameObject* c = MakeCanvas("C");
             MakeElement("A", c, {}, size);
             MakeElement("B", c, {}, size);
         },
         centre, "B"},
        {"higher sorting order over hierarchy order",
         [&] {
             // C2 comes later and would win on equal orders; the 5 puts C1 in front.
             MakeElement("A", MakeCanvas("C1", 5), {}, size);
             MakeElement("B", MakeCanvas("C2", 0), {}, size);
         },
         centre, "A"},
        {"equal orders: the later canvas on top",
         [&] {
             MakeElement("A", MakeCanvas("C1"), {}, size);
             MakeElement("B", MakeCanvas("C2"), {}, size);
         },
         centre, "B"},
        {"a group above that lets the pointer through",
         [&] {
             GameObject* c = MakeCanvas("C");
             MakeElement("A", c, {}, size);
             GameObject* panel = MakeElement("Panel", c, {}, size, false);
             panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             MakeElement("B", panel, {}, size);
         },
         centre, "A"},
        {"an image that is no raycast target",
         [&] {
             GameObject* c = MakeCanvas("C");
             MakeElement("A", c, {}, size);
             MakeElement("B", c, {}, size)->GetComponent<Image>()->raycastTarget = false;
         },
         centre, "A"},
        {"an inactive element",
         [&] {
             GameObject* c = MakeCanvas("C");
             MakeElement("A", c, {}, size);
             MakeElement("B", c, {}, size)->SetActive(false);
         },
         centre, "A"},
        {"a canvas without a raycaster takes nothing",
         [&] {
             MakeElement("A", MakeCanvas("C1"), {}, size);
             GameObject* c2 = MakeCanvas("C2", 10);
             // With order 10 this canvas would be in front, so A is hit only because B's canvas
             // takes no part.
             c2->GetComponent<GraphicRaycaster>()->SetEnabled(false);
             MakeElement("B", c2, {}, size);
         },
         centre, "A"},
        {"a nested canvas with its own order",
         [&] {
             GameObject* c = MakeCanvas("C");
             // The nested canvas comes before A among its siblings, so by hierarchy alone A would
             // be on top. Its own order of 1 lifts B over it.
             GameObject* nested = MakeElement("Nested", c, {}, size, false);
             auto* nc = nested->AddComponent<Canvas>();
             nc->overrideSorting = true;
             nc->sortingOrder = 1;
             MakeElement("B", nested, {}, size);
             MakeElement("A", c, {}, size);
         },
         centre, "B"},
        {"outside the mask above",
         [&] {
             GameObject* c = MakeCanvas("C");
             MakeElement("A", c, {}, size);
             GameObject* mask = MakeElement("Mask", c, {200, 0}, {50, 50}, false);
             mask->AddComponent<RectMask2D>();
             // The mask is centred at x = 600 and runs from 575 to 625. B is shifted back by 200
             // and lies right under the pointer at 400, but outside the mask it cannot be hit.
             MakeElement("B", mask, {-200, 0}, size);
         },
         centre, "A"},
        {"through the hole of an inverted mask",
         [&] {
             GameObject* c = MakeCanvas("C");
             MakeElement("A", c, {}, size);
             // The hole covers x 390 to 410. The pointer at 400 falls through it to A, although B
             // covers the whole screen.
             GameObject* hole = MakeElement("Hole", c, {}, {20, 20}, false);
             hole->AddComponent<InvertedMask>();
             MakeElement("B", hole, {}, {800, 600});
         },
         centre, "A"},
        {"beside the hole of an inverted mask",
         [&] {
             GameObject* c = MakeCanvas("C");
             MakeElement("A", c, {}, size);
             // At x = 430 the pointer is past the hole's edge at 410 but still over A, so B wins
             // by being on top.
             GameObject* hole = MakeElement("Hole", c, {}, {20, 20}, false);
             hole->AddComponent<InvertedMask>();
             MakeElement("B", hole, {}, {800, 600});
         },
         centre + Vector2{30, 0}, "B"},
        {"nothing under the pointer", [&] { MakeElement("A", MakeCanvas("C"), {}, size); }, {10, 10}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().NewEmptyScene("Pick");
        c.build();
        // The ray test takes a position, but IsPointerOverGameObject asks about the pointer
        // itself, so the pointer has to be moved there first.
        MoveTo(c.at);
        EXPECT_EQ(TopmostAt(c.at), c.expected);
        EXPECT_EQ(EventSystem::current()->IsPointerOverGameObject(), std::string(c.expected) != "");
    }
}

TEST_F(EventRouting, APressStaysAPressUntilThePointerPassesTheDragThreshold) {
    struct Case {
        const char* what;
        int button;
        float move;
        std::vector<std::string> expected;
    };
    // The threshold lies between 5 and 15. Beyond it the press gives no click. The release at 415
    // is still over B, which ends at 450, so B receives its own drop.
    const Case cases[] = {
        {"left click", 0, 0, {"B.Down", "B.Up", "B.Click"}},
        {"right click", 1, 0, {"B.Down(Right)", "B.Up(Right)", "B.Click(Right)"}},
        {"a small move is still a click", 0, 5, {"B.Down", "B.Up", "B.Click"}},
        {"past the threshold it is a drag", 0, 15, {"B.Down", "B.BeginDrag", "B.Up", "B.Drop(B)", "B.EndDrag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().NewEmptyScene("Press");
        MakeElement("B", MakeCanvas("C"), {}, {100, 100})->AddComponent<DragLog>();
        lines.clear();
        Press(centre, c.button);
        MoveTo(centre + Vector2{c.move, 0});
        Release(centre + Vector2{c.move, 0}, c.button);
        EXPECT_EQ(PressLines(), c.expected);
    }
}

TEST_F(EventRouting, EnterAndExitFollowTheElementAndItsAncestors) {
    GameObject* canvas = MakeCanvas("C");
    GameObject* panel = MakeElement("Panel", canvas, {}, {200, 200});
    panel->AddComponent<PointerLog>();
    // The child covers x 425 to 475 inside a panel from 300 to 500. Entering it at 450 enters the
    // panel as well, innermost first; moving on to 350 leaves only the child, and the panel is not
    // entered a second time.
    MakeElement("Child", panel, {50, 0}, {50, 50})->AddComponent<PointerLog>();

    MoveTo(centre + Vector2{50, 0});
    EXPECT_EQ(lines, (std::vector<std::string>{"Child.Enter", "Panel.Enter"}));
    lines.clear();
    MoveTo(centre - Vector2{50, 0});
    EXPECT_EQ(lines, std::vector<std::string>{"Child.Exit"});
    lines.clear();
    MoveTo({10, 10});
    EXPECT_EQ(lines, std::vector<std::string>{"Panel.Exit"});
}

TEST_F(EventRouting, TheDropReachesTheNearestDropHandlerBeforeTheDragEnds) {
    GameObject* canvas = MakeCanvas("C");
    MakeElement("Source", canvas, {-200, 0}, {100, 100})->AddComponent<DragLog>();
    GameObject* target = MakeElement("Target", canvas, {200, 0}, {100, 100});
    target->AddComponent<DragLog>();
    // The label lies on top at the release point but handles no drop, so the drop goes up to its
    // parent.
    MakeElement("Label", target, {}, {50, 50});

    Drag(centre + Vector2{-200, 0}, centre + Vector2{200, 0});

    EXPECT_EQ(PressLines(), (std::vector<std::string>{"Source.Down", "Source.BeginDrag", "Source.Up",
                                                      "Target.Drop(Source)", "Source.EndDrag"}));
    EXPECT_GT(canvas->transform().Find("Source")->GetComponent<DragLog>()->drags, 0);
}

TEST_F(EventRouting, ADraggedIconThatLetsThePointerThroughDropsOnTheSlotUnderIt) {
    GameObject* canvas = MakeCanvas("C");
    GameObject* a = MakeElement("SlotA", canvas, {-200, 0}, {100, 100});
    GameObject* b = MakeElement("SlotB", canvas, {200, 0}, {100, 100});
    a->AddComponent<DragSlotSample>();
    b->AddComponent<DragSlotSample>();
    GameObject* icon = MakeElement("Icon", a, {}, {80, 80});

    // The press lands on the icon, and the slot above it handles the drag. The icon stays under
    // the pointer on the way, so it must let the pointer through for the other slot to be found.
    Drag(CentreOf(*a), CentreOf(*b));
    EXPECT_EQ(icon->parentObject(), b);
    EXPECT_EQ(CentreOf(*icon), CentreOf(*b));

    // Dropped beside every slot it goes back.
    Drag(CentreOf(*b), {400, 550});
    EXPECT_EQ(icon->parentObject(), b);
    EXPECT_EQ(CentreOf(*icon), CentreOf(*b));
    // The icon takes the pointer again even after a drop that found no slot.
    EXPECT_TRUE(icon->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(EventRouting, PressingSelectsAControlAndPressingElsewhereLetsGo) {
    GameObject* canvas = MakeCanvas("C");
    GameObject* a = MakeElement("A", canvas, {-200, 0}, {100, 100});
    GameObject* b = MakeElement("B", canvas, {200, 0}, {100, 100});
    for (GameObject* o : {a, b}) {
        o->AddComponent<Button>();
        o->AddComponent<PointerLog>();
    }
    EventSystem* es = EventSystem::current();
    auto selectionLines = [&] {
        std::vector<std::string> out;
        // Matches both "Select" and "Deselect". All lines are cleared afterwards, so each call
        // returns only what happened since the last one.
        for (const auto& l : lines)
            if (l.find("elect") != std::string::npos) out.push_back(l);
        lines.clear();
        return out;
    };

    Click(CentreOf(*a));
    EXPECT_EQ(es->currentSelectedGameObject(), a);
    EXPECT_EQ(selectionLines(), std::vector<std::string>{"A.Select"});
    // The old control is told before the new one.
    Click(CentreOf(*b));
    EXPECT_EQ(es->currentSelectedGameObject(), b);
    EXPECT_EQ(selectionLines(), (std::vector<std::string>{"A.Deselect", "B.Select"}));
    Click({400, 550});
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(selectionLines(), std::vector<std::string>{"B.Deselect"});
    es->SetSelectedGameObject(a);
    EXPECT_EQ(es->currentSelectedGameObject(), a);
    EXPECT_EQ(selectionLines(), std::vector<std::string>{"A.Select"});
}

TEST_F(EventRouting, ATouchPressesLikeTheLeftButton) {
    GameObject* b = MakeElement("B", MakeCanvas("C"), {}, {100, 100});
    int clicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    // Touch down and touch up are fed in two separate frames, as for a real tap. The count of
    // exactly 1 also shows that the touch is not taken a second time as a mouse click.
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Began, centre);
    World::Get().Frame(1.0 / 60.0);
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Ended, centre);
    World::Get().Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, TheEventSystemIsMadeOnDemandOncePerScene) {
    EventSystem* first = EventSystem::current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EventSystem::current(), first);
    EXPECT_EQ(first->gameObject().name(), "EventSystem");
    // The raw pointer must not be used once the scene is replaced. The handle can still be asked,
    // and turns false when its object is gone.
    Handle<EventSystem> old(first);
    World::Get().NewEmptyScene("Next");
    EXPECT_FALSE(old);
    EXPECT_NE(EventSystem::current(), nullptr);
}

}  // namespace
