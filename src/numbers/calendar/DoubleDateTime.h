#pragma once

// The tick calendar on plain doubles: ticks of 100 ns, Gregorian months with
// leap years. The BigDouble calendar shares its month tables and its month
// search.

#include <array>
#include <string>

#include "numbers/calendar/ResultDateTime.h"

namespace numbers {

class DoubleDateTime {
public:
    static constexpr double TicksPerMillisecond = 1e4;
    static constexpr double TicksPerSecond = 1e7;
    static constexpr double TicksPerMinute = 6e8;
    static constexpr double TicksPerHour = 3.6e10;
    static constexpr double TicksPerDay = 8.64e11;
    static constexpr double DaysPerYear = 365;
    static constexpr double DaysPer4Years = DaysPerYear * 4 + 1;
    static constexpr double DaysPer100Years = DaysPer4Years * 25 - 1;
    static constexpr double DaysPer400Years = DaysPer100Years * 4 + 1;
    // Days before each month.
    static constexpr std::array<int, 13> DaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    static constexpr std::array<int, 13> DaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

    // A negative, NaN or infinite count gives the zero record (isCost) or the
    // first day of year 1.
    static ResultDateTime GetResultDate(double ticks, bool isCost);
    static const std::string& GetMonth(const ResultDateTime& dateTime);
    static bool IsLeapYear(double year);

    // The day of the year (from 0) cut toward zero and kept inside the month
    // table, so the search below never leaves it, whatever the arithmetic
    // made of a huge or broken count.
    static int DayOfYear(double days, const std::array<int, 13>& daysToMonth);
    // The month (1-12) holding a day of the year from DayOfYear.
    static int MonthOfDay(int dayOfYear, const std::array<int, 13>& daysToMonth);
    // A double cut toward zero into an int, saturating; NaN gives 0.
    static int ToIntTowardZero(double value);
};

} // namespace numbers
