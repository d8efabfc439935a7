#pragma once
// Assertions on the stored fields of a BigDouble, shared by the number tests.

#include "numbers/BigDouble.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace numbers::testing {

inline std::string Describe(const BigDouble& v) {
    char text[128];
    std::snprintf(text, sizeof(text), "(sign %g, layer %llu, mag %.17g)", v.sign(),
                  static_cast<unsigned long long>(v.layerBits()), v.mag);
    return text;
}

inline bool SameMag(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Stored fields equal: the layer word exactly and mag bit for bit (any NaN
// matches any NaN).
inline ::testing::AssertionResult SameBits(const BigDouble& actual, const BigDouble& expected) {
    if (actual.layerStorage == expected.layerStorage && SameMag(actual.mag, expected.mag)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Describe(actual) << " is not " << Describe(expected);
}

inline ::testing::AssertionResult Stored(const BigDouble& actual, int sign, std::uint64_t layer, double mag) {
    return SameBits(actual, BigDouble::RawSLM(sign, layer, mag));
}

inline ::testing::AssertionResult Near(const BigDouble& actual, const BigDouble& expected,
                                       double tolerance = 1e-12) {
    if (actual.eqTolerance(expected, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Describe(actual) << " is not near " << Describe(expected);
}

} // namespace numbers::testing
