/*
 * Runs the save store against real files and checks what its start-up, saves and deletes leave
 * behind. A test lays out files under dataDir, starts a store through StartStore, then compares
 * three things: the files on disk, the live record Saves::allSaves, and the log. The record, the
 * auto save path and the autoSaveIsThisGame flag are static members of Saves, so tests set and
 * read them without holding the store.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/state/Saves.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
namespace fs = std::filesystem;

namespace {

// 750.5 has an exact float form, so the tests can compare the migrated value with plain equality.
constexpr const char* kOlderSave = R"({"strings":{"AllEnemiesAreDone":"Level 12"},"floats":{"Money":750.5}})";

class SavesTest : public fleet::testing::EngineTest {
protected:
    // The start-up: the store wakes at once and starts with the next frame.
    Saves* StartStore() {
        // Files that the start-up is meant to find must be written before this call, because
        // waking and the first frame already act on them.
        auto* store = engine::GameObject::Create("Keep")->AddComponent<Saves>();
        Frames(1);
        return store;
    }
    // Missing parent folders are created and an existing file is replaced. The stream is a
    // temporary, so the file is flushed and closed before the function returns.
    void WriteFile(const fs::path& relative, const std::string& text) {
        fs::create_directories((dataDir / relative).parent_path());
        std::ofstream(dataDir / relative, std::ios::binary) << text;
    }
    // A missing file reads as empty text, so comparing with non-empty text also proves that the
    // file is there.
    std::string ReadFile(const fs::path& relative) { return engine::Files::ReadAllText(dataDir / relative).value_or(""); }
    // Loads the auto save from disk, independently of the live record, which may hold something
    // else.
    AllSaves AutoSave() { return Saves::DataService->LoadData<AllSaves>(Saves::fullPathAutoSave, false); }
};

TEST_F(SavesTest, GetStringGivesEmptyForAnAbsentKeyAndCreatesNothing) {
    Saves::allSaves.strings["AreaOfLevel 3"] = "Pirate";
    EXPECT_EQ(Saves::GetString("AreaOfLevel 3"), "Pirate");
    EXPECT_EQ(Saves::GetString("AllEnemiesAreDone"), "");
    // Uses count because operator[] would itself insert the key whose absence is being checked.
    EXPECT_EQ(Saves::allSaves.strings.count("AllEnemiesAreDone"), 0u);
}

TEST_F(SavesTest, OlderStoredSettingsAreCopiedOnlyWhereTheyExist) {
    engine::Settings::SetString("SlotShip1Slot1", "Laser2");
    Saves::allSaves.strings["SlotShip1Slot2"] = "Missile1";
    // Slot1 exists only in the settings and Slot2 only in the record: the first call must copy,
    // the second must leave "Missile1" alone.
    Saves::SetString("SlotShip1Slot1");
    Saves::SetString("SlotShip1Slot2");
    EXPECT_EQ(Saves::allSaves.strings.at("SlotShip1Slot1"), "Laser2");
    EXPECT_EQ(Saves::allSaves.strings.at("SlotShip1Slot2"), "Missile1");

    engine::Settings::SetFloat("HullMainShip2(Clone)1", 420.5f);
    Saves::SetFloat("HullMainShip2(Clone)1");
    // This key has no stored setting, yet an entry of 0 must result; at() below would throw
    // without one.
    Saves::SetFloat("ShieldMainShip2(Clone)1");
    EXPECT_EQ(Saves::allSaves.floats.at("HullMainShip2(Clone)1"), 420.5f);
    EXPECT_EQ(Saves::allSaves.floats.at("ShieldMainShip2(Clone)1"), 0.0f);
}

TEST_F(SavesTest, StartSetsTheFlagsAndThePathAndMakesTheSaveFolder) {
    Saves::allSaves.floats["Money"] = 1.0f;
    StartStore();
    EXPECT_TRUE(Saves::allSaves == AllSaves()) << "the wake replaces the live record";
    EXPECT_TRUE(Saves::isTouchDevice);
    EXPECT_TRUE(Saves::isMobile);
    EXPECT_EQ(Saves::fullPathAutoSave, "SaveFiles/Auto Save.json");
    EXPECT_TRUE(fs::is_directory(dataDir / "SaveFiles"));
    EXPECT_TRUE(fs::is_empty(dataDir / "SaveFiles"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SavesTest, OnlyTheFirstStoreOfTheRunReplacesTheLiveRecord) {
    StartStore();
    Saves::allSaves.floats["Money"] = 1234.0f;
    engine::GameObject::Create("Second")->AddComponent<Saves>();
    // No frame has run since the second store was added, so this covers its wake alone.
    EXPECT_EQ(Saves::allSaves.floats.at("Money"), 1234.0f);
    EXPECT_TRUE(log.ContainsError("Saves: a second save store woke; the live record is kept"));
}

TEST_F(SavesTest, AnOlderSaveBecomesTheAutoSaveDatedByItsCreation) {
    WriteFile("Saves-all.json", kOlderSave);
    WriteFile("sectors-visited.json", R"({"sectorsVisited":["Level 65","Level 12"],"totalTime":99.0})");
    // Read before the start, which removes the older file and its creation time with it.
    auto created = engine::Files::CreationTime(dataDir / "Saves-all.json");
    ASSERT_TRUE(created);
    StartStore();

    EXPECT_FALSE(fs::exists(dataDir / "Saves-all.json"));
    AllSaves moved = AutoSave();
    EXPECT_EQ(moved.strings.at("AllEnemiesAreDone"), "Level 12");
    EXPECT_EQ(moved.floats.at("Money"), 750.5f);
    EXPECT_EQ(moved.dateTime, DateTime::FromTimePoint(*created));
    EXPECT_EQ(moved.sectorsVisited, (std::vector<std::string>{"Level 65", "Level 12"}));
    EXPECT_TRUE(log.Contains("File moved and renamed successfully."));
    EXPECT_TRUE(Saves::allSaves == AllSaves()) << "the migrated record waits for continue or load";
}

TEST_F(SavesTest, AnOlderSaveBesideAnAutoSaveIsDeletedLeavingTheAutoSave) {
    WriteFile("Saves-all.json", kOlderSave);
    WriteFile("SaveFiles/Auto Save.json", R"({"floats":{"Money":10.0}})");
    StartStore();
    EXPECT_FALSE(fs::exists(dataDir / "Saves-all.json"));
    // Comparing the raw text also catches a rewrite that keeps the values but changes the
    // formatting.
    EXPECT_EQ(ReadFile("SaveFiles/Auto Save.json"), R"({"floats":{"Money":10.0}})");
    EXPECT_TRUE(log.Contains("File moved and renamed successfully."));
}

TEST_F(SavesTest, AnOlderSaveThatCannotBeReadIsPutAsideOnce) {
    WriteFile("Saves-all.json", R"({"strings":{"AllEnemies)");
    StartStore();
    EXPECT_TRUE(log.ContainsError("Saves: Saves-all.json cannot be read ("));
    EXPECT_TRUE(log.ContainsError("it is kept as Saves-all.unreadable.json"));
    EXPECT_FALSE(fs::exists(dataDir / "Saves-all.json"));
    EXPECT_EQ(ReadFile("Saves-all.unreadable.json"), R"({"strings":{"AllEnemies)");
    EXPECT_FALSE(fs::exists(dataDir / "SaveFiles/Auto Save.json"));

    // Without the reset, the next store would count as a second one in the same run and log an
    // error. Clearing the log limits the error count to the new start.
    engine::World::Reset();  // the next start of the game
    log.Clear();
    StartStore();
    EXPECT_EQ(log.ErrorCount(), 0);

    // A second unreadable one, later, keeps the first copy.
    WriteFile("Saves-all.json", "[]");
    engine::World::Reset();
    StartStore();
    // "[]" is valid JSON but not an object, and still counts as unreadable. The plain name is
    // taken by the first copy, so this one gets "-2".
    EXPECT_TRUE(log.ContainsError("it is kept as Saves-all.unreadable-2.json"));
    EXPECT_EQ(ReadFile("Saves-all.unreadable.json"), R"({"strings":{"AllEnemies)");
    EXPECT_EQ(ReadFile("Saves-all.unreadable-2.json"), "[]");
}

TEST_F(SavesTest, AFifoInPlaceOfTheOlderSaveIsPutAsideWithoutWaiting) {
    // Opening a FIFO for reading blocks until a writer appears, so a store that opened it without
    // checking the file type would hang here.
    ASSERT_EQ(::mkfifo((dataDir / "Saves-all.json").c_str(), 0600), 0);
    StartStore();
    EXPECT_TRUE(log.ContainsError("Saves: Saves-all.json cannot be read (not a regular file)"));
    EXPECT_FALSE(fs::exists(dataDir / "Saves-all.json"));
}

// A save killed half-way leaves its temporary beside the save; the next start removes it.
TEST_F(SavesTest, StartRemovesTheTemporaryOfASaveThatWasCutShort) {
    // Yields the id of a process that has certainly ended; waitpid reaps the child, which would
    // otherwise linger as a zombie under that id. _exit keeps the child from running the test
    // program's exit handlers.
    pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // The name carries the writer's process id: for process 4321 it ends in ".tmp4321-0".
    const std::string stale = "SaveFiles/Auto Save.json.tmp" + std::to_string(ended) + "-0";
    WriteFile("SaveFiles/Auto Save.json", R"({"floats":{"Money":10.0}})");
    WriteFile(stale, R"({"floats":{"Mon)");
    StartStore();
    EXPECT_FALSE(fs::exists(dataDir / stale));
    EXPECT_EQ(ReadFile("SaveFiles/Auto Save.json"), R"({"floats":{"Money":10.0}})");
}

// Only the game of the auto save (one loaded from a save, or a new game) writes over it; a game
// that was not loaded writes the auto save only where there is none.
TEST_F(SavesTest, AGameThatWasNotLoadedDoesNotWriteOverTheAutoSave) {
    WriteFile("SaveFiles/Auto Save.json", R"({"strings":{"AllEnemiesAreDone":"Level 12"},"floats":{"Money":4321.0}})");
    StartStore();
    Saves::allSaves.floats["Money"] = 5000;
    Saves::SaveData(Saves::fullPathAutoSave);
    EXPECT_TRUE(log.ContainsError("Saves: the auto save holds a game that this run did not load"));
    EXPECT_EQ(AutoSave().floats.at("Money"), 4321.0f);

    // The refusal concerns the auto save alone; a manual slot is written while the flag is still
    // unset.
    Saves::SaveData("SaveFiles/Manual Save 1.json");
    EXPECT_TRUE(Saves::IsSavePresent("SaveFiles/Manual Save 1.json"));

    Saves::autoSaveIsThisGame = true;  // continued, loaded or started as a new game
    Saves::SaveData(Saves::fullPathAutoSave);
    EXPECT_EQ(AutoSave().floats.at("Money"), 5000.0f);
}

TEST_F(SavesTest, AGameWithoutAnAutoSaveWritesTheFirstAndThenKeepsItsOwn) {
    StartStore();
    Saves::allSaves.floats["Money"] = 10;
    Saves::SaveData(Saves::fullPathAutoSave);
    Saves::allSaves.floats["Money"] = 20;
    // A file now exists, but this run wrote it, so the second save must go through: 20 replaces
    // 10.
    Saves::SaveData(Saves::fullPathAutoSave);
    EXPECT_EQ(AutoSave().floats.at("Money"), 20.0f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SavesTest, AnUnreadablePlayTimeFileDoesNotHoldTheOlderSaveBack) {
    WriteFile("Saves-all.json", kOlderSave);
    // Not valid JSON, so the sectors stay empty while the money still migrates.
    WriteFile("sectors-visited.json", "{{");
    StartStore();
    EXPECT_TRUE(log.ContainsError(" failed to load data due to: "));
    AllSaves moved = AutoSave();
    EXPECT_EQ(moved.floats.at("Money"), 750.5f);
    EXPECT_TRUE(moved.sectorsVisited.empty());
}

TEST_F(SavesTest, DeletingForANewGameRemovesOnlyAnExistingAutoSave) {
    StartStore();
    // With no auto save yet, deleting must do nothing and log no error; the save below gives the
    // second call a file to remove.
    Saves::DeleteDataForNewGame();
    EXPECT_TRUE(fs::is_directory(dataDir / "SaveFiles"));
    EXPECT_FALSE(Saves::IsSavePresent(Saves::fullPathAutoSave));
    Saves::SaveData(Saves::fullPathAutoSave);
    EXPECT_TRUE(Saves::IsSavePresent(Saves::fullPathAutoSave));
    Saves::DeleteDataForNewGame();
    EXPECT_FALSE(Saves::IsSavePresent(Saves::fullPathAutoSave));
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
