// The fleet through the driver with the game's own content: a new game's ship in "Level 65",
// selected and ordered by keys, taps, a box and a right click, and spawned again in the next sector.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

class FleetDriver : public GameDriverTest {
protected:
    engine::Json Object(const std::string& dumpName, const std::string& path) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / dumpName));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no object at " << path << " in " << dumpName;
        return nullptr;
    }

    engine::Json Fields(const std::string& dumpName, const std::string& path, const std::string& type) const {
        const engine::Json object = Object(dumpName, path);
        if (object.is_object())
            for (const auto& component : object["components"])
                if (component["type"] == type) return component["fields"];
        ADD_FAILURE() << "no " << type << " at " << path << " in " << dumpName;
        return nullptr;
    }

    bool Selected(const std::string& dumpName) const {
        return Fields(dumpName, "Page Manager", "ShipSelection")["isShip1Selected"].get<bool>();
    }

};

TEST_F(FleetDriver, NewGameFleetIsSelectedAndOrderedByKeysTapsBoxAndRightClick) {
    // A new game opens on the crawl, skipped once its button shows; the first sector then pauses
    // once its ships are spawned, behind the introduction, and its skip resumes it.
    const int code = RunScript("scene Level 65\nwait-real 8\nclick Opening Crawl/Skip\n"
                               "wait-real 1\n" + kSkipTheIntroduction + "wait 1.5\n" +
                               Dump("spawned.json") +
                               // The ship comes to a stop near its slot.
                               "wait 14\n" +
                               "key Alpha1\nkey Alpha1\nwait-real 1.5\n" + Dump("looked.json") +
                               "tap 960 540\nwait 0.5\n" + Dump("tapped.json") +
                               "drag 100 200 1800 900\nwait 0.2\n" + Dump("boxed.json") +
                               "right-click-at 560 820\nwait 0.2\n" + Dump("ordered.json") +
                               "scene Level 64\nwait 1\n" + Dump("next.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    for (const char* component : {"BuyShipButton", "ShipSelection", "MainScript", "Waypoint", "ShipSpawner"})
        EXPECT_EQ(stderrText.find(std::string("[error] ") + component), std::string::npos) << stderrText;

    const engine::Json ship = Object("spawned.json", "Ship2(Clone)");
    ASSERT_TRUE(ship.is_object());
    EXPECT_TRUE(ship["activeSelf"].get<bool>());
    EXPECT_TRUE(Selected("spawned.json"));

    // A double press of key 1 brings the camera over the ship.
    const engine::Json camera = Object("looked.json", "Main Camera");
    const engine::Json shipThen = Object("looked.json", "Ship2(Clone)");
    EXPECT_NEAR(camera["position"][0].get<float>(), shipThen["position"][0].get<float>(), 0.5f);
    EXPECT_NEAR(camera["position"][1].get<float>(), shipThen["position"][1].get<float>(), 0.5f);

    EXPECT_FALSE(Selected("tapped.json"));
    EXPECT_TRUE(Selected("boxed.json"));
    EXPECT_NE(Object("ordered.json", "Waypoints")["position"], Object("boxed.json", "Waypoints")["position"]);

    // The next sector spawns the fleet from the save.
    EXPECT_TRUE(Object("next.json", "Ship2(Clone)").is_object());
}

}  // namespace
}  // namespace fleet::testing
