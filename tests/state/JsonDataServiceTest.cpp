/*
 * Checks how save records are written to and read from files in a data folder made for the test.
 * Saving reports failure through its return value and the log, while loading logs and then throws.
 * The tests cover the round trip, broken and oversized files, numbers brought back into range on
 * reading, and failed writes that must leave the earlier file as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "engine/platform/Files.h"
#include "game/state/JsonDataService.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
namespace fs = std::filesystem;

namespace {

class JsonDataServiceTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::create_directories(dataDir / "SaveFiles");
    }
    void WriteFile(const std::string& relative, const std::string& text) {
        // Binary mode keeps line ends as given. The temporary stream closes at the end of the
        // statement, so the file is complete when the service reads it.
        std::ofstream(dataDir / relative, std::ios::binary) << text;
    }
    // For files known to exist, because the result is used without asking whether there is one.
    std::string ReadFile(const std::string& relative) { return *engine::Files::ReadAllText(dataDir / relative); }

    JsonDataService service;
};

// Makes file writes fail for as long as it lives. The destructor lifts this even when a test
// returns early, so later writes are not affected.
struct WriteFailure {
    WriteFailure() { engine::Files::SetWriteFailureForTesting(true); }
    ~WriteFailure() { engine::Files::SetWriteFailureForTesting(false); }
};

TEST_F(JsonDataServiceTest, SavesPlainTextWhateverTheEncryptedFlagAndReadsItBack) {
    AllSaves record;
    record.floats["Money"] = 5000.0f;
    EXPECT_TRUE(service.SaveData("SaveFiles/Auto Save.json", record, false));
    std::string plain = ReadFile("SaveFiles/Auto Save.json");
    EXPECT_TRUE(service.SaveData("SaveFiles/Auto Save.json", record, true));
    // The flag must not change a single byte, and reading with it set must still understand the
    // plain text.
    EXPECT_EQ(ReadFile("SaveFiles/Auto Save.json"), plain);
    EXPECT_NE(plain.find(R"("floats":{"Money":5000.0})"), std::string::npos) << plain;
    EXPECT_EQ(service.LoadData<AllSaves>("SaveFiles/Auto Save.json", true), record);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(JsonDataServiceTest, AMissingFileIsLoggedWithItsFullPathAndRaisedCreatingNothing) {
    std::string full = (dataDir / "SaveFiles/Manual Save 2.json").string();
    // Caught by hand, because the message is compared as a whole, with its leading space and the
    // full path.
    try {
        service.LoadData<AllSaves>("SaveFiles/Manual Save 2.json", false);
        ADD_FAILURE() << "no error raised";
    } catch (const FileNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), " " + full + " does not exist");
    }
    EXPECT_TRUE(log.ContainsError("Cannot load file at " + full + ". file doeas not exist"));
    // Reading must not leave an empty file behind that a later load would find.
    EXPECT_FALSE(fs::exists(full));
}

TEST_F(JsonDataServiceTest, AnUnreadableFileIsLoggedAndItsErrorPassedOn) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The first text breaks off inside a string, the second has a word where a number belongs, and
    // the third is one byte over the limit. That last one is all spaces and no JSON either, so its
    // message shows that size is checked before parsing.
    std::vector<Case> cases = {
        {R"({"strings":{"Area)", "parse error"},
        {R"({"ints":{"ReputationFaction1":"friendly"}})", R"(ints["ReputationFaction1"] is not a whole number)"},
        {std::string(kMaxSaveFileBytes + 1, ' '), "more than the 4194304 a save may hold"},
    };
    std::string full = (dataDir / "SaveFiles/Auto Save.json").string();
    for (const auto& c : cases) {
        WriteFile("SaveFiles/Auto Save.json", c.text);
        log.Clear();
        EXPECT_ANY_THROW(service.LoadData<AllSaves>("SaveFiles/Auto Save.json", false));
        ASSERT_EQ(log.ErrorCount(), 1);
        const std::string& line = log.Lines().back().text;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the prefix.
        EXPECT_EQ(line.rfind(" failed to load data due to: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
        EXPECT_NE(line.find("at JsonDataService.LoadData(" + full + ")"), std::string::npos) << line;
    }
}

// Numbers of a save are kept to their range as it is read; values inside it are left exact.
TEST_F(JsonDataServiceTest, StoredNumbersAreReadWithinTheirRanges) {
    struct Case {
        const char* text;
        std::map<std::string, std::int32_t> ints;
        std::map<std::string, float> floats;
        const char* line;  // the warning, or "" for none
    };
    // Reputations are held to -100..100, ship coordinates to -100..100, and money to at most 1e9.
    // A value exactly on a limit, such as -100, brings no warning, and a counter without a range
    // keeps even the largest 32-bit number. Money of -4096.5 is also left as it is.
    const std::vector<Case> cases = {
        {R"({"ints":{"ReputationPirate":-2147483648}})", {{"ReputationPirate", -100}}, {},
         "ReputationPirate of "},
        {R"({"ints":{"ReputationFaction1":2147483647,"ReputationFaction2":101}})",
         {{"ReputationFaction1", 100}, {"ReputationFaction2", 100}}, {}, "is outside -100..100; it is read as 100"},
        {R"({"ints":{"ReputationFaction2":-100,"MissionsCompleted":2147483647}})",
         {{"ReputationFaction2", -100}, {"MissionsCompleted", 2147483647}}, {}, ""},
        {R"({"floats":{"Money":3.0e38}})", {}, {{"Money", 1e9f}}, "Money of "},
        {R"({"floats":{"Money":-4096.5}})", {}, {{"Money", -4096.5f}}, ""},
        {R"({"floats":{"Ship1x":1.0e30,"Ship4y":-3.0e38,"Ship2x":12.0}})", {},
         {{"Ship1x", 100.0f}, {"Ship4y", -100.0f}, {"Ship2x", 12.0f}}, "Ship1x of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile("SaveFiles/Auto Save.json", c.text);
        log.Clear();
        AllSaves record = service.LoadData<AllSaves>("SaveFiles/Auto Save.json", false);
        EXPECT_EQ(record.ints, c.ints);
        EXPECT_EQ(record.floats, c.floats);
        // An empty expectation is strict: nothing at all may be logged for values within range.
        if (*c.line) EXPECT_TRUE(log.Contains(c.line));
        else EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(JsonDataServiceTest, AFailedWriteIsLoggedReportedAndLeavesThePreviousFile) {
    AllSaves first;
    first.strings["AllEnemiesAreDone"] = "Level 3";
    ASSERT_TRUE(service.SaveData("SaveFiles/Auto Save.json", first, false));
    std::string before = ReadFile("SaveFiles/Auto Save.json");

    AllSaves notFinite;
    // NaN has no form in JSON, so the save must be refused before the existing file is touched.
    notFinite.floats["Money"] = std::nanf("");
    EXPECT_FALSE(service.SaveData("SaveFiles/Auto Save.json", notFinite, false));
    EXPECT_TRUE(log.ContainsError("Unable to save data due to: a number is not finite at JsonDataService.SaveData("));
    {
        // The inner block limits the failure to this one save; the next one fails only because its
        // folder is missing.
        WriteFailure diskFull;
        EXPECT_FALSE(service.SaveData("SaveFiles/Auto Save.json", AllSaves(), false));
    }
    EXPECT_EQ(ReadFile("SaveFiles/Auto Save.json"), before);
    EXPECT_FALSE(service.SaveData("No Such Folder/Auto Save.json", first, false));
    // One error for each refused save: the NaN, the failed write and the missing folder.
    EXPECT_EQ(log.ErrorCount(), 3);
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) {
            EXPECT_EQ(line.text.rfind("Unable to save data due to: ", 0), 0u) << line.text;
        }
    }
}

}  // namespace
