/*
 * Draws numbers from one process-wide generator, or from an installed source, which then receives
 * each draw with its arguments unchanged. The state is created and seeded from the system on first
 * use. InitState reseeds the built-in generator but leaves an installed source in charge; Reset
 * removes the source as well.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

// Xorshift128, seeded by a multiplicative spread of the seed.
struct Xorshift128 {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;

    // Each word is derived from the one before. The + 1 matters for seed 0: it makes y = 1 and
    // avoids the all-zero state, from which Next would return 0 forever.
    void Seed(std::uint32_t seed) {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    std::uint32_t Next() {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

struct RandomState {
    Xorshift128 generator;
    std::shared_ptr<IRandomSource> source;
};

RandomState& State() {
    static RandomState* state = [] {
        auto* s = new RandomState();
        s->generator.Seed(std::random_device{}());
        return s;
    }();
    return *state;
}

} // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    RandomState& s = State();
    if (s.source) return s.source->Range(minInclusive, maxExclusive);
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span of two ints can exceed an int. For Range(3, 8) the span
    // is 5, and a draw of 12 gives 3 + 12 % 5 = 5.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + s.generator.Next() % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    RandomState& s = State();
    if (s.source) return s.source->Range(minInclusive, maxInclusive);
    const float t = value();
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    // Rounding can push v just past a bound. Sorting the bounds first lets callers pass them in
    // either order.
    return std::clamp(v, lo, hi);
}

float Random::value() {
    RandomState& s = State();
    if (s.source) return s.source->Value();
    // Keeps 23 bits, which a float holds exactly. The divisor is the largest such value, so both 0
    // and 1 can occur.
    return static_cast<float>(s.generator.Next() & 0x7FFFFFu) / 8388607.0f;
}

void Random::InitState(std::uint32_t seed) { State().generator.Seed(seed); }

void Random::SetSource(std::shared_ptr<IRandomSource> source) { State().source = std::move(source); }

void Random::Reset() {
    RandomState& s = State();
    s.source.reset();
    s.generator.Seed(std::random_device{}());
}

} // namespace engine
