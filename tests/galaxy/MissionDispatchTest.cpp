// The sector's mission controller: the missions that ran out on the way, the missions of this
// sector switched on, the story's pirate attack, and the results with their counters.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MarkMissionsMap.h"
#include "tests/sector/SpawnerFixture.h"

namespace fleet::testing {
namespace {

using engine::GameObject;

// Fixture for the start of a sector scene. The controller is assembled while switched off, each
// test then fills the save, and StartScene lets it wake. Whatever the controller reads on waking
// therefore has to be in place before StartScene, while results are checked through the kind
// objects, the save and the log afterwards.
class MissionDispatchTest : public SpawnerTest {
protected:
    // The flags and counters set here are static and outlive a test, so they are put back before
    // anything is built. The node's sector name is what a record's missionLocation is compared
    // with, and "Level 2" is the scene name the story attack is compared with. MakeSpawner has to
    // come before MakeController, which copies the spawner's pirate prefabs.
    void SetUp() override {
        SpawnerTest::SetUp();
        ShipSpawner::missionInThisScene = false;
        AllMissionInfos::totalLastJumps = 0;
        GameResources::isFirstScene = false;
        FirstMonoScript::activeSceneName = "Level 2";
        node->sectorName = "Stillwater";
        MakeSpawner();
        MakeController();
    }

    // A controller of its own for each scene start; the old one, if any, stays behind unused.
    void MakeController() {
        // Needed for tests that start several scenes in a loop: an earlier start may have left the
        // flag true, and the next case would then pass or fail on the old value.
        ShipSpawner::missionInThisScene = false;
        controllerObject = GameObject::Create("Mission Controller");
        // Off before the components are added, so that none of them wakes with empty references.
        // Everything below is wired first and StartScene switches the object on.
        controllerObject->SetActive(false);
        controller = controllerObject->AddComponent<CheckForMissions>();
        controllerObject->AddComponent<AllMissionInfos>();
        controller->pirateHunt = Kind("Pirate Hunt")->AddComponent<PirateHunt>();
        controller->defenceMission = Kind("Defence Mission")->AddComponent<DefenceMission>();
        controller->intercept = Kind("Intercept")->AddComponent<Intercept>();
        controller->escort = Kind("Escort")->AddComponent<Escort>();
        controller->shipSpawner = spawner;
        controller->enemyAllyList = lists;
        controller->piratePrefabs = spawner->piratePrefabs;
        controller->mainObjectives = GameObject::Create("Objectives")->AddComponent<MainObjectives>();
        GameObject* marksObject = GameObject::Create("Map Nodes");
        marksObject->SetActive(false);
        controller->markMissionsMap = marksObject->AddComponent<MarkMissionsMap>();
        // Set to false so that a test can see a mission result turn it to true.
        controller->markMissionsMap->isNewMissionAccepted = false;
        complete = Message("Mission Complete");
        failed = Message("Mission Failed");
        controller->missionCompleteMessage = complete;
        controller->missionFailMessage = failed;
        holder = Message("Expired");
        // The text sits on a child of the holder, and it is the holder that is shown or hidden.
        // Tests look at the holder for visibility and at the text for the wording.
        controller->expiredText = GameObject::Create("Text", &holder->transform())->AddComponent<engine::Text>();
        controller->missionExpiredLocalized = {"Missions", "MissionExpired"};
        controller->pirateHuntLocalized = {"Missions", "KindPirateHunt"};
        controller->defendLocalized = {"Missions", "KindDefend"};
        controller->interceptLocalized = {"Missions", "KindIntercept"};
        controller->escortLocalized = {"Missions", "KindEscort"};
    }

    // Each kind is a child of the controller and starts off. Its own active flag then tells
    // whether the controller switched it on, and its code does not run before that.
    GameObject* Kind(const std::string& name) const {
        GameObject* kind = GameObject::Create(name, &controllerObject->transform());
        kind->SetActive(false);
        return kind;
    }

    static GameObject* Message(const std::string& name) {
        GameObject* message = GameObject::Create(name);
        message->SetActive(false);
        return message;
    }

