// The map button in play: while the player has targets the navigation bar slides out of view, but
// the map button, the one that stays usable then, stays on screen and opens the galaxy map.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

const std::string kInGame = "Page Manager/In Game Page/";

class MapButtonDriver : public GameDriverTest {
protected:
    engine::Json Object(const std::string& dumpName, const std::string& path) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / dumpName));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no " << path << " in " << dumpName;
        return engine::Json::object();
    }

};

TEST_F(MapButtonDriver, WithTheBarHiddenInAFightTheMapButtonStaysOnScreenAndOpensTheMap) {
    // "Level 65" opens with pirates present, so the bar hides once the game runs.
    const int code = RunScript("scene Level 65\nwait-real 8\nclick Opening Crawl/Skip\nwait-real 1\n" + kSkipTheIntroduction +
                               "wait 3\n" + Dump("fight.json") +
                               "click-object " + kInGame + "Map\nframes 3\n" + Dump("map.json") + "quit\n",
                               kPiratesInLevel65);
    ASSERT_EQ(code, 0) << stderrText;
    EXPECT_LT(Object("fight.json", kInGame + "Navigation/Formation")["position"][1].get<float>(), 0.0f)
        << "the bar is hidden";
    const engine::Json position = Object("fight.json", kInGame + "Map")["position"];
    EXPECT_GT(position[0].get<float>(), 0.0f);
    EXPECT_LT(position[0].get<float>(), 1920.0f);
    EXPECT_GT(position[1].get<float>(), 0.0f);
    EXPECT_LT(position[1].get<float>(), 1080.0f);
    EXPECT_TRUE(Object("map.json", "Page Manager/Map Page")["activeSelf"].get<bool>());
}

}  // namespace
}  // namespace fleet::testing
