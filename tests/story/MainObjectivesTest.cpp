/*
 * Checks how the objectives page turns the save and the sector counts into visible rows, ticked
 * boxes, saved flags and money. SetUp builds the page closed and wires it up; a test then fills in
 * the save and either opens the page, which runs the check, or calls Check(true) directly. Both
 * ways pay, but only the direct call lights the red dot, and opening the page puts it out. The
 * saved flags are what keeps a reward from being paid twice. Saves and sector counts are static,
 * so SetUp gives the ones it relies on a known value.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/galaxy/MapNodes.h"
#include "game/state/GameResources.h"
#include "game/state/Saves.h"
#include "game/story/MainObjectives.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Toggle;
using fleet::GameResources;
using fleet::MainObjectives;
using fleet::MapNodes;
using fleet::Saves;

namespace {

// The objectives page as the sector scene holds it: three panels, each row a hidden object with
// its tick box, the first row of each faction chain shown; a map with the attacked sector; the
// money text; the red dot hidden.
class ObjectivesTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* money = GameObject::Create("Money");
        money->AddComponent<engine::Text>();
        money->AddComponent<GameResources>();
        GameObject* map = GameObject::Create("Map Nodes");
        GameObject* attacked = GameObject::Create("Level 44", &map->transform());
        // The object's name is what the save stores as the attacked sector; sectorName is what the
        // player reads. The two differ here so that a test can tell which one reached the text.
        attacked->AddComponent<MapNodes>()->sectorName = "Level 44 Drift";
        redDot = GameObject::Create("Red Dot");
        redDot->SetActive(false);

        page = GameObject::Create("Objectives Page");
        // The page stays closed while its fields are filled in, because opening it runs the check,
        // which reads them.
        page->SetActive(false);
        objectives = page->AddComponent<MainObjectives>();
        objectives->mapNodesParent = &map->transform();
        objectives->redDotObjectivesButton = redDot;
        objectives->pirateAttackDesc = {"Story", "ObjectivePirateAttackDesc"};
        GameObject* f1 = Panel("Faction 1");
        GameObject* f2 = Panel("Faction 2");
        GameObject* pirates = Panel("Pirates");
        objectives->faction1Panel = f1;
        objectives->faction2Panel = f2;
        objectives->piratePanel = pirates;
        objectives->complete10MissionsF1 = Row(f1, "complete10MissionsF1", true);
        objectives->reachFriendlyReputationF1 = Row(f1, "reachFriendlyReputationF1");
        objectives->reachAlliedReputationF1 = Row(f1, "reachAlliedReputationF1");
        objectives->defeatFaction2_Faction1 = Row(f1, "defeatFaction2_Faction1");
        objectives->pirateAttack_Faction1 = Row(f1, "pirateAttack_Faction1");
        objectives->helpDefeatingVX_Faction1 = Row(f1, "helpDefeatingVX_Faction1");
        objectives->defeatPirates_Faction1 = Row(f1, "defeatPirates_Faction1");
        objectives->complete10MissionsF2 = Row(f2, "complete10MissionsF2", true);
        objectives->reachFriendlyReputationF2 = Row(f2, "reachFriendlyReputationF2");
        objectives->reachAlliedReputationF2 = Row(f2, "reachAlliedReputationF2");
        objectives->defeatFaction1_Faction2 = Row(f2, "defeatFaction1_Faction2");
        objectives->pirateAttack_Faction2 = Row(f2, "pirateAttack_Faction2");
        objectives->helpDefeatingVX_Faction2 = Row(f2, "helpDefeatingVX_Faction2");
        objectives->defeatPirates_Faction2 = Row(f2, "defeatPirates_Faction2");
        objectives->reachFriendlyReputationPirate = Row(pirates, "reachFriendlyReputationPirate");
        objectives->reachAlliedReputationPirate = Row(pirates, "reachAlliedReputationPirate");
        objectives->defeatFaction1_Pirates = Row(pirates, "defeatFaction1_Pirates");
        objectives->defeatFaction2_Pirates = Row(pirates, "defeatFaction2_Pirates");
        // The labels come after the rows, since each is looked up by its row's name. A name not
        // yet in the map would give a null box, which Label dereferences.
        objectives->pirateAttackDescF1 = Label(rows["pirateAttack_Faction1"]);
        objectives->pirateAttackDescF2 = Label(rows["pirateAttack_Faction2"]);
        objectives->missionCompleteCountF1 = Label(rows["complete10MissionsF1"]);
        objectives->missionCompleteCountF2 = Label(rows["complete10MissionsF2"]);

        auto& ints = Saves::allSaves.ints;
        // Reputation starts below the first threshold of 25, so a chain goes past that step only
        // where a test raises the value.
        for (const char* key : {"ReputationFaction1", "ReputationFaction2", "ReputationPirate"}) ints[key] = 0;
        // A count of 0 hides that side's panel and lets its rivals' defeat objectives pay, so by
        // default all three sides hold sectors.
        MapNodes::faction1TotalSectors = 20;
        MapNodes::faction2TotalSectors = 20;
        MapNodes::piratesTotalSectors = 20;
    }

    GameObject* Panel(const std::string& name) { return GameObject::Create(name, &page->transform()); }

    // Builds a row with its tick box as a child and returns the box. The row itself is reached as
    // the box's parent, which is how Label and Shown find it.
    Toggle* Row(GameObject* panel, const std::string& name, bool shown = false) {
        GameObject* row = GameObject::Create(name, &panel->transform());
        row->SetActive(shown);
        auto* box = GameObject::Create("Box", &row->transform())->AddComponent<Toggle>();
        // Starts unticked, so a tick found later was set by the check.
        box->SetIsOnWithoutNotify(false);
        rows[name] = box;
        return box;
    }

    static engine::Text* Label(Toggle* box) {
        return GameObject::Create("Label", box->transform().parent())->AddComponent<engine::Text>();
    }

    // Throws if the save holds no money, so a missing entry fails the test and is not read as 0.
    static float Money() { return Saves::allSaves.floats.at("Money"); }

    // The rows shown beyond each faction chain's first, and the boxes ticked.
    std::set<std::string> Shown() const {
        std::set<std::string> shown;
        // Looks at the row's own active flag, so a row counts as shown even while its panel or the
        // page is hidden. The rfind from position 0 is a prefix test that leaves out the two
        // mission rows, which SetUp shows from the start.
        for (const auto& [name, box] : rows)
            if (box->transform().parent()->gameObject().activeSelf() && name.rfind("complete10", 0) != 0)
                shown.insert(name);
        return shown;
    }
    std::set<std::string> Ticked() const {
        std::set<std::string> ticked;
        for (const auto& [name, box] : rows)
            if (box->isOn()) ticked.insert(name);
        return ticked;
    }
    static std::set<std::string> Paid() {
        std::set<std::string> paid;
        // Takes in any flag in the save that is true, so a reward paid by mistake shows up as an
        // extra name in the comparison.
        for (const auto& [key, value] : Saves::allSaves.bools)
            if (value) paid.insert(key);
        return paid;
    }

    GameObject* page = nullptr;
    GameObject* redDot = nullptr;
    MainObjectives* objectives = nullptr;
    std::map<std::string, Toggle*> rows;
};

// One state of the save and the map with what the page must make of it. The ints and strings are
// laid over SetUp's values, and the sector counts replace its 20s.
struct ObjectiveCase {
    const char* name;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    int faction1Sectors, faction2Sectors, pirateSectors;
    // shown and ticked hold row names, paid holds the keys of the saved flags. The two spellings
    // differ: the row complete10MissionsF1 is recorded as Complete20MissionsF1, and is due at ten
    // missions.
    std::set<std::string> shown, ticked, paid;
    float reward;
    // Panels not named here must be visible.
    std::set<std::string> hiddenPanels;
};

// The cases walk the chains across their limits. Ten missions open the friendly row; 25 reputation
// ticks it and opens the allied and defeat rows; 50 ticks the allied one. The pirate chain has no
// mission step and begins at the friendly row. Nine missions and 24 reputation check that one
// short is not enough.
TEST_F(ObjectivesTest, EachStateShowsItsRowsTicksWhatHoldsAndPaysItsRewards) {
    // Rewards are sums over the paid flags, with reputation adding 0. With faction 2 gone, the
    // missions for faction 1 give 5000 and its defeat 20000 over two chains, 25000 in all; faction
    // 2's own ten missions pay nothing because its panel is hidden. After the cinematic it is 5000
    // for missions, 5000 for the pirate attack and 20000 for faction 1's defeat, 30000 in all,
    // although faction 1 still holds 12 sectors.
    const ObjectiveCase cases[] = {
        {"nine missions for faction 1: nothing beyond the first row", {{"MissionsCompletedF1", 9}}, {}, 20, 20, 20,
         {"reachFriendlyReputationPirate"}, {}, {}, 0, {}},
        {"ten missions: the first box and 5000", {{"MissionsCompletedF1", 10}}, {}, 20, 20, 20,
         {"reachFriendlyReputationF1", "reachFriendlyReputationPirate"}, {"complete10MissionsF1"},
         {"Complete20MissionsF1"}, 5000, {}},
        {"reputation at exactly 25 and 50: the flags, no money",
         {{"MissionsCompletedF2", 12}, {"ReputationFaction2", 50}, {"ReputationPirate", 25}}, {}, 20, 20, 20,
         {"reachFriendlyReputationF2", "reachAlliedReputationF2", "defeatFaction1_Faction2",
          "reachFriendlyReputationPirate", "reachAlliedReputationPirate", "defeatFaction1_Pirates",
          "defeatFaction2_Pirates"},
         {"complete10MissionsF2", "reachFriendlyReputationF2", "reachAlliedReputationF2", "reachFriendlyReputationPirate"},
         {"Complete20MissionsF2", "ReachFriendlyReputationF2", "ReachAlliedReputationF2", "ReachFriendlyReputationPirate"},
         5000, {}},
        {"reputation 24 stops the chain", {{"MissionsCompletedF1", 10}, {"ReputationFaction1", 24}}, {}, 20, 20, 20,
         {"reachFriendlyReputationF1", "reachFriendlyReputationPirate"}, {"complete10MissionsF1"},
         {"Complete20MissionsF1"}, 5000, {}},
        {"faction 2 holds no sector: its panel hides and its rivals' defeat pays",
         {{"MissionsCompletedF1", 10}, {"MissionsCompletedF2", 10}, {"ReputationFaction1", 30}, {"ReputationPirate", 30}},
         {}, 20, 0, 20,
         {"reachFriendlyReputationF1", "reachAlliedReputationF1", "defeatFaction2_Faction1",
          "reachFriendlyReputationPirate", "reachAlliedReputationPirate", "defeatFaction1_Pirates",
          "defeatFaction2_Pirates"},
         {"complete10MissionsF1", "reachFriendlyReputationF1", "defeatFaction2_Faction1", "reachFriendlyReputationPirate",
          "defeatFaction2_Pirates"},
         {"Complete20MissionsF1", "ReachFriendlyReputationF1", "DefeatFaction2_Faction1", "ReachFriendlyReputationPirate",
          "DefeatFaction2_Pirates"},
         25000, {"Faction 2"}},
        {"no pirate sector: the pirate panel hides", {}, {}, 20, 20, 0, {}, {}, {}, 0, {"Pirates"}},
        {"the pirate attack under way: its row with the sector, no reward", {},
         {{"WinningFaction", "Faction2"}, {"PirateAttackSector", "Level 44"}}, 20, 20, 20,
         {"pirateAttack_Faction2", "reachFriendlyReputationPirate"}, {}, {}, 0, {}},
        {"the pirate attack repelled: 5000", {}, {{"WinningFaction", "Faction1"}}, 20, 20, 20,
         {"pirateAttack_Faction1", "reachFriendlyReputationPirate"}, {"pirateAttack_Faction1"},
         {"PirateAttack_Faction1"}, 5000, {}},
        {"after the cinematic the loser counts as beaten and the winner's help row shows",
         {{"MissionsCompletedF2", 10}, {"ReputationFaction2", 30}, {"ReputationPirate", 30}},
         {{"WinningFaction", "Faction2"}, {"LosingFaction", "Faction1"}, {"VXCinematicOver", "True"}}, 12, 20, 20,
         {"reachFriendlyReputationF2", "reachAlliedReputationF2", "defeatFaction1_Faction2", "pirateAttack_Faction2",
          "helpDefeatingVX_Faction2", "reachFriendlyReputationPirate", "reachAlliedReputationPirate",
          "defeatFaction1_Pirates", "defeatFaction2_Pirates"},
         {"complete10MissionsF2", "reachFriendlyReputationF2", "defeatFaction1_Faction2", "pirateAttack_Faction2",
          "reachFriendlyReputationPirate", "defeatFaction1_Pirates"},
         {"Complete20MissionsF2", "ReachFriendlyReputationF2", "DefeatFaction1_Faction2", "PirateAttack_Faction2",
          "ReachFriendlyReputationPirate", "DefeatFaction1_Pirates"},
         30000, {"Faction 1"}},
        {"the force defeated and the pirates gone: 10000 each",
         {}, {{"WinningFaction", "Faction1"}, {"LosingFaction", "Faction2"}, {"VXCinematicOver", "True"},
              {"VXDefeated", "True"}}, 20, 12, 0,
         {"pirateAttack_Faction1", "helpDefeatingVX_Faction1", "defeatPirates_Faction1"},
         {"pirateAttack_Faction1", "helpDefeatingVX_Faction1", "defeatPirates_Faction1"},
         {"PirateAttack_Faction1", "HelpDefeatingVX_Faction1", "DefeatPirates_Faction1"}, 25000,
         {"Faction 2", "Pirates"}},
    };
    for (const ObjectiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once for this test, so each round first takes that
        // scene down and builds a fresh one. The last round's scene is left for the framework's
        // own TearDown.
        TearDown();
        // The boxes in the map went with the old scene; no pointer to them may remain.
        rows.clear();
        SetUp();
        // Written after SetUp, which would otherwise set the reputations back to 0 and the counts
        // below back to 20.
        for (const auto& [key, value] : c.ints) Saves::allSaves.ints[key] = value;
        for (const auto& [key, value] : c.strings) Saves::allSaves.strings[key] = value;
        MapNodes::faction1TotalSectors = c.faction1Sectors;
        MapNodes::faction2TotalSectors = c.faction2Sectors;
        MapNodes::piratesTotalSectors = c.pirateSectors;
        // Read before the page opens, because opening it already pays.
        const float before = Money();
        page->SetActive(true);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Ticked(), c.ticked);
        EXPECT_EQ(Paid(), c.paid);
        EXPECT_FLOAT_EQ(Money() - before, c.reward);
        for (const char* panel : {"Faction 1", "Faction 2", "Pirates"})
            EXPECT_EQ(page->transform().Find(panel)->gameObject().activeSelf(), !c.hiddenPanels.contains(panel)) << panel;
        // Holds in the cases that paid something too: a player who has the page open needs no mark
        // on its button.
        EXPECT_FALSE(redDot->activeSelf());
    }
}

TEST_F(ObjectivesTest, TheCountsAndTheAttackedSectorAreWrittenOnTheirRows) {
    Saves::allSaves.ints["MissionsCompletedF1"] = 9;
    Saves::allSaves.strings["WinningFaction"] = "Faction2";
    Saves::allSaves.strings["PirateAttackSector"] = "Level 44";
    page->SetActive(true);
    EXPECT_EQ(objectives->missionCompleteCountF1->text, "9");
    // Faction 2's count was never put in the save, unlike the reputations, which SetUp stores as
    // 0.
    EXPECT_EQ(objectives->missionCompleteCountF2->text, "") << "no count stored: the text is left alone";
    EXPECT_EQ(objectives->pirateAttackDescF2->text, "Drive the pirates out of Level 44 Drift");

    // With a winner stored and no attacked sector, the attack counts as repelled. The description
    // is still written, with an empty name in the sector's place.
    Saves::allSaves.strings.erase("PirateAttackSector");
    objectives->Check(true);
    EXPECT_EQ(objectives->pirateAttackDescF2->text, "Drive the pirates out of ");
}

// The page is closed when the results come in: the chains look at their panels, not at the page.
TEST_F(ObjectivesTest, ARewardIsPaidOnceAndMarkedOnlyWhenAskedEvenWithThePageClosed) {
    Saves::allSaves.ints["MissionsCompletedF1"] = 10;
    const float before = Money();
    // Called on the closed page, so the rows are inactive in the hierarchy while the chain is
    // worked through.
    objectives->Check(true);
    EXPECT_FLOAT_EQ(Money() - before, 5000.0f);
    EXPECT_TRUE(redDot->activeSelf());

    page->SetActive(true);
    EXPECT_FALSE(redDot->activeSelf()) << "opening the page clears the mark";
    // Ten missions still hold, but the flag saved by the first check stops a second payment, and
    // without a payment the dot stays dark.
    objectives->Check(true);
    EXPECT_FLOAT_EQ(Money() - before, 5000.0f);
    EXPECT_FALSE(redDot->activeSelf()) << "nothing new was paid";

    // Exactly the friendly threshold. The new flag is what lights the dot, not the sum, which is 0
    // here.
    Saves::allSaves.ints["ReputationFaction1"] = 25;
    objectives->Check(true);
    EXPECT_TRUE(redDot->activeSelf()) << "a reward of 0 still marks the button";

    // Paid stays paid when its condition no longer holds.
    Saves::allSaves.ints["ReputationFaction1"] = 0;
    // The reputation is back below 25, yet the flag must stay: clearing it would let the same
    // reward be earned again.
    objectives->Check(true);
    EXPECT_TRUE(Saves::allSaves.bools.at("ReachFriendlyReputationF1"));
    EXPECT_FLOAT_EQ(Money() - before, 5000.0f);
}

TEST_F(ObjectivesTest, ARewardThatCannotBePaidIsNotRecordedAsPaid) {
    // Takes away the object that receives the money while the condition for the reward is met.
    GameResources::instance.reset();
    Saves::allSaves.ints["MissionsCompletedF1"] = 10;
    objectives->Check(true);
    // The flag must stay out of the save, since a flag without its payment would block the reward
    // for good. As it is, a later check can still pay.
    EXPECT_FALSE(Saves::allSaves.bools.contains("Complete20MissionsF1"));
    EXPECT_TRUE(log.Contains("MainObjectives: no GameResources to pay the reward of Complete20MissionsF1"));
}

}  // namespace
