// Broken content, file by file: the content check names each problem and fails, and a run that
// loads the broken scene logs the same line and goes on, or stops with code 1 when the scene
// cannot be built at all. Nothing may crash.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/content/AssetPaths.h"
#include "engine/content/DataAsset.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// A small asset type for the data/Hull cases. One integer and one float field let range errors be
// provoked for both: 5000000000 is beyond a 32-bit integer, 1e39 beyond a float.
class Hull : public engine::DataAsset {
    ENGINE_DATA_ASSET(Hull)
public:
    ENGINE_FIELD(std::int32_t, hull, 0);
    ENGINE_FIELD(float, speed, 1.0f);
};

// Wraps the inner text in depth objects, each the only child of the one around it. Nested(1, "{}")
// gives {"name": "Level", "children": [{}]}. Opening and closing text grow together, so the result
// stays valid JSON and only its depth can be at fault.
std::string Nested(int depth, const std::string& inside) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "Level", "children": [)";
        close += "]}";
    }
    return open + inside + close;
}

std::string Scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

// The properties are pasted in between the name and the components, so text that is not empty must
// end with a comma. The default collider is a plain circle, which lets a case break one thing at a
// time.
std::string Ship(const std::string& properties, const std::string& collider = R"({"type": "CircleCollider2D"})") {
    return R"({"name": "Ship", )" + properties + R"("components": [{"type": "Rigidbody2D"}, )" + collider + "]}";
}

// One file to write, with its path relative to the content root of its case.
struct File {
    std::string path;
    std::string text;
};

struct Case {
    // Also the name of the case's folder, so it must be usable as one and differ from the others.
    const char* name;
    std::vector<File> files;
    // Searched for as a part of stderr, so it may leave out the start or end of the logged line.
    std::string line;  // logged by the check and, for a scene, by a run that loads it
    int runExitCode;   // of a run that loads the scene "Broken"; -1: no scene to run
};

// Makes parts/C1.json include C2 and so on up to the last, which has no children, then adds the
// scene that includes C1. With 3 files the chain is C1, C2, C3, and four files are returned.
std::vector<File> IncludeChain(int files) {
    std::vector<File> chain;
    for (int n = 1; n <= files; ++n) {
        std::string next = n < files ? R"(, "children": [{"include": "parts/C)" + std::to_string(n + 1) + R"(.json"}])" : "";
        chain.push_back({"parts/C" + std::to_string(n) + ".json", Scene(R"({"name": "L)" + std::to_string(n) + "\"" + next + "}")});
    }
    chain.push_back({"scenes/Broken.json", Scene(R"({"include": "parts/C1.json"})")});
    return chain;
}

