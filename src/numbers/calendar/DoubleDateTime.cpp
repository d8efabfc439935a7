/*
 * Splits a count of 100-ns ticks into a Gregorian record by peeling 400-, 100-, 4- and 1-year
 * blocks off a day count. What is left passes through a clamped day-of-year and a table search to
 * give the month. The remaining day fraction then gives the time fields.
 */
#include "numbers/calendar/DoubleDateTime.h"

#include <cmath>
#include <limits>

#include "numbers/format/Culture.h"

namespace numbers {

int DoubleDateTime::ToIntTowardZero(double value) {
    if (std::isnan(value))
        return 0;
    // Both limits are exact in a double. Comparing before the cast matters because casting an
    // out-of-range double to int is undefined.
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    if (value <= low)
        return std::numeric_limits<int>::min();
    if (value >= high)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int DoubleDateTime::DayOfYear(double days, const std::array<int, 13>& daysToMonth) {
    const int n = ToIntTowardZero(days);
    if (n < 0)
        return 0;
    return n < daysToMonth[12] ? n : daysToMonth[12] - 1;
}

int DoubleDateTime::MonthOfDay(int dayOfYear, const std::array<int, 13>& daysToMonth) {
    // Day / 64 cannot overshoot, as months are shorter than 64 days. In a common year day 59
    // starts at 0 and steps to 3, March.
    int month = dayOfYear >> 6;
    while (month < 12 && dayOfYear >= daysToMonth[static_cast<std::size_t>(month)])
        ++month;
    return month;
}

ResultDateTime DoubleDateTime::GetResultDate(double ticks, bool isCost) {
    ResultDateTime result;
    if (!(ticks >= 0.0) || std::isinf(ticks)) {
        if (!isCost) {
            result.Year = 1;
            result.Month = 1;
            result.Day = 1;
        }
        return result;
    }

    double days = ticks / TicksPerDay;
    const double y400 = std::floor(days / DaysPer400Years);
    days -= y400 * DaysPer400Years;
    double y100 = std::floor(days / DaysPer100Years);
    // The last day of a 400-year block, 146096, divides to exactly 4 centuries; capping at 3 keeps
    // it in year 400.
    if (y100 == 4)
        y100 = 3;
    days -= y100 * DaysPer100Years;
    const double y4 = std::floor(days / DaysPer4Years);
    days -= y4 * DaysPer4Years;
    double y1 = std::floor(days / DaysPerYear);
    // Likewise day 1460 of a four-year block is the leap year's last day.
    if (y1 == 4)
        y1 = 3;
    result.Year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    days -= y1 * DaysPerYear;

    // Block 24 closes a century: year 100 is common, year 400 leap.
    const bool leapYear = y1 == 3 && (y4 != 24 || y100 == 3);
    const std::array<int, 13>& daysToMonth = leapYear ? DaysToMonth366 : DaysToMonth365;
    const int n = DayOfYear(days, daysToMonth);
    const int month = MonthOfDay(n, daysToMonth);
    const int monthStart = daysToMonth[static_cast<std::size_t>(month - 1)];

    double f = (days - n) * TicksPerDay;
    result.Hour = ToIntTowardZero(std::floor(f / TicksPerHour));
    f -= result.Hour * TicksPerHour;
    result.Minute = ToIntTowardZero(std::floor(f / TicksPerMinute));
    f -= result.Minute * TicksPerMinute;
    result.Seconds = ToIntTowardZero(std::floor(f / TicksPerSecond));
    f -= result.Seconds * TicksPerSecond;
    result.Milliseconds = ToIntTowardZero(f / TicksPerMillisecond);

    if (isCost) {
        // Elapsed fields count from 0, so zero ticks give 0/0/0 here and 1/1/1 as a date.
        result.Year -= 1;
        result.Month = month - 1;
        result.Day = n - monthStart;
    } else {
        result.Month = month;
        result.Day = n - monthStart + 1;
    }
    return result;
}

const std::string& DoubleDateTime::GetMonth(const ResultDateTime& dateTime) {
    return format::Culture::Current().MonthName(dateTime.Month);
}

bool DoubleDateTime::IsLeapYear(double year) {
    return std::fmod(year, 4.0) == 0.0 && (std::fmod(year, 100.0) != 0.0 || std::fmod(year, 400.0) == 0.0);
}

} // namespace numbers
