// The number keys in "Level 65" with the game's own content: a single press acts like a click on
// the ship's card in the command panel, a double press only looks at the ship.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

const std::string kShip = "Ship2(Clone)";
const std::string kHighlight = "Page Manager/In Game Page/Command Panel/Sub Panels/Ship 1/Controls/Select/Highlight";

class NumberKeysDriver : public GameDriverTest {
protected:
    engine::Json Component(const std::string& dumpName, const std::string& path, const std::string& type) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / dumpName));
        for (const auto& object : dump["objects"]) {
            if (object["path"] != path) continue;
            for (const auto& component : object["components"])
                if (component["type"] == type) return component;
        }
        ADD_FAILURE() << "no " << type << " at " << path << " in " << dumpName;
        return nullptr;
    }

    struct Selection {
        bool highlightShown;
        bool slotFlag;
        bool shipSelected;
    };

    Selection Read(const std::string& dumpName) const {
        return {Component(dumpName, kHighlight, "Image")["enabled"].get<bool>(),
                Component(dumpName, "Page Manager", "ShipSelection")["fields"]["isShip1Selected"].get<bool>(),
                Component(dumpName, kShip, "ShipController")["fields"]["isSelected"].get<bool>()};
    }

    engine::Json Position(const std::string& dumpName, const std::string& path) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / dumpName));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object["position"];
        ADD_FAILURE() << "no " << path << " in " << dumpName;
        return engine::Json::array({0, 0, 0});
    }
};

// Past the crawl and the introduction's pause, with the panel refreshed once.
const std::string kIntoLevel65 = "scene Level 65\nwait-real 8\nclick Opening Crawl/Skip\n"
                                 "wait-real 1\n" + kSkipTheIntroduction + "wait-real 3\n";

TEST_F(NumberKeysDriver, OnePressTogglesTheShipsCardAndTwoPressesLeaveItAlone) {
    const int code = RunScript(kIntoLevel65 + Dump("before.json") + "key Alpha1\nwait-real 0.5\n" + Dump("main-row.json") +
                               "key Alpha1\nkey Alpha1\nwait-real 0.5\n" + Dump("double.json") +
                               "key Keypad1\nwait-real 0.5\n" + Dump("keypad.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    for (const char* component : {"ShipSelection", "PlayerOption", "img null", "shipSelection null"})
        EXPECT_EQ(stderrText.find(std::string("[error] ") + component), std::string::npos) << stderrText;

    // The new game's ship stands in the selection without its card lit.
    const Selection before = Read("before.json");
    EXPECT_FALSE(before.highlightShown);
    EXPECT_TRUE(before.slotFlag);

    struct Step {
        const char* dump;
        Selection expected;
    };
    for (const Step& step : {Step{"main-row.json", {true, true, true}}, Step{"double.json", {true, true, true}},
                             Step{"keypad.json", {false, false, false}}}) {
        const Selection seen = Read(step.dump);
        EXPECT_EQ(seen.highlightShown, step.expected.highlightShown) << step.dump;
        EXPECT_EQ(seen.slotFlag, step.expected.slotFlag) << step.dump;
        EXPECT_EQ(seen.shipSelected, step.expected.shipSelected) << step.dump;
    }
}

// A slow frame in a window can take both presses of a quick double press, releases and all.
TEST_F(NumberKeysDriver, ADoublePressWithinOneFrameLooksAtTheShipAndLeavesItsCardAlone) {
    const int code = RunScript(kIntoLevel65 + "key Alpha1\nwait-real 0.5\n" + Dump("selected.json") +
                               "key-down Alpha1\nkey-up Alpha1\nkey-down Alpha1\nkey-up Alpha1\n"
                               "frames 1\nwait-real 1.5\n" + Dump("double.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    const Selection seen = Read("double.json");
    EXPECT_TRUE(seen.highlightShown);
    EXPECT_TRUE(seen.slotFlag);
    EXPECT_TRUE(seen.shipSelected);
    // The camera stands where the ship was at the press, in its own depth.
    const engine::Json ship = Position("selected.json", kShip), camera = Position("double.json", "Main Camera");
    EXPECT_NEAR(camera[0].get<float>(), ship[0].get<float>(), 1.0f);
    EXPECT_NEAR(camera[1].get<float>(), ship[1].get<float>(), 1.0f);
}

}  // namespace
}  // namespace fleet::testing
