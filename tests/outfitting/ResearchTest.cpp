// Research: the countdown as a sector scene wakes the page, the points granted the first time the
// page shows in a scene, the chains that open one item per line, the item labels with their points
// rounded to a tenth, and starting, paying for and resuming a research.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/FighterSpawner.h"
#include "game/combat/MissileSpawner.h"
#include "game/combat/ProjectileSpawner.h"
#include "game/combat/ShipUpgrade.h"
#include "game/combat/Utility.h"
#include "game/outfitting/Research.h"
#include "game/outfitting/ResearchSubject.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {
namespace {

// Drives the research page through hand-set save data and static counters, then reads back what
// the page wrote to them. A test first sets the scene number, the saves and the module counters,
// then calls Build, which wires an inactive page, and Show, which activates it and runs one frame.
// The order matters because points, chains and the countdown are worked out as the page becomes
// active. Saves and the counters are static, so they outlive the page, and a second Build after a
// destroy stands for the next scene.
class ResearchPage : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Saves::allSaves = AllSaves{};
        // In scene 2 the first showing grants points, while scene 1 grants none, so tests that
        // need the quiet case set 1 themselves before Build.
        PageManager::gameScene = 2;
    }

    void TearDown() override {
        // The scene number is static and would otherwise leak into the next test.
        PageManager::gameScene = 0;
        EngineTest::TearDown();
    }

    // The page with the laser line (Laser 2 for `laser2` points, Laser 3 for 25) and the
    // hyperdrive line's first item; not yet shown.
    void Build(int laser2 = 10) {
        page = engine::GameObject::Create("Research Page");
        // Kept inactive while the fields are filled, so that nothing on the page wakes before its
        // texts, buttons and items are in place.
        page->SetActive(false);
        research = page->AddComponent<Research>();
        research->researchLocalized = engine::LocalizedString{"Research", "Start"};
        research->inProgressLocalized = engine::LocalizedString{"Research", "InProgress"};
        research->finishedLocalized = engine::LocalizedString{"Research", "Finished"};
        research->jumpsLocalized = engine::LocalizedString{"Research", "Jumps"};
        // Made outside the page, so hiding the page does not take the dot with it.
        research->redDot = engine::GameObject::Create("Red Dot");
        research->redDot->SetActive(false);
        research->infoPanel = engine::GameObject::Create("Info", &page->transform());
        research->subjectTitle = engine::GameObject::Create("Title", &page->transform())->AddComponent<engine::Text>();
        research->durationText = engine::GameObject::Create("Duration", &page->transform())->AddComponent<engine::Text>();
        auto* start = engine::GameObject::Create("Start", &page->transform());
        research->researchButton = start->AddComponent<engine::Button>();
        research->researchButtonText = engine::GameObject::Create("Label", &start->transform())->AddComponent<engine::Text>();
        laser2Item = Item("Laser", "2", laser2, "Lasers");
        laser3Item = Item("Laser", "3", 25, "Lasers");
        hyperItem = Item("HyperDrive", "2", 5, "Hyperdrive");
        // The order is that of the chain: Laser 3 opens only once the key of Laser 2 is saved.
        research->laserButtons = {laser2Item->button, laser3Item->button};
        research->hyperDriveButtons = {hyperItem->button};
    }

    // Makes one item with its own image, button and child label. Line and number together form the
    // stem of its save keys, so "Laser" and "2" lead to "Laser2Unlocked".
    ResearchSubject* Item(const std::string& line, const std::string& number, int points, const std::string& label) {
        engine::GameObject* object = engine::GameObject::Create(line + number, &page->transform());
        object->AddComponent<engine::Image>();
        // Starts closed, so a button found open later was opened by the page and not by this
        // setup.
        object->AddComponent<engine::Button>()->interactable = false;
        auto* item = object->AddComponent<ResearchSubject>();
        item->key = line;
        item->number = number;
        item->pointsRequired = points;
        engine::GameObject::Create("Label", &object->transform())->AddComponent<engine::Text>()->text = label;
        item->button = object->GetComponent<engine::Button>();
        return item;
    }

    void Show() {
        page->SetActive(true);
        Frames(1);
    }

    // Item() leaves the text pointer unset; it is filled once the page is shown, and until then
    // the label reads as empty.
    static std::string Label(const ResearchSubject& item) { return item.text ? item.text->text : ""; }

    engine::GameObject* page = nullptr;
    Research* research = nullptr;
    ResearchSubject* laser2Item = nullptr;
    ResearchSubject* laser3Item = nullptr;
    ResearchSubject* hyperItem = nullptr;
};