// Each level of Nested opens an object and a list, so a scene around Nested(62, ...) is 2 + 2 x 62
// + 1 = 127 brackets deep, just within the 128 allowed for one file, while the three files joined
// by includes go well past 256. Numbers in the expected lines are written as the log prints them:
// 5.6e38 comes back as 5.6e+38.
std::vector<Case> Cases() {
    return {
        {"objects nested 10000 deep", {{"scenes/Broken.json", Scene(Nested(10000, R"({"name": "Leaf"})"))}},
         "scenes/Broken.json: nested deeper than 128 levels", 1},
        {"includes nested 12 files deep", IncludeChain(12), "includes nest deeper than 10 files at parts/C10.json", 0},
        {"files nested too deep together, each within bounds",
         {{"parts/Deeper.json", Scene(Nested(60, "{}"))},
          {"parts/Deep.json", Scene(Nested(62, R"({"include": "parts/Deeper.json"})"))},
          {"scenes/Broken.json", Scene(Nested(62, R"({"include": "parts/Deep.json"})"))}},
         "scenes/Broken.json: with its includes, nested deeper than 256 levels", 1},
        {"a position beyond a float", {{"scenes/Broken.json", Scene(Ship(R"("position": [5.6e38, 0], )"))}},
         R"(scenes/Broken.json: Ship: "position" [5.6e+38,0] lies outside the world (each axis from -100000 to 100000))",
         0},
        {"a position far outside the world", {{"scenes/Broken.json", Scene(Ship(R"("position": [0, 2e5, 0], )"))}},
         R"(Ship: "position" [0,200000.0,0] lies outside the world)", 0},
        {"a scale too large to weigh", {{"scenes/Broken.json", Scene(Ship(R"("scale": [1e30, 1], )"))}},
         R"(Ship: "scale" [1e+30,1] is larger than the physics can weigh (each axis from -1000 to 1000))", 0},
        {"a rotation beyond a float", {{"scenes/Broken.json", Scene(Ship(R"("rotation": 1e39, )"))}},
         "Ship: expected an angle in degrees or [x, y, z], found 1e+39", 0},
        {"a collider field beyond a float",
         {{"scenes/Broken.json", Scene(Ship("", R"({"type": "CircleCollider2D", "fields": {"radius": 1e39}})"))}},
         "Ship: CircleCollider2D.radius: expected a finite number in the field's range, found 1e+39", 0},
        {"a template nested too deep", {{"resources/Deep/Thing.json", Nested(200, "{}")}},
         "resources/Deep/Thing.json: nested deeper than 128 levels", -1},
        {"a data asset cut short", {{"data/Hull/Cut.json", R"({"hull": 10, "spe)"}},
         "data/Hull/Cut.json: not a JSON object of fields (not valid JSON)", -1},
        {"a data asset that is a list", {{"data/Hull/List.json", "[1, 2]"}},
         "data/Hull/List.json: not a JSON object of fields", -1},
        {"an integer beyond its field", {{"data/Hull/Wide.json", R"({"hull": 5000000000})"}},
         "data/Hull/Wide.json: hull: expected an integer in the field's range, found 5000000000", -1},
        {"a number beyond a float", {{"data/Hull/Fast.json", R"({"speed": 1e39})"}},
         "data/Hull/Fast.json: speed: expected a finite number in the field's range, found 1e+39", -1},
        {"a text where a number belongs", {{"data/Hull/Text.json", R"({"hull": "lots"})"}},
         R"(data/Hull/Text.json: hull: expected an integer, found "lots")", -1},
    };
}

class BrokenContent : public fleet::testing::EngineTest {
protected:
    // Runs the app inside the test process and keeps its stderr for the caller. The data folder
    // lies beside the case folders, apart from the content under test.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "fleet");
        args.insert(args.end(), {"--data-dir", (dataDir / "data").string()});
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not change from here until
        // RunApp returns.
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        const int code = engine::RunApp(static_cast<int>(argv.size()), argv.data(), engine::AppConfig{});
        stderrText = ::testing::internal::GetCapturedStderr();
        return code;
    }
    std::string stderrText;
};

TEST_F(BrokenContent, EachProblemIsNamedByTheCheckAndSurvivedByARun) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const fs::path root = dataDir / c.name;
        for (const File& f : c.files) {
            // An ofstream creates the file but not its folders.
            fs::create_directories((root / f.path).parent_path());
            // The temporary stream is closed at the end of the statement, so the text is on disk
            // before the app reads it.
            std::ofstream(root / f.path, std::ios::binary) << f.text;
        }
        // Only this case's folder is a root, which keeps the broken files of other cases out of
        // its check.
        engine::AssetPaths::SetRoots({root});

        EXPECT_EQ(Run({"--check-content"}), 1);
        EXPECT_NE(stderrText.find(c.line), std::string::npos) << stderrText;
        // Templates and data assets have no scene to load, so their cases end with the check.
        if (c.runExitCode < 0) continue;
        EXPECT_EQ(Run({"--headless", "--scene", "Broken", "--frames", "3"}), c.runExitCode);
        // The second Run has replaced stderrText, so this line must have been logged again by the
        // run itself.
        EXPECT_NE(stderrText.find(c.line), std::string::npos) << stderrText;
    }
}

// A collider that the physics could not weigh is left out of it, with a line, when it enters.
TEST_F(BrokenContent, AColliderTooLargeForThePhysicsStaysOutOfIt) {
    // The size 1e30 still fits a float, unlike the radius 1e39 in Cases, so the field can be read
    // and it is the physics that turns the shape down.
    const fs::path root = dataDir / "content";
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes/Broken.json")
        << Scene(Ship("", R"({"type": "BoxCollider2D", "fields": {"size": [1e30, 1], "offset": [0, 0]}})"));
    engine::AssetPaths::SetRoots({root});
    EXPECT_EQ(Run({"--headless", "--scene", "Broken", "--frames", "3"}), 0);
    EXPECT_NE(stderrText.find("BoxCollider2D: the shape is too large for the physics on Ship"), std::string::npos)
        << stderrText;
}

}  // namespace
