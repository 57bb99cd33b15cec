// The escort: the freighter in fleet slot 4 brought to its target sector is paid for there and
// leaves; the end of an escort releases the freighter once, also out of a departure under way.
#include <gtest/gtest.h>

#include "game/galaxy/AILerp.h"
#include "game/galaxy/TargetMover.h"
#include "tests/galaxy/MissionKindFixture.h"

namespace fleet::testing {
namespace {

// Puts a departure panel, a map with two sectors, an ordinary ship and the escort freighter on top
// of the mission fixture. The tests rebuild it for each row by calling TearDown and SetUp
// themselves.
class EscortTest : public MissionKindTest {
protected:
    void SetUp() override {
        MissionKindTest::SetUp();
        mover = engine::GameObject::Create("Map Panel")->AddComponent<TargetMover>();
        mover->waypointTransform = &waypoints->transform();
        pageManager->targetMover = mover;
        mapOpened = 0;
        mapView = Inactive("Map View");
        pageManager->mapAStar = mapView;
        auto* mapButton = engine::GameObject::Create("Map")->AddComponent<engine::Button>();
        // Counts each opening of the map, so a second one would show up even though the view is
        // already active.
        mapButton->onClick.AddListener([this] {
            ++mapOpened;
            mapView->SetActive(true);
        });
        pageManager->mapButton = mapButton;
        pageManager->aILerp = engine::GameObject::Create("Fleet Marker")->AddComponent<AILerp>();
        // From the origin Level 3 is nearest, 6 units against 9, and it is the sector the delivery
        // test expects. From (0, -20), where the freighter is made, Level 4 would be nearer, about
        // 22 against 26, so take care when moving any of these.
        engine::GameObject* near = engine::GameObject::Create("Level 3");
        near->transform().SetPosition({0.0f, 6.0f, 0.0f});
        engine::GameObject* far = engine::GameObject::Create("Level 4");
        far->transform().SetPosition({9.0f, 0.0f, 0.0f});
        pageManager->mapNodes = {near, far};
        // This flag and the ship's name in slot 4 mark an escort under way in the save; its end
        // has to remove both.
        Saves::allSaves.bools["EscortMissionIsOn"] = true;
        Saves::allSaves.strings["SlotShip4Slot"] = "F1 Escort Freighter";
        ship = FleetShip(1, {0.0f, 0.0f, 0.0f});
        freighter = Freighter();
    }

    // The escort freighter as the fleet spawn brings it: fleet ship 4, selected.
    ShipController* Freighter() {
        engine::GameObject* object = CarrierTemplate("F1 Escort Freighter");
        auto* made = object->GetComponent<ShipController>();
        made->isEscortFreighterF1 = true;
        made->shipNumber = 4;
        made->targetWaypoint = waypoints->Slot(4);
        object->transform().SetPosition({0.0f, -20.0f, 0.0f});
        // The freighter is registered in three places: as ship 4, in the list of all ships and in
        // the selection. A release must undo all three. It is activated last, when its number,
        // slot and flags are already set.
        BuyShipButton::ship4SC = made;
        BuyShipButton::allSC.emplace_back(made);
        selection->SetSlotSelected(4, true);
        object->SetActive(true);
        return made;
    }

    // Holds once the escort is over and the freighter has been let go. The list of ships falls
    // from two to one, the ordinary ship. The freighter itself still exists but has changed from a
    // player's carrier to an enemy's, so the pointer kept by the fixture stays usable here.
    void ExpectReleased() const {
        EXPECT_FALSE(Saves::allSaves.bools.contains("EscortMissionIsOn"));
        EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip4Slot"));
        EXPECT_FALSE(BuyShipButton::ship4SC);
        EXPECT_EQ(BuyShipButton::allSC.size(), 1u);
        EXPECT_FALSE(selection->isShip4Selected);
        EXPECT_FALSE(freighter->isPlayerCarrier);
        EXPECT_TRUE(freighter->isEnemyCarrier);
    }

