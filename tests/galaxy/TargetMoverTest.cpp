// Pressing a node on the map: the owner icon, the title, the route and its price, the travel
// target; the panel's other buttons; and the calm departure.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/EnemyAllyList.h"
#include "game/galaxy/MapRouteLine.h"
#include "game/sector/BuyShipButton.h"
#include "game/state/Saves.h"
#include "tests/galaxy/MapFixture.h"

using engine::Vector3;
using fleet::MapNodes;
using fleet::Saves;
using fleet::TargetMover;
using fleet::testing::MapTest;

namespace {

// The marker's route search answers within a frame; the pricing reads it 0.05 s of real time on.
constexpr double kPricedSeconds = 0.1;

// Builds a small galaxy on top of the map fixture: one route of two hops and one node that no
// route reaches. The tests choose the fleet first, then call AddMap, press nodes and wait for the
// price.
class TargetMoverTest : public MapTest {
protected:
    // The current node, a neighbour 5 units east, one 4.5 further north, and one out of reach.
    void AddMap() {
        // North is about 6.7 units from here in a straight line, but its route goes by way of east
        // with hops of 5 and 4.5. That makes the hops add up to a price that a straight line would
        // not give.
        current = AddNode(kCurrent, {0, 0}, "Faction1");
        east = AddNode("Level 2", {5, 0}, "Faction1");
        north = AddNode("Level 3", {5, 4.5f}, "Faction2");
        lonely = AddNode("Level 4", {40, 0}, "Pirate");
        // Enough for every price in these tests, so money stands in the way only where a test
        // lowers it afterwards.
        Saves::allSaves.floats["Money"] = 5000.0f;
        Open();
        RunRealSeconds(0.2);
        page->SetActive(true);  // the current node closed it; the player opens the map
        Frames(1);
    }

