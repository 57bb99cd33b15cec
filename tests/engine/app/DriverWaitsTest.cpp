// The driver's waits on a field, its presses on objects where they stand, and what a dump carries
// beside the objects.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/App.h"
#include "engine/content/AssetPaths.h"
#include "engine/content/StateDump.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace fleet::testing {

// Counts the game time since it started, and says when a second has passed.
class DriverClock : public Component {
    ENGINE_COMPONENT(DriverClock, Component)
public:
    ENGINE_FIELD(float, seconds, 0.0f);
    ENGINE_FIELD(std::string, phase, "early");
    void Update() override {
        // Summing deltaTime follows game time rather than wall time, so the count stands still
        // while deltaTime is 0.
        seconds += Time::deltaTime();
        // The change is one way: once phase is late it stays late, so a wait for it that starts
        // after seconds has passed 1.5 is met at once.
        if (seconds >= 1.0f) phase = "late";
    }
};

// Counts presses on the object's own collider.
class DriverPressCounter : public Component {
    ENGINE_COMPONENT(DriverPressCounter, Component)
public:
    ENGINE_FIELD(int, presses, 0);
    void OnMouseDown() override { ++presses; }
};

namespace {

// Runs the application inside the test process on a script file and keeps what it wrote to stderr,
// so that a test can check the exit code, the messages and the dump files together.
class DriverScript : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetPaths::SetRoots({std::string(FLEET_TEST_DATA_DIR) + "/driver"});
    }

    // Writes the script to script.txt in dataDir, the name the expected messages start with, and
    // calls RunApp with arguments built like a command line. It returns the exit code; stderrText
    // is replaced on each run.
    int Run(const std::string& script) {
        auto file = dataDir / "script.txt";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before RunApp opens it.
        std::ofstream(file) << script;
        std::vector<std::string> args = {"fleet", "--headless", "--data-dir", dataDir.string(),
                                         "--script", file.string(), "--width", "1280", "--height", "720"};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which must stay alive and unchanged until
        // RunApp returns.
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        int code = RunApp(static_cast<int>(argv.size()), argv.data(), AppConfig{});
        stderrText = ::testing::internal::GetCapturedStderr();
        return code;
    }

    // The read result is dereferenced at once, so the file must exist: the tests assert an exit
    // code of 0 before they call this.
    Json Dump(const std::string& name) const { return Json::parse(*Files::ReadAllText(dataDir / name)); }
    // Gives a whole script line with its newline, ready to be joined between other commands. Dump
    // takes the same name to read the file back.
    std::string DumpTo(const std::string& name) const { return "dump " + (dataDir / name).string() + "\n"; }

    // Finds the object by its path, then the first component of that type. When nothing matches,
    // the test is marked as failed but goes on, with an empty object as the result.
    static Json Fields(const Json& dump, const std::string& path, const std::string& type) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path)
                for (const auto& component : object["components"])
                    if (component["type"] == type) return component["fields"];
        ADD_FAILURE() << "no " << type << " at " << path;
        return Json::object();
    }

    std::string stderrText;
};

