/*
 * Runs the whole program in process through engine::RunApp and judges it by exit code, captured
 * stderr and the files it leaves behind. Run turns a list of options into an argument vector, and
 * RunScript adds a driver script and the fixed options of a headless sector run. The runs of one
 * test share gameData, so a second run meets what the first one wrote. Asset roots have to be
 * chosen before Run is called, because the run reads its content through them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/content/AssetPaths.h"
#include "engine/platform/Files.h"
#include "game/state/GameSetup.h"
#include "tests/state/StateFixtures.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

class StartUpTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Only the path is made here. The folder lies inside the test's own dataDir, so play time
        // and saves never reach a player's real data.
        gameData = dataDir / "fresh";
    }
    // Takes the options without the program name, which it puts in front itself. stderrText is
    // replaced on each call, so a test must look at one run's messages before it starts the next.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "fleet");
        // The pointers are taken only after the insert above, which moves the strings and would
        // leave earlier pointers dangling. args is a copy owned by this call, so the text outlives
        // RunApp.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        int code = engine::RunApp(static_cast<int>(argv.size()), argv.data(), fleet::GameAppConfig());
        stderrText = ::testing::internal::GetCapturedStderr();
        return code;
    }
    int RunScript(const std::string& script) {
        fs::path file = dataDir / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Run opens it. A named stream would still hold the text in its buffer.
        std::ofstream(file) << script;
        return Run({"--headless", "--scene", "State Sector", "--data-dir", gameData.string(), "--script", file.string(),
                    "--seed", "1"});
    }
    // The first component of that type on the object at that path in a dump.
    static engine::Json Fields(const engine::Json& dump, const std::string& path, const std::string& type) {
        for (const auto& object : dump["objects"]) {
            // An object at the path without the component does not end the search, since siblings
            // can share a path.
            if (object["path"] != path) continue;
            for (const auto& component : object["components"])
                if (component["type"] == type) return component["fields"];
        }
        // A miss is recorded as a failure but does not stop the test, so the caller goes on with
        // null.
        ADD_FAILURE() << "no " << type << " at " << path;
        return nullptr;
    }
    // The pattern must match the whole file, so an extra key, a visited sector or a time without
    // decimals fails. A missing file reads as empty text and fails too. A match has two entries,
    // the whole text and the number; otherwise -1 is returned, which also fails the callers' lower
    // bounds.
    float PlayTimeWritten() {
        std::string text = engine::Files::ReadAllText(gameData / "sectors-visited.json").value_or("");
        std::smatch match;
        EXPECT_TRUE(std::regex_match(text, match, std::regex(R"(\{"sectorsVisited":null,"totalTime":(\d+\.\d+)\})")))
            << text;
        return match.size() == 2 ? std::stof(match[1]) : -1.0f;
    }

    fs::path gameData;
    std::string stderrText;
};

// A run started in a sector boots what the splash boots: the save store, the kept object and the
// cloud sign-in, and then the sector with its anchor.
TEST_F(StartUpTest, BootingIntoASectorAndQuittingLeavesTheSaveFolderAndThePlayTime) {
    // Must come before the first run, which looks up "State Sector" through these roots.
    fleet::testing::UseStateFixturesBeforeTheGamesContent();
    fs::path dump = dataDir / "dump.json";
    const std::string script =
        "frames 2\n"
        "expect-log Current map node: State Sector\n"
        "wait-real 1\n"
        "dump " + dump.string() + "\n"
        "quit\n";
    ASSERT_EQ(RunScript(script), 0) << stderrText;
    auto state = engine::Json::parse(*engine::Files::ReadAllText(dump));
    EXPECT_EQ(Fields(state, "Interface/Money Text", "Text")["text"], "5000");
    EXPECT_EQ(Fields(state, "Interface/Reputation/Faction2 Touch/Label", "Text")["text"], "Neutral");
    EXPECT_EQ(Fields(state, "Interface/Reputation/Pirate Touch/Label", "Text")["text"], "Hostile");
    // The folder is made at start-up, but a short visit that ends in quit writes no save into it.
    EXPECT_TRUE(fs::is_directory(gameData / "SaveFiles"));
    EXPECT_TRUE(fs::is_empty(gameData / "SaveFiles"));
    float first = PlayTimeWritten();
    // The script waits one real second, so less than 1.0 means lost time. The upper bound leaves
    // 0.2 s for the frames and the dump around that wait.
    EXPECT_GE(first, 1.0f);
    EXPECT_LT(first, 1.2f);

    ASSERT_EQ(RunScript(script), 0) << stderrText;
    // The stored total is carried on, not restarted: after 1.05 in the first run the second must
    // leave at least 2.05.
    EXPECT_GE(PlayTimeWritten(), first + 1.0f);
}

TEST_F(StartUpTest, TheContentCheckWantsEveryCatalogueFolderFilled) {
    EXPECT_EQ(Run({"--check-content", "--data-dir", gameData.string()}), 0) << stderrText;

    // This replaces the roots instead of adding to them, so the check sees the fixture folder
    // alone. The exit code is not asserted here, only the message.
    engine::AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/state"});
    Run({"--check-content", "--data-dir", gameData.string()});
    EXPECT_NE(stderrText.find("resources/Ship Shop Prefabs/Broken.json: a ship-shop card has no BuyShipStats"),
              std::string::npos)
        << stderrText;

    engine::AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/driver"});
    Run({"--check-content", "--data-dir", gameData.string()});
    EXPECT_NE(stderrText.find("resources/InventoryComponents/Fighter Modules: the template catalogue needs this folder"),
              std::string::npos)
        << stderrText;
}

TEST_F(StartUpTest, TheCloudStandInsSwitchesAreFlagsOfTheGame) {
    fleet::testing::UseStateFixturesBeforeTheGamesContent();
    const fs::path script = dataDir / "script.txt";
    std::ofstream(script) << "frames 2\nquit\n";
    const std::vector<std::string> run = {"--headless", "--scene", "State Sector", "--data-dir", gameData.string(),
                                          "--script", script.string()};
    for (const char* flag : {"--cloud-signed-out", "--cloud-fail=signin,open,read,commit"}) {
        // Each flag is added to a fresh copy of the base options, so one flag's effect cannot hide
        // another's.
        std::vector<std::string> args = run;
        args.push_back(flag);
        // A signed-out player or a cloud whose operations all fail still gets a run that ends with
        // 0.
        EXPECT_EQ(Run(args), 0) << flag << stderrText;
    }
    struct Refused {
        const char* flag;
        const char* line;
    };
    // An empty list, a list with one unknown name beside a known one, and an unknown option each
    // end the run with 1 and name the culprit on stderr.
    for (const Refused& r : {Refused{"--cloud-fail=", "--cloud-fail=: names no operation"},
                             Refused{"--cloud-fail=open,save", "--cloud-fail=open,save: unknown operation \"save\""},
                             Refused{"--cloud-signed-in", "unknown option \"--cloud-signed-in\""}}) {
        std::vector<std::string> args = run;
        args.push_back(r.flag);
        EXPECT_EQ(Run(args), 1) << r.flag;
        EXPECT_NE(stderrText.find(r.line), std::string::npos) << stderrText;
    }
}

// A table the game cannot read leaves it without sector scenes, so the check must read it too.
TEST_F(StartUpTest, TheContentCheckReadsTheGalaxyTableAsTheGameDoes) {
    const fs::path table = dataDir / "content" / "galaxy" / "sectors.json";
    fs::create_directories(table.parent_path());
    // The text breaks off inside the string "Aldren, so the parser meets the end of the file
    // before the closing quote.
    std::ofstream(table) << R"({"sectors": [{"scene": "Level 1", "sectorName": "Aldren)";
    engine::AssetPaths::SetRoots({dataDir / "content"});
    EXPECT_EQ(Run({"--check-content", "--data-dir", gameData.string()}), 1);
    // The leading newline requires the message to start its own line, and the full path shows that
    // the table under the new root was the one read.
    EXPECT_NE(stderrText.find("\nGalaxyTable: " + table.string() + " is not valid JSON"), std::string::npos)
        << stderrText;
}

}  // namespace
