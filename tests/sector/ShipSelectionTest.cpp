// The fleet selection: number keys and their real-time window, double clicks, box selection, slot
// drags, and the move orders that place and turn the waypoint group.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "tests/sector/SectorFixture.h"

namespace fleet::testing {
namespace {

using engine::KeyCode;
using engine::Vector3;

constexpr int kLeft = 0;
constexpr int kRight = 1;

// Records which cards are clicked, in order, so that a test can tell a key press that clicked a
// card from one that moved the camera.
class Selection : public SectorTest {
protected:
    void SetUp() override {
        SectorTest::SetUp();
        // n is captured by value because the listeners run long after the loop has ended and each
        // must report its own card.
        for (int n = 1; n <= 4; ++n)
            selection->CardButton(n)->onClick.AddListener([this, n] { clickedCards.push_back(n); });
    }

    // Takes a ship out in three places that must agree: the slot's flag, the card's highlight and
    // the selection's own handling of the ship. Several tests call it on a ship they have just
    // made, to keep that ship out of the next order.
    void Deselect(ShipController* ship) {
        selection->SetSlotSelected(ship->shipNumber, false);
        selection->ShowHighlight(ship->shipNumber, false);
        selection->PlayerShipDeselected(*ship);
    }

    void Select(ShipController* ship) {
        selection->SetSlotSelected(ship->shipNumber, true);
        selection->ShowHighlight(ship->shipNumber, true);
        selection->PlayerShipSelected(*ship);
    }

    // Gives the slots in ascending order, so the result can be compared directly with an expected
    // list.
    std::vector<int> SelectedSlots() const {
        std::vector<int> slots;
        for (int n = 1; n <= 4; ++n)
            if (selection->IsSlotSelected(n)) slots.push_back(n);
        return slots;
    }

    std::vector<int> clickedCards;
};

// ---- number keys ------------------------------------------------------------------------------------

TEST_F(Selection, OneKeyPressClicksTheCardWhenTheWindowCloses) {
    FleetShip(2, {20.0f, 0.0f, 0.0f});
    PressKey(KeyCode::Alpha2);
    RunRealSeconds(0.2);
    // The press is held back until the window closes, between 0.2 and 0.3 seconds of real time,
    // because a second press could still turn it into a camera glide.
    EXPECT_TRUE(clickedCards.empty());
    RunRealSeconds(0.1);
    EXPECT_EQ(clickedCards, std::vector<int>{2});
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), &selection->ship2Button->gameObject());
    EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f);
}

TEST_F(Selection, TwoKeyPressesGlideTheCameraToWhereTheShipWas) {
    ShipController* ship = FleetShip(2, {20.0f, 10.0f, 0.0f});
    PressKey(KeyCode::Keypad2);
    // The ship moves away between the presses. The glide must still end at (20, 10), so the target
    // is the position at the first press and not the one at the second.
    ship->transform().SetPosition({-50.0f, -50.0f, 0.0f});
    PressKey(KeyCode::Alpha2);
    RunRealSeconds(0.3);
    EXPECT_TRUE(clickedCards.empty());
    // The glide takes a second of real time, paused or not.
    engine::Time::SetTimeScale(0.0f);
    RunRealSeconds(0.5);
    // Half a second into a glide from x 0 to x 20 the camera must be on its way, neither at the
    // start nor already there. The loose bounds leave room for easing and frame length.
    EXPECT_GT(camera->transform().position().x, 1.0f);
    EXPECT_LT(camera->transform().position().x, 19.0f);
    RunRealSeconds(0.6);
    // Only x and y come from the ship; the camera keeps its z of -10, in front of the sector.
    EXPECT_EQ(camera->transform().position(), (Vector3{20.0f, 10.0f, -10.0f}));
}

// A slow frame can take both presses of a quick double press with their releases.
TEST_F(Selection, TwoKeyPressesWithinOneFrameAreADoublePress) {
    FleetShip(2, {20.0f, 10.0f, 0.0f});
    Step([] {
        for (KeyCode key : {KeyCode::Alpha2, KeyCode::Alpha2, KeyCode::Keypad2}) {
            engine::Input::FeedKey(key, true);
            engine::Input::FeedKey(key, false);
        }
    });
    // Each key is up again by the end of the frame, so the held state shows nothing and the count
    // must come from the press events: two on the top row and one on the keypad make 3.
    EXPECT_EQ(selection->clickCounter2, 3);
    // Long enough for the window, at most 0.3 seconds, and the one-second glide after it.
    RunRealSeconds(1.4);
    EXPECT_TRUE(clickedCards.empty());
    EXPECT_EQ(camera->transform().position(), (Vector3{20.0f, 10.0f, -10.0f}));
}