// ---- points -------------------------------------------------------------------------------------

TEST(ResearchPoints, GrowWithTheModulesOfTheLineUpToFive) {
    const std::vector<std::pair<int, float>> cases{{0, 0.0f}, {1, 1.0f}, {2, 1.8f}, {3, 2.4f},
                                                   {4, 2.8f}, {5, 3.0f}, {9, 3.0f}};
    // Each further module adds 0.2 less than the one before: 1, 0.8, 0.6, 0.4 and 0.2 make 3.0,
    // and from the sixth on nothing is added.
    for (const auto& [count, points] : cases) EXPECT_FLOAT_EQ(Research::PointsForModules(count), points) << count;
}

TEST_F(ResearchPage, TheFirstShowingInAScoringSceneGrantsEachLineItsPoints) {
    ProjectileSpawner::playerLaserCount = 3;
    ShipUpgrade::playerUpgradeCount = 6;
    FighterSpawner::playerFighterCount = 4;
    // Points from earlier scenes must be added to, not replaced: 1.0 kept plus 2.4 for three
    // lasers gives 3.4.
    Saves::allSaves.floats["PlayerLaserPoint"] = 1.0f;
    Build();
    Show();
    // A reference to the live map, so the checks after the second showing read current values and
    // not a copy.
    const auto& floats = Saves::allSaves.floats;
    EXPECT_FLOAT_EQ(floats.at("PlayerLaserPoint"), 3.4f);
    EXPECT_FLOAT_EQ(floats.at("PlayerUpgradePoint"), 3.0f);
    // Fighters do not follow the shrinking scale, by which four modules would give 2.8; four
    // fighters give 4.
    EXPECT_FLOAT_EQ(floats.at("PlayerFighterPoint"), 4.0f);
    // Hyperdrive and sensor range have no module counter here and gain a flat point each.
    EXPECT_FLOAT_EQ(floats.at("PlayerHyperDrivePoint"), 1.0f);
    EXPECT_FLOAT_EQ(floats.at("PlayerSensorRangePoint"), 1.0f);
    // A line without modules gets no key at all, rather than a key holding 0.
    EXPECT_FALSE(floats.contains("PlayerBeamPoint"));
    // The labels read the new totals at once.
    EXPECT_EQ(Label(*laser2Item), "Lasers II\n3.4 / 10");
    EXPECT_EQ(Label(*hyperItem), "Hyperdrive II\n1 / 5");

    // Hidden again, the counters start over; a second showing grants nothing.
    page->SetActive(false);
    EXPECT_EQ(ProjectileSpawner::playerLaserCount, 0);
    EXPECT_EQ(ShipUpgrade::playerUpgradeCount, 0);
    EXPECT_EQ(FighterSpawner::playerFighterCount, 0);
    // Five lasers would be worth 3.0 more, so a second grant would show up as 6.4.
    ProjectileSpawner::playerLaserCount = 5;
    Show();
    EXPECT_FLOAT_EQ(floats.at("PlayerLaserPoint"), 3.4f);
    EXPECT_FLOAT_EQ(floats.at("PlayerHyperDrivePoint"), 1.0f);
}

TEST_F(ResearchPage, TheFirstSectorSceneAfterTheMenuGrantsNothing) {
    PageManager::gameScene = 1;
    ProjectileSpawner::playerLaserCount = 3;
    Build();
    Show();
    // Both lines with items on the page end up with a key holding 0; sensor range has no item here
    // and gets no key.
    EXPECT_FLOAT_EQ(Saves::allSaves.floats.at("PlayerLaserPoint"), 0.0f);
    EXPECT_FLOAT_EQ(Saves::allSaves.floats.at("PlayerHyperDrivePoint"), 0.0f);
    EXPECT_FALSE(Saves::allSaves.floats.contains("PlayerSensorRangePoint"));
}

