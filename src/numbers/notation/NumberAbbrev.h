#pragma once

// One row of the letter-suffix table: numbers from `number` up are written as
// a multiple of it followed by `abbrev`.

#include <string_view>

namespace numbers {

struct NumberAbbrev {
    double number = 0.0;
    std::string_view abbrev;

    constexpr NumberAbbrev() = default;
    constexpr NumberAbbrev(double threshold, std::string_view code) : number(threshold), abbrev(code) {}
};

} // namespace numbers