    MapNodes* current = nullptr;
    MapNodes* east = nullptr;
    MapNodes* north = nullptr;
    MapNodes* lonely = nullptr;
};

struct HopCase {
    float length;
    int ships;
    float price;
};

// The limit of one unit belongs to the free hops. Just above it the whole length is charged and
// not the excess: 1.01 × 6 = 6.06 for one ship and 18.18 for three.
TEST(HopPrice, HopsUpToOneUnitAreFreeAndLongerOnesCostLengthTimesSixPerShip) {
    const HopCase cases[] = {
        {0.9f, 1, 0.0f}, {1.0f, 1, 0.0f},   {1.01f, 1, 6.06f}, {1.01f, 3, 18.18f},
        {1.5f, 2, 18.0f}, {5.0f, 3, 90.0f}, {4.5f, 3, 81.0f},  {6.5f, 1, 39.0f},
    };
    for (const HopCase& c : cases) EXPECT_FLOAT_EQ(TargetMover::HopPrice(c.length, c.ships), c.price) << c.length;
}

// Separates what a press does at once (selection, target, panel, buttons) from the route and the
// price, which need the short real-time wait.
TEST_F(TargetMoverTest, AReachableNodeBecomesTheTargetWithItsRouteAndPrice) {
    FleetOf(3);
    AddMap();
    Press(*north);
    EXPECT_EQ(mover->selectedNode.get(), north);
    EXPECT_EQ(title->text, "Sector Level 3 Reach");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(mover->TravelTarget(), north);
    EXPECT_EQ(marker->selectedMapNode.get(), north);
    EXPECT_TRUE(north->selected);
    EXPECT_TRUE(jumpButton->activeSelf());
    EXPECT_TRUE(costLabel->gameObject().activeSelf());
    // The mover itself travels to the node that was pressed.
    EXPECT_EQ(mover->transform().position(), north->transform().position());

    RunRealSeconds(kPricedSeconds);
    // Marker, current node, east, north, panel: the end segments have no length.
    ASSERT_EQ(routeLine->positionCount(), 5);
    // Points 0 and 1 both lie on the current node, so east, the first stop, comes at index 2.
    EXPECT_EQ(routeLine->GetPosition(2), east->transform().position());
    ASSERT_EQ(mover->jumpCosts.size(), 2u);
    // Three ships pay 5 × 6 × 3 = 90 for the first hop and 4.5 × 6 × 3 = 81 for the second, 171
    // together. The two end stretches of the line have no length and no entry in jumpCosts.
    EXPECT_FLOAT_EQ(mover->jumpCosts[0], 90.0f);
    EXPECT_FLOAT_EQ(mover->jumpCosts[1], 81.0f);
    EXPECT_FLOAT_EQ(mover->jumpCost, 171.0f);
    EXPECT_EQ(marker->jumpCostInCaseOfJumpError, 171);
    EXPECT_EQ(costLabel->text, "-171");
}

// Picks prices with a fraction above one half, where truncating and rounding differ: 170.64 must
// show as 170, not 171, and 227.52 as 227, not 228. A fleet of no ships travels for nothing and
// shows "-0".
TEST_F(TargetMoverTest, TheCostIsTheSumTruncatedAndTheEscortFreighterCounts) {
    struct Case {
        float northY;
        int ships;
        const char* label;
    };
    // 90 + 80.64 = 170.64 for three ships; the freighter adds a third: 227.52.
    const Case cases[] = {{4.48f, 3, "-170"}, {4.48f, 4, "-227"}, {4.48f, 0, "-0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ships);
        TearDown();
        SetUp();
        FleetOf(c.ships);
        AddMap();
        // The node moves after the map was opened, so the graph is scanned again before the press;
        // otherwise the search could still work from the old position.
        north->transform().SetLocalPosition({5, c.northY, 0});
        mover->ScanGraph();
        Press(*north);
        RunRealSeconds(kPricedSeconds);
        EXPECT_EQ(costLabel->text, c.label);
    }
}

// Selection and travel target are two things: pressing the current node changes the first and
// leaves the second on east.
TEST_F(TargetMoverTest, TheCurrentSectorHidesTheJumpAndEmptiesTheLineButKeepsTheTarget) {
    FleetOf(1);
    AddMap();
    // Gives the mover a target and a drawn line first, so there is something to keep and something
    // to empty.
    Press(*east);
    RunRealSeconds(kPricedSeconds);
    Press(*current);
    EXPECT_FALSE(jumpButton->activeSelf());
    EXPECT_FALSE(costLabel->gameObject().activeSelf());
    EXPECT_FALSE(notReachable->activeSelf());
    EXPECT_EQ(routeLine->positionCount(), 0);
    EXPECT_EQ(mover->TravelTarget(), east);
    EXPECT_EQ(mover->selectedNode.get(), current);
}

// A failed search must leave the last good result whole: line, target, marker and price all still
// belong to east, while the panel says that the pressed node is out of reach.
TEST_F(TargetMoverTest, AnUnreachableNodeKeepsTheOldRouteTargetAndPrice) {
    FleetOf(1);
    AddMap();
    Press(*east);
    RunRealSeconds(kPricedSeconds);
    // A copy of the points, so the comparison below isn't made against the line itself.
    const std::vector<Vector3> line = routeLine->positions;
    // Drops earlier messages, so the two log checks speak for the unreachable node alone. It is an
    // ordinary event and must not be logged as an error.
    log.Clear();
    Press(*lonely);
    RunRealSeconds(kPricedSeconds);
    EXPECT_TRUE(notReachable->activeSelf());
    EXPECT_FALSE(jumpButton->activeSelf());
    EXPECT_FALSE(costLabel->gameObject().activeSelf());
    EXPECT_EQ(routeLine->positions, line);
    EXPECT_EQ(mover->TravelTarget(), east);
    EXPECT_EQ(marker->selectedMapNode.get(), east);
    EXPECT_FLOAT_EQ(mover->jumpCost, 30.0f);
    EXPECT_TRUE(log.Contains("TargetMover: Level 4 cannot be reached from Level 1"));
    EXPECT_EQ(log.ErrorCount(), 0);

    // Once reachable again the old target gives way and loses its pulse.
    east->selected = true;
    // The flag was set by hand just above, so the checks show that the change of target cleared it
    // and gave the node its normal colour back.
    Press(*north);
    EXPECT_FALSE(east->selected);
    EXPECT_EQ(east->image->color, east->defaultColor);
}

// One owner of the pressed node with the state of the marker and the story, and the icon the panel
// must show for them.
struct IconCase {
    const char* name;
    const char* owner;
    bool gray;                // the owner marker shows the neutral grey
    bool occupied;            // after the arrival cinematic, "LosingFaction" = "Faction1"
    bool invaderLeft;         // "VXDefeated" stored
    const char* icon;  // under sprites/ui/factions
};

TEST_F(TargetMoverTest, TheOwnerIconFollowsTheMarkerAndTheStory) {
    // The rows show which condition wins. A grey marker hides the owner; the occupation replaces
    // the icon of the losing faction and leaves the winner's alone; and once the invader is
    // beaten, the losing faction has its own icon back.
    const IconCase cases[] = {
        {"faction 1", "Faction1", false, false, false, "Faction1"},
        {"faction 2", "Faction2", false, false, false, "Faction2"},
        {"pirates", "Pirate", false, false, false, "Pirate"},
        {"a grey marker hides any owner", "Faction2", true, false, false, "Unknown"},
        {"the losing faction under occupation", "Faction1", false, true, false, "Vorrax"},
        {"the winning faction under occupation", "Faction2", false, true, false, "Faction2"},
        {"the losing faction once the invader left", "Faction1", false, true, true, "Faction1"},
        {"no owner leaves the icon as it was", "", false, false, false, "Player"},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FleetOf(1);
        AddMap();
        // Overwrites the owner AddMap gave the node. All three flags are written, so at most one
        // is true, and an empty owner leaves all of them false.
        east->isFaction1Area = std::string(c.owner) == "Faction1";
        east->isFaction2Area = std::string(c.owner) == "Faction2";
        east->isPirateArea = std::string(c.owner) == "Pirate";
        east->childImage->color = c.gray ? MapNodes::grayColor : kPlaced;
        if (c.occupied) {
            Saves::allSaves.strings["VXCinematicOver"] = "True";
            Saves::allSaves.strings["LosingFaction"] = "Faction1";
        }
        if (c.invaderLeft) Saves::allSaves.strings["VXDefeated"] = "True";
        // An icon that no owner in the table leads to. If it is still there after the press, the
        // mover left the icon alone, which the last row expects.
        ownerIcon->sprite = engine::Asset<engine::Sprite>("sprites/ui/factions/Player");
        Press(*east);
        EXPECT_EQ(ownerIcon->sprite.name(), std::string("sprites/ui/factions/") + c.icon);
    }
}

TEST_F(TargetMoverTest, TheStationLevelLabelsShowAndHideTogether) {
    FleetOf(1);
    AddMap();
    // Stops the test when the list is empty or short; the loops below would pass over an empty
    // list without checking anything.
    ASSERT_EQ(mover->mapNodesStationLevel.size(), 2u) << "the two neighbours within the sensor range";
    mover->ShowHideStationLevel();
    for (auto& label : mover->mapNodesStationLevel) EXPECT_TRUE(label->activeSelf());
    mover->ShowHideStationLevel();
    for (auto& label : mover->mapNodesStationLevel) EXPECT_FALSE(label->activeSelf());
}

// The press is delayed: two frames after the call nothing is selected yet, and a tenth of a real
// second later the offer's node is the target.
TEST_F(TargetMoverTest, AnOffersTargetIsPressedOnTheMap) {
    FleetOf(1);
    AddMap();
    // The mover asks this callback for the button to press, so the test can offer a node without a
    // mission board.
    mover->shownOfferNodeButton = [this] { return north->GetComponent<engine::Button>(); };
    mover->ShowMissionOnMap();
    Frames(2);
    EXPECT_EQ(mover->selectedNode.get(), nullptr) << "the board's panel settles first";
    RunRealSeconds(0.1);
    EXPECT_EQ(mover->TravelTarget(), north);
}

// Opens and closes the page under both values of the setting. The object must be off while the map
// is open with "Bloom" at 1, and back on once the map is closed.
TEST_F(TargetMoverTest, WithBloomOnTheMapTurnsItOff) {
    engine::GameObject* bloom = engine::GameObject::Create("Post Processing");
    mover->postProcessingObject = bloom;
    FleetOf(1);
    AddMap();
    page->SetActive(false);
    EXPECT_TRUE(bloom->activeSelf()) << "\"Bloom\" is not 1";
    engine::Settings::SetInt("Bloom", 1);
    page->SetActive(true);
    EXPECT_FALSE(bloom->activeSelf());
    Press(*east);
    page->SetActive(false);
    EXPECT_TRUE(bloom->activeSelf());
    // Closing the page also closes the panel that the press on east opened.
    EXPECT_FALSE(panel->activeSelf());
}

// The map shows through its own camera, so the route is drawn as bars on the map plane.
TEST_F(TargetMoverTest, TheRouteIsDrawnAsOneBarPerStretch) {
    // A sibling of the nodes' parent, so the bars can be compared with the node positions in the
    // same units.
    auto* line = engine::GameObject::Create("Route Line", nodesParent->transform().parent())
                     ->AddComponent<fleet::MapRouteLine>();
    line->line = routeLine;
    engine::GameObject* segment = engine::GameObject::Create("Route Segment");
    // The width of 1 is a placeholder that each bar replaces with the length of its stretch. The
    // template stays inactive, so a visible bar must have been switched on by the line.
    segment->AddComponent<engine::RectTransform>()->SetSizeDelta({1.0f, 0.3f});
    segment->SetActive(false);
    line->segmentPrefab = segment;
    FleetOf(1);
    AddMap();
    Press(*north);
    RunRealSeconds(kPricedSeconds);
    int shown = 0;
    for (engine::Transform* bar : line->transform().children())
        if (bar->gameObject().activeSelf()) {
            ++shown;
            // The bar between east and north is the one above y = 0 and must be 4.5 long; the bar
            // along y = 0 covers the first hop of 5.
            EXPECT_NEAR(bar->GetComponent<engine::RectTransform>()->sizeDelta().x, bar->localPosition().y > 0 ? 4.5f : 5.0f,
                        1e-3f);
        }
    EXPECT_EQ(shown, 2) << "the stretches of no length get no bar";
    // The current node empties the route, and a frame later the bars are hidden. They may remain
    // as children, so the check is on their active state.
    Press(*current);
    Frames(1);
    for (engine::Transform* bar : line->transform().children()) EXPECT_FALSE(bar->gameObject().activeSelf());
}

// ---- the departure ------------------------------------------------------------------------------

class DepartureTest : public TargetMoverTest {
protected:
    // Adds a sector and three ships to the map, enough for a departure to read who is present, who
    // leads and where the lead ship stands.
    void SetUp() override {
        TargetMoverTest::SetUp();
        // Bare, unwoken: the departure only reads them.
        engine::GameObject* sector = engine::GameObject::Create("Sector");
        sector->SetActive(false);
        lists = sector->AddComponent<fleet::EnemyAllyList>();
        // Set by hand, because the object that holds the list stays inactive here.
        fleet::EnemyAllyList::instance = lists;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* ship = engine::GameObject::Create("Ship " + std::to_string(i + 1));
            ship->SetActive(false);
            // The ships stand at x = 10, 20 and 30, so a position measured from the lead ship
            // tells which one was taken.
            ship->transform().SetPosition({10.0f * static_cast<float>(i + 1), 0, 0});
            ships[i] = ship->AddComponent<fleet::ShipController>();
        }
    }

    // Fills the three static slots and the list of all ships so that they agree. Statics keep
    // their values between tests, so empty slots are written as null and the list is cleared
    // before it is filled.
    void Roster(bool first, bool second, bool third) {
        fleet::BuyShipButton::ship1SC = first ? ships[0] : nullptr;
        fleet::BuyShipButton::ship2SC = second ? ships[1] : nullptr;
        fleet::BuyShipButton::ship3SC = third ? ships[2] : nullptr;
        fleet::BuyShipButton::allSC.clear();
        for (int i = 0; i < 3; ++i)
            if ((i == 0 && first) || (i == 1 && second) || (i == 2 && third)) fleet::BuyShipButton::allSC.emplace_back(ships[i]);
    }

    fleet::EnemyAllyList* lists = nullptr;
    fleet::ShipController* ships[3] = {};
};

// One ship over a hop of 5 costs 30, so 30 credits are just enough and 29 are not.
TEST_F(DepartureTest, ABalanceEqualToTheCostDepartsAndOneCreditLessDoesNot) {
    for (float balance : {29.0f, 30.0f}) {
        SCOPED_TRACE(balance);
        TearDown();
        SetUp();
        Roster(true, false, false);
        AddMap();
        // Has to follow AddMap, which sets the balance to 5000.
        Saves::allSaves.floats["Money"] = balance;
        Press(*east);
        RunRealSeconds(kPricedSeconds);
        ASSERT_FLOAT_EQ(mover->jumpCost, 30.0f);
        mover->ConfirmMove();
        const bool departs = balance >= 30.0f;
        EXPECT_EQ(mover->isPreparingHyperJump, departs);
        EXPECT_EQ(clickBlock->activeSelf(), departs);
        EXPECT_EQ(notEnoughCredit->activeSelf(), !departs);
        EXPECT_EQ(mapBack->interactable, !departs) << "the pause key must not close the map under the flight";
        // The flight starts a moment after the confirmation, so the marker is read after a short
        // wait.
        RunRealSeconds(0.15);
        EXPECT_EQ(marker->isClicked, departs);
    }
}

// No node is pressed, so there is nowhere to go. The call must log an error and leave the state as
// it was.
TEST_F(DepartureTest, WithoutATravelTargetNothingDeparts) {
    Roster(true, false, false);
    AddMap();
    mover->ConfirmMove();
    EXPECT_FALSE(mover->isPreparingHyperJump);
    EXPECT_TRUE(log.ContainsError("TargetMover: no travel target"));
}

// The lead ship is the first filled slot: 0, 1 or 2 as the slots before it are emptied.
TEST_F(DepartureTest, TheFleetLeavesTowardTheFirstNodeOfTheRouteFromItsLeadShip) {
    struct Case {
        bool first, second, third;
        int lead;
    };
    const Case cases[] = {{true, true, true, 0}, {false, true, true, 1}, {false, false, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lead);
        TearDown();
        SetUp();
        Roster(c.first, c.second, c.third);
        AddMap();
        // North lies up and to the right of the current node, so a direction taken from the target
        // would have a y part. The route starts toward east, which has none.
        Press(*north);
        RunRealSeconds(kPricedSeconds);
        mover->ConfirmMove();
        // The route's first hop runs east, whatever the target's direction.
        EXPECT_NEAR(mover->targetDirEnter.x, 1.0f, 1e-5f);
        EXPECT_NEAR(mover->targetDirEnter.y, 0.0f, 1e-5f);
        // Measured from the lead ship, 600 to the east: x = 610, 620 or 630 for the three rows.
        const Vector3 expected = ships[c.lead]->transform().position() + Vector3{600, 0, 0};
        EXPECT_NEAR(waypoints->transform().position().x, expected.x, 1e-3f);
        EXPECT_NEAR(waypoints->transform().position().y, expected.y, 1e-3f);
    }
}

// The two sides present share a scale of 300 + 200 = 500. A draw of 0.7 lands at 350, past the 300
// of Faction1, and so falls to Faction2.
TEST_F(DepartureTest, TheSectorLeftIsDrawnAmongTheSidesPresentByStrength) {
    Roster(true, false, false);
    AddMap();
    fleet::ShipSpawner::faction1Strenght = 300.0f;
    fleet::ShipSpawner::faction2Strenght = 200.0f;
    lists->isFaction1Present = true;
    lists->isFaction2Present = true;
    Press(*east);
    RunRealSeconds(kPricedSeconds);
    // Forced right before the confirmation, so that nothing earlier in the test uses it up.
    engine::Random::ForceNext({0.7f});  // r = 350: faction 2's band
    mover->ConfirmMove();
    EXPECT_EQ(Saves::allSaves.strings["AreaOfTest"], "Faction2");
}

// ---- a departure under fire, its cancel, and the question before a mission is abandoned ---------

class ContestedDepartureTest : public DepartureTest {
protected:
    // Leaves a fleet of two with east chosen and priced, so the tests have only to set the
    // sector's state and confirm. Pages and panels are created in the nesting that the page change
    // later alters.
    void SetUp() override {
        DepartureTest::SetUp();
        Roster(true, true, false);
        AddMap();
        hidden = engine::GameObject::Create("Navigation");
        mover->disableOnHyperJumpPage = {hidden};
        inGame = engine::GameObject::Create("In Game Page");
        inGame->SetActive(false);
        // Starts under the in-game page. The change to the jump page moves it over there, so its
        // parent shows which of the two pages has it.
        options = engine::GameObject::Create("Command Panel", &inGame->transform());
        jumpPage = engine::GameObject::Create("Hyper Jump Page", &inGame->transform());
        jumpPage->SetActive(false);
        cancel = engine::GameObject::Create("Cancel", &jumpPage->transform());
        pageManager->InGamePage = inGame;
        pageManager->cancelJumpButton = cancel;
        mover->inGamePage = inGame;
        mover->hyperJumpPage = jumpPage;
        mover->selectedShipOptions = options;
        // The map's back button: leaves the map for the in-game page.
        auto* back = engine::GameObject::Create("Go To Hyper Jump Page")->AddComponent<engine::Button>();
        back->onClick.AddListener([this] {
            page->SetActive(false);
            inGame->SetActive(true);
        });
        pageManager->goToHyperJumpPageButton = &back->gameObject();
        Press(*east);
        RunRealSeconds(kPricedSeconds);
    }

