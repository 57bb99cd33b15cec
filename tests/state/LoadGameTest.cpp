/*
 * Runs the load page inside whole fixture scenes and checks what reaches the player and the disk.
 * A test writes its save files, enters a scene, calls a handler of the page or of a slot, and then
 * compares the active scene, the live record in Saves::allSaves, the files and the slots' texts.
 * Files are written before Enter, and live values that a handler should change or leave alone are
 * set after it. Loading, saving and deleting act on the slot chosen last, so OnClickASlot comes
 * before them.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/GameResources.h"
#include "tests/state/LoadPageFixtures.h"

using namespace fleet;
using fleet::testing::Date;

namespace {

class LoadGameTest : public fleet::testing::LoadPageTest {
protected:
    // The menu's scene after `act`, with the frames the loader needs.
    std::string SceneAfter(void (LoadGame::*act)()) {
        (Page().*act)();
        Frames(6);
        // Read after the frames, so a handler that loads nothing gives back the scene the test was
        // already in. The refusal cases below rely on this.
        return ActiveScene();
    }
};

TEST_F(LoadGameTest, WithoutSavesTheMenuDimsLoadAndContinueAndEmptySlotsTakeNoPresses) {
    Enter("Main Menu");
    const std::string menu = "Interface/Managers/Menu Buttons/";
    for (const char* button : {"Continue", "Load"}) {
        EXPECT_FALSE(Get<engine::Button>(menu + button).interactable) << button;
        EXPECT_EQ(Get<engine::Text>(menu + button + "/Label").color, LoadGame::kNoSaveLabelColor) << button;
    }
    EXPECT_FALSE(Object(kLoadSaves).activeSelf());
    // The page is hidden here, yet its slots already have their state: in the main menu they need
    // no OpenLoadPage.
    EXPECT_FALSE(Slot("Manual 1").button->interactable);

    // In a game an empty slot can be chosen, to save into it.
    Enter("Shell Sector");
    OpenLoadPage();
    EXPECT_TRUE(Slot("Manual 1").button->interactable);
    // "Empty" and "Info" are alternatives: a slot shows one and hides the other, by whether it
    // holds a save.
    EXPECT_TRUE(Object(std::string(kLoadSaves) + "/Slots/Manual 1/Empty").activeSelf());
    EXPECT_FALSE(Object(std::string(kLoadSaves) + "/Slots/Manual 1/Info").activeSelf());
}

struct ContinueCase {
    const char* name;
    std::map<std::string, DateTime> dates;  // slot file name -> date
    float expectedMoney;                      // each file's money is its position in the slot order
};

class LoadGameContinueTest : public LoadGameTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(LoadGameContinueTest, ContinueTakesTheNewestSaveAndOfEqualDatesTheSlotThatReadFirst) {
    // The money tells which file was continued, and it is also the file's rank when dates are
    // equal: 0 beats 1, and 2 beats 3.
    const std::map<std::string, float> money = {
        {"Auto Save.json", 0}, {"Manual Save 1.json", 1}, {"Manual Save 2.json", 2}, {"Manual Save 3.json", 3}};
    // Every file gets a sector other than the default and a name, so that the scene change and the
    // cleared name below can be seen. The map walks the files in name order, so the order they
    // have in a case does not matter.
    for (const auto& [file, date] : GetParam().dates) WriteSlotFile(file, Record(money.at(file), date, "Shell Sector B", "Named"));
    Enter("Main Menu");
    // Filled after Enter, so finding it empty later shows that continuing cleared it.
    ShipSpawner::enemiesFollowingPlayer = {"Pirate Raider(Clone)"};
    GameResources::isFirstScene = false;

    EXPECT_EQ(SceneAfter(&LoadGame::OnClickContinue), "Shell Sector B");
    // The cases that expect 0 lean on the scene check above, since operator[] also gives 0 for a
    // missing key.
    EXPECT_EQ(Saves::allSaves.floats["Money"], GetParam().expectedMoney);
    // The name belongs to the slot's file; the live record starts without it, or later saves of
    // the game would carry it along.
    EXPECT_EQ(Saves::allSaves.slotNameByUser, "");
    EXPECT_TRUE(ShipSpawner::enemiesFollowingPlayer.empty());
}

// In "NewestManual" the dates are 1, 3 and 2 January, so Manual Save 2 wins and the money is 2. In
// "TieAmongManuals" saves 2 and 3 share a date and the auto save is a year older, so the lower
// number wins, again 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadGameContinueTest,
    ::testing::Values(
        ContinueCase{"NewestManual", {{"Auto Save.json", fleet::testing::Date(2024, 1, 1)},
                                      {"Manual Save 2.json", fleet::testing::Date(2024, 1, 3)},
                                      {"Manual Save 3.json", fleet::testing::Date(2024, 1, 2)}}, 2},
        ContinueCase{"TieGoesToTheAutoSave", {{"Auto Save.json", fleet::testing::Date(2024, 5, 5)},
                                              {"Manual Save 1.json", fleet::testing::Date(2024, 5, 5)}}, 0},
        ContinueCase{"TieAmongManuals", {{"Manual Save 3.json", fleet::testing::Date(2023, 2, 2)},
                                         {"Manual Save 2.json", fleet::testing::Date(2023, 2, 2)},
                                         {"Auto Save.json", fleet::testing::Date(2022, 2, 2)}}, 2},
        // A save without a date (a record without the member) is still a save: it ranks oldest.
        ContinueCase{"AnUndatedSaveIsContinued", {{"Auto Save.json", DateTime()}}, 0},
        ContinueCase{"AnUndatedSaveRanksOldest", {{"Auto Save.json", DateTime()},
                                                  {"Manual Save 3.json", fleet::testing::Date(2001, 1, 1)}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoadCase {
    const char* name;
    std::optional<std::string> sector;  // none: the record lacks "AllEnemiesAreDone"
    // The file is overwritten with JSON that breaks off, so it cannot be parsed.
    bool garbled;
    // "Shell Sector" means the load was refused, because the test presses the button in that
    // scene.
    std::string expectedScene;
    bool replacesLiveRecord;
};

class LoadGameLoadTest : public LoadGameTest, public ::testing::WithParamInterface<LoadCase> {};

// A record is checked before it replaces the live one: a bad file or an unknown sector leaves the
// running game as it was, and a game left before its first auto save starts where new games do.
TEST_P(LoadGameLoadTest, LoadingASlotReplacesTheLiveRecordOnlyWithARecordThatCanBeLoaded) {
    AllSaves saved = Record(777, Date(2024, 3, 1), "", "My Base");
    // Record always sets this key, so it is erased first and put back only for the cases that have
    // a sector.
    saved.strings.erase("AllEnemiesAreDone");
    if (GetParam().sector) saved.strings["AllEnemiesAreDone"] = *GetParam().sector;
    WriteSlotFile("Manual Save 1.json", saved);
    if (GetParam().garbled) {
        // The object is never closed. This comes after WriteSlotFile so that it replaces the good
        // file.
        ASSERT_TRUE(engine::Files::WriteAllTextAtomic(SlotPath("Manual Save 1.json"), "{\"floats\": 3"));
    }
    Enter("Shell Sector");
    OpenLoadPage();
    // Marks the live record with 5 against the file's 777, so the money afterwards tells which of
    // the two is live.
    Saves::allSaves.floats["Money"] = 5;
    Page().OnClickASlot(&Slot("Manual 1"));

    EXPECT_EQ(SceneAfter(&LoadGame::LoadGameSave), GetParam().expectedScene);
    EXPECT_EQ(Saves::allSaves.floats["Money"], GetParam().replacesLiveRecord ? 777 : 5);
    if (GetParam().replacesLiveRecord) {
        // The file was named "My Base"; a loaded record drops that name, as a continued one does.
        EXPECT_EQ(Saves::allSaves.slotNameByUser, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadGameLoadTest,
                         ::testing::Values(LoadCase{"Sector", "Shell Sector B", false, "Shell Sector B", true},
                                           LoadCase{"NoSector", std::nullopt, false, "Level 65", true},
                                           LoadCase{"UnknownScene", "Nowhere", false, "Shell Sector", false},
                                           LoadCase{"Garbled", "Shell Sector B", true, "Shell Sector", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NewGameCase {
    const char* name;
    // An auto save on disk is what makes a game count as running; the live record is not set here.
    bool autoSave;
    bool tutorialCompleted;
    const char* pageShown;  // nullptr: the new game starts at once
};

class LoadGameNewGameTest : public LoadGameTest, public ::testing::WithParamInterface<NewGameCase> {};

TEST_P(LoadGameNewGameTest, NewGameWarnsOverARunningGameOffersTheTutorialOrStarts) {
    if (GetParam().autoSave) WriteSlotFile("Auto Save.json", Record(9000, Date(2024, 1, 1)));
    if (GetParam().tutorialCompleted) engine::Settings::SetString("TutorialCompleted", "True");
    Enter("Main Menu");

    const std::string scene = SceneAfter(&LoadGame::OnClickNewGame);
    // Both pages are checked in each case, so showing the wrong one fails as well as showing none.
    // With a null pageShown both must be hidden.
    for (const char* page : {"New Game Warning", "Tutorial Offer"})
        EXPECT_EQ(Object(std::string("Interface/Managers/") + page).activeSelf(),
                  GetParam().pageShown && std::string(page) == GetParam().pageShown)
            << page;
    EXPECT_EQ(scene, GetParam().pageShown ? "Main Menu" : "Level 65");
}

// The warning comes before the tutorial offer: "RunningGameNoTutorialYet" meets the conditions of
// both pages and shows only the warning.
INSTANTIATE_TEST_SUITE_P(Cases, LoadGameNewGameTest,
                         ::testing::Values(NewGameCase{"RunningGame", true, true, "New Game Warning"},
                                           NewGameCase{"RunningGameNoTutorialYet", true, false, "New Game Warning"},
                                           NewGameCase{"FirstGame", false, false, "Tutorial Offer"},
                                           NewGameCase{"TutorialDone", false, true, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadGameTest, ConfirmingANewGameWritesAFreshRecordAsTheAutoSaveAndStartsInLevel65) {
    WriteSlotFile("Auto Save.json", Record(9000, Date(2024, 1, 1)));
    Enter("Main Menu");
    // The old money is in the file and in the live record, so a fresh record built from either
    // would still hold it.
    Saves::allSaves.floats["Money"] = 9000;
    GameResources::isFirstScene = false;

    EXPECT_EQ(SceneAfter(&LoadGame::ConfirmNewGame), "Level 65");
    // Confirming also marks the tutorial as completed, although this test never set it.
    EXPECT_EQ(engine::Settings::GetString("TutorialCompleted"), "True");
    // Counts the key instead of reading it, since operator[] would add a missing one and make it
    // look like a stored 0.
    EXPECT_EQ(ReadSlotRecord("Auto Save.json").floats.count("Money"), 0u);
    // The fresh auto save has no date, so it ranks oldest: while it stays undated, Continue
    // prefers any dated manual save.
    EXPECT_EQ(ReadSlotRecord("Auto Save.json").dateTime, DateTime());
}

// ---- manual saves -------------------------------------------------------------------------------

struct ManualSaveCase {
    const char* name;
    // Given through SaveSlotName before the save; "" makes no call. The cases with an earlier save
    // leave it empty.
    std::string nameGivenWhileEmpty;
    std::optional<std::string> savedName;  // the slot's earlier save and its name
    std::string expectedName;              // "": the file is the auto save's bytes
};

class LoadGameManualSaveTest : public LoadGameTest, public ::testing::WithParamInterface<ManualSaveCase> {};

// An empty slot is written at once by ManualSave. A slot with a save only opens the overwrite
// question, and ConfirmOverwrite does the writing.
TEST_P(LoadGameManualSaveTest, AManualSaveCopiesTheAutoSaveWithTheSlotsName) {
    // The half credit and the one-digit day, month, hour and minute are there for the rounding and
    // zero padding checked in the slot's texts.
    const AllSaves autoSave = Record(1234.5f, Date(2024, 6, 7, 8, 9));
    WriteSlotFile("Auto Save.json", autoSave);
    // An empty savedName still writes a file; only nullopt leaves the slot empty.
    if (GetParam().savedName) WriteSlotFile("Manual Save 2.json", Record(1, Date(2020, 1, 1), "Shell Sector", *GetParam().savedName));
    Enter("Shell Sector");
    OpenLoadPage();
    SaveSlot& slot = Slot("Manual 2");
    Page().OnClickASlot(&slot);
    EXPECT_TRUE(Object(std::string(kLoadSaves) + "/Save").activeSelf());
    if (!GetParam().nameGivenWhileEmpty.empty()) slot.SaveSlotName(GetParam().nameGivenWhileEmpty);

    Page().ManualSave();
    if (GetParam().savedName) {
        EXPECT_TRUE(Object("Interface/Managers/Overwrite").activeSelf());
        EXPECT_EQ(ReadSlotRecord("Manual Save 2.json").floats["Money"], 1) << "nothing written before the question";
        Page().ConfirmOverwrite();
    }

    if (GetParam().expectedName.empty()) {
        // Without a name the two files match byte for byte, so the texts are compared and not the
        // parsed records.
        EXPECT_EQ(ReadSlotFile("Manual Save 2.json"), ReadSlotFile("Auto Save.json"));
    } else {
        // With a name the file differs from the auto save in that one member, so the expected
        // record is built from the auto save and compared whole.
        AllSaves expected = autoSave;
        expected.slotNameByUser = GetParam().expectedName;
        EXPECT_EQ(ReadSlotRecord("Manual Save 2.json"), expected);
    }
    EXPECT_EQ(slot.creditTxt->text, "1235");
    EXPECT_EQ(slot.dateTimeTxt->text, "07/06/2024 - 08:09");
    // An unnamed slot shows its own label and number, not a name taken from the copied record.
    EXPECT_EQ(slot.slotNameTxt->text, GetParam().expectedName.empty() ? "Manual Save 2" : GetParam().expectedName);
    // An overwritten save must take the place of the old entry; adding it again would give 3 here.
    EXPECT_EQ(Page().allSavesSlots.size(), 2u) << "the auto save and this slot, each once";
}

// "OverANamedSave" keeps "Old Base" although the auto save has no name. "OverAnUnnamedSave" has an
// earlier save with an empty name, so the question is asked and the result is still a plain copy.
INSTANTIATE_TEST_SUITE_P(Cases, LoadGameManualSaveTest,
                         ::testing::Values(ManualSaveCase{"Unnamed", "", std::nullopt, ""},
                                           ManualSaveCase{"NamedWhileEmpty", "Outpost", std::nullopt, "Outpost"},
                                           ManualSaveCase{"OverANamedSave", "", "Old Base", "Old Base"},
                                           ManualSaveCase{"OverAnUnnamedSave", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The copy has no source here: the player hears a sound, the log says why, and no slot file may
// appear.
TEST_F(LoadGameTest, AManualSaveWithoutAnAutoSaveWritesNothingAndSoundsTheError) {
    Enter("Shell Sector");
    OpenLoadPage();
    Page().OnClickASlot(&Slot("Manual 1"));
    Page().ManualSave();
    EXPECT_FALSE(engine::Files::Exists(SlotPath("Manual Save 1.json")));
    EXPECT_TRUE(Get<engine::AudioSource>(std::string(kLoadSaves) + "/Error Sound").isPlaying());
    EXPECT_TRUE(log.ContainsError("LoadGame: there is no auto save to copy"));
    EXPECT_TRUE(Object(std::string(kLoadSaves) + "/Slots/Manual 1").activeSelf());
}

// ---- slots --------------------------------------------------------------------------------------

TEST_F(LoadGameTest, NamingASlotThatHoldsASaveRewritesItsFileWithOnlyTheNameChanged) {
    AllSaves saved = Record(50, Date(2024, 2, 2));
    WriteSlotFile("Manual Save 3.json", saved);
    Enter("Main Menu");
    // Naming writes the file at once, with no ManualSave and no auto save needed.
    Slot("Manual 3").SaveSlotName("Frontier");
    saved.slotNameByUser = "Frontier";
    EXPECT_EQ(ReadSlotRecord("Manual Save 3.json"), saved);
    // Only one file was written, so the last entry is this save. The list has to follow the file,
    // or the page would go on using the old name.
    EXPECT_EQ(Page().allSavesList.back().slotNameByUser, "Frontier");

    // An empty slot keeps the name for its next save and writes nothing.
    Slot("Manual 1").SaveSlotName("Later");
    EXPECT_FALSE(engine::Files::Exists(SlotPath("Manual Save 1.json")));
    EXPECT_EQ(Slot("Manual 1").slotNameByUser, "Later");
}

TEST_F(LoadGameTest, ASlotShowsItsMoneyDateAndNameOrTheLocalizedWordAndItsNumber) {
    WriteSlotFile("Manual Save 3.json", Record(-0.4f, Date(2009, 11, 30, 23, 5)));
    AllSaves noMoney = Record(0, Date(2024, 1, 1), "Shell Sector", "Keep");
    // Removes the key itself, which is not the same as money of 0: that would be shown as "0".
    noMoney.floats.clear();
    WriteSlotFile("Manual Save 1.json", noMoney);
    Enter("Main Menu");

    EXPECT_EQ(Slot("Manual 3").slotNameTxt->text, "Manual Save 3");
    EXPECT_EQ(Slot("Manual 3").creditTxt->text, "0");
    EXPECT_EQ(Slot("Manual 3").dateTimeTxt->text, "30/11/2009 - 23:05");
    EXPECT_EQ(Slot("Manual 1").slotNameTxt->text, "Keep");
    // The missing money leaves its text empty and logs an error, but the name is still shown.
    EXPECT_EQ(Slot("Manual 1").creditTxt->text, "");
    EXPECT_TRUE(log.ContainsError("Money key not available in dictionary"));
    EXPECT_TRUE(Slot("Manual 3").button->interactable);
}

TEST_F(LoadGameTest, MoneyIsShownRoundedToNoDecimals) {
    // Halves round away from zero, so 1234.5 gives "1235" where rounding to even would give
    // "1234". The -0.4 case must lose its sign too: "0", not "-0".
    const std::pair<float, const char*> cases[] = {{5000, "5000"}, {1234.5f, "1235"}, {99.49f, "99"}, {-0.4f, "0"}, {-7.6f, "-8"}};
    for (const auto& [money, shown] : cases) EXPECT_EQ(SaveSlot::FormatMoney(money), shown) << money;
}

TEST_F(LoadGameTest, DeletingRemovesOnlyTheChosenSlotsFileAndItsSaveFromTheLists) {
    WriteSlotFile("Auto Save.json", Record(1, Date(2024, 1, 1)));
    // Newer than the auto save and in another sector, so Continue would lead to "Shell Sector B"
    // if the deleted save were still listed.
    WriteSlotFile("Manual Save 1.json", Record(2, Date(2024, 1, 9), "Shell Sector B"));
    Enter("Main Menu");
    Page().OnClickASlot(&Slot("Manual 1"));
    EXPECT_TRUE(Object(std::string(kLoadSaves) + "/Delete").activeSelf());

    // Deletes the file of the slot chosen above; the slot and the page's lists must drop the save
    // in the same step.
    Page().ConfirmDeleteSave();
    EXPECT_FALSE(engine::Files::Exists(SlotPath("Manual Save 1.json")));
    EXPECT_TRUE(engine::Files::Exists(SlotPath("Auto Save.json")));
    EXPECT_FALSE(Slot("Manual 1").saveForThisSlot);
    EXPECT_EQ(Page().allSavesList.size(), 1u);
    // Continue no longer finds the deleted save.
    EXPECT_EQ(SceneAfter(&LoadGame::OnClickContinue), "Shell Sector");
}

TEST_F(LoadGameTest, DeleteRefusesANameThatIsNoSlotsFile) {
    WriteSlotFile("Auto Save.json", Record(1, Date(2024, 1, 1)));
    // std::filesystem::remove also takes empty directories, so this one still standing at the end
    // shows that nothing was removed.
    std::filesystem::create_directories(SlotPath("Manual Save 5.json"));
    Enter("Main Menu");
    for (const char* name : {"../Auto Save.json", "Settings.json", "Manual Save 5.json", "Manual Save 01.json"}) {
        // Set directly, because no press on a slot can produce these names: a path out of the
        // folder, another file, a number without a slot and a number with a leading zero.
        Page().selectedSlotFileName = name;
        Page().ConfirmDeleteSave();
        // The message holds the name, so an entry logged in an earlier pass cannot satisfy a later
        // one.
        EXPECT_TRUE(log.ContainsError(std::string("LoadGame: \"") + name + "\" is no save file to delete")) << name;
    }
    EXPECT_TRUE(engine::Files::Exists(SlotPath("Auto Save.json")));
    EXPECT_TRUE(std::filesystem::is_directory(SlotPath("Manual Save 5.json")));
}

}  // namespace