TEST_F(DriverScript, WaitUntilStopsOnTheFrameTheFieldMeetsTheTest) {
    // The dump follows the first wait directly, so the seconds in it show when that wait ended.
    // The later waits try a field without its component type, an object's own activeSelf, null,
    // and a quoted value with spaces followed by a timeout.
    int code = Run("scene Driver Presses\n"
                   "wait-until Clock DriverClock.seconds > 1.5\n" +
                   DumpTo("later.json") +
                   "wait-until Clock phase == late\n"
                   "wait-until Interface/Button activeSelf == true\n"
                   "wait-until Counter target == null\n"
                   "wait-until Counter label != \"some other label\" 2\n"
                   "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    Json later = Dump("later.json");
    float seconds = Fields(later, "Clock", "DriverClock")["seconds"];
    EXPECT_GT(seconds, 1.5f);
    // A small overshoot is normal because seconds grows by whole frame steps; 0.1 is the most
    // allowed here.
    EXPECT_LT(seconds, 1.6f) << "it waited past the frame the test was met";
}

TEST_F(DriverScript, ClickObjectPressesAnElementAndACollider) {
    // The element's press shows in the Recorder on Counter, the collider's in the counter on
    // Target itself. Both waits carry a timeout of 1, so a lost press ends the run with a nonzero
    // code instead of hanging.
    int code = Run("scene Driver Presses\n"
                   "frames 2\n"
                   "click-object Interface/Button\n"
                   "wait-until Counter Recorder.count == 5 1\n"
                   "click-object Target\n"
                   "wait-until Target presses == 1 1\n" +
                   DumpTo("pressed.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    EXPECT_EQ(Fields(Dump("pressed.json"), "Target", "DriverPressCounter")["presses"], 1);
}

TEST_F(DriverScript, AWaitOrPressThatCannotSucceedNamesItsLine) {
    struct Case {
        std::string script;
        std::string message;
    };
    // These two lines come first, so a failing command right after them is reported as
    // script.txt:3; the case that puts a speed line in between expects script.txt:4.
    const std::string start = "scene Driver Presses\nframes 2\n";
    std::vector<Case> cases = {
        {start + "wait-until Clock seconds < 0 0.5\n",
         "script.txt:3: wait-until: timed out waiting for Clock seconds < 0: "},
        {start + "wait-until Missing count == 1 0.2\n", "script.txt:3: wait-until: timed out waiting for Missing count == 1: "
                                                        "no object at \"Missing\""},
        {start + "wait-until Clock nothing == 1\n", "script.txt:3: wait-until: \"Clock\" has no field nothing"},
        {start + "wait-until Clock seconds == soon\n", "\"soon\" is not a number"},
        {start + "wait-until Clock phase > late\n", "which > cannot compare"},
        {start + "wait-until Clock seconds\n", "expects PATH FIELD OP VALUE [TIMEOUT]"},
        {start + "wait-until Counter label == two words\n", "a value with spaces goes in double quotes"},
        {start + "wait-until Counter label == \"open\n", "the quoted value has no closing quote"},
        {start + "speed 0\nwait-until Clock seconds > 5\n", "script.txt:4: wait-until: the game is paused"},
        {start + "click-object Interface/Covered\n",
         "script.txt:3: click-object: \"Interface/Covered\" is covered by \"Interface/Cover\""},
        {start + "click-object Interface/Offscreen\n", "\"Interface/Offscreen\" is off the screen"},
        {start + "click-object Interface/Locked\n", "\"Interface/Locked\" does not take input now"},
        {start + "click-object Clock\n", "\"Clock\" has neither an interface element nor a collider"},
        {start + "click-object Nowhere/Thing\n", "no active object at \"Nowhere/Thing\""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        // The message is searched for anywhere in stderr, which lets a case quote just the part
        // that matters.
        EXPECT_NE(stderrText.find(c.message), std::string::npos) << c.script << "\n" << stderrText;
    }
}

TEST_F(DriverScript, ADumpCarriesTheAddedSections) {
    int counted = 0;
    // The callback holds a reference to the local counted and so must not stay registered after
    // this test.
    StateDump::AddSection("driverTestSection", [&counted] { return Json{{"asked", ++counted}}; });
    int code = Run("scene Driver Presses\n" + DumpTo("sections.json") + "quit\n");
    // Removal comes before the ASSERT, because a failed ASSERT leaves the function and would skip
    // it.
    StateDump::RemoveSection("driverTestSection");
    ASSERT_EQ(code, 0) << stderrText;
    Json dump = Dump("sections.json");
    // A value of 1 shows that the callback ran once for the one dump.
    EXPECT_EQ(dump["driverTestSection"]["asked"], 1);
    EXPECT_TRUE(dump["objects"].is_array());
}

}  // namespace
}  // namespace fleet::testing