    engine::GameObject* hidden = nullptr;
    engine::GameObject* inGame = nullptr;
    engine::GameObject* options = nullptr;
    engine::GameObject* jumpPage = nullptr;
    engine::GameObject* cancel = nullptr;
};

// Either condition alone makes the departure contested; without both the flight goes off at once
// and the pages stay as they are.
TEST_F(ContestedDepartureTest, TargetsOrAnEnteringHostileSendEveryShipToJumpAndShowTheHyperJumpPage) {
    struct Case {
        bool target, entering, contested;
    };
    const Case cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target << c.entering);
        TearDown();
        SetUp();
        // The third ship isn't in the roster of this fixture, so it can serve as a target without
        // being one of the ships that leave.
        if (c.target) lists->playerAllTargetsSC.emplace_back(ships[2]);
        lists->hostileShipEnteringSector = c.entering;
        mover->ConfirmMove();
        ASSERT_TRUE(mover->isPreparingHyperJump);
        // Counts the ships that have to jump: the two of the roster when contested, none in a calm
        // sector.
        EXPECT_EQ(mover->tempShipCount, c.contested ? 2 : 0);
        RunRealSeconds(0.4);
        EXPECT_TRUE(hidden->activeSelf()) << "the page follows half a second of real time later";
        EXPECT_EQ(marker->isClicked, !c.contested) << "a calm sector starts the flight at once";
        // The page change is due at half a second: not yet done at 0.4 s, done at 0.6 s.
        RunRealSeconds(0.2);
        EXPECT_EQ(hidden->activeSelf(), !c.contested);
        EXPECT_EQ(jumpPage->activeSelf(), c.contested);
        EXPECT_EQ(inGame->activeSelf(), c.contested) << "the overlay leaves the in-game page shown";
        EXPECT_EQ(options->transform().parent(), c.contested ? &jumpPage->transform() : &inGame->transform());
    }
}