// Counted in tenths, 0.25 is 2.5 and goes down to 2, while 0.35 is 3.5 and goes up to 4. Values
// that are not halves go to the nearest tenth, as 2.44 to 2.4.
TEST(ResearchLabels, PointsAreKeptToATenthWithExactHalvesToTheEvenTenth) {
    const std::vector<std::pair<float, float>> cases{{0.25f, 0.2f}, {0.35f, 0.4f}, {0.15f, 0.2f},
                                                     {0.45f, 0.4f}, {2.44f, 2.4f}, {7.0f, 7.0f}};
    for (const auto& [stored, kept] : cases) EXPECT_FLOAT_EQ(ResearchSubject::RoundToTenth(stored), kept) << stored;
}

TEST_F(ResearchPage, ItemsTakeAJumpPerFivePoints) {
    // Twelve points give 2 jumps and not 3: a started group of five does not count as another
    // jump.
    Build(12);
    Show();
    EXPECT_EQ(laser2Item->duration, 2);
    EXPECT_EQ(laser3Item->duration, 5);
    EXPECT_EQ(hyperItem->duration, 1);
}

// ---- chains -------------------------------------------------------------------------------------

struct ChainCase {
    // Unlock keys saved as true before the page is built.
    std::vector<std::string> researched;
    bool laser2Open;
    bool laser3Open;
};

class Chains : public ResearchPage, public ::testing::WithParamInterface<ChainCase> {};

// A researched item's own button stays open too.
TEST_P(Chains, TheFirstAbsentKeyOpensItsItem) {
    // Must be saved before Show, since the chain is read from the saves when the page appears.
    for (const auto& key : GetParam().researched) Saves::allSaves.bools[key] = true;
    Build();
    Show();
    EXPECT_EQ(laser2Item->button->interactable, GetParam().laser2Open);
    EXPECT_EQ(laser3Item->button->interactable, GetParam().laser3Open);
}

// The third case has a gap: with only Laser 3 researched, Laser 2 is the first absent key and
// opens, and Laser 3 stays open as a researched item.
INSTANTIATE_TEST_SUITE_P(Cases, Chains,
                         ::testing::Values(ChainCase{{}, true, false}, ChainCase{{"Laser2Unlocked"}, true, true},
                                           ChainCase{{"Laser3Unlocked"}, true, true},
                                           ChainCase{{"Laser2Unlocked", "Laser3Unlocked"}, true, true}));

TEST_F(ResearchPage, AResearchedItemShowsItsNameInTheFinishedColour) {
    Saves::allSaves.bools["Laser2Unlocked"] = true;
    Build();
    Show();
    // The points part is dropped from the label once the item is researched.
    EXPECT_EQ(Label(*laser2Item), "Lasers II");
    EXPECT_EQ(laser2Item->image->color, laser2Item->finishedColor);
    research->ShowSubject(*laser2Item);
    EXPECT_FALSE(research->researchButton->interactable);
    EXPECT_EQ(research->researchButtonText->text, "Researched");
    EXPECT_EQ(research->durationText->text, "");
}

// ---- countdown ----------------------------------------------------------------------------------

struct CountdownCase {
    // Jumps left in the save before the scene starts; the page takes one off.
    int daysLeft;
    bool finished;
};

