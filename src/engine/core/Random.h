#pragma once

// Random: the engine's shared random numbers. Integer ranges exclude the upper
// bound, float ranges include it. Tests script the sequence with SetSource.

#include <cstdint>
#include <memory>

namespace engine {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A value in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A value in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // A value in [0, 1].
    virtual float Value() = 0;
};

class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    // Restarts the built-in generator from seed.
    static void InitState(std::uint32_t seed);
    // Replaces the generator; nullptr brings the built-in one back.
    static void SetSource(std::shared_ptr<IRandomSource> source);
    // The built-in generator, seeded from the system.
    static void Reset();
};

} // namespace engine