// Waits until the jump page is shown before cancelling, so every change has really been made and
// has to be undone.
TEST_F(ContestedDepartureTest, CancelRestoresThePagesAndEndsTheDeparture) {
    lists->playerAllTargetsSC.emplace_back(ships[2]);
    mover->ConfirmMove();
    RunRealSeconds(0.6);
    ASSERT_TRUE(jumpPage->activeSelf());
    // Switched on by hand, so the check after the cancel proves that it was switched off.
    clickBlock->SetActive(true);
    mover->CancelHyperJump();
    EXPECT_FALSE(mover->isPreparingHyperJump);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(clickBlock->activeSelf());
    EXPECT_TRUE(inGame->activeSelf());
    EXPECT_FALSE(jumpPage->activeSelf());
    EXPECT_EQ(options->transform().parent(), &inGame->transform());
    EXPECT_FALSE(marker->isClicked);
}

// An empty storyAttackOn means no story attack is stored, and an empty failedLine means no mission
// may report a failure.
struct QuitCase {
    const char* name;
    std::string missionType;
    std::string storyAttackOn;
    std::string failedLine;
};

// Builds on the calm departure, so once the question is answered with yes nothing else delays the
// jump.
class QuitMission : public DepartureTest, public ::testing::WithParamInterface<QuitCase> {};

