#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/App.h"
#include "engine/content/AssetPaths.h"
#include "engine/platform/Files.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class DriverRun : public fleet::testing::EngineTest {
protected:
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        auto file = dataDir / "script.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args = {"fleet", "--headless", "--data-dir", dataDir.string(), "--script",
                                         file.string(), "--seed", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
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
    int code = Run("scene Driver Test\nwait 0.5\nkey LeftControl+H\nframes 2\ndump " + dump + "\nquit\n");
    EXPECT_EQ(code, 0) << stderrText;
    auto text = Files::ReadAllText(dump);
    ASSERT_TRUE(text);
    Json j = Json::parse(*text);
    EXPECT_EQ(j["scene"], "Driver Test");
    EXPECT_GE(j["time"].get<float>(), 0.5f);
    ASSERT_EQ(j["objects"].size(), 2u);
    auto& root = j["objects"][0];
    EXPECT_EQ(root["path"], "Root");
    EXPECT_EQ(root["tag"], "Player");
    EXPECT_EQ(root["layer"], 3);
    EXPECT_EQ(root["position"][1], 2.0);
    EXPECT_EQ(root["components"][0]["fields"]["count"], 7);
    EXPECT_EQ(j["objects"][1]["components"][0]["fields"]["target"]["ref"], "Root");
}

TEST_F(DriverRun, AStepThatCannotRunNamesTheLineAndFailsTheRun) {
    AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/driver"});
    struct Case {
        std::string script;
        std::string message;
    };
    std::vector<Case> cases = {
        {"scene Driver Test\n# comment\nfly away\n", "script.txt:3: fly: unknown command"},
        {"scene Nowhere\n", "script.txt:1: scene: no scene named \"Nowhere\""},
        {"wait soon\n", "script.txt:1: wait: \"soon\" is not a number"},
        {"key Hyper\n", "unknown key \"Hyper\""},
        {"scene Driver Test\nclick Root/Missing\n", "no active object at \"Root/Missing\""},
        {"expect-log never written\n", "no log line contained \"never written\""},
        {"speed 0\nwait 1\n", "the game is paused"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(stderrText.find(c.message), std::string::npos) << stderrText;
    }
}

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

TEST_F(DriverRun, UnknownOptionsAreRefusedWithTheUsage) {
    std::vector<std::string> args = {"fleet", "--fly"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunApp(2, argv.data(), AppConfig{}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("unknown option \"--fly\""), std::string::npos);
}

}  // namespace