TEST_F(Selection, OnlyTheLowestPressedKeyWithAShipCounts) {
    FleetShip(2, {20.0f, 0.0f, 0.0f});
    FleetShip(3, {40.0f, 0.0f, 0.0f});
    // Presses two keys in one frame, releases them in the next and waits out the window, so that
    // each call is judged on its own.
    auto both = [&](KeyCode a, KeyCode b) {
        Step([&] {
            engine::Input::FeedKey(a, true);
            engine::Input::FeedKey(b, true);
        });
        Step([&] {
            engine::Input::FeedKey(a, false);
            engine::Input::FeedKey(b, false);
        });
        RunRealSeconds(0.3);
    };
    both(KeyCode::Alpha2, KeyCode::Alpha3);
    EXPECT_EQ(clickedCards, std::vector<int>{2});
    // Slot 1 is empty, so key 2 counts.
    both(KeyCode::Alpha1, KeyCode::Alpha2);
    // The list is not cleared between the two calls, so the second 2 is the click from the second
    // pair.
    EXPECT_EQ(clickedCards, (std::vector<int>{2, 2}));
}

TEST_F(Selection, NothingIsTakenWhilePaused) {
    FleetShip(1, {0.0f, 0.0f, 0.0f});
    selection->isShip1Selected = true;
    pageManager->isPaused = true;
    PressKey(KeyCode::Alpha1);
    Click(kRight, {30.0f, 30.0f, 0.0f});
    // A right click orders at once but a key needs its window to close, so the wait is there to
    // catch a late card click.
    RunRealSeconds(0.3);
    EXPECT_TRUE(clickedCards.empty());
    EXPECT_EQ(waypoints->transform().position(), Vector3{});
}

// ---- double click and move orders -------------------------------------------------------------------

TEST_F(Selection, DoubleLeftClickOrdersAtThePointerWhenTheWindowCloses) {
    FleetShip(1, {0.0f, 0.0f, 0.0f});
    selection->isShip1Selected = true;
    Click(kLeft, {30.0f, 30.0f, 0.0f});
    // Lets the first click's window run out, so that it cannot pair with the two clicks that
    // follow.
    RunRealSeconds(0.3);
    EXPECT_EQ(waypoints->transform().position(), Vector3{});

    Click(kLeft, {30.0f, 30.0f, 0.0f});
    Click(kLeft, {30.0f, 30.0f, 0.0f});
    // The pointer leaves the clicked spot before the window closes. The order must go to (-20,
    // 40), where the pointer is at that moment, and not to (30, 30).
    PointAt({-20.0f, 40.0f, 0.0f});
    EXPECT_EQ(waypoints->transform().position(), Vector3{});
    RunRealSeconds(0.3);
    EXPECT_NEAR(waypoints->transform().position().x, -20.0f, 0.05f);
    EXPECT_NEAR(waypoints->transform().position().y, 40.0f, 0.05f);
}

TEST_F(Selection, MoveOrderPlacesAndTurnsTheGroupOverTheSelectedSlots) {
    ShipController* first = FleetShip(1, {0.0f, 0.0f, 0.0f});
    ShipController* second = FleetShip(2, {10.0f, 0.0f, 0.0f});
    Deselect(FleetShip(3, {-40.0f, 0.0f, 0.0f}));
    waypoints->Slot(3)->SetPosition({-40.0f, 5.0f, 0.0f});
    // The selected ships at x 0 and x 10 have their centre at (5, 0), so the way to (5, 50) is
    // straight up. If ship 3 at x -40 were counted, the centre would lie at x -10 and the group
    // would lean.
    Click(kRight, {5.0f, 50.0f, 0.0f});

    const engine::Transform& group = waypoints->transform();
    EXPECT_NEAR(group.position().x, 5.0f, 0.05f);
    EXPECT_NEAR(group.position().y, 50.0f, 0.05f);
    EXPECT_FLOAT_EQ(group.position().z, 0.0f);
    EXPECT_NEAR(group.up().x, 0.0f, 1e-3f);
    EXPECT_NEAR(group.up().y, 1.0f, 1e-3f);
    // Slots stand at twice their default offsets: (0, 4) gives (0, 8) for slot 1, and (12, 0)
    // gives (24, 0) for slot 2.
    EXPECT_EQ(waypoints->Slot(1)->localPosition(), (Vector3{0.0f, 8.0f, 0.0f}));
    EXPECT_EQ(waypoints->Slot(2)->localPosition(), (Vector3{24.0f, 0.0f, 0.0f}));
    // A slot's right axis, the way its ship flies, lies along the group's up axis.
    EXPECT_NEAR(waypoints->Slot(1)->right().y, 1.0f, 1e-3f);
    // A slot left out of the order hangs under no parent, so moving and turning the group does not
    // carry it along.
    EXPECT_EQ(waypoints->Slot(3)->parent(), nullptr);
    EXPECT_EQ(waypoints->Slot(3)->position(), (Vector3{-40.0f, 5.0f, 0.0f}));
    EXPECT_TRUE(first->newWaypointCreated);
    EXPECT_TRUE(second->newWaypointCreated);
    ASSERT_EQ(selection->selectedShips.size(), 2u);
    EXPECT_EQ(selection->selectedShips[0].get(), &first->gameObject());
}

