/*
 * Draws pseudo-random numbers from one state shared by the whole program, created with a fixed
 * seed on first use. Both value() and the integer Range() take from the queue of forced values
 * first and advance the generator only when that queue is empty. The float Range() and the circle
 * functions draw through value(), so they use up forced values as well. Seeding again replaces the
 * whole state, including forced values not yet used.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <deque>

namespace engine {
namespace {

// xoshiro128** with a splitmix64 seeding: small, fast and the same on every compiler.
struct RandomState {
    std::uint32_t s[4];
    std::deque<float> forced;
};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A state of four zero words would yield zero forever. SplitMix maps different inputs to different
// outputs, so a and b cannot both be zero.
RandomState Seeded(std::uint64_t seed) {
    RandomState st{};
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    st.s[0] = static_cast<std::uint32_t>(a);
    st.s[1] = static_cast<std::uint32_t>(a >> 32);
    st.s[2] = static_cast<std::uint32_t>(b);
    st.s[3] = static_cast<std::uint32_t>(b >> 32);
    return st;
}

RandomState& S() {
    static RandomState state = Seeded(0x5eed);
    return state;
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::InitState(std::uint64_t seed) { S() = Seeded(seed); }

std::uint32_t Random::NextBits() {
    auto& s = S().s;
    // Taken from s[1] before the steps below change it.
    std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::value() {
    auto& forced = S().forced;
    if (!forced.empty()) {
        float v = forced.front();
        forced.pop_front();
        return v;
    }
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range uses up neither a forced value nor a generator step.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the distance between two ints can exceed the range of int.
    auto span = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    auto& forced = S().forced;
    if (!forced.empty()) {
        float v = forced.front();
        forced.pop_front();
        // For Range(2, 6) the span is 4: a forced 0.5 gives k = 2 and the result 4, while a forced
        // 1.0 gives k = 4, which is cut to 3 for the result 5.
        auto k = static_cast<std::int64_t>(std::floor(v * static_cast<float>(span)));
        if (k >= span) k = span - 1;
        if (k < 0) k = 0;
        return static_cast<int>(minInclusive + k);
    }
    // The high half of the product scales 32 random bits to 0..span-1: bits 0x80000000 with span 6
    // give 3.
    std::uint64_t wide = static_cast<std::uint64_t>(NextBits()) * static_cast<std::uint64_t>(span);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(wide >> 32));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) { return Range(minInclusive, maxInclusive + 1); }

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, the circle
    // that holds a quarter of the disc.
    float r = std::sqrt(value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector2 Random::onUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    return {std::cos(angle), std::sin(angle)};
}

void Random::ForceNext(std::initializer_list<float> unitValues) {
    for (float v : unitValues) S().forced.push_back(v);
}

}  // namespace engine
