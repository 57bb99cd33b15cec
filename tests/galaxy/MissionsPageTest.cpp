// The missions page: one panel per accepted mission at its list position's place, and the shared
// information panel a panel fills when pressed.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/galaxy/CurrentMissions.h"
#include "game/galaxy/MissionGetInfo.h"
#include "game/state/Saves.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {
namespace {

using engine::GameObject;

// The words of the page come from one table, so only the key differs. Side names are taken from
// the table "UI" instead.
engine::LocalizedString PageWord(const char* key) { return {"Missions", key}; }

// The page is built by hand and stays off until Open. A test saves its missions first, opens the
// page, and then reads the panels it made or presses one through ShowMissionInfo.
class MissionsPageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Saves::allSaves = AllSaves{};
        GameObject* root = GameObject::Create("Missions");
        root->SetActive(false);
        page = root->AddComponent<CurrentMissions>();
        GameObject* places = GameObject::Create("Places", &root->transform());
        // The places stand at heights 100, 50, 0, -50 and -100. A panel's height therefore tells
        // which place it was put in, which the tests use in reverse.
        for (int i = 0; i < 5; ++i)
            GameObject::Create("Place " + std::to_string(i + 1), &places->transform())
                ->transform()
                .SetLocalPosition({0.0f, 100.0f - 50.0f * static_cast<float>(i), 0.0f});
        page->freelanceParentTra = &places->transform();
        page->pirateHuntPrefab = Template("Pirate Hunt Panel", Mission::PirateHunt);
        page->defendPrefab = Template("Defend Panel", Mission::Defend);
        page->interceptPrefab = Template("Intercept Panel", Mission::Intercept);
        page->escortPrefab = Template("Escort Panel", Mission::Escort);
        GameObject* info = GameObject::Create("Info", &root->transform());
        // Off at first, so that a test can see a pressed panel open it.
        info->SetActive(false);
        page->infoPanel = info;
        page->locationTxt = Line(*info, "Location");
        page->completeBeforeTxt = Line(*info, "Deadline");
        page->difficultyTxt = Line(*info, "Difficulty");
        page->missionFrom = Line(*info, "Giver");
        page->rewardTxt = Line(*info, "Reward");
        // The description has no holder of its own and hangs directly under the information panel.
        // HolderShown would report on the whole panel if it were asked about this line.
        page->missionDescTxt = GameObject::Create("Description", &info->transform())->AddComponent<engine::Text>();
        page->noActiveMissionsTxt = GameObject::Create("No Missions", &root->transform())->AddComponent<engine::Text>();
        page->noActiveMissions = PageWord("NoActiveMissions");
        page->station = PageWord("Station");
        page->jobBoard = PageWord("JobBoard");
        page->pirateHuntDesc = PageWord("DescPirateHunt");
        page->defendStationDesc = PageWord("DescDefend");
        page->interceptDesc = PageWord("DescIntercept");
        page->escortDesc = PageWord("DescEscort");
        page->faction1Localized = {"UI", "SideFaction1"};
        page->faction2Localized = {"UI", "SideFaction2"};
        page->pirateLocalized = {"UI", "SidePirate"};
    }

    // Each template has its own name and kind, and its clones show by name which one was chosen.
    // It is off, so the template itself does not wake in the scene.
    GameObject* Template(const std::string& name, Mission kind) {
        GameObject* panel = GameObject::Create(name);
        panel->SetActive(false);
        auto* info = panel->AddComponent<MissionGetInfo>();
        info->mission = kind;
        info->localizedTexts = engine::Asset<LocalizedTexts>("LocalizedTexts/Shared");
        info->easy = PageWord("Easy");
        info->normal = PageWord("Normal");
        info->hard = PageWord("Hard");
        return panel;
    }

    // A line of the information panel inside its holder.
    static engine::Text* Line(GameObject& info, const std::string& name) {
        // The value sits in a holder that is shown or hidden as one, so that a caption beside the
        // value would go with it.
        GameObject* holder = GameObject::Create(name, &info.transform());
        return GameObject::Create("Value", &holder->transform())->AddComponent<engine::Text>();
    }

    // Asks the holder's own flag, so the result stays meaningful even while the information panel
    // around it is off.
    static bool HolderShown(const engine::Text* line) { return line->transform().parent()->gameObject().activeSelf(); }

    // Every record leads to "Harbour". The page does not mind equal targets; that rule is applied
    // to the list elsewhere, so several records can be listed here without different places.
    static MissionInfos Record(const std::string& kind, int jumpsLeft, int reward = 1500, int difficulty = 2) {
        MissionInfos m;
        m.missionLocation = "Harbour";
        m.missionType = kind;
        m.completeBefore = jumpsLeft;
        m.reward = reward;
        m.difficulty = difficulty;
        m.reputation = difficulty;
        m.faction = "Faction2";
        return m;
    }

    // Missions must be saved before this call, since the page builds its panels as it starts. The
    // two frames let the start and the panels it creates settle.
    void Open() {
        page->gameObject().SetActive(true);
        Frames(2);
    }

    // The index counts panels made, not saved records. A skipped record shifts it: with the second
    // of three missions left out, panel 1 is the third record. An index past the end throws.
    MissionGetInfo* Panel(std::size_t i) const { return page->allMissionPanels.at(i)->GetComponent<MissionGetInfo>(); }

    CurrentMissions* page = nullptr;
};

