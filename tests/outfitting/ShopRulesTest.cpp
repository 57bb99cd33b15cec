// The shops' shared arithmetic: whole parts, halves, the reputation discount, the numerals, the
// shown numbers and the pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/outfitting/ShopRules.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {
namespace {

TEST(ShopRules, WholePartsCutTowardZeroAndHoldToTheIntegerRange) {
    EXPECT_EQ(WholePart(1365.9f), 1365);
    EXPECT_EQ(WholePart(-182.7f), -182);
    EXPECT_EQ(WholePart(std::nanf("")), 0);
    // 2147483520 is 2^31 - 128, the largest float below 2^31. The integer maximum 2147483647 has
    // no exact float, while the minimum -2^31 has one, so the two ends clamp differently.
    EXPECT_EQ(WholePart(1e20f), 2147483520);
    EXPECT_EQ(WholePart(-1e20f), std::numeric_limits<std::int32_t>::min());
}

TEST(ShopRules, HalvesCutTowardZero) {
    EXPECT_EQ(OwnedHalf(701), 350);
    // -1.5 cuts to -1; rounding down, as a right shift does, would give -2.
    EXPECT_EQ(OwnedHalf(-3), -1);
}

TEST(ShopRules, TheDiscountIsAQuarterScaledByStanding) {
    EXPECT_EQ(ReputationDiscount(0, 700), 0);
    // 700 / 4 = 175, times 50 / 100 = 87.5, cut to 87. A negative standing turns the discount into
    // a surcharge: 101 / 4 * -0.37 = -9.34, cut to -9.
    EXPECT_EQ(ReputationDiscount(50, 700), 87);
    EXPECT_EQ(ReputationDiscount(100, 10370), 2592);
    EXPECT_EQ(ReputationDiscount(-100, 10370), -2592);
    EXPECT_EQ(ReputationDiscount(-37, 101), -9);
}

TEST(ShopRules, TiersReadAsRomanNumerals) {
    EXPECT_EQ(TierNumeral(1), "I");
    EXPECT_EQ(TierNumeral(3), "III");
    EXPECT_EQ(TierNumeral(4), "IV");
    EXPECT_EQ(TierNumeral(0), "");
    EXPECT_EQ(TierNumeral(5), "");
}

TEST(ShopRules, ShownNumbersKeepSevenDigitsAndNoTrailingZeros) {
    EXPECT_EQ(ShortNumber(1.8f), "1.8");
    EXPECT_EQ(ShortNumber(1.8000001f), "1.8");
    EXPECT_EQ(ShortNumber(1500.0f), "1500");
    EXPECT_EQ(ShortNumber(2.3f), "2.3");
    EXPECT_EQ(ShortNumber(0.05f), "0.05");
    EXPECT_EQ(ShortNumber(0.0f), "0");
    EXPECT_EQ(ShortNumber(-7.25f), "-7.25");
    // The nearest float is 123456792; seven digits leave 123456800, written out without an
    // exponent.
    EXPECT_EQ(ShortNumber(123456789.0f), "123456800");
    EXPECT_EQ(ShortNumber(0.00001234f), "0.00001234");
}

TEST(ShopRules, TheHighlightEasesBetweenItsLowAndFullAlpha) {
    EXPECT_FLOAT_EQ(HighlightAlpha(0.0f, 1.2f), 0.3f);
    EXPECT_FLOAT_EQ(HighlightAlpha(1.2f, 1.2f), 1.0f);
    // Halfway up: 0.3 + 0.7 * 0.5 = 0.65. The fall takes another 1.2, so 2.4 is back at the low.
    EXPECT_FLOAT_EQ(HighlightAlpha(0.6f, 1.2f), 0.65f);
    EXPECT_FLOAT_EQ(HighlightAlpha(2.4f, 1.2f), 0.3f);
    EXPECT_NEAR(HighlightAlpha(1.8f, 1.2f), 0.65f, 1e-5f);
}

}  // namespace
}  // namespace fleet::testing
