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

    std::string Dump(const std::string& name) const { return "dump " + (dataDir / name).string() + "\n"; }
};

TEST_F(NumberKeysDriver, OnePressTogglesTheShipsCardAndTwoPressesLeaveItAlone) {
    // Past the crawl and the opening pause, with the panel refreshed once.
    const int code = RunScript("scene Level 65\nwait-real 8\nclick Opening Crawl/Skip\n"
                               "wait-real 1\nclick Page Manager/In Game Page/Controls/Pause\nwait-real 3\n" +
                               Dump("before.json") + "key Alpha1\nwait-real 0.5\n" + Dump("main-row.json") +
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

}  // namespace
}  // namespace fleet::testing
