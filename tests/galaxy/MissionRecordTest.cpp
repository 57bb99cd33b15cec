// The accepted missions as the save holds them: what a save may bring that no game makes, the
// sectors the missions use, and which missions concern the sector the fleet is in.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/MapNodes.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/Saves.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {
namespace {

// Builds a plain record that passes the rules as long as the place and kind do. Tests below change
// one thing at a time from there.
MissionInfos Record(const std::string& where, const std::string& kind, int jumpsLeft = 15) {
    MissionInfos m;
    m.missionLocation = where;
    m.missionType = kind;
    m.completeBefore = jumpsLeft;
    m.faction = "Faction1";
    return m;
}

// Reduces a list to its targets so that content and order are compared in one step. A record
// without a target becomes "(null)" rather than being skipped, which keeps the count honest.
std::vector<std::string> Targets(const std::vector<MissionInfos>& missions) {
    std::vector<std::string> out;
    for (const auto& m : missions) out.push_back(m.missionLocation.value_or("(null)"));
    return out;
}

TEST(KeepValidMissions, KeepsTheFirstRecordsWithinTheRulesAndLogsEachOneDropped) {
    // Any name beginning with "S" is a sector here, so the rules are tested without a map.
    // "Nowhere" fails it.
    const auto isSector = [](const std::string& name) { return name.starts_with("S"); };
    // Here the kind is absent, not an empty string; the log then calls it "(no kind)". The target
    // of the next record is removed in the same way.
    MissionInfos noKind = Record("S9", "Intercept");
    noKind.missionType.reset();
    MissionInfos noTarget = Record("S9", "Intercept");
    noTarget.missionLocation.reset();
    struct Case {
        const char* name;
        std::vector<MissionInfos> records;
        std::vector<std::string> kept;
        std::vector<std::string> logged;
    };
    // The number in a log line is the record's zero-based position in the list as it came, so
    // "mission 5" is the sixth record, and it does not shift when earlier ones are dropped. Of two
    // records in conflict the earlier one stays. Kinds are compared with their exact case, so
    // "intercept" is refused.
    const std::vector<Case> cases = {
        {"a game's own list", {Record("S1", "Intercept"), Record("S2", "Escort"), Record("S3", "Defend")},
         {"S1", "S2", "S3"}, {}},
        {"more than five",
         {Record("S1", "Intercept"), Record("S2", "Defend"), Record("S3", "PirateHunt"), Record("S4", "Escort"),
          Record("S5", "Intercept"), Record("S6", "Defend"), Record("S7", "Defend")},
         {"S1", "S2", "S3", "S4", "S5"},
         {"mission 5 (Defend at S6) dropped: five missions", "mission 6 (Defend at S7) dropped: five missions"}},
        {"the same target twice", {Record("S1", "Intercept"), Record("S1", "Defend"), Record("S2", "Defend")},
         {"S1", "S2"}, {"mission 1 (Defend at S1) dropped: an earlier mission has the same target"}},
        {"a second escort", {Record("S1", "Escort"), Record("S2", "Escort"), Record("S3", "Defend")}, {"S1", "S3"},
         {"mission 1 (Escort at S2) dropped: an earlier mission is an escort"}},
        {"kinds no board gives", {Record("S1", "Rescue"), noKind, Record("S2", "intercept"), Record("S3", "Defend")},
         {"S3"},
         {"mission 0 (Rescue at S1) dropped: its kind", "mission 1 ((no kind) at S9) dropped: its kind",
          "mission 2 (intercept at S2) dropped: its kind"}},
        {"targets that are no sector", {Record("Nowhere", "Defend"), noTarget, Record("S2", "Defend")}, {"S2"},
         {"mission 0 (Defend at Nowhere) dropped: its target", "mission 1 (Intercept at (no sector)) dropped"}},
        // A dropped record leaves its target free for a later one.
        {"a dropped record frees its target", {Record("S1", "Rescue"), Record("S1", "Defend")}, {"S1"},
         {"mission 0 (Rescue at S1) dropped"}},
    };
    for (const Case& c : cases) {
        // A new capture for each case, since the number of lines is compared at the end.
        engine::LogCapture log;
        std::vector<MissionInfos> missions = c.records;
        // Works on the list in place, hence the copy made just before it.
        KeepValidMissions(missions, isSector);
        EXPECT_EQ(Targets(missions), c.kept) << c.name;
        for (const std::string& line : c.logged) EXPECT_TRUE(log.Contains("MissionInfos: " + line)) << c.name << ": " << line;
        // Together with the searches above this rules out additional lines, such as a record
        // reported twice.
        EXPECT_EQ(log.Lines().size(), c.logged.size()) << c.name;
    }
}

// A sector scene with its map nodes, as the anchor finds them when it wakes.
class MissionRecordTest : public EngineTest {
protected:
    // The scene name and the name of the second node object are both "Level 2", which ties the
    // scene to its node; "Stillwater" is the sector name that records use. The saved state is
    // static and is emptied first so that no mission of another test remains.
    void SetUp() override {
        EngineTest::SetUp();
        Saves::allSaves = AllSaves{};
        GameResources::isFirstScene = false;
        AllMissionInfos::totalLastJumps = 0;
        engine::World::Get().NewEmptyScene("Level 2");
        FirstMonoScript::activeSceneName = "Level 2";
        nodes = engine::GameObject::Create("Map Nodes");
        for (const auto& [scene, name] : {std::pair{"Level 1", "Harbour"}, {"Level 2", "Stillwater"}, {"Level 3", "Far Reach"}}) {
            engine::GameObject* node = engine::GameObject::Create(scene, &nodes->transform());
            node->AddComponent<MapNodes>()->sectorName = name;
        }
        engine::GameObject* anchorObject = engine::GameObject::Create("Anchor");
        // Kept off until the parent of the map nodes is set, because the anchor looks for its node
        // on waking.
        anchorObject->SetActive(false);
        auto* anchor = anchorObject->AddComponent<FirstMonoScript>();
        anchor->mapNodesParent = nodes;
        anchorObject->SetActive(true);
    }

