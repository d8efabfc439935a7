#pragma once

// Strict reader of a decimal floating-point text in the invariant culture, for
// persisted texts and designer values:
//
//   [white space] [+|-] (digits [. [digits]] | . digits) [(e|E) [+|-] digits] [white space]
//
// White space is space, tab, line feed, vertical tab, form feed and carriage
// return. Nothing else reads: no "inf", "infinity", "nan", hex, thousands
// separators or a culture's decimal comma. The conversion is exact (correctly
// rounded). A text beyond the double range reads as an infinity of its sign
// (callers test for "not finite"); one below it reads as a zero of its sign, or
// as the subnormal the exact conversion gives.

#include <optional>
#include <string_view>

namespace numbers::format {

// nullopt when the text is not a number.
std::optional<double> ReadNumber(std::string_view text);

// The same, but an overflowing text is not a number either.
std::optional<double> ReadFiniteNumber(std::string_view text);

} // namespace numbers::format
