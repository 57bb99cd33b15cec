// Escape closes the cloud page in play, in the menu and in a sector, as the page's Back does: the
// menu's page goes back to the main page, the sector's to the pause page it was opened from.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

class CloudPageDriver : public GameDriverTest {
protected:
    // The pages of the page manager that are showing.
    std::vector<std::string> Showing(const std::string& dumpName) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / dumpName));
        std::vector<std::string> pages;
        const std::string prefix = "Page Manager/";
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos &&
                object["activeSelf"].get<bool>())
                pages.push_back(path.substr(prefix.size()));
        }
        return pages;
    }
};

TEST_F(CloudPageDriver, EscapeClosesTheCloudPageInTheMenuAndInASector) {
    const int code = RunScript(
        "wait 5.2\nwait-real 0.6\nclick Page Manager/Main Page/Cloud Button\nwait-real 0.3\n" + Dump("menu-open.json") +
        "key Escape\nwait-real 0.3\n" + Dump("menu-closed.json") +
        "click Page Manager/Main Page/Menu Buttons/New Game Button\nframes 2\n"
        "click Page Manager/Tutorial Offer Page/Panel/Content/No\nwait-real 8\nclick Opening Crawl/Skip\nwait-real 1\n"
        "key Escape\nwait-real 0.3\nclick Page Manager/Pause Page/Panel/Content/Cloud\nwait-real 0.3\n" +
        Dump("sector-open.json") + "key Escape\nwait-real 0.3\n" + Dump("sector-closed.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    using Pages = std::vector<std::string>;
    EXPECT_EQ(Showing("menu-open.json"), Pages{"Cloud Page"});
    EXPECT_EQ(Showing("menu-closed.json"), Pages{"Main Page"});
    EXPECT_EQ(Showing("sector-open.json"), Pages{"Cloud Page"});
    EXPECT_EQ(Showing("sector-closed.json"), Pages{"Pause Page"});
}

}  // namespace
}  // namespace fleet::testing
