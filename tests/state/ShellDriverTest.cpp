#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Files.h"
#include "game/state/DateTime.h"
#include "game/state/GameSetup.h"
#include "tests/state/ShellFixtures.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

class ShellDriverTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gameData = dataDir / "game";
    }
    int RunScript(const std::string& script, const std::vector<std::string>& extraArgs = {}) {
        // Each run starts from a fresh world, which has forgotten the fixtures' sectors.
        fleet::testing::UseShellFixturesBeforeTheGamesContent();
        fs::path file = dataDir / "script.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args = {"fleet",       "--headless",         "--scene", "Shell Splash",
                                         "--data-dir", gameData.string(), "--script", file.string(),
                                         "--seed",     "1"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        int code = engine::RunApp(static_cast<int>(argv.size()), argv.data(), fleet::GameAppConfig());
        stderrText = ::testing::internal::GetCapturedStderr();
        return code;
    }
    // The fields of the first component of that type on the object at that path in a dump.
    static engine::Json Fields(const fs::path& dumpFile, const std::string& path, const std::string& type) {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dumpFile));
        for (const auto& object : dump["objects"]) {
            if (object["path"] != path) continue;
            for (const auto& component : object["components"])
                if (component["type"] == type) return component["fields"];
        }
        ADD_FAILURE() << "no " << type << " at " << path;
        return nullptr;
    }
    static bool Active(const fs::path& dumpFile, const std::string& path) {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dumpFile));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object["activeSelf"].get<bool>();
        ADD_FAILURE() << "no object at " << path;
        return false;
    }

    fs::path gameData;
    std::string stderrText;
};

// Splash, menu, a sector; there a pause, speed 8, the resume, an auto save; then the quit page and
// quitting. Every click goes through the fade image, which covers the screen on top.
TEST_F(ShellDriverTest, FromTheSplashThroughTheMenuIntoASectorWithAPauseSpeedsAnAutoSaveAndTheQuit) {
    fleet::testing::UseShellFixturesBeforeTheGamesContent();
    const std::string in = "Interface/Managers/In Game/";
    const fs::path running = dataDir / "running.json", quitting = dataDir / "quitting.json";
    const std::string script =
        "wait 5.2\n"
        "expect-log Current map node: Main Menu\n"
        "wait-real 0.6\n"
        "click Menu/Play\n"
        "frames 6\n"
        "expect-log Current map node: none\n"
        "wait-real 0.6\n"
        "click " + in + "Pause Button\n"
        "click " + in + "Speed Up\n"
        "click " + in + "Speed Up\n"
        "click " + in + "Speed Up\n"
        "click " + in + "Pause Button\n"
        "wait 8\n"
        "click " + in + "Save Now\n"
        "wait-real 4.5\n"
        "expect-log CloudLoadGame: Game successfully saved to cloud\n"
        "dump " + running.string() + "\n"
        "click " + in + "Menu Button\n"
        "click Interface/Managers/Pause/Quit\n"
        "dump " + quitting.string() + "\n"
        "click Interface/Managers/Quit/Yes\n"
        "frames 5\n";
    ASSERT_EQ(RunScript(script), 0) << stderrText;

    auto pages = Fields(running, "Interface/Managers", "PageManager");
    EXPECT_EQ(pages["timeSpeed"], 8);
    EXPECT_EQ(pages["isInGamePause"], false);
    EXPECT_EQ(Fields(running, in + "Speed Text", "Text")["text"], "8x");
    EXPECT_FALSE(Active(running, "Interface/Save Icon"));
    EXPECT_FALSE(Active(running, "Interface/Managers/Loading"));

    auto save = engine::Json::parse(*engine::Files::ReadAllText(gameData / "SaveFiles" / "Auto Save.json"));
    EXPECT_EQ(save["strings"]["AllEnemiesAreDone"], "Shell Sector");
    EXPECT_TRUE(fs::exists(gameData / "CloudSaves"));

    EXPECT_TRUE(Active(quitting, "Interface/Managers/Quit"));
    // Minutes and seconds since the last save.
    EXPECT_THAT(Fields(quitting, "Interface/Managers/Quit/Last Saved", "Text")["text"].get<std::string>(),
                ::testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]"));
    EXPECT_TRUE(fs::exists(gameData / "sectors-visited.json"));
}

