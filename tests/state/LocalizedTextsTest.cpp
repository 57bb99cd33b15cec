/*
 * Loads the shared text asset and compares each listed entry with its English wording, so a
 * missing asset, a changed text or a logged lookup error fails the test.
 */
#include <gtest/gtest.h>

#include "game/state/LocalizedTexts.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;

namespace {

class LocalizedTextsTest : public fleet::testing::EngineTest {};

TEST_F(LocalizedTextsTest, TheSharedMessagesReadInEnglish) {
    auto texts = engine::DataAssets::Load<LocalizedTexts>("LocalizedTexts/Shared");
    ASSERT_TRUE(texts);
    struct Case {
        // Refers into the loaded asset, so texts must outlive the cases.
        const engine::LocalizedString& entry;
        const char* english;
    };
    std::vector<Case> cases = {
        {texts->sector, "Sector"},
        {texts->jump, "jumps"},
        {texts->notEnoughCreditsToBuyShip, "Not enough credits to build this ship."},
        {texts->notEnoughSpaceWhileShipSell, "Not enough cargo space for the modules of this ship."},
        {texts->buildShip, "Build ship"},
        {texts->sellShip, "Sell ship"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.entry.GetLocalizedString(), c.english) << c.entry.key;
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