    TargetMover* mover = nullptr;
    engine::GameObject* mapView = nullptr;
    int mapOpened = 0;
    ShipController* ship = nullptr;
    ShipController* freighter = nullptr;
};

TEST_F(EscortTest, AtItsTargetTheFreighterLeavesForTheNearestSectorAndTheGiverPays) {
    // What happens one second after the arrival, halfway to the check that decides the mission.
    enum class Event { None, FreighterLost, GameOver };
    struct Case {
        const char* name;
        std::string giver;
        Event event;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"faction 2's freighter delivered", "Faction2", Event::None, "ReputationFaction2"},
        {"the pirates' freighter delivered", "Pirate", Event::None, "ReputationPirate"},
        {"the freighter lost before the check", "Faction1", Event::FreighterLost, "ReputationFaction1"},
        {"game over during the two seconds", "Faction1", Event::GameOver, "ReputationFaction1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The reward is 1200, which the money must show after a delivery and must not show after a
        // failure.
        MissionInfos record = Record("Escort", 2, c.giver, "", 1200);
        record.oppositeFaction.reset();
        StartWith(record);
        EXPECT_TRUE(escort->gameObject().activeSelf());
        escort->missionObjective->SetActive(true);
        RunGameSeconds(1.0);
        if (c.event == Event::FreighterLost) {
            // What the freighter's destruction does first.
            BuyShipButton::ship4SC.reset();
            selection->isShip4Selected = false;
        }
        if (c.event == Event::GameOver) gameOver->SetActive(true);
        // This makes 1.9 seconds since the arrival, just short of the check; the 0.2 seconds below
        // carry it to 2.1.
        RunGameSeconds(0.9);
        EXPECT_FLOAT_EQ(Money(), kMoney);
        EXPECT_TRUE(Saves::allSaves.bools.contains("EscortMissionIsOn")) << "two game seconds after the arrival";
        RunGameSeconds(0.2);
        const bool paid = c.event == Event::None;
        EXPECT_FLOAT_EQ(Money(), paid ? kMoney + 1200.0f : kMoney);
        // The giver's reputation rises by 2 on delivery and is left alone on failure.
        EXPECT_EQ(ReputationOf(c.key), paid ? 2 : 0);
        EXPECT_EQ(complete->activeSelf(), paid);
        EXPECT_EQ(failed->activeSelf(), !paid);
        EXPECT_EQ(Saves::allSaves.ints["MissionsCompleted"], paid ? 1 : 0);
        EXPECT_FALSE(escort->missionObjective->activeSelf());
        EXPECT_TRUE(Saves::allSaves.allMissions.empty());
        EXPECT_FALSE(Saves::allSaves.bools.contains("EscortMissionIsOn"));
        EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip4Slot"));
        // ship4SC was already empty when the mission ended, so there was no freighter to release
        // or send off in this row.
        if (c.event == Event::FreighterLost) continue;
        ExpectReleased();
        // Sent off toward the nearest map sector, even when the game is over.
        EXPECT_EQ(freighter->mode, ShipMode::Idle);
        // Either flag will do, since the freighter may still be turning away or already be
        // preparing its jump.
        EXPECT_TRUE(freighter->isEnemyFleeing || freighter->isEnemyPreparingHyperJump);
        EXPECT_EQ(ShipSpawner::enemyFleetJumpedToSceneName, "Level 3");
    }
}

// During a departure tempShipCount holds the ships still to jump, and the map opens when it
// reaches 0. A freighter that leaves the fleet must be taken off that count, or the departure
// would wait for a ship that is gone.
TEST_F(EscortTest, EndingTheEscortCountsTheFreighterOutOfADepartureOnceAndOnlyDuringOne) {
    struct Case {
        const char* name;
        bool departing;
        int pending;
        int left;
        int mapsOpened;
    };
    // With 2 pending one ship remains and the map stays closed; with 1 pending the count reaches 0
    // and the map opens. Without a departure the count must stay at 0 and not drop to -1.
    const std::vector<Case> cases = {
        {"another ship still to jump", true, 2, 1, 0},
        {"the freighter was the last one pending", true, 1, 0, 1},
        {"no departure", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // On the way: the escort's target is another sector.
        MissionInfos record = Record("Escort", 1, "Faction1", "");
        record.missionLocation = "Far Reach";
        StartWith(record);
        mover->isPreparingHyperJump = c.departing;
        mover->tempShipCount = c.pending;
        // The escort is ended three times through both ways in, but only the first may count: from
        // 2 pending the result is 1, not -1.
        escort->MissionFailed();
        escort->CompletedOrFailed();
        escort->MissionFailed();
        Frames(1);
        EXPECT_EQ(mover->tempShipCount, c.left);
        ExpectReleased();
        EXPECT_TRUE(Saves::allSaves.allMissions.empty());
        // Gives the map time to open, then checks both counts again, so a late second opening or a
        // late subtraction would be noticed.
        RunGameSeconds(1.5);
        EXPECT_EQ(mapOpened, c.mapsOpened);
        EXPECT_EQ(mover->tempShipCount, c.left);
    }
}

}  // namespace
}  // namespace fleet::testing