// Answers the question twice in one run: staying first, which must change nothing, then quitting,
// which must end the mission and depart.
TEST_P(QuitMission, ConfirmingFailsTheSectorsMissionAndDeparts) {
    const QuitCase& c = GetParam();
    Roster(true, false, false);
    AddMap();
    engine::GameObject* question = engine::GameObject::Create("Quit Mission");
    question->SetActive(false);
    mover->quitMissionConfirmationMsg = question;
    engine::GameObject* failMessage = engine::GameObject::Create("Mission Failed");
    failMessage->SetActive(false);
    missions->missionFailMessage = failMessage;
    // All three kinds of mission are there in every row, so the type stored below has to pick the
    // right one to fail.
    missions->pirateHunt = missions->gameObject().AddComponent<fleet::PirateHunt>();
    missions->defenceMission = missions->gameObject().AddComponent<fleet::DefenceMission>();
    missions->intercept = missions->gameObject().AddComponent<fleet::Intercept>();
    missions->missionType = c.missionType;
    if (!c.storyAttackOn.empty()) Saves::allSaves.strings["PirateAttackSector"] = c.storyAttackOn;
    // This flag makes ConfirmMove ask before it departs. Staying leaves it set, so the second
    // confirmation asks again; quitting clears it.
    fleet::ShipSpawner::missionInThisScene = true;
    Press(*east);
    RunRealSeconds(kPricedSeconds);

    mover->ConfirmMove();
    EXPECT_TRUE(question->activeSelf());
    EXPECT_FALSE(mover->isPreparingHyperJump) << "nothing departs before the answer";
    mover->DontQuitMission();
    EXPECT_FALSE(question->activeSelf());
    EXPECT_TRUE(fleet::ShipSpawner::missionInThisScene) << "staying keeps the mission";

    mover->ConfirmMove();
    mover->ConfirmMissionQuit();
    EXPECT_FALSE(question->activeSelf());
    EXPECT_FALSE(fleet::ShipSpawner::missionInThisScene);
    EXPECT_TRUE(mover->isPreparingHyperJump);
    if (c.failedLine.empty()) EXPECT_FALSE(log.Contains("MissionFailed") || log.Contains("abandoned"));
    else EXPECT_TRUE(log.Contains(c.failedLine)) << c.failedLine;
    // A stored attack is dropped when it names "Test" and kept when it names another sector such
    // as "Level 9". With nothing stored this is false as well, which matches the absent key.
    const bool attackKept = !c.storyAttackOn.empty() && c.storyAttackOn != "Test";
    EXPECT_EQ(Saves::allSaves.strings.contains("PirateAttackSector"), attackKept);
    // The message is checked for the story rows alone: shown when the attack was dropped, hidden
    // when it was kept.
    if (!c.storyAttackOn.empty()) {
        EXPECT_EQ(failMessage->activeSelf(), !attackKept) << "an abandoned story attack is reported as failed";
    }
}

// The name of each row becomes part of the test's name, so it must be unique and free of spaces,
// unlike the free text in the other tables.
INSTANTIATE_TEST_SUITE_P(
    Table, QuitMission,
    ::testing::Values(QuitCase{"pirate_hunt", "PirateHunt", "", "PirateHunt: MissionFailed"},
                      QuitCase{"defence", "Defend", "", "DefenceMission: MissionFailed"},
                      QuitCase{"intercept", "Intercept", "", "Intercept: MissionFailed"},
                      QuitCase{"story_attack_here", "", "Test", ""},
                      QuitCase{"story_attack_elsewhere_is_kept", "", "Level 9", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