// A new game from a fresh data folder (into the game's own "Level 65"), a jump into a sector, its
// auto save and a manual save into a named slot; then a second run continues in that sector with
// the saved money.
TEST_F(ShellDriverTest, ANewGameSavedIntoANamedSlotIsContinuedInTheNextRun) {
    fleet::testing::UseShellFixturesBeforeTheGamesContent();
    const std::string managers = "Interface/Managers/", slots = managers + "Load Saves/Slots/";
    const fs::path newGame = dataDir / "new-game.json", continued = dataDir / "continued.json";
    const std::string firstRun =
        "wait 5.2\n"
        "wait-real 0.6\n"
        "click " + managers + "Menu Buttons/New Game\n"
        "click " + managers + "Tutorial Offer/New Game\n"
        "frames 6\n"
        "dump " + newGame.string() + "\n"
        "scene Shell Sector\n"
        "frames 2\n"
        "wait-real 0.6\n"
        "click " + managers + "In Game/Save Now\n"
        "wait-real 4.5\n"
        "click " + managers + "Open Saves\n"
        "click " + slots + "Manual 1\n"
        "click " + slots + "Manual 1/Name Field\n"
        "type Rim Base\n"
        "key Return\n"
        "click " + managers + "Load Saves/Save\n"
        "frames 3\n";
    ASSERT_EQ(RunScript(firstRun), 0) << stderrText;

    EXPECT_EQ(engine::Json::parse(*engine::Files::ReadAllText(newGame))["scene"], "Level 65");
    const fs::path saves = gameData / "SaveFiles";
    auto autoSave = engine::Json::parse(*engine::Files::ReadAllText(saves / "Auto Save.json"));
    auto manual = engine::Json::parse(*engine::Files::ReadAllText(saves / "Manual Save 1.json"));
    EXPECT_EQ(autoSave["strings"]["AllEnemiesAreDone"], "Shell Sector");
    EXPECT_EQ(autoSave["floats"]["Money"], 5000);
    EXPECT_EQ(manual["slotNameByUser"], "Rim Base");
    manual["slotNameByUser"] = "";
    EXPECT_EQ(manual, autoSave);

    const std::string secondRun =
        "wait 5.2\n"
        "wait-real 0.6\n"
        "click " + managers + "Menu Buttons/Continue\n"
        "frames 6\n"
        "dump " + continued.string() + "\n";
    ASSERT_EQ(RunScript(secondRun), 0) << stderrText;
    EXPECT_EQ(engine::Json::parse(*engine::Files::ReadAllText(continued))["scene"], "Shell Sector");
    EXPECT_EQ(Fields(continued, "Money", "Text")["text"], "5000");
}

// A headless run steps its clocks faster than the wall does; its dates follow the run, so the save
// made two minutes into the run is dated two minutes after its start, and the quit page counts
// the minute that has passed since.
TEST_F(ShellDriverTest, DatesOfAHeadlessRunFollowItsRealTime) {
    fleet::testing::UseShellFixturesBeforeTheGamesContent();
    const std::string in = "Interface/Managers/In Game/";
    const fs::path quitting = dataDir / "quitting.json";
    const std::string script =
        "wait 5.2\n"
        "wait-real 0.6\n"
        "click Menu/Play\n"
        "frames 6\n"
        "wait-real 120\n"
        "click " + in + "Save Now\n"
        "wait-real 4.5\n"
        "wait-real 66\n"
        "click " + in + "Menu Button\n"
        "click Interface/Managers/Pause/Quit\n"
        "dump " + quitting.string() + "\n";
    const fleet::DateTime start = fleet::DateTime::Now();
    ASSERT_EQ(RunScript(script), 0) << stderrText;
    const fleet::DateTime end = fleet::DateTime::Now();

    auto save = engine::Json::parse(*engine::Files::ReadAllText(gameData / "SaveFiles" / "Auto Save.json"));
    auto saved = fleet::DateTime::ParseIso(save["dateTime"].get<std::string>());
    ASSERT_TRUE(saved);
    const double runSeconds = double(saved->ticks() - start.ticks()) / fleet::DateTime::kTicksPerSecond;
    const double wallSeconds = double(end.ticks() - start.ticks()) / fleet::DateTime::kTicksPerSecond;
    EXPECT_GE(runSeconds, 126.0);
    EXPECT_LE(runSeconds, 128.0 + wallSeconds);
    EXPECT_THAT(Fields(quitting, "Interface/Managers/Quit/Last Saved", "Text")["text"].get<std::string>(),
                ::testing::MatchesRegex("01:0[6-8]"));
}

// The cloud stand-in's switches reach it from the command line: a failing commit is the answer the
// auto save's upload gets.
TEST_F(ShellDriverTest, TheCloudFailureSwitchesReachTheCloudStandIn) {
    fleet::testing::UseShellFixturesBeforeTheGamesContent();
    const std::string in = "Interface/Managers/In Game/";
    const std::string script =
        "wait 5.2\n"
        "wait-real 0.6\n"
        "click Menu/Play\n"
        "frames 6\n"
        "wait-real 0.6\n"
        "click " + in + "Save Now\n"
        "wait-real 4.5\n"
        "expect-log CloudLoadGame: Game failed to save to cloud\n";
    ASSERT_EQ(RunScript(script, {"--cloud-fail=commit"}), 0) << stderrText;
    EXPECT_TRUE(fs::exists(gameData / "SaveFiles" / "Auto Save.json"));
}

}  // namespace
