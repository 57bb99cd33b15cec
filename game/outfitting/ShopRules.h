#pragma once
// The arithmetic and names the shops share: prices are 32-bit integers worked out in single
// precision in a fixed order and cut toward zero; an owned module or ship is worth half; the
// standing with the sector's owner gives a discount, or a surcharge when it is negative.
#include <cstdint>
#include <optional>
#include <string>

namespace fleet {

class MapNodes;

// The whole part of a single-precision result: its conversion toward zero (held to the 32-bit
// range, and 0 for a NaN, so hostile data cannot make the conversion undefined).
std::int32_t WholePart(float value);

// The sale value of an owned module or ship: half its price, cut toward zero.
inline std::int32_t OwnedHalf(std::int32_t price) { return price / 2; }

// The whole part of ((reputation / 100) × price × 0.25).
std::int32_t ReputationDiscount(std::int32_t reputation, std::int32_t price);

// The side owning the node: the first of its flags faction 1, faction 2, pirates that is set;
// "" for a node without owner.
const std::string& OwnerSide(const MapNodes& node);

// The player's reputation with the owner of the current sector; none when the sector has no
// owner or no map node.
std::optional<std::int32_t> OwnerReputation();

// The current sector's map node; nullptr outside a sector.
const MapNodes* CurrentMapNode();

// "I" to "IV" for tiers 1 to 4; "" for any other number.
std::string TierNumeral(int tier);

// A number as the panels show it: at most 7 significant digits, no exponent, no trailing zeros
// ("1.8", "1500", "0.05").
std::string ShortNumber(float value);

// The alpha of a pulsing highlight: the real time folded into a triangle wave rising from 0 to
// `peak` seconds and back, eased, between 0.3 and 1.
float HighlightAlpha(float unscaledTime, float peak);

// Whether the bools store marks the module as researched; a tier-1 module always is.
bool IsResearched(const std::string& researchKey, int tier);

}  // namespace fleet