TEST_F(Selection, OneSelectedShipFliesToTheExactPoint) {
    Deselect(FleetShip(1, {0.0f, 0.0f, 0.0f}));
    FleetShip(2, {10.0f, 0.0f, 0.0f});
    Click(kRight, {-30.0f, 20.0f, 0.0f});
    // In a formation slot 2 stands 24 units to the side of the group. Ordered alone, its ship must
    // reach the clicked point itself.
    EXPECT_NEAR(waypoints->Slot(2)->position().x, -30.0f, 0.05f);
    EXPECT_NEAR(waypoints->Slot(2)->position().y, 20.0f, 0.05f);
}

TEST_F(Selection, OrderOntoTheSelectionsCentreKeepsTheGroupsTurn) {
    FleetShip(1, {0.0f, 0.0f, 0.0f});
    selection->isShip1Selected = true;
    waypoints->transform().SetRotation(engine::Quaternion::FromZ(30.0f));
    // With one ship the target and the centre of the selection are the same point, which gives no
    // direction to turn to, so the 30 degrees set above must survive.
    selection->UpdateWaypointsWhenCancelJump();
    EXPECT_NEAR(waypoints->transform().eulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(waypoints->Slot(1)->position(), Vector3{});
}

TEST_F(Selection, OrderWithNothingSelectedOnlyDetachesTheSlots) {
    Deselect(FleetShip(1, {0.0f, 0.0f, 0.0f}));
    Click(kRight, {30.0f, 30.0f, 0.0f});
    EXPECT_EQ(waypoints->transform().position(), Vector3{});
    // The slots are detached even though no order follows, while the group itself stays where it
    // was.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(waypoints->Slot(n)->parent(), nullptr);
}

TEST_F(Selection, CancelledDepartureReformsAroundTheFirstShip) {
    FleetShip(1, {0.0f, 0.0f, 0.0f});
    FleetShip(3, {20.0f, 0.0f, 0.0f});
    // The target is ship 1 at (0, 0) and the centre of the two ships is (10, 0), so the direction
    // is (-10, 0) and the group's up axis becomes (-1, 0).
    selection->UpdateWaypointsWhenCancelJump();
    const engine::Transform& group = waypoints->transform();
    EXPECT_EQ(group.position(), Vector3{});
    // Turned away from the middle of the two ships.
    EXPECT_NEAR(group.up().x, -1.0f, 1e-3f);
    EXPECT_EQ(selection->selectedShips.size(), 2u);
}

TEST_F(Selection, PurchaseCreatesMissingKeysAndMovesNothing) {
    FleetShip(1, {0.0f, 0.0f, 0.0f});
    FleetShip(4, {0.0f, -20.0f, 0.0f});
    selection->isShip1Selected = true;
    selection->isShip4Selected = true;
    selection->UpdateWPOnBuy();
    const auto& floats = Saves::allSaves.floats;
    EXPECT_FLOAT_EQ(floats.at("Ship1y"), 4.0f);
    // This default differs from the -10 that SetShipPos stores for slot 4, so the two cannot be
    // merged into one constant without changing what is saved.
    EXPECT_FLOAT_EQ(floats.at("Ship4y"), -12.0f);
    // The keys are written but not applied: slot 1 stays at the group's origin instead of moving
    // to (0, 8).
    EXPECT_EQ(waypoints->Slot(1)->localPosition(), Vector3{});
    EXPECT_EQ(waypoints->Slot(1)->parent(), &waypoints->transform());
}

// ---- box selection and drags ------------------------------------------------------------------------

struct BoxCase {
    const char* name;
    KeyCode modifier;
    // Opposite corners of the box in world units. They may come in either order, as the control
    // row drags from right to left.
    Vector3 from, to;
    std::vector<int> selected;
};

class BoxSelection : public Selection, public ::testing::WithParamInterface<BoxCase> {};

// Each row starts with ships 1 and 3 selected. The box from x -5 to 25 holds ships 1 and 2 but not
// ship 3 at x 40, so a plain drag gives 1 and 2, while a modifier keeps 3 as well.
TEST_P(BoxSelection, EnclosedCarriersReplaceOrJoinTheSelection) {
    const BoxCase& c = GetParam();
    FleetShip(1, {0.0f, 0.0f, 0.0f});
    ShipController* second = FleetShip(2, {20.0f, 0.0f, 0.0f});
    FleetShip(3, {40.0f, 0.0f, 0.0f});
    // The spawned ships join the selection half a second in; then ship 2 leaves it.
    RunGameSeconds(0.6);
    Deselect(second);
    selection->ShowHighlight(1, true);
    selection->ShowHighlight(3, true);
    // The key is pressed and not released, so it counts as held through the whole drag.
    if (c.modifier != KeyCode::None) Step([&] { engine::Input::FeedKey(c.modifier, true); });
    Press(kLeft, c.from);
    // A stop halfway gives the drag a frame of movement with the button down before it reaches its
    // end. In the row that clicks on a ship the three points are the same.
    PointAt((c.from + c.to) * 0.5f);
    PointAt(c.to);
    Release(kLeft, c.to);
    EXPECT_EQ(SelectedSlots(), c.selected) << c.name;
    for (int n = 1; n <= 3; ++n) {
        const bool selected = selection->IsSlotSelected(n);
        // The slot's flag, the ship's button and the card's highlight are separate states, and a
        // box selection has to change them together.
        EXPECT_EQ(BuyShipButton::ShipInSlot(n)->isSelected, selected) << c.name << " ship " << n;
        EXPECT_EQ(Highlight(n)->enabled(), selected) << c.name << " card " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoxSelection,
    ::testing::Values(BoxCase{"alone", KeyCode::None, {-5, -5, 0}, {25, 5, 0}, {1, 2}},
                      BoxCase{"shift adds", KeyCode::LeftShift, {-5, -5, 0}, {25, 5, 0}, {1, 2, 3}},
                      BoxCase{"control adds", KeyCode::LeftControl, {25, 5, 0}, {-5, -5, 0}, {1, 2, 3}},
                      BoxCase{"empty keeps", KeyCode::None, {-5, 20, 0}, {50, 30, 0}, {1, 3}},
                      BoxCase{"click on a ship", KeyCode::None, {20, 0, 0}, {20, 0, 0}, {2}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // The test framework does not accept spaces in the names of parameterized tests.
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(Selection, DraggingFromAShipMovesItsSlotAndRestartsItOnceASecond) {
    ShipController* ship = FleetShip(1, {0.0f, 0.0f, 0.0f});
    ShipController* other = FleetShip(2, {20.0f, 0.0f, 0.0f});
    // Puts slot 2 on its ship, so that the check at the end can show that dragging slot 1 left it
    // alone.
    waypoints->Slot(2)->SetPosition({20.0f, 0.0f, 0.0f});
    Frames(3);
    PointAt({0.0f, 0.0f, 0.0f});
    Press(kLeft, {0.0f, 0.0f, 0.0f});
    PointAt({15.0f, 15.0f, 0.0f});
    EXPECT_TRUE(selection->isMouseExitCalled);
    PointAt({16.0f, 17.0f, 0.0f});
    EXPECT_NEAR(waypoints->Slot(1)->position().x, 16.0f, 0.05f);
    EXPECT_NEAR(waypoints->Slot(1)->position().y, 17.0f, 0.05f);
    EXPECT_TRUE(ship->newWaypointCreated);
    // The flag is cleared by hand to make the next restart visible: none after 0.5 seconds, one by
    // 1.1, with the button still held and the pointer at rest.
    ship->newWaypointCreated = false;
    RunGameSeconds(0.5);
    EXPECT_FALSE(ship->newWaypointCreated);
    RunGameSeconds(0.6);
    EXPECT_TRUE(ship->newWaypointCreated);
    Release(kLeft, {16.0f, 17.0f, 0.0f});
    EXPECT_EQ(waypoints->Slot(2)->position(), (Vector3{20.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(other->newWaypointCreated);
    // Releasing the button must let go of the dragged slot, or later pointer moves would go on
    // pulling it.
    EXPECT_FALSE(selection->playerShipBelowMouseWaypoint);
}

}  // namespace
}  // namespace fleet::testing
