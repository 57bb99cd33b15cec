// The marks on the map's nodes: sectors visited, the accepted missions' targets with their
// tooltips, and the story's pirate attack.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/MarkMissionsMap.h"
#include "game/interface/Tooltip.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {
namespace {

using engine::GameObject;

engine::LocalizedString MarkWord(const char* key) { return {"Missions", key}; }

// Three sleeping nodes stand in a fixed order: 0 is "Level 1" or Harbour, 1 is "Level 2" or
// Stillwater, 2 is "Level 3" or Far Reach. Visited sectors and the story attack are stored by
// scene name, missions by sector name, so each node carries both. A test fills the store,
// activates the parent, runs a frame and reads the marks back through MarksOf and TooltipOf.
class MapMarksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Saves::allSaves = AllSaves{};
        // By default the current sector is node 1, which earns a visited mark. Tests about
        // missions switch to "Level 9", which matches no node, so that no visited mark mixes with
        // theirs.
        FirstMonoScript::activeSceneName = "Level 2";
        GameObject* keptObject = GameObject::Create("Kept");
        // Kept inactive because the tests need only that the instance is set.
        keptObject->SetActive(false);
        DoNotDestroy::instance = keptObject->AddComponent<DoNotDestroy>();

        parent = GameObject::Create("Map Nodes");
        // The parent sleeps while nodes, templates and words are filled in; each test wakes it
        // once its store is ready.
        parent->SetActive(false);
        for (const auto& [scene, name] : {std::pair{"Level 1", "Harbour"}, {"Level 2", "Stillwater"}, {"Level 3", "Far Reach"}}) {
            GameObject* node = GameObject::Create(scene, &parent->transform());
            node->AddComponent<MapNodes>()->sectorName = name;
            // This must be the first child of its node: mission and story marks are looked for
            // under child 0.
            GameObject::Create("Owner", &node->transform())->AddComponent<engine::Image>();
        }
        marks = parent->AddComponent<MarkMissionsMap>();
        // Only this template has a tooltip, so only its copies can be read with TooltipOf.
        marks->freelanceMissionMark = Mark("Mission Mark", true);
        marks->storyMissionMark = Mark("Story Mark", false);
        marks->sectorVisitedMark = Mark("Visited Mark", false);
        marks->pirateHuntLocalized = MarkWord("KindPirateHunt");
        marks->defendLocalized = MarkWord("KindDefend");
        marks->interceptLocalized = MarkWord("KindIntercept");
        marks->escortLocalized = MarkWord("KindEscort");
        marks->completeBeforeLocalized = MarkWord("Deadline");
        marks->jumpsLocalized = {"UI", "Jumps"};
    }

    static GameObject* Mark(const std::string& name, bool tooltip) {
        GameObject* mark = GameObject::Create(name);
        mark->SetActive(false);
        if (tooltip) mark->AddComponent<Tooltip>();
        return mark;
    }

    // The place is a sector name such as "Harbour", not a scene name. The last number ends up in
    // the tooltip as the jumps left.
    static MissionInfos Record(const std::string& where, const std::string& kind, int jumpsLeft) {
        MissionInfos m;
        m.missionLocation = where;
        m.missionType = kind;
        m.completeBefore = jumpsLeft;
        return m;
    }

    engine::Transform& Node(int i) const { return *parent->transform().GetChild(i); }
    // The node's marks by name: the visited mark under the node, the others under its first child.
    std::vector<std::string> MarksOf(int i) const {
        // Visited marks are listed before the marks under the owner image. Objects being destroyed
        // are skipped because they can still hang in the tree after their removal was asked for,
        // and would be counted beside their replacements.
        std::vector<std::string> names;
        for (engine::Transform* child : Node(i).children())
            if (child->gameObject().name() != "Owner" && !child->gameObject().isBeingDestroyed())
                names.push_back(child->gameObject().name());
        for (engine::Transform* child : Node(i).GetChild(0)->children())
            if (!child->gameObject().isBeingDestroyed()) names.push_back(child->gameObject().name());
        return names;
    }
    // Reads the first mark under the owner image, so the node must already have one and it must be
    // a mission mark: a missing mark or one without a tooltip would mean a null pointer here.
    std::string TooltipOf(int i) const {
        return Node(i).GetChild(0)->GetChild(0)->gameObject().GetComponent<Tooltip>()->textContent;
    }

    GameObject* parent = nullptr;
    MarkMissionsMap* marks = nullptr;
};

