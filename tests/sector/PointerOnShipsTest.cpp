// The pointer on ships: marking hostile ships for the selected fleet, the station page in calm,
// the tap toggle, fighter panels and the waypoint line.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/state/Helper.h"
#include "tests/sector/SectorFixture.h"

namespace fleet::testing {
namespace {

using engine::Vector3;

constexpr int kLeft = 0;

// Makes Faction1 the player's enemy, so ships with that tag are hostile and those of Faction2
// count as neutral.
class PointerOnShips : public SectorTest {
protected:
    void SetUp() override {
        SectorTest::SetUp();
        engine::GameObject* moverObject = engine::GameObject::Create("Map Frame");
        mover = moverObject->AddComponent<TargetMover>();
        // The selection looks at this mover to see whether a departure is being prepared, so a
        // test can start one by setting a flag on it.
        selection->targetMover = mover;
        lists->playerEnemies = {"Faction1"};
    }

    // Marks the slot as well as the ship, because the selection keeps a flag for each slot beside
    // its list of selected ships.
    ShipController* Selected(int n, Vector3 at) {
        ShipController* ship = FleetShip(n, at);
        selection->SetSlotSelected(n, true);
        selection->PlayerShipSelected(*ship);
        return ship;
    }

    // Tag and kind go into the design before the object is made, and the position is set before
    // activation, so the ship starts up complete and in its place. Three frames then let it finish
    // starting before it is returned.
    ShipController* Other(const std::string& tag, Kind kind, Vector3 at) {
        ShipDesign design;
        design.tag = tag;
        design.kind = kind;
        engine::GameObject* object = MakeShipObject(design);
        object->transform().SetPosition(at);
        object->SetActive(true);
        Frames(3);
        return object->GetComponent<ShipController>();
    }

