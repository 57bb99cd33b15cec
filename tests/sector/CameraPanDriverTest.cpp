// Panning in play while the game is paused: after the opening crawl a sector waits paused, and the
// pointer resting at a screen edge still moves the view, on real time.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

class CameraPanDriver : public GameDriverTest {
protected:
    engine::Json Dumped(const std::string& dumpName, const std::string& path) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / dumpName));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no " << path << " in " << dumpName;
        return engine::Json::object();
    }

    float CameraX(const std::string& dumpName) const {
        return Dumped(dumpName, "Main Camera")["position"][0].get<float>();
    }
};

TEST_F(CameraPanDriver, WhilePausedThePointerAtTheLeftEdgePansTheView) {
    const int code = RunScript("scene Level 65\nwait-real 8\nclick Opening Crawl/Skip\nwait-real 1\n" +
                               Dump("paused.json") + "click-at 0 540\nwait-real 2\n" + Dump("panned.json") +
                               "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    EXPECT_EQ(Dumped("paused.json", "Page Manager/In Game Page/Controls/Pause/Icon")["components"][1]["fields"]
                    ["sprite"],
              "sprites/ui/icons/Play")
        << "the sector waits paused";
    // Half a view height a second (the view is 60 units high): about 60 units in two seconds.
    EXPECT_LT(CameraX("panned.json"), CameraX("paused.json") - 30.0f);
}

}  // namespace
}  // namespace fleet::testing