    // The default of 15 jumps keeps a record well away from its deadline, so only tests that pass
    // a smaller number or set totalLastJumps deal with expiry.
    static MissionInfos Record(const std::string& where, const std::string& kind, int jumpsLeft = 15,
                               const std::string& giver = "Faction1") {
        MissionInfos m;
        m.missionLocation = where;
        m.missionType = kind;
        m.completeBefore = jumpsLeft;
        m.faction = giver;
        return m;
    }

    // Switching the object on wakes its components, and the frame after it lets their start code
    // run. Routines that wait need further game or real seconds.
    void StartScene() {
        controllerObject->SetActive(true);
        Frames(1);
    }

    // Reads the object's own flag and not the state in the hierarchy, so the answer does not
    // depend on whether the parent is on.
    static bool On(const engine::Component* kind) { return kind->gameObject().activeSelf(); }

    GameObject* controllerObject = nullptr;
    CheckForMissions* controller = nullptr;
    GameObject* complete = nullptr;
    GameObject* failed = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(MissionDispatchTest, TheMissionsOfThisSectorAndTheEscortAreSwitchedOn) {
    struct Case {
        const char* name;
        std::vector<MissionInfos> records;
        bool hunt, defence, intercept, escort;
        std::string missionType;
        bool missionHere;
    };
    // An escort is switched on wherever it leads, the other kinds only when their target is
    // "Stillwater". In the second case the escort is first in the list, yet missionType ends as
    // "Defend", so a mission of this sector takes precedence. An escort that leads elsewhere gives
    // the type "Escort" but leaves missionInThisScene false. The hunt with 0 jumps left still
    // runs, because a deadline is missed only below zero.
    const std::vector<Case> cases = {
        {"a defence here", {Record("Stillwater", "Defend")}, false, true, false, false, "Defend", true},
        {"a defence beside an escort", {Record("Far Reach", "Escort"), Record("Stillwater", "Defend")}, false, true,
         false, true, "Defend", true},
        {"only an escort", {Record("Far Reach", "Escort")}, false, false, false, true, "Escort", false},
        {"a hunt with no jumps left", {Record("Stillwater", "PirateHunt", 0)}, true, false, false, false, "PirateHunt",
         true},
        {"an intercept here", {Record("Stillwater", "Intercept")}, false, false, true, false, "Intercept", true},
        {"missions elsewhere", {Record("Far Reach", "Intercept"), Record("Harbour", "Defend")}, false, false, false,
         false, "", false},
    };
    // A controller wakes once, so each case needs a new one, and the records have to be saved
    // before it starts.
    for (const Case& c : cases) {
        MakeController();
        Saves::allSaves.allMissions = c.records;
        StartScene();
        EXPECT_EQ(On(controller->pirateHunt.get()), c.hunt) << c.name;
        EXPECT_EQ(On(controller->defenceMission.get()), c.defence) << c.name;
        EXPECT_EQ(On(controller->intercept.get()), c.intercept) << c.name;
        EXPECT_EQ(On(controller->escort.get()), c.escort) << c.name;
        EXPECT_EQ(controller->isPirateHuntMission, c.hunt) << c.name;
        EXPECT_EQ(controller->missionType, c.missionType) << c.name;
        EXPECT_EQ(ShipSpawner::missionInThisScene, c.missionHere) << c.name;
    }
}

// The first record leads to this very sector, so the escort starts and reports its arrival in the
// same scene start. The deadline of 4 differs from the default 15 and proves that the kind
// received this record. The defence belongs to another sector, so its kind holds no record at all.
TEST_F(MissionDispatchTest, EachKindGetsItsRecordAndAnEscortAtItsTargetHasArrived) {
    Saves::allSaves.allMissions = {Record("Stillwater", "Escort", 4), Record("Far Reach", "Defend")};
    StartScene();
    ASSERT_TRUE(controller->escort->saveObject);
    EXPECT_EQ(controller->escort->saveObject->completeBefore, 4);
    EXPECT_TRUE(log.Contains("Escort: MissionCompleted Escort at Stillwater"));
    EXPECT_FALSE(controller->defenceMission->saveObject);
}

TEST_F(MissionDispatchTest, TheStorysPirateAttackTakesTheSectorInsteadOfAnyMission) {
    // The attack is matched by scene name, "Level 2", whereas missions are matched by sector name.
    // Both records below lead to "Stillwater" and would be switched on if the attack did not take
    // the sector.
    Saves::allSaves.strings["PirateAttackSector"] = "Level 2";
    Saves::allSaves.strings["WinningFaction"] = "Faction2";
    Saves::allSaves.allMissions = {Record("Stillwater", "Defend"), Record("Stillwater", "Escort")};
    GameObject* objective = Message("Pirate Attack");
    controller->pirateAttackStoryObjective = objective;
    StartScene();
    EXPECT_FALSE(On(controller->defenceMission.get()));
    EXPECT_FALSE(On(controller->escort.get())) << "not even the escort's arrival";
    EXPECT_TRUE(ShipSpawner::missionInThisScene);
    EXPECT_TRUE(objective->activeSelf());
    EXPECT_TRUE(EnemyAllyList::Holds(lists->playerEnemies, "Pirate"));
    EXPECT_TRUE(EnemyAllyList::Holds(lists->playerAllies, "Faction2"));
    // Only the winning faction and the pirates are marked present. Faction1 stays out because
    // WinningFaction names Faction2.
    EXPECT_TRUE(lists->isFaction2Present);
    EXPECT_FALSE(lists->isFaction1Present);
    EXPECT_TRUE(lists->isPiratePresent);
}

// Pirates are added until their summed value reaches 0.6 of the player's strength, and at least
// one comes. For 5000 the goal is 3000, which one pirate meets; for 5001 it is 3000.6, so a second
// is needed. 14999 asks for 8999.4 and gets three, 15001 asks for 9000.6 and gets four.
TEST_F(MissionDispatchTest, ThePiratesGatherAtOnePointUntilTheyAreWorthThreeFifthsOfThePlayer) {
    struct Case {
        float playerStrength;
        std::size_t pirates;
    };
    // Each pirate is worth 3000.
    for (const Case c : {Case{0.0f, 1}, Case{5000.0f, 1}, Case{5001.0f, 2}, Case{10000.0f, 2}, Case{14999.0f, 3},
                         Case{15001.0f, 4}}) {
        // Pirates of the previous case would be counted again. Destroying takes effect with the
        // frame, hence the frame run before the next controller is made.
        for (ShipController* old : SideShips("Pirate")) engine::Destroy(&old->gameObject());
        Frames(1);
        MakeController();
        Saves::allSaves.strings["PirateAttackSector"] = "Level 2";
        Saves::allSaves.strings["WinningFaction"] = "Faction1";
        StartScene();
        // Set after the start but before the wait ends: the strength is looked at when the pirates
        // are made, not when the controller wakes.
        ShipSpawner::playerStrenght = c.playerStrength;
        // The two waits bracket the delay: nothing at 0.45 seconds, everything by 0.55.
        RunGameSeconds(0.45);
        EXPECT_TRUE(SideShips("Pirate").empty());
        RunGameSeconds(0.1);
        const std::vector<ShipController*> pirates = SideShips("Pirate");
        ASSERT_EQ(pirates.size(), c.pirates) << c.playerStrength;
        for (ShipController* a : pirates) {
            EXPECT_EQ(a->shipSpawner.get(), spawner);
            EXPECT_FLOAT_EQ(a->totalValue, 3000.0f);
            // Comparing every pair on both axes means that the whole group fits in a square 200
            // wide, wherever its centre was drawn.
            for (ShipController* b : pirates) {
                const engine::Vector3 d = a->transform().position() - b->transform().position();
                EXPECT_LE(std::max(std::abs(d.x), std::abs(d.y)), 200.0f) << "one gathering point";
            }
        }
    }
}

// With 3 hops travelled the escort falls from 2 to -1 and the defence from 1 to -2, so both expire
// on waking. The first message appears between 0.9 and 1.1 seconds, the second replaces it between
// 4.4 and 4.6. The escort's save entries go only with its own message, so they must still exist
// while the defence is being told.
TEST_F(MissionDispatchTest, ExpiriesAreToldOneAfterAnotherAndAnExpiredEscortEnds) {
    Saves::allSaves.allMissions = {Record("Harbour", "Escort", 2), Record("Far Reach", "Defend", 1)};
    Saves::allSaves.bools["EscortMissionIsOn"] = true;
    Saves::allSaves.strings["SlotShip4Slot"] = "Freighter";
    AllMissionInfos::totalLastJumps = 3;
    StartScene();
    RunGameSeconds(0.9);
    EXPECT_FALSE(holder->activeSelf());
    RunGameSeconds(0.2);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(controller->expiredText->text, "Defend the station mission: the deadline has run out.")
        << "the latest accepted first";
    RunGameSeconds(3.3);
    EXPECT_EQ(controller->expiredText->text, "Defend the station mission: the deadline has run out.");
    EXPECT_TRUE(Saves::allSaves.bools.contains("EscortMissionIsOn")) << "the escort ends when its turn comes";
    RunGameSeconds(0.2);
    EXPECT_EQ(controller->expiredText->text, "Escort mission: the deadline has run out.");
    EXPECT_FALSE(Saves::allSaves.bools.contains("EscortMissionIsOn"));
    EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip4Slot"));
    EXPECT_TRUE(Saves::allSaves.allMissions.empty());
}

// Three results are started in one frame and only the first takes effect: the total stays 1, the
// counter of Faction2 rises, and neither the pirates' success nor the failure leaves a trace.
TEST_F(MissionDispatchTest, OneResultIsToldPerSceneAndEachSuccessIsCountedForItsGiver) {
    StartScene();
    // Raised by hand, since no record was saved, to show that a result clears it.
    ShipSpawner::missionInThisScene = true;
    controller->StartRoutine(controller->MissionCompMessage(Record("Stillwater", "Defend", 15, "Faction2")));
    controller->StartRoutine(controller->MissionCompMessage(Record("Far Reach", "Escort", 15, "Pirate")));
    controller->StartRoutine(controller->MissionFailMessage());
    Frames(1);
    EXPECT_EQ(Saves::allSaves.ints["MissionsCompleted"], 1);
    EXPECT_EQ(Saves::allSaves.ints["MissionsCompletedF2"], 1);
    // Asked with contains because reading with square brackets would create the entry.
    EXPECT_FALSE(Saves::allSaves.ints.contains("MissionsCompletedPirate"));
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
    EXPECT_FALSE(ShipSpawner::missionInThisScene);
    EXPECT_TRUE(controller->markMissionsMap->isNewMissionAccepted);
    EXPECT_TRUE(log.Contains("MainObjectives: Check with the red dot on"));

    // The story's success counts even after another result.
    controller->StartRoutine(controller->MissionCompMessageStory());
    Frames(1);
    EXPECT_EQ(Saves::allSaves.ints["MissionsCompleted"], 2);
    RunGameSeconds(4.1);
    EXPECT_FALSE(complete->activeSelf());
}

// The counter starts at 4 rather than being absent, so the check shows that the later success adds
// nothing and that the failure resets nothing.
TEST_F(MissionDispatchTest, AFailureFirstLeavesNothingToCount) {
    Saves::allSaves.ints["MissionsCompleted"] = 4;
    StartScene();
    controller->StartRoutine(controller->MissionFailMessage());
    controller->StartRoutine(controller->MissionCompMessage(Record("Stillwater", "Defend")));
    Frames(1);
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_EQ(Saves::allSaves.ints["MissionsCompleted"], 4);
    RunGameSeconds(4.1);
    EXPECT_FALSE(failed->activeSelf());
}

TEST_F(MissionDispatchTest, TheObjectivesAreCheckedTwoRealSecondsAfterTheStartEvenWhilePaused) {
    StartScene();
    engine::Time::SetTimeScale(0.0f);
    // Lines logged during the start are dropped, so that a match below can only come from the
    // delayed check.
    log.Clear();
    RunRealSeconds(1.9);
    EXPECT_FALSE(log.Contains("MainObjectives: Check with the red dot on"));
    RunRealSeconds(0.2);
    EXPECT_TRUE(log.Contains("MainObjectives: Check with the red dot on"));
    // The time scale is global, so it is put back once the check is done.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace fleet::testing
