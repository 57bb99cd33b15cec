/*
 * Rules and small conversions shared by the shop pages: who owns the current sector, what a
 * reputation takes off a price, how numbers are written, how highlights pulse and whether a tier
 * is unlocked. Nothing here changes the store; the functions read it, the current map node or just
 * their arguments.
 */
#include "game/outfitting/ShopRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/galaxy/MapNodes.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"

namespace fleet {

// Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. The limits are tested first
// because converting a float outside the integer's range is undefined in C++; not-a-number becomes
// 0.
std::int32_t WholePart(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLowest = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    // The largest float below 2^31.
    constexpr float kHighest = 2147483520.0f;
    if (value <= kLowest) return std::numeric_limits<std::int32_t>::min();
    if (value >= kHighest) return static_cast<std::int32_t>(kHighest);
    return static_cast<std::int32_t>(value);
}

std::int32_t ReputationDiscount(std::int32_t reputation, std::int32_t price) {
    constexpr float kPercent = 100.0f;
    constexpr float kDiscountShare = 0.25f;
    const float standing = static_cast<float>(reputation) / kPercent;
    return WholePart((standing * static_cast<float>(price)) * kDiscountShare);
}

const std::string& OwnerSide(const MapNodes& node) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (node.isFaction1Area) return Helper::faction1;
    if (node.isFaction2Area) return Helper::faction2;
    if (node.isPirateArea) return Helper::pirate;
    return none;
}

const MapNodes* CurrentMapNode() {
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    return anchor ? anchor->currentMapNode.get() : nullptr;
}

std::optional<std::int32_t> OwnerReputation() {
    const MapNodes* node = CurrentMapNode();
    if (!node) return std::nullopt;
    const std::string& owner = OwnerSide(*node);
    if (owner.empty()) return std::nullopt;
    const std::string& key = owner == Helper::faction1   ? Reputation::faction1Key
                             : owner == Helper::faction2 ? Reputation::faction2Key
                                                         : Reputation::pirateKey;
    const auto it = Saves::allSaves.ints.find(key);
    // An owner without a stored value counts as reputation 0, which differs from the empty result
    // for no map node or no owner.
    return it == Saves::allSaves.ints.end() ? 0 : it->second;
}

std::string TierNumeral(int tier) {
    switch (tier) {
        case 1: return "I";
        case 2: return "II";
        case 3: return "III";
        case 4: return "IV";
        default: return "";
    }
}

std::string ShortNumber(float value) {
    constexpr int kSignificantDigits = 7;
    // The longest case is a tiny negative number: sign, "0." and 51 decimals, 54 characters.
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSignificantDigits);
    std::string text(buffer, written.ptr);
    // Zero is written without an exponent and returns here, so the logarithm below never sees it.
    if (text.find('e') == std::string::npos) return text;
    // Very large or very small: the same digits written out in full.
    const double rounded = std::strtod(text.c_str(), nullptr);
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    // Keeps seven significant digits: 12345678 is rounded to 12345680 and needs no decimals, while
    // 0.00001234 has magnitude -5 and gets 11, whose trailing zeros are then cut.
    const int decimals = std::max(0, kSignificantDigits - 1 - magnitude);
    written = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    text.assign(buffer, written.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

float HighlightAlpha(float unscaledTime, float peak) {
    constexpr float kLowest = 0.3f;
    constexpr float kRise = 0.7f;
    // Time is folded into a rise and an equal fall, then eased at both ends. With a peak of 1.3,
    // time 1.95 folds to 0.65, so p is 0.5, eased is 0.5 and the result is 0.65.
    const float folded = std::fmod(unscaledTime, 2.0f * peak);
    const float p = (folded <= peak ? folded : 2.0f * peak - folded) / peak;
    const float eased = 3.0f * p * p - 2.0f * p * p * p;
    return kLowest + kRise * eased;
}

bool IsResearched(const std::string& researchKey, int tier) {
    // Tier 1 needs no research. For the others the key's presence decides, not the value stored
    // under it.
    return tier == 1 || Saves::allSaves.bools.contains(researchKey);
}

}  // namespace fleet