// Node 2 is marked from the store and node 1 because it is the active scene, though the store
// doesn't list it. Node 0 is neither. Comparing whole lists also catches a second mark on the same
// node.
TEST_F(MapMarksTest, VisitedSectorsAndTheCurrentOneAreMarkedOnceWhenTheMapWakes) {
    Saves::allSaves.sectorsVisited = {"Level 3"};
    parent->SetActive(true);
    Frames(1);
    EXPECT_TRUE(MarksOf(0).empty());
    EXPECT_EQ(MarksOf(1), std::vector<std::string>{"Visited Mark(Clone)"}) << "the current sector, even on a first visit";
    EXPECT_EQ(MarksOf(2), std::vector<std::string>{"Visited Mark(Clone)"});
}

TEST_F(MapMarksTest, WithoutTheKeptObjectNoSectorIsMarkedVisited) {
    // SetUp has made the instance, so it is taken away here. The rest matches the test above,
    // which leaves this as the one cause of the missing marks.
    DoNotDestroy::instance.reset();
    Saves::allSaves.sectorsVisited = {"Level 3"};
    parent->SetActive(true);
    Frames(1);
    EXPECT_TRUE(MarksOf(1).empty());
    EXPECT_TRUE(MarksOf(2).empty());
}

// The tooltip joins the word for the kind, a line break, the deadline word, the number and the
// word for jumps, so "Defend" with 16 gives "Defend the station" above "Deadline: 16 jumps".
TEST_F(MapMarksTest, EachTargetGetsOneMissionMarkTellingTheKindAndTheJumpsLeft) {
    FirstMonoScript::activeSceneName = "Level 9";
    Saves::allSaves.allMissions = {Record("Harbour", "Defend", 16), Record("Far Reach", "Escort", 3)};
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(MarksOf(0), std::vector<std::string>{"Mission Mark(Clone)"});
    EXPECT_EQ(TooltipOf(0), "Defend the station\nDeadline: 16 jumps");
    EXPECT_EQ(TooltipOf(2), "Escort\nDeadline: 3 jumps") << "an escort is marked at its destination";
    EXPECT_TRUE(Node(0).GetChild(0)->GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(MarksOf(1).empty());
    // The flag is down after the pass, so a later change has to raise it again to be shown.
    EXPECT_FALSE(marks->isNewMissionAccepted);
}

TEST_F(MapMarksTest, MarksAreMadeAgainOnlyAfterAnAcceptanceOrAResult) {
    FirstMonoScript::activeSceneName = "Level 9";
    Saves::allSaves.allMissions = {Record("Harbour", "Defend", 16)};
    Saves::allSaves.strings["PirateAttackSector"] = "Level 2";
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(MarksOf(1), std::vector<std::string>{"Story Mark(Clone)"});

    // The store now disagrees with both marks on the map: Harbour has no mission and the story
    // attack is gone. A call that ignored the flag would change nodes 0 and 1, so unchanged lists
    // prove that it did nothing.
    Saves::allSaves.allMissions = {Record("Stillwater", "PirateHunt", 15)};
    Saves::allSaves.strings.erase("PirateAttackSector");
    marks->MarkMissionsOnMap();
    Frames(1);
    EXPECT_EQ(MarksOf(0), std::vector<std::string>{"Mission Mark(Clone)"}) << "no change asked for: the marks stay";
    EXPECT_EQ(MarksOf(1), std::vector<std::string>{"Story Mark(Clone)"});

    // The same call with the flag raised clears both old marks and gives node 1 a mission mark
    // where the story mark was.
    marks->isNewMissionAccepted = true;
    marks->MarkMissionsOnMap();
    Frames(1);
    EXPECT_TRUE(MarksOf(0).empty());
    EXPECT_EQ(MarksOf(1), std::vector<std::string>{"Mission Mark(Clone)"});
    EXPECT_EQ(TooltipOf(1), "Pirate hunt\nDeadline: 15 jumps");
}

// The first waking finds no missions, and the mission is accepted while the page is closed. The
// tooltip can therefore come only from the second activation, with no direct call to
// MarkMissionsOnMap.
TEST_F(MapMarksTest, OpeningTheMapPageShowsTheMarksAsTheyStandNow) {
    FirstMonoScript::activeSceneName = "Level 9";
    parent->SetActive(true);
    Frames(1);
    parent->SetActive(false);
    Saves::allSaves.allMissions = {Record("Harbour", "Intercept", 18)};
    marks->isNewMissionAccepted = true;
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(TooltipOf(0), "Intercept\nDeadline: 18 jumps");
}

}  // namespace
}  // namespace fleet::testing