    TargetMover* mover = nullptr;
};

TEST_F(PointerOnShips, PressingAHostileShipTwiceSetsThenClearsThePreferredEnemy) {
    ShipController* own = Selected(1, {-30.0f, 0.0f, 0.0f});
    ShipController* enemy = Other("Faction1", Kind::EnemyCarrier, {30.0f, 0.0f, 0.0f});
    // The pointer is moved onto the ship before the press, so the hover flag is already set when
    // the button goes down.
    PointAt({30.0f, 0.0f, 0.0f});
    EXPECT_TRUE(selection->isMouseOverEnemy);
    Click(kLeft, {30.0f, 0.0f, 0.0f});
    EXPECT_EQ(own->preferredEnemy.get(), &enemy->gameObject());
    EXPECT_TRUE(enemy->isSelected);
    EXPECT_EQ(MainScript2::prevSelectedEnemySC.get(), enemy);
    EXPECT_EQ(enemy->spriteRenderer->material, anchor->enemyOutline);
    // The press over a hostile ship selects no box.
    EXPECT_TRUE(selection->isShip1Selected);

    // The second press has to undo the mark everywhere it is kept: the preferred enemy of the
    // selected ship, the enemy's own flag and the static record of the last marked enemy.
    Click(kLeft, {30.0f, 0.0f, 0.0f});
    EXPECT_FALSE(own->preferredEnemy);
    EXPECT_FALSE(enemy->isSelected);
    EXPECT_FALSE(MainScript2::prevSelectedEnemySC);
    PointAt({0.0f, 40.0f, 0.0f});
    EXPECT_FALSE(selection->isMouseOverEnemy);
}

// The static record of the marked enemy lets a press on another ship find the earlier one and
// clear it. No ship of the player is selected here, so marking does not depend on having one.
TEST_F(PointerOnShips, MarkingAnotherHostileShipUnmarksTheFirst) {
    ShipController* first = Other("Faction1", Kind::EnemyCarrier, {30.0f, 0.0f, 0.0f});
    ShipController* second = Other("Faction1", Kind::EnemyCarrier, {30.0f, 30.0f, 0.0f});
    PointAt({30.0f, 0.0f, 0.0f});
    Click(kLeft, {30.0f, 0.0f, 0.0f});
    PointAt({30.0f, 30.0f, 0.0f});
    Click(kLeft, {30.0f, 30.0f, 0.0f});
    EXPECT_FALSE(first->isSelected);
    EXPECT_TRUE(second->isSelected);
    EXPECT_EQ(MainScript2::prevSelectedEnemySC.get(), second);
}

TEST_F(PointerOnShips, NeutralStationOpensTheStationPageOnlyInCalm) {
    engine::GameObject* inGame = engine::GameObject::Create("In Game Page", &pageManager->transform());
    engine::GameObject* station = engine::GameObject::Create("Station Page", &pageManager->transform());
    pageManager->InGamePage = inGame;
    pageManager->stationPage = station;
    pageManager->pages = {inGame, station};
    ShipController* target = Other("Faction2", Kind::Station, {30.0f, 0.0f, 0.0f});
    // Any entry in the target list ends the calm. The press then only selects the station and
    // gives it the neutral outline.
    lists->playerAllTargetsSC.emplace_back(target);
    PointAt({30.0f, 0.0f, 0.0f});
    Click(kLeft, {30.0f, 0.0f, 0.0f});
    EXPECT_FALSE(pageManager->isPaused);
    EXPECT_TRUE(target->isSelected);
    EXPECT_EQ(target->spriteRenderer->material, anchor->neutralOutline);

    lists->playerAllTargetsSC.clear();
    // The station is still selected from the first press. In calm the same press opens its page,
    // pauses the game and leaves the station unselected.
    Click(kLeft, {30.0f, 0.0f, 0.0f});
    EXPECT_TRUE(pageManager->isPaused);
    EXPECT_TRUE(station->activeSelf());
    EXPECT_FALSE(target->isSelected);
}

TEST_F(PointerOnShips, TapTogglesAShipsSelectionExceptDuringADeparture) {
    ShipController* ship = FleetShip(2, {20.0f, 0.0f, 0.0f});
    // The spawned ship joins the selection half a second in.
    RunGameSeconds(0.6);
    selection->ShowHighlight(2, true);
    Tap({20.0f, 0.0f, 0.0f});
    EXPECT_FALSE(selection->isShip2Selected);
    EXPECT_FALSE(ship->isSelected);
    EXPECT_FALSE(Highlight(2)->enabled());
    EXPECT_TRUE(selection->selectedShips.empty());

    RunRealSeconds(0.5);
    // Without a departure this second tap would select the ship again, since the first one
    // deselected it. That it stays unselected shows that the tap was ignored.
    mover->isPreparingHyperJump = true;
    Tap({20.0f, 0.0f, 0.0f});
    EXPECT_FALSE(selection->isShip2Selected);
}

TEST_F(PointerOnShips, PressingAFighterTwiceShowsThenHidesItsPanel) {
    ShipController* fighter = Other("Faction1", Kind::EnemyFighter, {30.0f, 0.0f, 0.0f});
    engine::GameObject& panel = *fighter->shipStats->fighterStats;
    // The panel is hidden first, so the first press has to show it and the second to hide it.
    panel.SetActive(false);
    Click(kLeft, {30.0f, 0.0f, 0.0f});
    EXPECT_TRUE(panel.activeSelf());
    for (auto& image : fighter->shipStats->allImagesFighterStat) EXPECT_EQ(image->color, Helper::enemyColor);
    Click(kLeft, {30.0f, 0.0f, 0.0f});
    EXPECT_FALSE(panel.activeSelf());
}

// ---- the waypoint line ----------------------------------------------------------------------------

struct LineCase {
    const char* name;
    bool paused, departing;
    float speed;
    bool shown;
};

class WaypointLine : public PointerOnShips, public ::testing::WithParamInterface<LineCase> {};

TEST_P(WaypointLine, DrawnFromTheShipToItsSlotOnlyWhileItMoves) {
    const LineCase& c = GetParam();
    // The ship is built from the template so that its number and waypoint are set before
    // activation, and the line's owner finds them when it starts.
    engine::GameObject* object = CarrierTemplate("Ship1");
    auto* ship = object->GetComponent<ShipController>();
    ship->shipNumber = 1;
    ship->targetWaypoint = waypoints->Slot(1);
    waypoints->Slot(1)->SetPosition({10.0f, 20.0f, 0.0f});
    object->SetActive(true);
    Frames(2);
    auto* companion = object->GetComponent<MainScript2>();
    ASSERT_TRUE(companion->lineWaypoint);
    pageManager->isPaused = c.paused;
    mover->isPreparingHyperJump = c.departing;
    ship->speed = c.speed;
    // The line is brought up to date at intervals, so the changed flags and speed need this wait
    // to take effect. It is counted in real time.
    RunRealSeconds(1.2);
    EXPECT_EQ(companion->lineWaypoint->enabled(), c.shown) << c.name;
    // Point 1 is the end at the waypoint, and it is expected even in the rows where the line is
    // hidden.
    EXPECT_EQ(companion->lineWaypoint->positions.at(1), (Vector3{10.0f, 20.0f, 0.0f}));
}

// The first row is the one that shows the line; each of the others changes a single condition and
// hides it.
INSTANTIATE_TEST_SUITE_P(Table, WaypointLine,
                         ::testing::Values(LineCase{"moving", false, false, 3.0f, true},
                                           LineCase{"paused", true, false, 3.0f, false},
                                           LineCase{"departing", false, true, 3.0f, false},
                                           LineCase{"stopped", false, false, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fleet::testing
