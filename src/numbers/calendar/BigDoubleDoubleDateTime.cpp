/*
 * Splits a tick count that starts at year 1 into calendar fields. Whole days are peeled into 400-,
 * 100-, 4- and 1-year cycles in BigDouble, and the rest of the day into hours down to milliseconds
 * through doubles. With isCost the same split reads as a duration, so year, month and day count
 * from zero.
 */
#include "numbers/calendar/BigDoubleDoubleDateTime.h"

#include <cmath>

#include "numbers/format/Culture.h"

namespace numbers {

namespace {

constexpr BigDouble kFour = BigDouble::RawSLM(1, 0, 4.0);
constexpr BigDouble kHundred = BigDouble::RawSLM(1, 0, 100.0);
constexpr BigDouble kFourHundred = BigDouble::RawSLM(1, 0, 400.0);
constexpr BigDouble kTwentyFour = BigDouble::RawSLM(1, 0, 24.0);

} // namespace

ResultBigDoubleDateTime BigDoubleDoubleDateTime::GetResultDate(const BigDouble& ticks, bool isCost) {
    ResultBigDoubleDateTime result;
    result.Ticks = ticks;
    // A count gone below zero (a guard forgotten upstream) or broken has no
    // day of the year; show nothing elapsed rather than read past the tables.
    if (ticks.sign() < 0 || !std::isfinite(ticks.mag)) {
        result.Year = isCost ? BigDouble::dZero : BigDouble::dOne;
        if (!isCost) {
            result.Month = 1;
            result.Day = 1;
        }
        return result;
    }

    BigDouble days = ticks.div(BigDouble(TicksPerDay));
    const BigDouble y400 = days.div(DaysPer400Years).floor();
    days = days.Subtract(y400.Multiply(DaysPer400Years));
    BigDouble y100 = days.div(DaysPer100Years).floor();
    // The last day of a 400-year cycle, day 146096 from zero, divides by 36524 to exactly 4; it
    // still belongs to the fourth century, so the index is held at 3.
    if (y100.eq(kFour))
        y100 = BigDouble::dThree;
    days = days.Subtract(y100.Multiply(DaysPer100Years));
    const BigDouble y4 = days.div(DaysPer4Years).floor();
    days = days.Subtract(y4.Multiply(DaysPer4Years));
    BigDouble y1 = days.div(DaysPerYear).floor();
    // Likewise the last day of a leap year: 1460 / 365 gives 4, and holding it at 3 leaves day 365
    // of that year.
    if (y1.eq(kFour))
        y1 = BigDouble::dThree;
    result.Year = y400.Multiply(kFourHundred)
                      .Add(y100.Multiply(kHundred))
                      .Add(y4.Multiply(kFour))
                      .Add(y1)
                      .Add(BigDouble::dOne);
    days = days.Subtract(y1.Multiply(DaysPerYear));

    // The indexes count from zero: y1 of 3 is a fourth year, y4 of 24 with it a century year,
    // which is leap only when y100 is 3. So 1900 (y100 = 2) is not leap and 2000 is.
    const bool leapYear = y1.eq(BigDouble::dThree) && (!y4.eq(kTwentyFour) || y100.eq(BigDouble::dThree));
    const std::array<int, 13>& daysToMonth = leapYear ? DaysToMonth366 : DaysToMonth365;
    const int n = DoubleDateTime::DayOfYear(days.toDouble(), daysToMonth);
    const int month = DoubleDateTime::MonthOfDay(n, daysToMonth);
    const int monthStart = daysToMonth[static_cast<std::size_t>(month - 1)];

    // Each division on the double of f, each product back into a BigDouble
    // before it is taken off.
    BigDouble f = days.Subtract(BigDouble(static_cast<double>(n))).Multiply(BigDouble(TicksPerDay));
    result.Hour = DoubleDateTime::ToIntTowardZero(std::floor(f.toDouble() / TicksPerHour));
    f = f.Subtract(BigDouble(result.Hour * TicksPerHour));
    result.Minute = DoubleDateTime::ToIntTowardZero(std::floor(f.toDouble() / TicksPerMinute));
    f = f.Subtract(BigDouble(result.Minute * TicksPerMinute));
    result.Seconds = DoubleDateTime::ToIntTowardZero(std::floor(f.toDouble() / TicksPerSecond));
    f = f.Subtract(BigDouble(result.Seconds * TicksPerSecond));
    result.Milliseconds = DoubleDateTime::ToIntTowardZero(f.toDouble() / TicksPerMillisecond);

    // A cost of 31 days becomes one month and no days; as a date it is day 1 of month 2.
    if (isCost) {
        result.Year = result.Year.Subtract(BigDouble::dOne);
        result.Month = month - 1;
        result.Day = n - monthStart;
    } else {
        result.Month = month;
        result.Day = n - monthStart + 1;
    }
    return result;
}

const std::string& BigDoubleDoubleDateTime::GetMonth(const ResultBigDoubleDateTime& dateTime) {
    return format::Culture::Current().MonthName(dateTime.Month);
}

// Works on a double, which cannot hold every whole year above 2^53.
bool BigDoubleDoubleDateTime::IsLeapYear(const BigDouble& year) {
    return DoubleDateTime::IsLeapYear(year.toDouble());
}

} // namespace numbers
