// The pirate hunt: a marker leads along two or three waypoints, each with a batch of pirates that
// comes a real second after the marker, the next only once the batch before is destroyed.
#include <gtest/gtest.h>

#include "game/sector/EnemyAllyIndicator.h"
#include "tests/galaxy/MissionKindFixture.h"

namespace fleet::testing {
namespace {

using engine::Vector3;

// Shares one marker and one arrow between the hunt and the test. Both start inactive, so finding
// them active after StartWith proves that the hunt showed them, and finding them inactive at the
// end proves that it put them away.
class PirateHuntTest : public MissionKindTest {
protected:
    // The base SetUp has to run first, as it provides the hunt that the lines below fill in. The
    // tests also call this by hand for every row of their tables, so whatever is set here must be
    // complete for a fresh start.
    void SetUp() override {
        MissionKindTest::SetUp();
        hunt->piratePrefabs = Templates("P", "Pirate", 3);
        marker = engine::GameObject::Create("Waypoint");
        marker->AddComponent<engine::SpriteRenderer>();
        marker->SetActive(false);
        hunt->waypointObj = marker;
        arrowObject = engine::GameObject::Create("Waypoint Arrow");
        arrowObject->SetActive(false);
        arrowObject->AddComponent<engine::Image>();
        arrow = arrowObject->AddComponent<EnemyAllyIndicator>();
        hunt->waypointIndicator = arrowObject;
    }