    // The object is already on when the component is added, so it wakes within this call. The
    // saved missions and totalLastJumps have to be set beforehand, and the returned component
    // already holds the lists made from them.
    AllMissionInfos* Wake() { return engine::GameObject::Create("Mission Controller")->AddComponent<AllMissionInfos>(); }

    engine::GameObject* nodes = nullptr;
};

// Four hops take Harbour from 20 to 16 and Stillwater from 9 to 5, while Far Reach falls from 3 to
// -1 and expires. The record for "Nowhere" is removed by the rules, so it is logged but does not
// turn up among the expired missions.
TEST_F(MissionRecordTest, WakingDropsWhatNoGameMakesThenListsTheTargetsLeftAfterTheTrip) {
    auto& missions = Saves::allSaves.allMissions;
    missions = {Record("Harbour", "Defend", 20), Record("Nowhere", "Defend"), Record("Far Reach", "Escort", 3),
                Record("Stillwater", "Intercept", 9)};
    AllMissionInfos::totalLastJumps = 4;
    AllMissionInfos* infos = Wake();
    EXPECT_TRUE(log.Contains("MissionInfos: mission 1 (Defend at Nowhere) dropped"));
    EXPECT_EQ(Targets(missions), (std::vector<std::string>{"Harbour", "Stillwater"}));
    EXPECT_EQ(Targets(infos->expiredMissions), (std::vector<std::string>{"Far Reach"}));
    EXPECT_EQ(infos->allMissionLocations, (std::vector<std::string>{"Harbour", "Stillwater"}));
    // With no job board offers in play, the list that includes them equals the plain one.
    EXPECT_EQ(infos->allMissionLocationsNJobBoard, infos->allMissionLocations);
}

TEST_F(MissionRecordTest, DeadlinesFallByTheTripsHopsAndRunOutBelowZero) {
    struct Case {
        int jumpsLeft, hops;
        bool kept;
        int after;
    };
    // The hops are subtracted once and the sign decides: 16 less 16 leaves 0, which is kept, and
    // 16 less 17 leaves -1, which expires. The expired record keeps its negative number. With 0
    // hops nothing changes, even for a deadline already at 0.
    const std::vector<Case> cases = {{16, 16, true, 0}, {16, 17, false, -1}, {15, 1, true, 14}, {0, 0, true, 0},
                                     {18, 0, true, 18}, {1, 2, false, -1}};
    // The list is replaced and a further component woken for each case, so no deduction carries
    // over from the case before.
    for (const Case& c : cases) {
        Saves::allSaves.allMissions = {Record("Harbour", "Defend", c.jumpsLeft)};
        AllMissionInfos::totalLastJumps = c.hops;
        AllMissionInfos* infos = Wake();
        ASSERT_EQ(Saves::allSaves.allMissions.size(), c.kept ? 1u : 0u) << c.jumpsLeft << " less " << c.hops;
        if (c.kept) EXPECT_EQ(Saves::allSaves.allMissions[0].completeBefore, c.after);
        else EXPECT_EQ(infos->expiredMissions.at(0).completeBefore, c.after);
    }
}

TEST_F(MissionRecordTest, TheCurrentSectorsMissionsAreItsOwnAndEveryEscortOrNone) {
    auto* anchor = engine::FindObjectOfType<FirstMonoScript>();
    // Child 1 is the second node made, "Stillwater". It is assigned directly, so the test does not
    // rest on how the anchor finds it.
    anchor->currentMapNode = nodes->transform().GetChild(1)->gameObject().GetComponent<MapNodes>();
    Saves::allSaves.allMissions = {Record("Harbour", "Defend"), Record("Far Reach", "Escort", 0),
                                   Record("Stillwater", "Intercept", 0)};
    // Woken with 0 hops, so the two deadlines of 0 survive and can be asked for.
    AllMissionInfos* infos = Wake();
    auto here = infos->CurrentSectorMissions();
    ASSERT_TRUE(here);
    EXPECT_EQ(Targets(*here), (std::vector<std::string>{"Far Reach", "Stillwater"}))
        << "the escort wherever it leads, in the order accepted; 0 jumps left still counts";

    // The save changes after waking and the answer changes with it, so the missions are read from
    // the save at each call and not from a copy made on waking.
    Saves::allSaves.allMissions = {Record("Harbour", "Defend")};
    EXPECT_FALSE(infos->CurrentSectorMissions()) << "nothing rather than an empty list";
}

}  // namespace
}  // namespace fleet::testing
