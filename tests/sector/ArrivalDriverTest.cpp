// A sector entered by no flight (the driver's scene change) in play: the new game's ship comes in
// from behind its slot and rests there facing the formation's way, without circling the slot.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

const std::string kShip = "Ship2(Clone)";
const std::string kSlot = "Waypoints/First Ship Position";

class ArrivalDriver : public GameDriverTest {
protected:
    float Rotation(const std::string& dumpName, const std::string& path) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / dumpName));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object["rotation"].get<float>();
        ADD_FAILURE() << "no " << path << " in " << dumpName;
        return NAN;
    }

    // Degrees from one heading to another, -180 to 180.
    static float Turn(float from, float to) { return std::remainder(to - from, 360.0f); }
};

TEST_F(ArrivalDriver, AShipEnteringWithoutAFlightRestsAtItsSlotFacingTheFormationsWay) {
    const int code = RunScript("scene Level 65\nwait-real 8\nclick Opening Crawl/Skip\nwait-real 1\n" + kSkipTheIntroduction +
                               "wait 3\n"
                               "scene Level 64\nwait 1.5\n" + Dump("coming.json") +
                               "wait-until " + kShip + " ShipController.speed == 0 30\n" + Dump("rest.json") +
                               "wait 2\n" + Dump("later.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    for (const char* dump : {"coming.json", "rest.json", "later.json"})
        EXPECT_NEAR(Turn(Rotation(dump, kSlot), Rotation(dump, kShip)), 0.0f, 2.0f) << dump;
}

}  // namespace
}  // namespace fleet::testing
