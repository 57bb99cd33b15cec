/*
 * Runs the load page and the cloud page against a cloud store kept in the test's data folder. A
 * test writes slot files, enters a sector, signs in and starts an upload or a download; the
 * answers arrive some frames later, so it checks the spinner or the absence of a verdict first,
 * runs frames, and then checks files, log and result panels. Failures are brought about by telling
 * the cloud service which operation should fail.
 */
#include <gtest/gtest.h>

#include "engine/cloud/CloudSlotStore.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "tests/state/LoadPageFixtures.h"

using namespace fleet;
using fleet::testing::Date;
using engine::CloudOperation;
using engine::CloudSlotStore;

namespace {

class CloudSavesTest : public fleet::testing::LoadPageTest {
protected:
    static constexpr const char* kCloud = "Interface/Managers/Cloud";

    // Opens a fresh store on the data folder at each call, so the tests see what was really stored
    // and not what the game's service holds in memory.
    static CloudSlotStore Store() {
        CloudSlotStore store;
        store.SetDataFolder(engine::Paths::PersistentDataPath());
        return store;
    }
    // Gives an empty text when the slot has no cloud copy, so comparing it with a slot's file
    // fails plainly instead of crashing.
    static std::string CloudText(const std::string& stem) {
        auto bytes = Store().ReadData(stem).value_or(std::vector<std::uint8_t>{});
        return std::string(bytes.begin(), bytes.end());
    }
    // A failed ASSERT leaves only this helper: the test is marked as failed but runs on.
    static void PutInCloud(const std::string& stem, const std::string& text) {
        ASSERT_TRUE(Store().Write(stem, CloudSlotStore::Copy::Main, std::vector<std::uint8_t>(text.begin(), text.end()),
                                  engine::SavedGameMetadata{1000, "earlier", 1}));
    }
    // Reads the object's own flag, which can be true under a hidden parent.
    static bool Shown(const std::string& path) { return Object(path).activeSelf(); }
    static CloudLoadGame& Cloud() { return Get<CloudLoadGame>(kCloud); }
    // Three saves on the page of a sector, signed in.
    void ThreeSavesInASector() {
        // The files must exist before the sector is entered, because the slots read them when they
        // wake. Manual slot 2 is left without a file, and the amounts 10, 11 and 13 tell the
        // records apart.
        WriteSlotFile("Auto Save.json", Record(10, Date(2024, 1, 1)));
        WriteSlotFile("Manual Save 1.json", Record(11, Date(2024, 1, 2)));
        WriteSlotFile("Manual Save 3.json", Record(13, Date(2024, 1, 3)));
        Enter("Shell Sector");
        SignIn();
        OpenLoadPage();
    }
};

struct SignInCase {
    const char* name;
    bool signedInBefore;
    bool disableCloudSave;
    bool signedIn;
};

class CloudSignInTest : public CloudSavesTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(CloudSignInTest, TheSilentSignInAtStartIsSkippedWhenThePlayerChoseSo) {
    if (GetParam().signedInBefore) {
        ASSERT_TRUE(Store().RememberSignIn());
    }
    if (GetParam().disableCloudSave) engine::Settings::SetInt("DisableCloudSave", 1);
    // The sign-in runs in these first frames, so the remembered sign-in and the setting have to be
    // in place before them.
    Frames(3);
    EXPECT_EQ(GPSave::instance->isLoggedIn, GetParam().signedIn);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloudSignInTest,
                         ::testing::Values(SignInCase{"Remembered", true, false, true},
                                           SignInCase{"RememberedButSkipped", true, true, false},
                                           SignInCase{"NeverSignedIn", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSavesTest, TheSkipToggleStoresOrDeletesItsSetting) {
    Enter("Shell Sector");
    Cloud().DisableCloudSave(true);
    EXPECT_EQ(engine::Settings::GetInt("DisableCloudSave"), 1);
    Cloud().DisableCloudSave(false);
    // Switching the skip off removes the key instead of storing 0, so reading the value would not
    // be enough to prove it.
    EXPECT_FALSE(engine::Settings::HasKey("DisableCloudSave"));
}

TEST_F(CloudSavesTest, TheCloudButtonAsksForASignInAndOpensTheCloudPageOnceSignedIn) {
    Enter("Shell Sector");
    engine::GameObject* page = &Object(kCloud);
    // The first call only asks: the player is not signed in yet, so the failure panel shows and
    // the page stays shut. The answer arrives within two frames, and the second call then opens
    // the page.
    Cloud().ManuallyAuth(page);
    EXPECT_TRUE(Shown("Interface/Managers/Login Failed"));
    EXPECT_FALSE(page->activeSelf());
    Frames(2);
    Cloud().ManuallyAuth(page);
    EXPECT_TRUE(page->activeSelf());
}

TEST_F(CloudSavesTest, AManualSaveIsUploadedToItsSlotsCloudNameWithThePlayedTime) {
    WriteSlotFile("Auto Save.json", Record(300, Date(2024, 4, 4)));
    Enter("Shell Sector");
    SignIn();
    OpenLoadPage();
    Page().OnClickASlot(&Slot("Manual 2"));
    Slot("Manual 2").SaveSlotName("Rim");
    Page().ManualSave();
    // The local file is written first and the upload answers later, so the cloud copy is read only
    // after some frames.
    Frames(3);

    // Both sides are compared as parsed records, so a difference in the layout of the text would
    // not matter.
    EXPECT_EQ(AllSavesFromSaveJson(ParseSaveJson(CloudText("manual-save-2"))), ReadSlotRecord("Manual Save 2.json"));
    auto metadata = Store().ReadMetadata("manual-save-2", CloudSlotStore::Copy::Main);
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->playedTimeMs, 0);
    // rfind with position 0 tests for a prefix; what follows it in the description is left open.
    EXPECT_EQ(metadata->description.rfind("Saved game at ", 0), 0u);
    EXPECT_TRUE(log.Contains("CloudLoadGame: Game successfully saved to cloud"));
}

struct UploadFailureCase {
    const char* name;
    CloudOperation failing;
    const char* line;
};

class CloudUploadFailureTest : public CloudSavesTest, public ::testing::WithParamInterface<UploadFailureCase> {};

TEST_P(CloudUploadFailureTest, FailedUploadsAreLoggedAndUploadingAllShowsTheFailureOnceEveryAnswerIsIn) {
    ThreeSavesInASector();
    // Set only after the sign-in has succeeded. The mode stays in force, so both the single save
    // and the upload of every slot below run into it.
    GPSave::Service().SetFailureMode(GetParam().failing, true);
    Page().OnClickASlot(&Slot("Manual 2"));
    Page().ManualSave();
    Frames(3);
    EXPECT_TRUE(log.ContainsError(GetParam().line));

    const std::string page = std::string(kLoadSaves) + "/";
    Page().SaveAllFilesToCloud();
    EXPECT_TRUE(Shown(page + "Spinner"));
    // The spinner shows and no verdict is given until the answers are in, because a slot that is
    // still waiting could change the result.
    EXPECT_FALSE(Shown(page + "Failure")) << "judged only after the answers";
    Frames(3);
    EXPECT_FALSE(Shown(page + "Spinner"));
    EXPECT_TRUE(Shown(page + "Failure"));
    EXPECT_TRUE(Shown(page + "Upload Failed"));
    EXPECT_FALSE(Shown(page + "Success"));
    // After a failure the button works again for another try; after a success it stays disabled.
    EXPECT_TRUE(Get<engine::Button>(page + "Upload").interactable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloudUploadFailureTest,
    ::testing::Values(UploadFailureCase{"Open", CloudOperation::Open, "LoadGame: Save game didn not opened"},
                      UploadFailureCase{"Commit", CloudOperation::Commit, "CloudLoadGame: Game failed to save to cloud"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSavesTest, UploadingAllSlotsSendsEachSlotsOwnRecordAndShowsSuccessAfterTheAnswers) {
    ThreeSavesInASector();
    const std::string page = std::string(kLoadSaves) + "/";
    Page().SaveAllFilesToCloud();
    EXPECT_FALSE(Shown(page + "Success"));
    Frames(3);
    // One answer for each slot that has a file: the auto save and manual slots 1 and 3. Success
    // may show only when this count is complete.
    EXPECT_EQ(Page().scriptCompleted, 3);
    EXPECT_TRUE(Shown(page + "Success"));
    EXPECT_TRUE(Shown(page + "Uploaded"));
    EXPECT_FALSE(Get<engine::Button>(page + "Upload").interactable);
    // The raw texts are compared slot by slot, which would reveal a record sent under another
    // slot's name.
    EXPECT_EQ(CloudText("auto-save"), ReadSlotFile("Auto Save.json"));
    EXPECT_EQ(CloudText("manual-save-1"), ReadSlotFile("Manual Save 1.json"));
    EXPECT_EQ(CloudText("manual-save-3"), ReadSlotFile("Manual Save 3.json"));
}

TEST_F(CloudSavesTest, SignedOutUploadingAllFailsAtOnceAndUploadsNothing) {
    WriteSlotFile("Auto Save.json", Record(10, Date(2024, 1, 1)));
    Enter("Shell Sector");
    OpenLoadPage();
    Page().SaveAllFilesToCloud();
    EXPECT_TRUE(Shown(std::string(kLoadSaves) + "/Failure"));
    // The failure shows without waiting for an answer. These frames give an upload that was
    // started all the same the time to reach the store.
    Frames(2);
    EXPECT_FALSE(Store().Exists("auto-save", CloudSlotStore::Copy::Main));
}

TEST_F(CloudSavesTest, DownloadingAllSlotsWritesEachCloudCopyOverItsFileAndLeavesSlotsWithoutOne) {
    ThreeSavesInASector();
    // Differs from the local record in amount, date and scene, so a match after the download can
    // only come from the cloud.
    const AllSaves cloudCopy = Record(999, Date(2025, 5, 5), "Shell Sector B");
    PutInCloud("manual-save-1", WriteSaveJson(ToSaveJson(cloudCopy)));
    const std::string autoBefore = ReadSlotFile("Auto Save.json");
    Object(kCloud).SetActive(true);

    Cloud().DownloadAllSaves();
    EXPECT_TRUE(Shown(std::string(kCloud) + "/Spinner"));
    Frames(4);
    EXPECT_EQ(ReadSlotRecord("Manual Save 1.json"), cloudCopy);
    EXPECT_EQ(ReadSlotFile("Auto Save.json"), autoBefore);
    // Slot 2 has neither a file nor a cloud copy, and the download must not create an empty file
    // for it.
    EXPECT_FALSE(engine::Files::Exists(SlotPath("Manual Save 2.json")));
    EXPECT_TRUE(Shown(std::string(kCloud) + "/Success"));
    EXPECT_TRUE(Shown(std::string(kCloud) + "/Downloaded"));
    EXPECT_FALSE(Shown(std::string(kCloud) + "/Spinner"));
    // The slots show what they read when they woke.
    EXPECT_EQ(Slot("Manual 1").creditTxt->text, "11");
}

struct DownloadFailureCase {
    const char* name;
    // Empty when the service itself works and the downloaded text is what cannot be used.
    std::optional<CloudOperation> failing;
    std::string cloudText;
    const char* line;
};

class CloudDownloadFailureTest : public CloudSavesTest, public ::testing::WithParamInterface<DownloadFailureCase> {};

TEST_P(CloudDownloadFailureTest, AFailedDownloadLeavesTheFileAndShowsTheFailure) {
    ThreeSavesInASector();
    PutInCloud("manual-save-1", GetParam().cloudText);
    if (GetParam().failing) GPSave::Service().SetFailureMode(*GetParam().failing, true);
    const std::string before = ReadSlotFile("Manual Save 1.json");
    Object(kCloud).SetActive(true);

    Cloud().DownloadAllSaves();
    Frames(4);
    // The old file must come through untouched, so the downloaded text has to be checked before
    // anything is written over it.
    EXPECT_EQ(ReadSlotFile("Manual Save 1.json"), before);
    EXPECT_TRUE(log.ContainsError(GetParam().line));
    EXPECT_TRUE(Shown(std::string(kCloud) + "/Failure"));
    EXPECT_TRUE(Shown(std::string(kCloud) + "/Download Failed"));
    EXPECT_TRUE(Get<engine::Button>(std::string(kCloud) + "/Download").interactable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloudDownloadFailureTest,
    ::testing::Values(DownloadFailureCase{"Open", CloudOperation::Open, "{}", "SaveSlot: Save game did not opened"},
                      DownloadFailureCase{"Read", CloudOperation::Read, "{}", "SaveSlot Can't read savedgame"},
                      DownloadFailureCase{"NoSave", std::nullopt, "{\"floats\": 3", "is no save"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