    engine::GameObject* marker = nullptr;
    engine::GameObject* arrowObject = nullptr;
    EnemyAllyIndicator* arrow = nullptr;
};

// Forces the random draws of the start, compares the layout that comes out, then stops just short
// of the first batch to force its draws too. The queue is consumed in order, so the test also pins
// the order in which the hunt draws.
TEST_F(PirateHuntTest, TheLayoutAndTheDifficultySetTheWaypointsTheBatchSizeAndThePirateKinds) {
    struct Case {
        const char* name;
        int difficulty;
        int layout;  // 0 right/up, 1 left/up, 2 up/right, 3 down/right
        // The draws of the hunt's size (one or two: a third waypoint for the hardest, then the
        // pirates per batch), the
        // sideways offsets, and the kinds of the first batch (indices among the two drawn from).
        std::vector<int> size, sideways, kinds;
        // Along the hunt's axis each distance is twice the one before plus two: 280, then 562,
        // then 1126. The sideways draw goes on the other axis, so layout 2 with a draw of 7 gives
        // {7, 280, 0}.
        std::vector<Vector3> waypoints;
        int perBatch;
        std::vector<std::string> firstBatch;
    };
    // The length of the size list follows the difficulty: easy draws nothing and gets two
    // waypoints of one pirate, normal draws the batch size, hard draws the waypoints first and the
    // batch size second. Thus {2, 2} on hard means three waypoints of two, and {1, 1} two
    // waypoints of one.
    const std::vector<Case> cases = {
        {"easy, to the right", 1, 0, {}, {-100, 99}, {1}, {{280, -100, 0}, {562, 99, 0}}, 1, {"P B"}},
        {"normal, to the left, two a batch", 2, 1, {2}, {0, 5}, {0, 1}, {{-280, 0, 0}, {-562, 5, 0}}, 2, {"P A", "P B"}},
        {"normal, up, one a batch", 2, 2, {1}, {7, -7}, {0}, {{7, 280, 0}, {-7, 562, 0}}, 1, {"P A"}},
        {"hard, down, three waypoints of two", 3, 3, {2, 2}, {1, 2, 3}, {0, 1},
         {{1, -280, 0}, {2, -562, 0}, {3, -1126, 0}}, 2, {"P B", "P C"}},
        {"hard, two waypoints of one", 3, 0, {1, 1}, {0, 0}, {1}, {{280, 0, 0}, {562, 0, 0}}, 1, {"P C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the world of the row before and builds a new one. The framework's own SetUp came
        // before the first row and its TearDown follows the last, so the calls stay paired.
        TearDown();
        SetUp();
        // Layout, sizes and sideways offsets are queued in the order the hunt takes them, and
        // before StartWith, because the start itself consumes them. A draw added or moved in the
        // hunt shifts every value behind it.
        engine::Random::ForceNext({PickOf(c.layout, 4)});
        for (int n : c.size) engine::Random::ForceNext({ValueOf(n, 1, 3)});
        for (int g : c.sideways) engine::Random::ForceNext({ValueOf(g, -100, 100)});
        StartWith(Record("PirateHunt", c.difficulty, "Faction2", "Pirate"));
        EXPECT_EQ(hunt->waypointLocations, c.waypoints);
        // Counts the waypoints still to come after the current one: 1 for a hunt of two, 2 for a
        // hunt of three.
        EXPECT_EQ(hunt->numberOfWaypoints, static_cast<int>(c.waypoints.size()) - 1) << "the first batch is under way";
        EXPECT_EQ(hunt->numberOfPiratesToSpawn, c.perBatch);
        ASSERT_EQ(hunt->pirateShipTypes.size(), 2u);
        // Hard moves the pair of kinds up by one template, to P B and P C, where the other
        // difficulties use P A and P B. A kind index of 1 therefore means P C on hard and P B
        // elsewhere.
        const char* firstKind = c.difficulty == 3 ? "P B" : "P A";
        EXPECT_EQ(hunt->pirateShipTypes[0]->name(), firstKind);
        EXPECT_TRUE(marker->activeSelf());
        EXPECT_EQ(marker->transform().position(), c.waypoints[0]);
        EXPECT_TRUE(arrowObject->activeSelf());
        EXPECT_EQ(arrow->target.get(), marker);
        EXPECT_TRUE(arrow->dontRotate);
        EXPECT_TRUE(hunt->missionObjective->activeSelf());
        EXPECT_TRUE(EnemyAllyList::Holds(lists->playerEnemies, "Pirate"));
        EXPECT_TRUE(EnemyAllyList::Holds(lists->playerAllies, "Faction2"));
        EXPECT_TRUE(lists->isFaction2Present);
        EXPECT_TRUE(lists->isPiratePresent);
        EXPECT_FALSE(lists->isFaction1Present);

        // With game time stopped, only a wait in real time can run out. The 0.95 s here and the
        // 0.1 s after the restart add up to 1.05 s, just past the second.
        engine::Time::SetTimeScale(0.0f);
        RunRealSeconds(0.95);
        EXPECT_TRUE(Clones("P").empty()) << "a real second after the marker moved";
        // Two of a batch land at opposite corners, clear of each other.
        const Vector3 corners[] = {{-25, 24, 0}, {24, -25, 0}};
        // Each pirate takes three draws: its kind, then its x offset, then its y offset. They have
        // to be in the queue before the second is up.
        for (std::size_t i = 0; i < c.kinds.size(); ++i)
            engine::Random::ForceNext({PickOf(c.kinds[i], 2), ValueOf(static_cast<int>(corners[i].x), -25, 25),
                                       ValueOf(static_cast<int>(corners[i].y), -25, 25)});
        engine::Time::SetTimeScale(1.0f);
        RunRealSeconds(0.1);
        const std::vector<ShipController*> pirates = Clones("P");
        ASSERT_EQ(pirates.size(), c.firstBatch.size());
        EXPECT_EQ(hunt->pirateCount, c.perBatch);
        for (std::size_t i = 0; i < pirates.size(); ++i) {
            EXPECT_EQ(pirates[i]->gameObject().name(), c.firstBatch[i] + "(Clone)");
            // In the first row the pirate stands at {280, -100, 0} + {-25, 24, 0} = {255, -76, 0},
            // while the waypoint it remembers is the bare {280, -100, 0}.
            EXPECT_EQ(pirates[i]->transform().position(), c.waypoints[0] + corners[i]);
            EXPECT_EQ(pirates[i]->pirateHuntMissionWaypoint, c.waypoints[0]);
            EXPECT_EQ(pirates[i]->pirateHunt.get(), hunt);
        }
    }
}

// Plays a whole hunt twice to victory and once into a game over, checking on both sides of the
// two-second delay before the result.
TEST_F(PirateHuntTest, EachBatchDownMovesTheMarkerOnAndTheLastWinsTheHuntForTheGiver) {
    struct Case {
        const char* name;
        std::string giver;
        bool gameOver;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"faction 1's hunt", "Faction1", false, "ReputationFaction1"},
        {"faction 2's hunt", "Faction2", false, "ReputationFaction2"},
        {"game over during the last two seconds", "Faction1", true, "ReputationFaction1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Difficulty 1 fixes the hunt at two waypoints of one pirate, which the batch sizes of 1
        // and the index 1 below depend on. The last argument is the reward, 800.
        StartWith(Record("PirateHunt", 1, c.giver, "Pirate", 800));
        RunRealSeconds(1.1);
        std::vector<ShipController*> batch = Clones("P");
        ASSERT_EQ(batch.size(), 1u);
        const Vector3 second = hunt->waypointLocations[1];
        Kill(*batch[0]);
        Frames(1);
        EXPECT_EQ(marker->transform().position(), second) << "the marker moves on at once";
        EXPECT_EQ(hunt->numberOfWaypoints, 0) << "the last batch is on its way";
        EXPECT_TRUE(Clones("P").empty());
        RunRealSeconds(1.1);
        // Looked up again, since the pointer held in the batch is to the pirate already killed.
        batch = Clones("P");
        ASSERT_EQ(batch.size(), 1u);
        EXPECT_EQ(batch[0]->pirateHuntMissionWaypoint, second);
        Kill(*batch[0]);
        // The result is due two game seconds after the kill: nothing is paid at 1.0 + 0.9 = 1.9 s,
        // and it is settled at 2.1 s. The game over falls in between, at 1.0 s, so it must be
        // noticed at the end of the wait.
        RunGameSeconds(1.0);
        if (c.gameOver) gameOver->SetActive(true);
        RunGameSeconds(0.9);
        EXPECT_FLOAT_EQ(Money(), kMoney) << "two game seconds after the last pirate";
        RunGameSeconds(0.2);
        EXPECT_FLOAT_EQ(Money(), c.gameOver ? kMoney : kMoney + 800.0f);
        EXPECT_EQ(ReputationOf(c.key), c.gameOver ? 0 : 1);
        EXPECT_EQ(ReputationOf("ReputationPirate"), 0);
        EXPECT_EQ(complete->activeSelf(), !c.gameOver);
        EXPECT_EQ(failed->activeSelf(), c.gameOver);
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_FALSE(arrowObject->activeSelf());
        EXPECT_FALSE(hunt->missionObjective->activeSelf());
        // The record goes whether the hunt was won or lost, so the same mission can't be settled
        // twice.
        EXPECT_TRUE(Saves::allSaves.allMissions.empty());
    }
}

}  // namespace
}  // namespace fleet::testing
