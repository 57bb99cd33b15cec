// The opening crawl of a new game in play: keys pressed while it runs do not reach the sector
// behind it. Space would toggle the sector's pause unseen and Escape open the pause page under
// the crawl; once it is skipped the first sector stands paused as it leaves itself, and no page is
// open.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

class CrawlDriver : public GameDriverTest {
protected:
    engine::Json Object(const std::string& path) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / "after.json"));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no " << path;
        return engine::Json::object();
    }

    engine::Json PageManager() const {
        const engine::Json manager = Object("Page Manager");
        for (const auto& component : manager["components"])
            if (component["type"] == "PageManager") return component["fields"];
        ADD_FAILURE() << "no PageManager";
        return engine::Json::object();
    }
};

TEST_F(CrawlDriver, KeysPressedDuringTheCrawlDoNotReachTheSector) {
    const int code = RunScript("scene Level 65\nwait-real 4\nkey Space\nkey Escape\nkey Equals\nwait-real 4\n"
                               "click Opening Crawl/Skip\nwait-real 1\ndump " + (dataDir / "after.json").string() +
                               "\nquit\n");
    ASSERT_EQ(code, 0) << stderrText;
    EXPECT_FALSE(Object("Opening Crawl")["activeSelf"].get<bool>());
    EXPECT_FALSE(Object("Page Manager/Pause Page")["activeSelf"].get<bool>());
    const engine::Json pages = PageManager();
    EXPECT_TRUE(pages["isInGamePause"].get<bool>());
    EXPECT_FALSE(pages["isInPausePage"].get<bool>());
    EXPECT_EQ(pages["timeSpeed"].get<int>(), 1);
}

}  // namespace
}  // namespace fleet::testing
