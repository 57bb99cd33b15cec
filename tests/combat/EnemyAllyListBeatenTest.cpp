/*
 * Checks what happens when a side that was present in the sector has no ships left: its defeat is
 * recorded in the save, the sector may change owner on the map, and tasks and story attacks pay
 * out or fail. A test enters a sector, marks sides as present, places ships and lets the periodic
 * refresh find the beaten sides. Results are read from the save, the map node and the spawner's
 * task fields. Entering rebuilds the scene, the lists and the spawner, so anything set on those
 * has to come after it, while the save and nodeKnownAtWake can be set before.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/galaxy/CheckForMissions.h"
#include "tests/combat/EnemyAllyListFixture.h"

using namespace fleet;
using fleet::testing::EnemyAllyListTest;

namespace {

class BeatenTest : public EnemyAllyListTest {
protected:
    // Relations from the test; the refresh runs from the next real 1.8 s on.
    void Enter(const std::string& scene = "Level 7") {
        // The mission flag is up only while the lists wake and settle their relations. It goes
        // down again before the first refresh, so the passes under test see an ordinary sector.
        ShipSpawner::missionInThisScene = true;
        EnterSector(scene);
        RunRealSeconds(0.05);
        ShipSpawner::missionInThisScene = false;
    }
    void FirstRefresh() { RunRealSeconds(kFirstRefresh); }
    static std::string String(const std::string& key) { return Saves::GetString(key); }
    // Any name other than the two factions gives the pirates' flag. The pointer belongs to the
    // current lists, so it must be fetched again after each Enter.
    bool* Presence(const std::string& side) const {
        return side == "Faction1" ? &lists->isFaction1Present
               : side == "Faction2" ? &lists->isFaction2Present
                                    : &lists->isPiratePresent;
    }
    static float Money() { return Saves::allSaves.floats["Money"]; }
};

struct OwnerCase {
    const char* name;
    std::string beaten;
    std::vector<std::string> survivors;
    std::map<std::string, std::string> story;
    std::string owner;  // "" : the owner does not change
};

// Normally a sector passes to a side only if it is the one side left besides the player, who is
// not counted as an owner. The story overrides this: when the beaten side is the recorded loser
// and the cinematic is over, the other faction takes the sector even if pirates are still there.
TEST_F(BeatenTest, ABeatenSideIsRecordedAndTheSoleRemainingSideTakesTheSector) {
    const std::map<std::string, std::string> faction1Lost = {{"LosingFaction", "Faction1"}, {"VXCinematicOver", "True"}};
    const OwnerCase cases[] = {
        {"faction 2 alone left", "Faction1", {"Faction2"}, {}, "Faction2"},
        {"the pirates alone left", "Faction1", {"Pirate"}, {}, "Pirate"},
        {"two sides left", "Faction1", {"Faction2", "Pirate"}, {}, ""},
        {"only the player left", "Faction1", {"Player"}, {}, ""},
        {"faction 1 alone left", "Faction2", {"Faction1"}, {}, "Faction1"},
        {"faction 2 alone left of the pirates", "Pirate", {"Faction2", "Player"}, {}, "Faction2"},
        {"the story's loser beaten among two", "Faction1", {"Faction2", "Pirate"}, faction1Lost, "Faction2"},
        {"the story's loser beaten by the pirates", "Faction1", {"Pirate"}, faction1Lost, "Faction2"},
        {"the other faction lost the story", "Faction2", {"Pirate"}, faction1Lost, "Pirate"},
        {"the loser without the cinematic", "Faction1", {"Pirate"}, {{"LosingFaction", "Faction1"}}, "Pirate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing all strings also removes the keys written by the case before. The pirates' win
        // in the second case would otherwise leave an owner key that the third case expects to be
        // absent.
        Saves::allSaves.strings = c.story;
        Enter();
        NodeImage().color = kUnownedColour;
        *Presence(c.beaten) = true;
        for (const auto& side : c.survivors) Ship(side);
        FirstRefresh();
        EXPECT_EQ(String(c.beaten + "Done"), "Level 7");
        EXPECT_FALSE(*Presence(c.beaten));
        // With no new owner the node keeps faction 1 and its colour, although the defeat itself
        // has been recorded.
        if (c.owner.empty()) {
            EXPECT_FALSE(Saves::allSaves.strings.contains("AreaOfLevel 7"));
            EXPECT_TRUE(node->isFaction1Area);
            EXPECT_EQ(NodeImage().color, kUnownedColour);
            continue;
        }
        EXPECT_EQ(String("AreaOfLevel 7"), c.owner);
        EXPECT_EQ(node->isFaction1Area, c.owner == "Faction1");
        EXPECT_EQ(node->isFaction2Area, c.owner == "Faction2");
        EXPECT_EQ(node->isPirateArea, c.owner == "Pirate");
        const engine::Color colour = c.owner == "Faction1"   ? kFaction1Colour
                                     : c.owner == "Faction2" ? kFaction2Colour
                                                             : kPirateColour;
        EXPECT_EQ(NodeImage().color, colour);
    }
}

TEST_F(BeatenTest, ASideWithShipsLeftOrNotBroughtInIsNotBeaten) {
    Enter();
    ShipController* last = Ship("Faction1", fleet::testing::Kind::EnemyFighter);
    lists->isFaction1Present = true;
    FirstRefresh();
    EXPECT_TRUE(lists->isFaction1Present) << "a fighter counts";
    EXPECT_FALSE(Saves::allSaves.strings.contains("Faction2Done")) << "faction 2 was never present";
    // Switching the ship off is enough for it to stop counting, and the next pass a second later
    // finds the side beaten.
    Remove(last);
    RunGameSeconds(1.0);
    EXPECT_EQ(String("Faction1Done"), "Level 7");
}

// Faction 1 has no ship from the start, yet its defeat is held back for as long as
// hostileShipEnteringSector is up. The first pass after the flag falls records it.
TEST_F(BeatenTest, NoSideIsBeatenWhilePursuersEnter) {
    Enter();
    lists->isFaction1Present = true;
    lists->hostileShipEnteringSector = true;
    FirstRefresh();
    RunGameSeconds(2.0);
    EXPECT_TRUE(lists->isFaction1Present);
    lists->hostileShipEnteringSector = false;
    RunGameSeconds(1.0);
    EXPECT_FALSE(lists->isFaction1Present);
    EXPECT_EQ(String("Faction1Done"), "Level 7");
}

TEST_F(BeatenTest, InTheTutorialABeatenSideOnlyLosesItsPresence) {
    Enter("Tutorial");
    lists->isPiratePresent = true;
    // Faction 2 is the only side left, which in an ordinary level would make it the owner; here no
    // key is written.
    Ship("Faction2");
    FirstRefresh();
    EXPECT_FALSE(lists->isPiratePresent);
    EXPECT_FALSE(Saves::allSaves.strings.contains("PirateDone"));
    EXPECT_FALSE(Saves::allSaves.strings.contains("AreaOfTutorial"));
}

TEST_F(BeatenTest, DuringTheDefenceMissionNothingIsRecordedButTheTaskAndThePirateAttackCount) {
    Saves::allSaves.strings = {{"PirateAttackSector", "Level 7"}};
    Enter();
    lists->defenceMission = engine::GameObject::Create("Defence");
    spawner->defeatPirateTask = true;
    spawner->enemyFactionsToDefeat = 2;
    lists->isPiratePresent = true;
    // This lone survivor would take the sector outside the defence mission.
    Ship("Faction1");
    FirstRefresh();
    EXPECT_FALSE(Saves::allSaves.strings.contains("PirateDone"));
    EXPECT_FALSE(Saves::allSaves.strings.contains("AreaOfLevel 7"));
    EXPECT_EQ(spawner->enemyFactionsToDefeat, 1);
    // The 5000 is the reward for the story's pirate attack, which is still paid while the defeat
    // and the owner go unrecorded.
    EXPECT_EQ(Money(), 1000.0f + 5000.0f);
}

// The payment depends on the PirateAttackSector key naming this sector. The first defeat removes
// the key, so a second wave is beaten in the same way but adds nothing to the 6000.
TEST_F(BeatenTest, RepellingTheStorysPirateAttackPaysOnce) {
    Saves::allSaves.strings = {{"PirateAttackSector", "Level 7"}};
    Enter();
    auto* missions = engine::GameObject::Create("Missions")->AddComponent<CheckForMissions>();
    missions->pirateAttackStoryObjective = engine::GameObject::Create("Objective");
    lists->isPiratePresent = true;
    FirstRefresh();
    EXPECT_EQ(Money(), 6000.0f);
    EXPECT_FALSE(Saves::allSaves.strings.contains("PirateAttackSector"));
    EXPECT_FALSE(missions->pirateAttackStoryObjective->activeSelf());
    EXPECT_EQ(Saves::allSaves.ints["MissionsCompleted"], 1) << "the story's success counts one mission";
    lists->isPiratePresent = true;  // a second wave, beaten again
    RunGameSeconds(1.0);
    EXPECT_FALSE(lists->isPiratePresent);
    EXPECT_EQ(Money(), 6000.0f);
}

TEST_F(BeatenTest, AMissingMapNodeIsLookedUpOnceMore) {
    // Has to be set before Enter, because the fixture reads it while it builds the map.
    nodeKnownAtWake = false;
    Enter();
    lists->isFaction1Present = true;
    Ship("Pirate");
    FirstRefresh();
    EXPECT_TRUE(log.Contains("F1. Map node is nullLevel 7"));
    // This message is logged whether or not the second lookup succeeds. Here it ends with the name
    // of the node that was found.
    EXPECT_TRUE(log.Contains("F1. Still null?: Level 7"));
    EXPECT_EQ(String("AreaOfLevel 7"), "Pirate");
    EXPECT_TRUE(node->isPirateArea);
    EXPECT_EQ(NodeImage().color, kPirateColour);
}

TEST_F(BeatenTest, ANodeThatCannotBeFoundLeavesTheMapAloneButTheKeysAreWritten) {
    nodeKnownAtWake = false;
    Enter();
    node->gameObject().SetActive(false);
    // The node is taken out of its parent but not destroyed, so the test can still read that its
    // owner has not changed.
    node->gameObject().transform().SetParent(nullptr, true);  // not among the map's nodes any more
    lists->isFaction1Present = true;
    Ship("Pirate");
    FirstRefresh();
    EXPECT_TRUE(log.Contains("F1. Still null?: "));
    EXPECT_EQ(String("Faction1Done"), "Level 7");
    EXPECT_EQ(String("AreaOfLevel 7"), "Pirate");
    EXPECT_TRUE(node->isFaction1Area);
}

// A task from faction 2 with two sides to beat. Faction 1 is marked present but gets no ship, so
// the first pass beats it at once and takes the count from 2 to 1, unless a test clears its flag.
class HelpTaskTest : public BeatenTest {
protected:
    void SetUp() override {
        BeatenTest::SetUp();
        // Comes before the task fields, since it replaces the spawner and lists that hold them.
        Enter();
        lists->gameOverPage = engine::GameObject::Create("Game Over");
        lists->gameOverPage->SetActive(false);
        spawner->taskDetails = engine::GameObject::Create("Task Details");
        spawner->taskCompletedMessage = engine::GameObject::Create("Task Completed");
        spawner->taskCompletedMessage->SetActive(false);
        spawner->taskFailedMessage = engine::GameObject::Create("Task Failed");
        spawner->taskFailedMessage->SetActive(false);
        // Faction 2 asked for help against faction 1 and the pirates.
        lists->MakeAlly("Faction2");
        spawner->taskFrom = "Faction2";
        spawner->defeatFaction1Task = spawner->defeatPirateTask = true;
        spawner->enemyFactionsToDefeat = 2;
        spawner->reward = 1234.7f;
        spawner->reputation = 7;
        lists->isFaction1Present = lists->isFaction2Present = lists->isPiratePresent = true;
        f2 = Ship("Faction2");
        pirate = Ship("Pirate");
    }
    ShipController* f2 = nullptr;
    ShipController* pirate = nullptr;
};

TEST_F(HelpTaskTest, BeatingTheLastSideOfTheTaskPaysTheRewardWithoutItsFractionAndTheAlliesReputation) {
    FirstRefresh();
    EXPECT_EQ(spawner->enemyFactionsToDefeat, 1) << "faction 1 is beaten";
    // The first defeat of a task side empties taskFrom, and from then on the giver's own defeat
    // cannot fail the task.
    EXPECT_TRUE(spawner->taskFrom.empty());
    Remove(f2);
    RunGameSeconds(1.0);
    EXPECT_FALSE(spawner->taskFailedMessage->activeSelf()) << "the giver's loss no longer fails the task";
    Remove(pirate);
    RunGameSeconds(1.0);
    EXPECT_EQ(spawner->enemyFactionsToDefeat, 0);
    EXPECT_EQ(Money(), 1000.0f + 1234.0f);
    // taskFrom is already empty at this point; the 7 points go to faction 2, which SetUp made the
    // player's ally.
    EXPECT_EQ(Saves::allSaves.ints["ReputationFaction2"], 7);
    EXPECT_TRUE(log.Contains("Adding reputation; 7"));
    EXPECT_TRUE(spawner->taskCompletedMessage->activeSelf());
    EXPECT_FALSE(spawner->taskDetails->activeSelf());
}

TEST_F(HelpTaskTest, ATaskCompletedDuringTheGameOverPagePaysNothing) {
    lists->gameOverPage->SetActive(true);
    // With the pirate gone before the first pass, both task sides are beaten in that one pass and
    // the count goes from 2 to 0.
    Remove(pirate);
    FirstRefresh();
    EXPECT_EQ(spawner->enemyFactionsToDefeat, 0);
    EXPECT_EQ(Money(), 1000.0f);
    EXPECT_EQ(Saves::allSaves.ints["ReputationFaction2"], 0);
    EXPECT_FALSE(spawner->taskCompletedMessage->activeSelf());
}

TEST_F(HelpTaskTest, LosingTheSideThatAskedForHelpFailsTheTask) {
    // Beating faction 1 would empty taskFrom, and then losing faction 2 would no longer count as a
    // failure.
    lists->isFaction1Present = false;
    Remove(f2);
    FirstRefresh();
    EXPECT_TRUE(spawner->taskFrom.empty());
    EXPECT_FALSE(spawner->defeatFaction1Task || spawner->defeatFaction2Task || spawner->defeatPirateTask);
    EXPECT_TRUE(spawner->taskFailedMessage->activeSelf());
    EXPECT_FALSE(spawner->taskDetails->activeSelf());
    EXPECT_EQ(Money(), 1000.0f);
}

}  // namespace
