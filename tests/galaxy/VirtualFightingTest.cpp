/*
 * Tests the war between two factions and the pirates that VirtualFighting plays on the galaxy map.
 * A test places nodes with Sides, fills the static Saves, then calls Fight, which opens the map,
 * queues forced random draws and runs one frame of the war. Outcomes are read back from the nodes'
 * owner flags and colours, the saved strings and the mission lists. Draws are consumed in a fixed
 * order, so a queue must list exactly the rolls the war makes, or later rolls get the wrong value.
 * Table tests rebuild the fixture for each row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/MapNodes.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"
#include "game/story/Conversation.h"
#include "game/story/VirtualFighting.h"
#include "tests/galaxy/MapFixture.h"

using engine::Color;
using engine::GameObject;
using fleet::AllMissionInfos;
using fleet::Conversation;
using fleet::MapNodes;
using fleet::MissionInfos;
using fleet::Saves;
using fleet::VirtualFighting;

namespace {

// The unit value that Random::Range(0, 66) turns into `whole`.
float Draw66(int whole) { return (static_cast<float>(whole) + 0.5f) / 66.0f; }
// The unit value that Random::Range(0, count) turns into `index`.
float Pick(int index, int count) { return (static_cast<float>(index) + 0.5f) / static_cast<float>(count); }

constexpr float kAbove = 0.9f;  // a fraction draw above one half
constexpr float kBelow = 0.2f;
// A side's draw that never attacks.
const float kNoAttack = Draw66(0);

// Tests for the key itself, so a key stored with an empty value still counts as held.
bool Holds(const std::string& key) { return Saves::allSaves.strings.count(key) != 0; }

// A map in three columns, far enough apart that no link distance reaches across: faction 1 at
// x = 0 with its reference point below, faction 2 at x = 40, the pirates at x = 80. Nodes of one
// column stand 1 apart, the first nearest the column's foot. The player is in a sector of no side.
class WarTest : public fleet::testing::MapTest {
protected:
    // Filled by Sides and by some tests directly. SetUp does not empty these lists, so a test that
    // rebuilds the fixture must clear them, or Sides appends new nodes behind pointers from the
    // previous map.
    std::vector<MapNodes*> f1, f2, pirates;
    VirtualFighting* war = nullptr;
    Conversation* conversation = nullptr;

    // The AllMissionInfos component is created here because AcceptMissionTo and the tests reach it
    // through its static instance.
    void SetUp() override {
        MapTest::SetUp();
        current = AddNode(kCurrent, {200, 200});
        GameObject::Create("Missions")->AddComponent<AllMissionInfos>();
    }

    // An accepted mission, listed as the deadline countdown lists it when the scene wakes.
    static void AcceptMissionTo(const std::string& location) {
        MissionInfos mission;
        mission.missionLocation = location;
        Saves::allSaves.allMissions.push_back(mission);
        // The record list and the location list are separate, and nothing here copies one to the
        // other, so both are filled by hand.
        AllMissionInfos::instance->allMissionLocations.push_back(location);
    }

    void Sides(int faction1, int faction2, int pirateCount) {
        // The index i gives both the name and the height: with base 200 and x = 40, i = 5 makes
        // "Level 205" at (40, 5). Expected distances and names in the tests rest on this.
        auto column = [&](std::vector<MapNodes*>& list, int count, float x, const char* side, int base) {
            for (int i = 0; i < count; ++i)
                list.push_back(AddNode("Level " + std::to_string(base + i), {x, static_cast<float>(i)}, side));
        };
        column(f1, faction1, 0, "Faction1", 100);
        column(f2, faction2, 40, "Faction2", 200);
        column(pirates, pirateCount, 80, "Pirate", 300);
    }

    // Wakes the map unless woken, then lets the war's scene start run alone with the given draws,
    // before the current node closes the map page.
    void Fight(const std::vector<float>& draws = {}) {
        // A test that must alter the shown map before the war opens it itself, and the page is
        // then left as it is.
        if (!page->activeSelf()) {
            Open();
            Frames(2);
        }
        // The points lie below the columns at y = -10, so index 0 is a faction's nearest sector at
        // distance 10 and index 6 is at 16. This is why the expected conquests are Level 100, 200
        // or 300.
        GameObject* point1 = GameObject::Create("Faction 1 Point");
        point1->transform().SetPosition({0, -10, 0});
        GameObject* point2 = GameObject::Create("Faction 2 Point");
        point2->transform().SetPosition({40, -10, 0});
        conversation = GameObject::Create("Conversation")->AddComponent<Conversation>();
        conversation->faction1Icon = engine::Asset<engine::Sprite>("sprites/ui/factions/Faction1");
        conversation->faction2Icon = engine::Asset<engine::Sprite>("sprites/ui/factions/Faction2");
        // The points and the conversation are assigned after the component is added but before the
        // next frame, so they are in place when its start runs.
        war = nodesParent->AddComponent<VirtualFighting>();
        war->faction1Point = &point1->transform();
        war->faction2Point = &point2->transform();
        war->conversation = conversation;
        // Queued after the map has opened, so that the frames spent opening it cannot use up
        // values meant for the war.
        for (float draw : draws) engine::Random::ForceNext({draw});
        Frames(1);
    }

    // The flags are tested in order, so a node with two flags set reports only the first. A test
    // that must rule out a leftover flag has to look at the flags themselves.
    static std::string OwnerOf(const MapNodes& node) {
        if (node.isFaction1Area) return "Faction1";
        if (node.isFaction2Area) return "Faction2";
        if (node.isPirateArea) return "Pirate";
        return "";
    }

    // The nodes whose owner the war changed from their placed side.
    std::vector<std::string> Changed() const {
        // Entries read "name>new owner" and follow the order faction 1, faction 2, pirates, not
        // the order of the attacks. Expected lists must use the same order; a node left without an
        // owner ends in a bare ">".
        std::vector<std::string> moved;
        auto scan = [&](const std::vector<MapNodes*>& list, const char* side) {
            for (const MapNodes* node : list)
                if (OwnerOf(*node) != side) moved.push_back(node->gameObject().name() + ">" + OwnerOf(*node));
        };
        scan(f1, "Faction1");
        scan(f2, "Faction2");
        scan(pirates, "Pirate");
        return moved;
    }

    MapNodes* current = nullptr;
};

// One row: the sizes of the three sides, the forced draws in order of use, and the expected result
// of Changed.
struct MoveCase {
    const char* name;
    int faction1, faction2, pirateCount;
    std::vector<float> draws;
    std::vector<std::string> changed;
};

TEST_F(WarTest, EachSideAttacksOnlyWhenItsDrawExceedsItsSize) {
    // Draws go faction 1, faction 2, pirates. A side that attacks also uses a fraction choosing
    // its victim, and the pirates then an index. With 7 sectors, Draw66(8) is 8.5 / 66, which
    // gives 8; 8 > 7 attacks, while 7 > 7 does not. A side of 6 still uses its draw but never
    // attacks, and 65 sectors cannot be exceeded because 65 is the highest roll. A fraction of
    // exactly 0.5 counts as low.
    const MoveCase cases[] = {
        {"faction 1 at 7 with h = 8 takes faction 2's nearest", 7, 7, 7,
         {Draw66(8), kAbove, kNoAttack, kNoAttack}, {"Level 200>Faction1"}},
        {"faction 1 at 7 with h = 7 stays", 7, 7, 7, {Draw66(7), kNoAttack, kNoAttack}, {}},
        {"faction 1 with the fraction at one half takes the pirates' nearest", 7, 7, 7,
         {Draw66(65), 0.5f, kNoAttack, kNoAttack}, {"Level 300>Faction1"}},
        {"faction 1 at 6 never attacks", 6, 7, 7, {Draw66(65), kNoAttack, kNoAttack}, {}},
        {"faction 1 at 65 never attacks", 65, 7, 7, {Draw66(65), kNoAttack, kNoAttack}, {}},
        {"faction 2 at 7 with m = 8 takes faction 1's nearest", 7, 7, 7,
         {kNoAttack, Draw66(8), kAbove, kNoAttack}, {"Level 100>Faction2"}},
        {"faction 1 with no pirates and the fraction low takes nothing", 7, 7, 0,
         {Draw66(65), kBelow, kNoAttack, kNoAttack}, {}},
        {"faction 1 with no rival and the fraction high takes the pirates' nearest", 7, 0, 7,
         {Draw66(65), kAbove, kNoAttack, kNoAttack}, {"Level 300>Faction1"}},
        {"both factions take, each from the lists as they stood", 7, 7, 7,
         {Draw66(65), kAbove, Draw66(65), kAbove, kNoAttack}, {"Level 100>Faction2", "Level 200>Faction1"}},
        {"the pirates at 7 take a faction 1 sector out of their reach", 7, 7, 7,
         {kNoAttack, kNoAttack, Draw66(8), kAbove, Pick(3, 7)}, {"Level 103>Pirate"}},
        {"the pirates with the fraction low take from faction 2", 7, 7, 7,
         {kNoAttack, kNoAttack, Draw66(8), kBelow, Pick(0, 7)}, {"Level 200>Pirate"}},
        {"the pirates with no faction sector take nothing", 0, 0, 7, {kNoAttack, kNoAttack, Draw66(65), kAbove}, {}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so every row, the first included, starts by
        // tearing that fixture down and building a new one.
        TearDown();
        SetUp();
        f1.clear();
        f2.clear();
        pirates.clear();
        Sides(c.faction1, c.faction2, c.pirateCount);
        Fight(c.draws);
        EXPECT_EQ(Changed(), c.changed);
    }
}

// One row of the event test: the saved state before the war starts, the draws, and the keys
// expected afterwards.
struct TriggerCase {
    const char* name;
    int faction1, faction2;
    bool pending;              // the event's four keys stored: force in Level 101, pirates at Level 205
    const char* vorraxSector;  // overrides the stored force sector when set
    bool cinematicOver;
    // An accepted mission targets the winning list's first node; it is in the record list only, as
    // one accepted in this scene would be, so the event must list it again to keep that node.
    bool missionAtFirstWinner;
    std::vector<float> draws;
    // An unset value means the key must be absent, which is not the same as present but empty.
    std::optional<std::string> vorrax, attack, winning, losing;
    int greetings;  // icons appended for the greetings
};

TEST_F(WarTest, TheEventStartsWhenAFactionFallsToFiveAndIsCalledOffWhenBothRecover) {
    const std::vector<float> noWar{kNoAttack, kNoAttack, kNoAttack};
    // Rows that start the event queue a single pick from the losing side. Pick(2, 5) is 0.5, so
    // index 2, Level 102 at (0, 2); the farthest winner is then Level 206 at (40, 6). With the
    // force in Level 204 at (40, 4), Level 100 is 4 higher or lower against 2 for Level 106, so it
    // is attacked. A mission aimed at Level 200 keeps that first node chosen, although Level 206
    // lies farther away.
    const TriggerCase cases[] = {
        {"faction 1 at 5: faction 2 wins, its sector farthest from the force is attacked", 5, 7, false, nullptr,
         false, false, {Pick(2, 5)}, "Level 102", "Level 206", "Faction2", "Faction1", 1},
        {"faction 1 at 5 and faction 2 at 4: faction 1 is tested first", 5, 4, false, nullptr, false, false,
         {Pick(0, 5)}, "Level 100", "Level 203", "Faction2", "Faction1", 1},
        {"faction 2 at 5: faction 1 wins", 7, 5, false, nullptr, false, false, {Pick(4, 5)}, "Level 204",
         "Level 100", "Faction1", "Faction2", 1},
        {"a pick that is a mission's target stays the pick", 5, 7, false, nullptr, false, true, {Pick(2, 5)},
         "Level 102", "Level 200", "Faction2", "Faction1", 1},
        {"exactly 6 each starts nothing", 6, 6, false, nullptr, false, false, noWar, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, 0},
        {"a faction with no sector starts nothing", 0, 7, false, nullptr, false, false, noWar, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, 0},
        {"pending with faction 1 still at 5: nothing new", 5, 7, true, nullptr, false, false, {}, "Level 101",
         "Level 205", "Faction2", "Faction1", 0},
        {"pending and both back at 6: called off", 6, 7, true, nullptr, false, false, noWar, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, 0},
        {"both at 6 in the force's own sector: kept", 6, 7, true, "Level 1", false, false, noWar, "Level 1",
         "Level 205", "Faction2", "Faction1", 0},
        {"both at 6 after the cinematic: kept", 6, 7, true, nullptr, true, false, noWar, "Level 101", "Level 205",
         "Faction2", "Faction1", 0},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        f1.clear();
        f2.clear();
        pirates.clear();
        Sides(c.faction1, c.faction2, 7);
        auto& strings = Saves::allSaves.strings;
        // The stored event names faction 1 as the loser. It should survive while that side is
        // still at 5, and be erased once both factions have at least 6, unless another condition
        // in the row keeps it.
        if (c.pending) {
            strings["VorraxSector"] = c.vorraxSector ? c.vorraxSector : "Level 101";
            strings["PirateAttackSector"] = "Level 205";
            strings["WinningFaction"] = "Faction2";
            strings["LosingFaction"] = "Faction1";
        }
        if (c.cinematicOver) strings["VXCinematicOver"] = "True";
        if (c.missionAtFirstWinner) {
            MissionInfos mission;
            mission.missionLocation = "Level 200 Reach";
            Saves::allSaves.allMissions.push_back(mission);
        }
        Fight(c.draws);
        // Uses find because operator[] would insert the missing key and make an absent value look
        // like an empty one.
        auto value = [&](const char* key) {
            auto it = strings.find(key);
            return it == strings.end() ? std::nullopt : std::optional(it->second);
        };
        EXPECT_EQ(value("VorraxSector"), c.vorrax);
        EXPECT_EQ(value("PirateAttackSector"), c.attack);
        EXPECT_EQ(value("WinningFaction"), c.winning);
        EXPECT_EQ(value("LosingFaction"), c.losing);
        EXPECT_EQ(static_cast<int>(conversation->factionIconsList.size()), c.greetings);
        if (c.greetings == 1) {
            // Reading the winner relies on the table: rows that expect a greeting also name a
            // winning faction. The greeting must show the winner's icon, compared by sprite name.
            const auto& expected = *c.winning == "Faction1" ? conversation->faction1Icon : conversation->faction2Icon;
            EXPECT_EQ(conversation->factionIconsList.front().name(), expected.name());
        }
        // Starting, keeping or calling off the event moves no sector in any row.
        EXPECT_TRUE(Changed().empty());
        // The location was never put in this list by the test, so finding it exactly once shows
        // that the event listed it.
        if (c.missionAtFirstWinner && c.greetings == 1)
            EXPECT_EQ(AllMissionInfos::instance->allMissionLocations, std::vector<std::string>{"Level 200 Reach"});
    }
}

// Faction 1 has one sector, at (0, 0), so the event would start. The player's node joins faction 2
// at (40, 50), about 64 away, while the next farthest, (40, 6), is about 40 away. The attack
// therefore falls on the player's sector, and neither key may be stored, not even the force's.
TEST_F(WarTest, APickInThePlayersOwnSectorStoresNothing) {
    AddNode("Level 100", {0, 0}, "Faction1");
    current->isFaction2Area = true;
    current->transform().SetPosition({40, 50, 0});
    for (int i = 1; i < 7; ++i) f2.push_back(AddNode("Level 20" + std::to_string(i), {40, static_cast<float>(i)}, "Faction2"));
    Fight({Pick(0, 1)});
    EXPECT_FALSE(Holds("VorraxSector"));
    EXPECT_FALSE(Holds("PirateAttackSector"));
}

// Both factions stay at 7, so the event cannot start and only the pirates' size or the defeat key
// decides. Zero pirates do not pause the war: a side that is gone differs from one nearly gone.
TEST_F(WarTest, ASideAtOneToFiveOrTheForceDefeatedPausesTheWar) {
    struct PauseCase {
        const char* name;
        int pirateCount;
        bool defeated;
        bool paused;
    } cases[] = {
        {"pirates at 5", 5, false, true},
        {"pirates at 1", 1, false, true},
        {"pirates at 0", 0, false, false},
        {"the force defeated", 7, true, true},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        f1.clear();
        f2.clear();
        pirates.clear();
        Sides(7, 7, c.pirateCount);
        if (c.defeated) Saves::allSaves.strings["VXDefeated"] = "True";
        // Faction 1 would take faction 2's nearest; a paused war draws nothing.
        Fight(c.paused ? std::vector<float>{} : std::vector<float>{Draw66(65), kAbove, kNoAttack, kNoAttack});
        // In a running row faction 1 takes Level 200, so Changed is empty exactly when the war is
        // paused.
        EXPECT_EQ(Changed().empty(), c.paused);
    }
}

// Faction 1 at 4 would start the event on an ordinary map. The sector list must also stay empty,
// which shows that the war stops before it gathers any sectors.
TEST_F(WarTest, NoWarInTheTutorial) {
    fleet::FirstMonoScript::activeSceneName = "Tutorial";
    Sides(4, 7, 7);
    Fight();
    EXPECT_FALSE(Holds("VorraxSector"));
    EXPECT_TRUE(war->faction1Sectors.empty());
}

// The attack is rolled and aimed at Level 200, but the takeover is refused. No other target is
// tried either: Level 201 is next nearest and must keep its owner too.
TEST_F(WarTest, TheTargetOfAMissionOrThePlayersSectorKeepsItsOwner) {
    Sides(7, 7, 7);
    AcceptMissionTo("Level 200 Reach");
    Fight({Draw66(65), kAbove, kNoAttack, kNoAttack});
    EXPECT_TRUE(Changed().empty());
    EXPECT_EQ(Saves::GetString("AreaOfLevel 200"), "Faction2");

    TearDown();
    SetUp();
    f1.clear();
    f2.clear();
    pirates.clear();
    Sides(7, 7, 7);
    // The second half protects the same sector through the player's position instead of a mission.
    anchor->currentMapNode = f2.front();
    Fight({Draw66(65), kAbove, kNoAttack, kNoAttack});
    EXPECT_TRUE(Changed().empty());
}

TEST_F(WarTest, ATakeoverWritesTheStoreAndRecoloursUnlessShownGrey) {
    Sides(7, 7, 7);
    for (const char* key : {"ReputationFaction1", "ReputationFaction2", "ReputationPirate"})
        Saves::allSaves.ints[key] = 50;
    // Opened here rather than by Fight, so that the grey set below is applied after the map has
    // been shown and is still there when the war runs.
    Open();
    Frames(2);
    // Level 200 is shown grey, Level 100 in its owner's colour.
    f2.front()->transform().GetChild(0)->GetComponent<engine::Image>()->color = MapNodes::grayColor;
    Fight({Draw66(65), kAbove, Draw66(65), kAbove, kNoAttack});
    EXPECT_EQ(Changed(), (std::vector<std::string>{"Level 100>Faction2", "Level 200>Faction1"}));
    EXPECT_EQ(Saves::GetString("AreaOfLevel 200"), "Faction1");
    EXPECT_EQ(Saves::GetString("AreaOfLevel 100"), "Faction2");
    // Level 200 changes its flags and its stored owner but stays grey, while Level 100, shown in
    // colour, takes its new owner's.
    EXPECT_EQ(OwnerColourOf(*f2.front()), MapNodes::grayColor);
    EXPECT_EQ(OwnerColourOf(*f1.front()), kFaction2);
}

TEST_F(WarTest, PiratesTryFifteenTimesForATargetOutOfTheirReachThenTakeTheLast) {
    Sides(7, 0, 7);
    // Pirate sectors beside faction 1's column put every one of its sectors within their reach.
    for (int i = 0; i < 6; ++i) pirates.push_back(AddNode("Level 4" + std::to_string(i), {3, static_cast<float>(i)}, "Pirate"));
    // The added nodes bring the pirates to 13, so the roll must exceed 13; 65 does. Fourteen picks
    // then cycle through indices 0 to 5 and the last of them is 13 % 6 = 1. The fifteenth is index
    // 2, so taking Level 102 rather than Level 101 shows that the final try is the one used.
    std::vector<float> draws{kNoAttack, kNoAttack, Draw66(65), kAbove};
    for (int attempt = 0; attempt < 14; ++attempt) draws.push_back(Pick(attempt % 6, 7));
    draws.push_back(Pick(2, 7));
    Fight(draws);
    EXPECT_EQ(Changed(), std::vector<std::string>{"Level 102>Pirate"});

    TearDown();
    SetUp();
    f1.clear();
    f2.clear();
    pirates.clear();
    Sides(7, 0, 7);
    for (int i = 0; i < 6; ++i) pirates.push_back(AddNode("Level 4" + std::to_string(i), {3, static_cast<float>(i)}, "Pirate"));
    // Level 106 moves to (0, 20), more than 15 from the nearest pirate at (3, 5). The first pick,
    // Level 100, is within reach and rejected; the second, index 6, is accepted at once.
    f1[6]->transform().SetPosition({0, 20, 0});
    Fight({kNoAttack, kNoAttack, Draw66(65), kAbove, Pick(0, 7), Pick(6, 7)});
    EXPECT_EQ(Changed(), std::vector<std::string>{"Level 106>Pirate"});
}

TEST_F(WarTest, TheForceTakesTheTwelveNearestSectorsForTheLosingFaction) {
    Sides(10, 11, 10);
    // Level 205 is the force's sector; missions aim twice at Level 204's and once at a far one's.
    for (const char* target : {"Level 204 Reach", "Level 300 Reach", "Level 204 Reach"}) {
        MissionInfos mission;
        mission.missionLocation = target;
        Saves::allSaves.allMissions.push_back(mission);
    }
    // Nobody attacks and no side is at 5 or below, so the nodes still have their placed owners
    // when the takeover is called directly.
    Fight({kNoAttack, kNoAttack, kNoAttack});
    // Measured from (40, 5), the eleven faction 2 nodes lie within 5, the force's own sector
    // included. The twelfth place is a tie at 40 between Level 105 at (0, 5) and Level 305 at (80,
    // 5). Level 104 is slightly farther, at about 40.01.
    war->ChooseSectorsForVorrax(f2[5]->transform().position(), "Faction1");
    // All of faction 2's column, then of Level 105 and Level 305, equally far, the earlier child.
    for (const MapNodes* node : f2) EXPECT_TRUE(node->isFaction1Area && !node->isFaction2Area) << node->gameObject().name();
    // Level 105 already belongs to the losing faction, so its colour, not its owner, shows that it
    // was chosen.
    EXPECT_EQ(OwnerColourOf(*f1[5]), kVorrax);
    EXPECT_NE(OwnerColourOf(*f1[4]), kVorrax);
    EXPECT_NE(OwnerColourOf(*pirates[5]), kVorrax);
    EXPECT_TRUE(pirates[5]->isPirateArea);
    EXPECT_EQ(Saves::allSaves.ints["ReputationFaction1"], -100);
    EXPECT_EQ(Saves::GetString("AreaOfLevel 205"), "Faction1");
    EXPECT_EQ(OwnerColourOf(*f2[5]), kVorrax);
    // One of the two missions to Level 204 goes and its duplicate stays. The mission to Level 300
    // is untouched because that sector is not among the twelve, and the remaining order is kept.
    ASSERT_EQ(Saves::allSaves.allMissions.size(), 2u);
    EXPECT_EQ(*Saves::allSaves.allMissions[0].missionLocation, "Level 204 Reach");
    EXPECT_EQ(*Saves::allSaves.allMissions[1].missionLocation, "Level 300 Reach");
}

}  // namespace