// Records keep the place of their position in the list: the escort is at index 2, so its height is
// 100 - 2 * 50 = 0. Had the panels been packed together, it would stand at 50.
TEST_F(MissionsPageTest, AMissionWithNoJumpsLeftIsNotListedAndItsPlaceStaysEmpty) {
    Saves::allSaves.allMissions = {Record("Defend", 12), Record("Intercept", 0), Record("Escort", 16)};
    Open();
    ASSERT_EQ(page->allMissionPanels.size(), 2u);
    EXPECT_EQ(page->allMissionPanels[0]->name(), "Defend Panel(Clone)");
    EXPECT_EQ(page->allMissionPanels[1]->name(), "Escort Panel(Clone)");
    EXPECT_FLOAT_EQ(page->allMissionPanels[0]->transform().localPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(page->allMissionPanels[1]->transform().localPosition().y, 0.0f) << "the third place; the second is empty";
    EXPECT_EQ(Panel(1)->saveObject->completeBefore, 16);
    EXPECT_FALSE(page->noActiveMissionsTxt->gameObject().activeSelf());
}

// The save is not empty here. Its one record has 0 jumps left, which is enough for the page to
// count as having nothing to list.
TEST_F(MissionsPageTest, WithNothingToListTheHintSaysWhereMissionsAreFound) {
    Saves::allSaves.allMissions = {Record("Defend", 0)};
    Open();
    EXPECT_TRUE(page->allMissionPanels.empty());
    EXPECT_TRUE(page->noActiveMissionsTxt->gameObject().activeSelf());
    EXPECT_EQ(page->noActiveMissionsTxt->text,
              "You hold no missions. Find them at a station's job board:\nStation > Job board");
}

TEST_F(MissionsPageTest, BuildingAgainReplacesThePanelsAndABuildBeforeTheStartStaysSingle) {
    Saves::allSaves.allMissions = {Record("Defend", 12)};
    // Called while the page is still off. Opening then builds a second time, and there must still
    // be one panel, not two for the same mission.
    page->PopulateNewMissions();
    Open();
    EXPECT_EQ(page->allMissionPanels.size(), 1u);
    Saves::allSaves.allMissions.push_back(Record("PirateHunt", 15));
    page->PopulateNewMissions();
    // Destroyed panels leave the hierarchy with the frame, so the children are counted only after
    // it.
    Frames(1);
    ASSERT_EQ(page->allMissionPanels.size(), 2u);
    // Five places and two panels make 7; a panel left from the first build would make it 8.
    EXPECT_EQ(page->freelanceParentTra->childCount(), 5 + 2) << "the old panels are gone";
}

// The second record is chosen to hide what the first one shows: 101 jumps and a reward of 0 are
// both left out. As the two panels share one information panel, pressing the second has to switch
// off holders that the first needed. Difficulty 3 reads "Hard" and 1 reads "Easy".
TEST_F(MissionsPageTest, APanelFillsTheInformationPanelWithItsMission) {
    Saves::allSaves.allMissions = {Record("Defend", 16, 1500, 3), Record("Intercept", 101, 0, 1)};
    Open();
    Panel(0)->ShowMissionInfo();
    EXPECT_TRUE(page->infoPanel->activeSelf());
    EXPECT_EQ(page->locationTxt->text, "Sector Harbour");
    EXPECT_EQ(page->completeBeforeTxt->text, "16 jumps");
    EXPECT_TRUE(HolderShown(page->completeBeforeTxt.get()));
    EXPECT_EQ(page->difficultyTxt->text, "Hard");
    EXPECT_EQ(page->missionFrom->text, "Faction 2");
    EXPECT_EQ(page->rewardTxt->text, "1500");
    EXPECT_TRUE(HolderShown(page->rewardTxt.get()));
    EXPECT_NE(page->missionDescTxt->text.find("station"), std::string::npos) << page->missionDescTxt->text;

    Panel(1)->ShowMissionInfo();
    EXPECT_FALSE(HolderShown(page->completeBeforeTxt.get())) << "101 jumps is not told";
    EXPECT_FALSE(HolderShown(page->rewardTxt.get())) << "a reward of 0 is not told";
    EXPECT_EQ(page->difficultyTxt->text, "Easy");
}

TEST_F(MissionsPageTest, AnEscortsDifficultyIsNotToldAndItsLineStaysShown) {
    Saves::allSaves.allMissions = {Record("Defend", 16), Record("Escort", 17)};
    Open();
    Panel(0)->ShowMissionInfo();
    Panel(1)->ShowMissionInfo();
    EXPECT_EQ(page->difficultyTxt->text, "???");
    EXPECT_TRUE(HolderShown(page->difficultyTxt.get()));
}

}  // namespace
}  // namespace fleet::testing
