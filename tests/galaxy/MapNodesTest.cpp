/*
 * Checks what map nodes do when the page wakes and afterwards: settling owners with the store,
 * counting sectors, colouring, labelling, marking fights, hinting at reinforcements and pulsing
 * when selected. The tests place nodes with the map fixture, write the store, call Open and then
 * read nodes, mover, spawner and store. Owners, counters and colours are read straight after Open,
 * while labels and the closing of the page need time to pass. Distances matter throughout, as one
 * limit applies from the marker to a node and another between neighbouring nodes. Table tests
 * rebuild the whole fixture for each row.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/galaxy/MapNodes.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"
#include "tests/galaxy/MapFixture.h"

using engine::Color;
using fleet::MapNodes;
using fleet::Saves;
using fleet::testing::MapTest;

namespace {

// Long enough for the current node's wait in real time and the labels' wait in game time.
constexpr double kSettleSeconds = 0.2;

// Compares with the float tolerance of the test library, and goes on after a mismatch so that one
// run reports every channel that differs.
void ExpectColour(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// An empty optional stands for a key that is absent from the store, both before and after the
// wake.
struct OwnerCase {
    const char* name;
    const char* placed;                 // owner flags set in the editor
    std::optional<std::string> stored;  // "AreaOf" + name in the store
    const char* owner;                  // the flags after the wake
    std::optional<std::string> written;  // "AreaOf" afterwards
    int faction1, faction2, pirates;    // the counters
};

// A stored side replaces the placed flags and stays in the store. In the first row faction 1 is
// placed and faction 2 stored: the node ends as faction 2 and only that counter reaches 1. An
// absent key is written from the flags, if one is set.
TEST_F(MapTest, TheStoreDecidesTheOwnerAndTheFlagsWriteItWhenAbsent) {
    const OwnerCase cases[] = {
        {"stored faction 2 over placed faction 1", "Faction1", "Faction2", "Faction2", "Faction2", 0, 1, 0},
        {"stored pirates over no flag", "", "Pirate", "Pirate", "Pirate", 0, 0, 1},
        {"stored faction 1", "Pirate", "Faction1", "Faction1", "Faction1", 1, 0, 0},
        {"unknown stored owner keeps the placed flags and counts nothing", "Faction2", "Vorrax", "Faction2",
         "Vorrax", 0, 0, 0},
        {"absent key written from the flags", "Pirate", std::nullopt, "Pirate", "Pirate", 0, 0, 1},
        {"absent key and no flag write nothing", "", std::nullopt, "", std::nullopt, 0, 0, 0},
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, not per row. Each row ends the fixture that is
        // standing and builds another; the last one is left for the framework to tear down.
        TearDown();
        SetUp();
        // The current node is given no owner, so the counters below show Level 2 alone.
        AddNode(kCurrent, {0, 0});
        MapNodes* node = AddNode("Level 2", {30, 0}, c.placed);
        // Stored before Open because the node settles its owner while waking. No frame is run
        // before the checks.
        if (c.stored) Saves::allSaves.strings["AreaOfLevel 2"] = *c.stored;
        Open();
        EXPECT_EQ(node->isFaction1Area, std::string(c.owner) == "Faction1");
        EXPECT_EQ(node->isFaction2Area, std::string(c.owner) == "Faction2");
        EXPECT_EQ(node->isPirateArea, std::string(c.owner) == "Pirate");
        auto key = Saves::allSaves.strings.find("AreaOfLevel 2");
        EXPECT_EQ(key != Saves::allSaves.strings.end() ? std::optional(key->second) : std::nullopt, c.written);
        EXPECT_EQ(MapNodes::faction1TotalSectors, c.faction1);
        EXPECT_EQ(MapNodes::faction2TotalSectors, c.faction2);
        EXPECT_EQ(MapNodes::piratesTotalSectors, c.pirates);
    }
}

TEST_F(MapTest, InTheTutorialNoNodeActs) {
    fleet::FirstMonoScript::activeSceneName = "Tutorial";
    // This name differs from kCurrent, so the anchor's instance is not set here and the marker is
    // not moved.
    AddNode("Tutorial", {0, 0}, "Faction1");
    MapNodes* other = AddNode("Level 2", {3, 0}, "Pirate");
    Open();
    // Waits longer than the current node takes to close the page elsewhere, so a page that is
    // still open shows that the node did not act.
    RunRealSeconds(kSettleSeconds);
    // Both nodes carry owner flags, which outside the tutorial would be written under their
    // "AreaOf" keys.
    EXPECT_TRUE(Saves::allSaves.strings.empty());
    EXPECT_EQ(MapNodes::faction1TotalSectors + MapNodes::faction2TotalSectors + MapNodes::piratesTotalSectors, 0);
    ExpectColour(OwnerColourOf(*other), kPlaced);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_TRUE(mover->mapNodesStationLevel.empty());
}

struct ColourCase {
    const char* name;
    float x;            // the node's distance from the marker along x
    const char* owner;
    int reputation;     // with the owner
    bool storyTurned;   // "VXCinematicOver" stored, "LosingFaction" = "Faction1"
    Color expected;
};

// An owner shows when the node is nearer than 7 units, the limit itself being outside, or when the
// reputation with that owner is at least 50. Otherwise the node is gray. Once the cinematic is
// over, the losing faction's nodes take the Vorrax colour at 2 units and at 40 alike.
TEST_F(MapTest, OwnersShowInsideTheSensorRangeOrToThoseWellKnownToThem) {
    const Color gray = MapNodes::kGrayColor;
    const ColourCase cases[] = {
        {"inside the range", 6.99f, "Faction2", 0, false, kFaction2},
        {"exactly at the range is outside", 7.0f, "Faction2", 0, false, gray},
        {"outside, reputation 49", 7.0f, "Pirate", 49, false, gray},
        {"outside, reputation 50 shows the owner", 7.0f, "Pirate", 50, false, kPirate},
        {"no owner inside keeps its colour", 3.0f, "", 0, false, kPlaced},
        {"no owner outside is gray", 20.0f, "", 100, false, gray},
        {"losing faction far away after the cinematic", 40.0f, "Faction1", 0, true, kVorrax},
        {"losing faction near after the cinematic", 2.0f, "Faction1", 0, true, kVorrax},
        {"winning faction after the cinematic follows the rule", 2.0f, "Faction2", 0, true, kFaction2},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Puts the marker at the origin, so the x of the other node is its distance from the
        // marker.
        AddNode(kCurrent, {0, 0});
        MapNodes* node = AddNode("Level 2", {c.x, 0}, c.owner);
        // All three sides get the same value, so a row need not say whose reputation it means.
        for (const char* key : {"ReputationFaction1", "ReputationFaction2", "ReputationPirate"})
            Saves::allSaves.ints[key] = c.reputation;
        if (c.storyTurned) {
            Saves::allSaves.strings["VXCinematicOver"] = "True";
            Saves::allSaves.strings["LosingFaction"] = "Faction1";
        }
        Open();
        ExpectColour(OwnerColourOf(*node), c.expected);
    }
}

// With no reputation stored, range alone decides: the node at 3 units shows its owner and gets a
// label, the one at 40 is gray and gets none.
TEST_F(MapTest, TheCurrentNodeClosesTheMapPageAndGetsNoLabel) {
    MapNodes* current = AddNode(kCurrent, {0, 0}, "Faction1", 2);
    MapNodes* near = AddNode("Level 2", {3, 0}, "Faction2", 3);
    MapNodes* far = AddNode("Level 3", {40, 0}, "Faction2", 4);
    Open();
    // One frame is meant to end before the wait of the current node does; the longer run that
    // follows goes past it.
    Frames(1);
    EXPECT_TRUE(page->activeSelf()) << "the current node waits 0.05 s of real time";
    RunRealSeconds(kSettleSeconds);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_FALSE(current->stationLevelSpawned);
    EXPECT_TRUE(near->stationLevelSpawned);
    EXPECT_FALSE(far->stationLevelSpawned) << "gray nodes get no label";
    ASSERT_EQ(mover->mapNodesStationLevel.size(), 1u);
    engine::GameObject* label = mover->mapNodesStationLevel.front().get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform().parent(), &near->transform());
    // The label exists but stays hidden after it is made. Its text "3" is the station level given
    // to AddNode.
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(label->transform().GetChild(0)->GetComponent<engine::Text>()->text, "3");
    // The one child is the owner image. The neighbour at 3 units is at war with this node, yet the
    // current node gets no mark for it.
    EXPECT_EQ(current->transform().childCount(), 1) << "no label and no fight mark on the current node";
}

// A new game's first sector holds game time for its opening crawl, so the labels' delayed call
// never comes before the current node closes the page; they are made when the map opens.
TEST_F(MapTest, LabelsAndFightMarksExistWhenTheMapOpensAfterGameTimeWasHeld) {
    AddNode(kCurrent, {0, 0}, "Faction1");
    MapNodes* near = AddNode("Level 2", {3, 0}, "Faction2", 2);
    // Level 3 is about 4.2 units from the marker, so it is in range and gets a label. It also
    // gives Level 2 a second enemy next to the current node, which must still lead to a single
    // mark.
    AddNode("Level 3", {3, 3}, "Faction1");
    // Stops the labels' delay, which runs in game time, while the wait of the current node goes on
    // in real time and closes the page.
    engine::Time::SetTimeScale(0.0f);
    Open();
    RunRealSeconds(kSettleSeconds);
    ASSERT_FALSE(page->activeSelf());
    EXPECT_FALSE(near->stationLevelSpawned);
    page->SetActive(true);
    // No frame runs between the activation and this check, so the labels must be made during the
    // activation itself.
    EXPECT_TRUE(near->stationLevelSpawned);
    // Level 2 and Level 3 have one each; the current node has none.
    EXPECT_EQ(mover->mapNodesStationLevel.size(), 2u);
    int marks = 0;
    for (engine::Transform* child : near->transform().children()) marks += child->gameObject().name() == "Fight(Clone)";
    EXPECT_EQ(marks, 1);
    page->SetActive(false);
    page->SetActive(true);
    EXPECT_EQ(mover->mapNodesStationLevel.size(), 2u) << "made once";
}

// Two cases are reported: a stored name that matches no side, even though the node has a placed
// flag, and a node with neither flag nor stored key. Neither may count as an error.
TEST_F(MapTest, AStoredOwnerThatNamesNoSideIsLogged) {
    AddNode(kCurrent, {0, 0}, "Faction1");
    Saves::allSaves.strings["AreaOfLevel 2"] = "Nobody";
    AddNode("Level 2", {30, 0}, "Pirate");
    AddNode("Level 3", {40, 0});
    Open();
    EXPECT_TRUE(log.Contains("MapNodes: AreaOfLevel 2 holds \"Nobody\", which names no side"));
    EXPECT_TRUE(log.Contains("MapNodes: Level 3 has no owner"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

struct FightCase {
    const char* name;
    const char* owner;
    const char* neighbour;
    bool vxDefeated;
    bool marked;
};

// The two factions are at war from the start. Pirates count as an enemy of a faction only once
// "VXDefeated" is stored, and a node without an owner is at war with nobody.
TEST_F(MapTest, ANodeAtWarWithANeighbourGetsOneFightMark) {
    const FightCase cases[] = {
        {"faction 1 next to faction 2", "Faction1", "Faction2", false, true},
        {"faction 2 next to faction 1", "Faction2", "Faction1", false, true},
        {"faction 1 next to pirates", "Faction1", "Pirate", false, false},
        {"pirates next to a faction", "Pirate", "Faction1", false, false},
        {"pirates next to a faction once the invader has left", "Pirate", "Faction2", true, true},
        {"no owner next to a faction", "", "Faction1", true, false},
    };
    for (const FightCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Keeps the current node 30 units from the tested one, too far to count as its neighbour.
        AddNode(kCurrent, {-30, 0});
        MapNodes* node = AddNode("Level 2", {0, 0}, c.owner);
        // Two neighbours at war with it still give one mark.
        AddNode("Level 3", {6.4f, 0}, c.neighbour);
        // The two neighbours are about 9 units apart and have the same owner, so they add no war
        // of their own.
        AddNode("Level 4", {0, 6.4f}, c.neighbour);
        // The nodes lie far outside the sensor range of 7 and would be gray without a reputation
        // of at least 50.
        for (const char* key : {"ReputationFaction1", "ReputationFaction2", "ReputationPirate"})
            Saves::allSaves.ints[key] = 100;
        if (c.vxDefeated) Saves::allSaves.strings["VXDefeated"] = "True";
        Open();
        RunRealSeconds(kSettleSeconds);
        int marks = 0;
        for (engine::Transform* child : node->transform().children()) marks += child->gameObject().name() == "Fight(Clone)";
        EXPECT_EQ(marks, c.marked ? 1 : 0);
        // A node without an owner stays gray even at reputation 100, so the label follows from the
        // owner alone in these rows.
        EXPECT_EQ(node->stationLevelSpawned, *c.owner != '\0') << "a gray node gets no label";
    }
}

// The last two fields are the spawner flags expected after the wait; at most one is set in a row.
struct HintCase {
    const char* name;
    const char* owner;
    const char* neighbour;
    float distance;
    bool pirateAttack;  // "PirateAttackSector" stored
    const char* losing;
    bool faction1, faction2;
};

// The hint names the neighbour's faction, not the node's own: faction 1 beside faction 2 sets the
// flag for faction 2. A neighbour counts at 6.4 units and no longer at 6.6. A pirate node hints
// only when it is the sector of the story attack and the neighbour is the losing faction.
TEST_F(MapTest, TheCurrentNodeHintsWhichFactionJoinsTheFight) {
    const HintCase cases[] = {
        {"faction 1 next to faction 2", "Faction1", "Faction2", 6.4f, false, "", false, true},
        {"faction 2 next to faction 1", "Faction2", "Faction1", 3.0f, false, "", true, false},
        {"faction 1 surrounded by pirates", "Faction1", "Pirate", 3.0f, false, "", false, false},
        {"faction 2 too far", "Faction1", "Faction2", 6.6f, false, "", false, false},
        {"pirates in the story attack next to the losing faction 2", "Pirate", "Faction2", 3.0f, true, "Faction2",
         false, true},
        {"pirates in the story attack next to the winning faction", "Pirate", "Faction1", 3.0f, true, "Faction2",
         false, false},
        {"pirates outside the story attack", "Pirate", "Faction1", 3.0f, false, "Faction1", false, false},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        AddNode(kCurrent, {0, 0}, c.owner);
        AddNode("Level 2", {c.distance, 0}, c.neighbour);
        // The key holds the name of the attacked sector, here the current one; a row without the
        // attack leaves it absent.
        if (c.pirateAttack) Saves::allSaves.strings["PirateAttackSector"] = kCurrent;
        if (*c.losing) Saves::allSaves.strings["LosingFaction"] = c.losing;
        Open();
        RunRealSeconds(kSettleSeconds);
        EXPECT_EQ(spawner->spawnFaction1, c.faction1);
        EXPECT_EQ(spawner->spawnFaction2, c.faction2);
    }
}

// Needs the page open again after the current node has closed it, since the pulse is watched over
// active frames. Before selection the node keeps the white it was placed with.
TEST_F(MapTest, ASelectedNodePulsesBetweenItsColoursAndAnUnselectedOneKeepsItsColour) {
    AddNode(kCurrent, {0, 0});
    MapNodes* node = AddNode("Level 2", {3, 0});
    // From black to white, each colour channel equals the eased position itself, so one number
    // checks all three.
    node->startColor = Color::black();
    node->endColor = Color::white();
    Open();
    Frames(1);
    EXPECT_EQ(node->pageManager.get(), pageManager);
    EXPECT_EQ(node->levelLoader.get(), levelLoader);
    EXPECT_EQ(node->defaultColor, Color::white());
    RunRealSeconds(0.5);
    page->SetActive(true);  // the current node closed it; the player opens the map
    Frames(1);
    ExpectColour(node->image->color, Color::white());
    node->selected = true;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        float t = node->pingPong;
        // The position must stay within 0 and 1. An assertion is used because the colour expected
        // below has no meaning outside that range.
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        // Smooth easing with a slow start and end: a position of 0.25 gives 0.0625 times 2.5,
        // about 0.156, while 0.5 stays 0.5.
        float s = t * t * (3 - 2 * t);
        ExpectColour(node->image->color, Color(s, s, s, 1.0f));
    }
}

TEST_F(MapTest, TheCountersReturnToZeroWhenTheSceneEnds) {
    AddNode(kCurrent, {0, 0}, "Faction1");
    AddNode("Level 2", {3, 0}, "Faction2");
    // At 9 units this node is outside the sensor range, yet it is counted: the counters follow
    // owners, not what the player can see.
    AddNode("Level 3", {9, 0}, "Faction2");
    Open();
    EXPECT_EQ(MapNodes::faction1TotalSectors, 1);
    EXPECT_EQ(MapNodes::faction2TotalSectors, 2);
    engine::GameObject::Create("Reputation")->AddComponent<fleet::Reputation>();
    // The counters are static and outlive the nodes, so without a return to zero the next scene
    // would add its sectors to the old totals.
    engine::World::Get().NewEmptyScene("Level 2");
    EXPECT_EQ(MapNodes::faction1TotalSectors, 0);
    EXPECT_EQ(MapNodes::faction2TotalSectors, 0);
}

}  // namespace
