#pragma once
// The one seedable random source. Float ranges include both ends; integer ranges exclude the
// upper end (RangeInclusive includes it).
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform in [0, 1], both ends included.
    static float value();
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    static int RangeInclusive(int minInclusive, int maxInclusive);
    static Vector2 insideUnitCircle();
    static Vector2 onUnitCircle();
    // Replaces the next draws by the given values (tests force rare outcomes); each forced value
    // is returned once by value() or turned into the range by Range().
    static void ForceNext(std::initializer_list<float> unitValues);

private:
    static std::uint32_t NextBits();
};

}  // namespace engine