class Countdown : public ResearchPage, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, EachSceneTakesAJumpOffTheRunningResearch) {
    PageManager::gameScene = 1;  // also in the first scene after a load
    // The running research is stored as the unlock key it will set, and its remaining jumps under
    // that same key with a suffix.
    Saves::allSaves.strings[Research::kCurrentlyResearching] = "HyperDrive2Unlocked";
    Saves::allSaves.ints["HyperDrive2UnlockedResearchDaysLeft"] = GetParam().daysLeft;
    Build();
    // Woken as the scene starts, shown and hidden at once.
    page->SetActive(true);
    // No frame runs between the two calls, so the countdown has to happen during activation itself
    // and cannot wait for a first update.
    page->SetActive(false);
    // The counter is kept after the research finishes: 1 ends as 0, and 0 ends as -1 and still
    // counts as finished.
    EXPECT_EQ(Saves::allSaves.ints.at("HyperDrive2UnlockedResearchDaysLeft"), GetParam().daysLeft - 1);
    EXPECT_EQ(Saves::allSaves.bools.contains("HyperDrive2Unlocked"), GetParam().finished);
    EXPECT_EQ(Saves::allSaves.strings.contains(Research::kCurrentlyResearching), !GetParam().finished);
    EXPECT_EQ(research->redDot->activeSelf(), GetParam().finished);
    // The player sees it on the page: the dot goes; showing the page again counts nothing more.
    Show();
    EXPECT_FALSE(research->redDot->activeSelf());
    EXPECT_EQ(Saves::allSaves.ints.at("HyperDrive2UnlockedResearchDaysLeft"), GetParam().daysLeft - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Countdown,
                         ::testing::Values(CountdownCase{3, false}, CountdownCase{2, false}, CountdownCase{1, true},
                                           CountdownCase{0, true}));

// ---- starting -----------------------------------------------------------------------------------

TEST_F(ResearchPage, TooFewPointsStartNothing) {
    Build();
    Show();
    research->ShowSubject(*laser2Item);
    // The button stays usable without enough points; the cost is checked only when ResearchTech
    // runs.
    EXPECT_TRUE(research->researchButton->interactable);
    // Ten points at one jump per five.
    EXPECT_EQ(research->durationText->text, "2 jumps");
    research->ResearchTech();
    EXPECT_FALSE(Saves::allSaves.strings.contains(Research::kCurrentlyResearching));
    EXPECT_FALSE(Saves::allSaves.ints.contains("Laser2UnlockedResearchDaysLeft"));
    EXPECT_TRUE(research->researchButton->interactable);
}

TEST_F(ResearchPage, StartingPaysOnceAndAResearchSetAsideResumesForFree) {
    Saves::allSaves.floats["PlayerLaserPoint"] = 12.0f;
    Saves::allSaves.floats["PlayerHyperDrivePoint"] = 9.0f;
    Build();
    Show();
    research->ShowSubject(*laser2Item);
    research->ResearchTech();
    // 12 saved points less the price of 10; with no lasers counted, the showing itself adds
    // nothing.
    EXPECT_FLOAT_EQ(Saves::allSaves.floats.at("PlayerLaserPoint"), 2.0f);
    EXPECT_EQ(Saves::allSaves.ints.at("Laser2UnlockedResearchDaysLeft"), 2);
    EXPECT_EQ(Saves::GetString(Research::kCurrentlyResearching), "Laser2Unlocked");
    EXPECT_EQ(laser2Item->image->color, laser2Item->inProgressColor);
    EXPECT_EQ(Label(*laser2Item), "Lasers II");
    EXPECT_EQ(research->researchButtonText->text, "In progress");

    research->ShowSubject(*hyperItem);
    // Starting a second research while one runs just replaces the current one. The first keeps its
    // days-left key, which is what later marks it as already paid.
    research->ResearchTech();
    EXPECT_EQ(Saves::GetString(Research::kCurrentlyResearching), "HyperDrive2Unlocked");
    EXPECT_EQ(Saves::allSaves.ints.at("Laser2UnlockedResearchDaysLeft"), 2);

    // In the next scene the laser item shows its points against 0 and resumes for nothing.
    page->SetActive(false);
    engine::Destroy(page);
    // Lets the destroy take effect before Build points the fixture's fields at a new page and new
    // items.
    Frames(1);
    Build();
    Show();
    // The hyperdrive cost 5 points, so 1 jump, and the new page's activation used it up. The laser
    // research set aside is not counted down and still has 2.
    EXPECT_EQ(Saves::allSaves.ints.at("HyperDrive2UnlockedResearchDaysLeft"), 0);
    EXPECT_TRUE(Saves::allSaves.bools.contains("HyperDrive2Unlocked"));
    EXPECT_EQ(Label(*laser2Item), "Lasers II\n2 / 0");
    research->ShowSubject(*laser2Item);
    research->ResearchTech();
    // Only 2 points are left against a normal price of 10, so this start can succeed only because
    // nothing is charged.
    EXPECT_FLOAT_EQ(Saves::allSaves.floats.at("PlayerLaserPoint"), 2.0f);
    EXPECT_EQ(Saves::allSaves.ints.at("Laser2UnlockedResearchDaysLeft"), 2);
    EXPECT_EQ(Saves::GetString(Research::kCurrentlyResearching), "Laser2Unlocked");
}

}  // namespace
}  // namespace fleet::testing
