#pragma once

// The tick calendar: a BigDouble count of 100-ns ticks read as years, months
// (Gregorian, leap years included), days and the time of day.
//
// The day count is taken once by BigDouble division, so the time fields carry
// its float residue: some counts read a millisecond low. Stored texts and
// screens have always shown it that way.

#include <array>
#include <string>

#include "numbers/BigDouble.h"
#include "numbers/calendar/DoubleDateTime.h"
#include "numbers/calendar/ResultBigDoubleDateTime.h"

namespace numbers {

class BigDoubleDoubleDateTime {
public:
    static constexpr double TicksPerMillisecond = DoubleDateTime::TicksPerMillisecond;
    static constexpr double TicksPerSecond = DoubleDateTime::TicksPerSecond;
    static constexpr double TicksPerMinute = DoubleDateTime::TicksPerMinute;
    static constexpr double TicksPerHour = DoubleDateTime::TicksPerHour;
    static constexpr double TicksPerDay = DoubleDateTime::TicksPerDay;
    static constexpr BigDouble DaysPerYear = BigDouble::RawSLM(1, 0, DoubleDateTime::DaysPerYear);
    static constexpr BigDouble DaysPer4Years = BigDouble::RawSLM(1, 0, DoubleDateTime::DaysPer4Years);
    static constexpr BigDouble DaysPer100Years = BigDouble::RawSLM(1, 0, DoubleDateTime::DaysPer100Years);
    static constexpr BigDouble DaysPer400Years = BigDouble::RawSLM(1, 0, DoubleDateTime::DaysPer400Years);
    static constexpr const std::array<int, 13>& DaysToMonth365 = DoubleDateTime::DaysToMonth365;
    static constexpr const std::array<int, 13>& DaysToMonth366 = DoubleDateTime::DaysToMonth366;

    // isCost: elapsed whole years, months and days, each from 0; otherwise a
    // date from year 1, month 1, day 1. A negative, NaN or infinite count
    // gives the zero record (isCost) or the first day of year 1.
    static ResultBigDoubleDateTime GetResultDate(const BigDouble& ticks, bool isCost);
    // The current culture's name of the record's month.
    static const std::string& GetMonth(const ResultBigDoubleDateTime& dateTime);
    static bool IsLeapYear(const BigDouble& year);
};

} // namespace numbers
