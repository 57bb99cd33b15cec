/*
 * Runs the whole app headless inside the test process and judges it from outside, by its exit
 * code, its captured stderr and the JSON files its scripts write. DriverRun puts a script in a
 * file and passes it to RunApp, while CommandLine hands over flags directly. Each test sets the
 * asset roots before its first run, because scenes and templates are looked up there. A run that
 * succeeds must return 0, and one that is refused or fails must return 1 with a message that tells
 * what was wrong.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/app/App.h"
#include "engine/content/AssetPaths.h"
#include "engine/platform/Files.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class DriverRun : public fleet::testing::EngineTest {
protected:
    // Writes the script to script.txt and runs it with a fixed seed, with the extra flags last.
    // The fixed file name is why expected messages begin with "script.txt:" and the number of the
    // script's line. The next call overwrites both the file and stderrText.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        auto file = dataDir / "script.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args = {"fleet", "--headless", "--data-dir", dataDir.string(), "--script",
                                         file.string(), "--seed", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        // The extra flags have to be in place before this loop: a later insert could move the
        // strings and leave these pointers dangling.
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        int code = RunApp(static_cast<int>(argv.size()), argv.data(), AppConfig{});
        stderrText = ::testing::internal::GetCapturedStderr();
        return code;
    }
    std::string stderrText;
};

TEST_F(DriverRun, RunsAScriptOnASceneAndWritesItsDump) {
    AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/driver"});
    auto dump = (dataDir / "dump.json").string();
    // The steps run in order, so the dump is taken after the wait; the check that time is at least
    // 0.5 rests on that.
    int code = Run("scene Driver Test\nwait 0.5\nkey LeftControl+H\nframes 2\ndump " + dump + "\nquit\n");
    EXPECT_EQ(code, 0) << stderrText;
    auto text = Files::ReadAllText(dump);
    ASSERT_TRUE(text);
    Json j = Json::parse(*text);
    EXPECT_EQ(j["scene"], "Driver Test");
    EXPECT_GE(j["time"].get<float>(), 0.5f);
    // An ASSERT, because both entries are indexed below.
    ASSERT_EQ(j["objects"].size(), 2u);
    auto& root = j["objects"][0];
    EXPECT_EQ(root["path"], "Root");
    EXPECT_EQ(root["tag"], "Player");
    EXPECT_EQ(root["layer"], 3);
    EXPECT_EQ(root["position"][1], 2.0);
    EXPECT_EQ(root["components"][0]["fields"]["count"], 7);
    // A reference to another object is dumped as an entry whose "ref" names the target, here the
    // first object.
    EXPECT_EQ(j["objects"][1]["components"][0]["fields"]["target"]["ref"], "Root");
}

// At 960x540 the canvas has half the reference size: a panel at (100, 50) from the top left, 800 x
// 400, stands at (50, 25) on the screen, 400 x 200.
TEST_F(DriverRun, ShowsAHiddenPanelAndWritesWhereItsElementsStandOnTheScreen) {
    AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/driver"});
    auto report = (dataDir / "layout.json").string();
    int code = Run("scene Driver Layout\nshow Canvas/Panel\nframes 2\nlayout " + report + "\nquit\n",
                   {"--width", "960", "--height", "540"});
    ASSERT_EQ(code, 0) << stderrText;
    auto text = Files::ReadAllText(report);
    ASSERT_TRUE(text);
    Json j = Json::parse(*text);
    EXPECT_EQ(j["screen"], Json::array({960, 540}));
    std::map<std::string, Json> shown;
    // Keyed by path, so the checks do not depend on the order of the report. Indexing the map with
    // an unknown path would quietly add an empty entry, which is why the panel is first looked up
    // with contains.
    for (const Json& e : j["elements"]) shown[e["path"].get<std::string>()] = e;
    ASSERT_TRUE(shown.contains("Canvas/Panel")) << j.dump(1);
    EXPECT_EQ(shown["Canvas/Panel"]["rect"], Json::array({50, 25, 400, 200}));
    EXPECT_FALSE(shown["Canvas/Panel"].contains("control"));

    const Json& button = shown["Canvas/Panel/Button"];
    EXPECT_EQ(button["rect"], Json::array({50, 25, 100, 40}));
    // The clip is the panel's rectangle, not the button's own, which is only 100 x 40.
    EXPECT_EQ(button["clip"], Json::array({50, 25, 400, 200}));
    EXPECT_EQ(button["control"], "Button");
    // "reached" names the element found at that place: the button itself where nothing lies over
    // it, but Cover for the element beneath it.
    EXPECT_EQ(button["reached"], "Canvas/Panel/Button");
    EXPECT_EQ(shown["Canvas/Panel/Covered"]["reached"], "Canvas/Panel/Cover");

    const Json& label = shown["Canvas/Panel/Button/Label"];
    EXPECT_EQ(label["text"], "Go");
    // The text's own extent: at the left, inside the button, narrower than it.
    EXPECT_NEAR(label["textRect"][0].get<double>(), 50.0, 0.5);
    EXPECT_LT(label["textRect"][2].get<double>(), 100.0);
    EXPECT_GT(label["textRect"][1].get<double>(), 25.0);
}

TEST_F(DriverRun, AStepThatCannotRunNamesTheLineAndFailsTheRun) {
    AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/driver"});
    struct Case {
        std::string script;
        std::string message;
    };
    // Some of these scripts are wrong as written, others fail only against the running game, such
    // as a click on an object the scene lacks or a wait at speed 0. Comment lines count: in the
    // first case "fly away" is reported as the third line.
    std::vector<Case> cases = {
        {"scene Driver Test\n# comment\nfly away\n", "script.txt:3: fly: unknown command"},
        {"scene Nowhere\n", "script.txt:1: scene: no scene named \"Nowhere\""},
        {"wait soon\n", "script.txt:1: wait: \"soon\" is not a number"},
        {"key Hyper\n", "unknown key \"Hyper\""},
        {"scene Driver Test\nclick Root/Missing\n", "no active object at \"Root/Missing\""},
        {"scene Driver Test\nshow Root/Missing\n", "no object at \"Root/Missing\""},
        {"expect-log never written\n", "no log line contained \"never written\""},
        {"speed 0\nwait 1\n", "the game is paused"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(stderrText.find(c.message), std::string::npos) << stderrText;
    }
}

// Builds its own arguments because Run would add a script, which the content check does not need.
// Both problems are looked for in the output of one run, so the check must go on after the first.
TEST_F(DriverRun, ContentCheckRejectsABrokenTemplateNamingFileAndField) {
    AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/broken"});
    std::vector<std::string> args = {"fleet", "--check-content", "--data-dir", dataDir.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    int code = RunApp(static_cast<int>(argv.size()), argv.data(), AppConfig{});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("resources/Bad/Thing.json: Thing: unknown component \"NoSuchComponent\""), std::string::npos)
        << err;
    EXPECT_NE(err.find("Thing: Recorder.count: expected an integer"), std::string::npos) << err;
}

// A line that cannot run as written stops the run before any line has run: the dump of the first
// line is never written.
TEST_F(DriverRun, AScriptLineThatCannotRunIsRefusedBeforeTheRunStarts) {
    AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/driver"});
    const std::string dump = (dataDir / "dump.json").string();
    struct Case {
        std::string line;
        std::string message;
    };
    // The values lie just outside a rule or far beyond it. 1e300 is still a valid double, so a
    // range check has to catch it, and "nan" must be refused although the C library's number
    // parsing accepts that word.
    const std::vector<Case> cases = {
        {"frames 1e99", "script.txt:3: frames: \"1e99\" is outside 0 to 5184000"},
        {"frames -1", "script.txt:3: frames: \"-1\" is outside 0 to 5184000"},
        {"frames 2.5", "script.txt:3: frames: \"2.5\" is not a whole number"},
        {"frames", "script.txt:3: frames: expects 1 number"},
        {"wait -0.5", "script.txt:3: wait: \"-0.5\" is outside 0 to 86400"},
        {"wait-real 1e300", "script.txt:3: wait-real: \"1e300\" is outside 0 to 86400"},
        {"wait nan", "script.txt:3: wait: \"nan\" is not a number"},
        {"speed 1e30", "script.txt:3: speed: \"1e30\" is outside 0 to 100"},
        {"click-at 1e300 0", "script.txt:3: click-at: \"1e300\" is outside -1000000 to 1000000"},
        {"drag 1 2 3", "script.txt:3: drag: expects 4 numbers"},
        {"tap 10", "script.txt:3: tap: expects 2 numbers"},
        {"key", "script.txt:3: key: expects one key"},
        {"key-down LeftControl+Hyper", "script.txt:3: key-down: unknown key \"Hyper\""},
        {"scene", "script.txt:3: scene: missing scene name"},
        {"scene Nowhere", "script.txt:3: scene: no scene named \"Nowhere\""},
        {"wait-until Root Recorder.count == 7 1e9", "script.txt:3: wait-until: the timeout is longer than 86400 s"},
        {"wait-until Root", "script.txt:3: wait-until: expects PATH FIELD OP VALUE"},
        {"click", "script.txt:3: click: missing object path"},
        {"fly away", "script.txt:3: fly: unknown command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The tested line comes after the dump and a comment, so each message names the third line
        // of the script.
        EXPECT_EQ(Run("dump " + dump + "\n# then\n" + c.line + "\nquit\n"), 1);
        EXPECT_NE(stderrText.find(c.message), std::string::npos) << stderrText;
        // The cases share one dump path, so a dump written by one case would fail the later ones
        // too.
        EXPECT_FALSE(std::filesystem::exists(dump));
    }
}

class CommandLine : public fleet::testing::EngineTest {
protected:
    // Adds nothing but the program name, so a test decides on every flag itself and can also leave
    // out a value.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "fleet");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        const int code = RunApp(static_cast<int>(argv.size()), argv.data(), AppConfig{});
        stderrText = ::testing::internal::GetCapturedStderr();
        return code;
    }
    std::string stderrText;
};

TEST_F(CommandLine, AFlagThatCannotBeUsedIsRefusedByName) {
    AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/driver"});
    // A folder to pass where a script file belongs, and a plain file to pass where a folder
    // belongs.
    const std::string data = dataDir.string(), file = (dataDir / "a file").string();
    std::ofstream(file) << "not a folder";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // 18446744073709551616 is 2 to the power of 64, one more than the largest seed, and 63 is one
    // less than the smallest height. The --frames messages are expected only up to "from 1 to ",
    // so the upper limit is not tied down here.
    const std::vector<Case> cases = {
        {{"--width", "3000000000"}, "--width needs a whole number from 64 to 16384, not \"3000000000\""},
        {{"--height", "63"}, "--height needs a whole number from 64 to 16384, not \"63\""},
        {{"--width", "800px"}, "--width needs a whole number from 64 to 16384, not \"800px\""},
        {{"--seed", "18446744073709551616"},
         "--seed needs a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--frames", "0"}, "--frames needs a whole number from 1 to "},
        {{"--frames", "1e99"}, "--frames needs a whole number from 1 to "},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--scene", "Nowhere"}, "--scene: no scene named \"Nowhere\""},
        {{"--script", data}, "--script " + data + ": cannot read the script: not a regular file"},
        {{"--script", (dataDir / "none.txt").string()}, ": cannot read the script: No such file or directory"},
        {{"--script"}, "--script needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir", file}, "--data-dir " + file + ": not a folder that can be used"},
        {{"--fly"}, "unknown option \"--fly\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args = {"--headless", "--data-dir", data};
        // The case's flags come last, so "--script" without a value really is the end of the
        // command line. In the --data-dir cases the flag appears twice, and the later, unusable
        // value must still be refused.
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), 1);
        EXPECT_NE(stderrText.find(c.message), std::string::npos) << stderrText;
    }
    // The limits themselves are accepted: the smallest width, the greatest height, the greatest
    // seed and a single frame go through together in one run.
    EXPECT_EQ(Run({"--headless", "--data-dir", data, "--width", "64", "--height", "16384", "--seed",
                   "18446744073709551615", "--scene", "Driver Test", "--frames", "1"}),
              0)
        << stderrText;
}

}  // namespace
