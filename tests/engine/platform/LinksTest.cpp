/*
 * Tests that Links opens an address only when it is on the allow list and is http or https. The
 * fixture turns on log-only mode, so an accepted address shows up as a log line, and LogCapture
 * tells acceptance from refusal.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Links.h"

using engine::Links;

namespace {

class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file address is listed on purpose: its refusal then comes from its scheme and not
        // from a missing entry.
        Links::SetAllowed({"https://example.com/store", "http://example.org/forum", "file:///etc/passwd"});
        Links::SetLogOnly(true);
    }
    void TearDown() override {
        // The list and the mode are static, so they are reset for the tests that follow.
        Links::SetAllowed({});
        Links::SetLogOnly(false);
    }
};

}  // namespace

TEST_F(LinksTest, OpensOnlyAllowedWebAddresses) {
    // The near misses add a path, drop a letter or change the case, so only the exact listed text
    // passes.
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.com/store", true},
        {"http://example.org/forum", true},
        {"https://example.com/store/../admin", false},
        {"https://example.com/stor", false},
        {"HTTPS://example.com/store", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps earlier lines from matching.
        engine::LogCapture log;
        EXPECT_EQ(Links::OpenUrl(c.url), c.opened) << c.url;
        EXPECT_EQ(log.Contains(std::string("Links: would open ") + c.url), c.opened) << c.url;
        EXPECT_EQ(log.ContainsError("Links: refused"), !c.opened) << c.url;
    }
}

TEST_F(LinksTest, AllowListRefusesAddressesThatAreNotWeb) {
    engine::LogCapture log;
    Links::SetAllowed({"https://example.com/store", "javascript:alert(1)"});
    EXPECT_TRUE(log.ContainsError("Links: not an http or https address, not allowed: javascript:alert(1)"));
}

// The tests have no video device, so this is also the headless path.
TEST(Links, HeadlessOnlyLogs) {
    Links::SetAllowed({"https://example.com/store"});
    engine::LogCapture log;
    EXPECT_TRUE(Links::OpenUrl("https://example.com/store"));
    EXPECT_TRUE(log.Contains("Links: would open https://example.com/store"));
    Links::SetAllowed({});
}
