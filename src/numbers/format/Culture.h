#pragma once

// The culture a number text is written in: decimal point, group separator,
// signs, the symbols of the non-finite doubles and the month names.
//
// Persisted texts always use Invariant(); display texts use Current(), which
// stays the invariant culture until the app sets the device's culture.

#include <array>
#include <string>

namespace numbers::format {

struct Culture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+"; // only written in exponents ("1E+15")
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    std::array<std::string, 12> monthNames = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};

    // A default-constructed Culture is the invariant one.
    static const Culture& Invariant();
    // The display culture; a reference to it sees later SetCurrent calls.
    static const Culture& Current();
    // Main thread only, like every reader of Current().
    static void SetCurrent(Culture culture);
    // Back to the invariant culture (tests).
    static void ResetCurrent();

    // Name of month 1..12; an empty text for any other number.
    const std::string& MonthName(int month) const;

    bool operator==(const Culture&) const = default;
};

} // namespace numbers::format
