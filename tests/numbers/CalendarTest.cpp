/*
 * Checks two calendars, one counting ticks in BigDouble and one in double, which split a tick
 * count into fields from year to millisecond and then turn those fields into text. The flag beside
 * the count picks the reading: a cost is elapsed time whose fields start at zero, a date starts at
 * year 1, month 1, day 1. One shared table of cases holds both calendars to the same answers, and
 * later tests cover rounding, broken and huge counts, and records filled in by hand. The text memo
 * and the current culture outlive a single call, so the fixture resets state before and after each
 * test.
 */
#include "numbers/calendar/BigDoubleDoubleDateTime.h"
#include "numbers/calendar/DoubleDateTime.h"
#include "numbers/calendar/ResultBigDoubleDateTimeExtensions.h"
#include "numbers/calendar/ResultDateTimeExtensions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "numbers/format/Culture.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace {

using numbers::BigDouble;
using numbers::BigDoubleDoubleDateTime;
using numbers::DoubleDateTime;
using numbers::ResultBigDoubleDateTime;
using numbers::ResultBigDoubleDateTimeExtensions;
using numbers::ResultDateTime;
using numbers::ResultDateTimeExtensions;
using numbers::TickCounts;

// One day in ticks of 100 ns: 24 * 3600 * 1e7 = 8.64e11. In the same unit an hour is 3.6e10, a
// minute 6e8, a second 1e7 and a millisecond 1e4.
constexpr double kDay = 8.64e11;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Resetting on both sides means a test neither inherits memo entries or a culture from an earlier
// one nor leaves its own behind.
class Calendar : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        ResultBigDoubleDateTimeExtensions::ResetForTests();
        ResultDateTimeExtensions::ResetForTests();
        numbers::BigDoubleNumberFormatExtensions::ResetForTests();
        numbers::format::Culture::ResetCurrent();
    }
};

// The year is a double so that one expected value can be compared with both record types; the
// other fields are plain ints, as in the records.
struct Fields {
    double year;
    int month, day, hour, minute, seconds, milliseconds;
};

// The same tick count may appear twice with different isCost values, so a case is identified by
// the pair, not by the ticks alone.
struct DateCase {
    double ticks;
    bool isCost;
    Fields expected;
    const char* text;
};

// Shared by both calendars: they must agree on everything short of the
// precision of huge counts.
const std::vector<DateCase>& DateCases() {
    // Leading zero fields are dropped from the text: with year, month and day all zero only the
    // time remains, a day alone gives "01 12:00:00:000", and a month without a year gives "01/09
    // ...". Counting 40 days as a cost gives 1 month and 40 - 31 = 9 days; as a date it is day
    // index 40, February 10. A cost also follows leap years: in the fourth year 59 days are
    // January plus 28 days, since February has 29 there.
    static const std::vector<DateCase> cases = {
        {0.0, true, {0, 0, 0, 0, 0, 0, 0}, "00:00:00:000"},
        {1.5 * kDay, true, {0, 0, 1, 12, 0, 0, 0}, "01 12:00:00:000"},
        {365 * kDay, true, {1, 0, 0, 0, 0, 0, 0}, "0001/00/00 00:00:00:000"},
        {40 * kDay, true, {0, 1, 9, 0, 0, 0, 0}, "01/09 00:00:00:000"},
        {3.6e10 + 6e8 + 1e7, true, {0, 0, 0, 1, 1, 1, 0}, "01:01:01:000"},
        {1e4 * 999, true, {0, 0, 0, 0, 0, 0, 999}, "00:00:00:999"},
        {0.0, false, {1, 1, 1, 0, 0, 0, 0}, "0001/01/01 00:00:00:000"},
        {40 * kDay, false, {1, 2, 10, 0, 0, 0, 0}, "0001/02/10 00:00:00:000"},
        // Day 59 of the fourth year is February 29.
        {(3 * 365 + 59) * kDay, false, {4, 2, 29, 0, 0, 0, 0}, "0004/02/29 00:00:00:000"},
        {(3 * 365 + 59) * kDay, true, {3, 1, 28, 0, 0, 0, 0}, "0003/01/28 00:00:00:000"},
        // Day 59 of a plain year is March 1.
        {59 * kDay, false, {1, 3, 1, 0, 0, 0, 0}, "0001/03/01 00:00:00:000"},
        {(365 + 364) * kDay, false, {2, 12, 31, 0, 0, 0, 0}, "0002/12/31 00:00:00:000"},
    };
    return cases;
}

// The year is passed separately because one record stores it as BigDouble and the other as double;
// the caller converts it first. The where text identifies the failing case when this runs inside a
// loop.
template <class Record>
void ExpectFields(const Record& r, const Fields& f, double year, const std::string& where) {
    EXPECT_EQ(year, f.year) << where;
    EXPECT_EQ(r.Month, f.month) << where;
    EXPECT_EQ(r.Day, f.day) << where;
    EXPECT_EQ(r.Hour, f.hour) << where;
    EXPECT_EQ(r.Minute, f.minute) << where;
    EXPECT_EQ(r.Seconds, f.seconds) << where;
    EXPECT_EQ(r.Milliseconds, f.milliseconds) << where;
}

TEST_F(Calendar, BigDoubleTickCountsReadAsDatesAndDurations) {
    for (const DateCase& c : DateCases()) {
        // The memo knows only the tick count: a date and a cost of the same
        // count would share one text.
        Reset();
        const std::string where = std::to_string(c.ticks) + (c.isCost ? " cost" : " date");
        const ResultBigDoubleDateTime r =
            ResultBigDoubleDateTimeExtensions::GetResultDate(BigDouble(c.ticks), c.isCost);
        ExpectFields(r, c.expected, r.Year.toDouble(), where);
        // The record carries its source ticks along unchanged, and the cached text below depends
        // on them as its key.
        EXPECT_TRUE(r.Ticks.eq(BigDouble(c.ticks))) << where;
        EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r), c.text) << where;
        // Below the year limit for full dates the cached and the plain text must agree.
        EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(r), c.text) << where;
    }
}

TEST_F(Calendar, DoubleTickCountsReadAsDatesAndDurations) {
    for (const DateCase& c : DateCases()) {
        const std::string where = std::to_string(c.ticks) + (c.isCost ? " cost" : " date");
        const ResultDateTime r = DoubleDateTime::GetResultDate(c.ticks, c.isCost);
        ExpectFields(r, c.expected, r.Year, where);
        EXPECT_EQ(ResultDateTimeExtensions::GetResultDateTimeString(r), c.text) << where;
    }
}

// Fields are cut off, not rounded, so a day fraction that falls slightly short loses a whole unit
// of the smallest field. These expected values pin that behaviour: a more exact calculation would
// change the displayed texts and fail here.
TEST_F(Calendar, TheDayCountKeepsItsFloatResidue) {
    // 1 h 1 min 1 s 1 ms: the day count is taken by multiplying with the
    // reciprocal of a day, which lands a hair below the millisecond.
    const ResultBigDoubleDateTime r = BigDoubleDoubleDateTime::GetResultDate(BigDouble(36610010000.0), true);
    ExpectFields(r, {0, 0, 0, 1, 1, 1, 0}, r.Year.toDouble(), "residue");
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r), "01:01:01:000");

    // 729 days and 23 hours as a date. The tiny shortfall carries through all the time fields, so
    // 23:00:00:000 reads as 22:59:59:999.
    const ResultBigDoubleDateTime lastHour =
        BigDoubleDoubleDateTime::GetResultDate(BigDouble((365 + 364) * kDay + 23 * 3.6e10), false);
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(lastHour), "0002/12/31 22:59:59:999");
}

// Negative, zero, NaN and infinite counts skip the normal split: a cost gets all-zero fields, a
// date gets the first day of year 1.
TEST_F(Calendar, BrokenCountsGiveTheZeroRecordOrTheFirstDay) {
    const std::vector<BigDouble> counts = {BigDouble(-1.0), BigDouble(-5e20), BigDouble(), BigDouble::dNaN,
                                           BigDouble::PositiveInfinity, BigDouble::NegativeInfinity,
                                           BigDouble::dInf, BigDouble::dNegInf};
    for (const BigDouble& ticks : counts) {
        const ResultBigDoubleDateTime cost = BigDoubleDoubleDateTime::GetResultDate(ticks, true);
        ExpectFields(cost, {0, 0, 0, 0, 0, 0, 0}, cost.Year.toDouble(), "cost");
        EXPECT_TRUE(cost.Year.eq(BigDouble::dZero));
        // Compares bit patterns because NaN is unequal to itself under ==. The fields are zeroed,
        // but the original count must survive in the record.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(cost.Ticks.mag), std::bit_cast<std::uint64_t>(ticks.mag));
        EXPECT_EQ(cost.Ticks.layerStorage, ticks.layerStorage);
        EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(cost), "00:00:00:000");
        EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(cost), "00:00:00:000");

        const ResultBigDoubleDateTime date = BigDoubleDoubleDateTime::GetResultDate(ticks, false);
        ExpectFields(date, {1, 1, 1, 0, 0, 0, 0}, date.Year.toDouble(), "date");
    }
    // Neither NaN nor infinity is kept as a memo key.
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::CachedCount(), 3u);

    for (double ticks : {-1.0, -kInf, kInf, kNaN}) {
        ExpectFields(DoubleDateTime::GetResultDate(ticks, true), {0, 0, 0, 0, 0, 0, 0},
                     DoubleDateTime::GetResultDate(ticks, true).Year, "double cost");
        ExpectFields(DoubleDateTime::GetResultDate(ticks, false), {1, 1, 1, 0, 0, 0, 0},
                     DoubleDateTime::GetResultDate(ticks, false).Year, "double date");
    }
}

// The day index is clamped before the month lookup, so the lookup cannot run past either end of
// the table. The last index is 364 in a plain year and 365 in a leap year; NaN and negative values
// become 0.
TEST_F(Calendar, MonthSearchStaysInsideItsTable) {
    const auto& plain = DoubleDateTime::DaysToMonth365;
    const auto& leap = DoubleDateTime::DaysToMonth366;
    EXPECT_EQ(DoubleDateTime::DayOfYear(-3.5, plain), 0);
    EXPECT_EQ(DoubleDateTime::DayOfYear(kNaN, plain), 0);
    EXPECT_EQ(DoubleDateTime::DayOfYear(365.5, plain), 364);
    EXPECT_EQ(DoubleDateTime::DayOfYear(365.5, leap), 365);
    EXPECT_EQ(DoubleDateTime::DayOfYear(1e300, leap), 365);
    // Takes a zero-based day of the year and returns a one-based month.
    EXPECT_EQ(DoubleDateTime::MonthOfDay(0, plain), 1);
    EXPECT_EQ(DoubleDateTime::MonthOfDay(364, plain), 12);
    EXPECT_EQ(DoubleDateTime::MonthOfDay(365, leap), 12);
    // Out-of-range values stop at the int limits, where a direct cast from double would be
    // undefined behaviour. In range the fraction is dropped toward zero, so -2.7 gives -2 rather
    // than -3.
    EXPECT_EQ(DoubleDateTime::ToIntTowardZero(-kInf), std::numeric_limits<int>::min());
    EXPECT_EQ(DoubleDateTime::ToIntTowardZero(3e10), std::numeric_limits<int>::max());
    EXPECT_EQ(DoubleDateTime::ToIntTowardZero(-2.7), -2);
}

TEST_F(Calendar, HugeCountsStillGiveAYearText) {
    // 1e25 ticks: about 3.17e10 years.
    const ResultBigDoubleDateTime big = BigDoubleDoubleDateTime::GetResultDate(BigDouble(1e25), true);
    // 1e25 / 8.64e11 is about 1.157e13 days, and dividing by 365.2425 gives 3.17e10 years. Past
    // 1e10 years the plain text shows the year alone.
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(big), "3.17e10 Years");

    // Far beyond the precision of the arithmetic: only the year means anything.
    for (const BigDouble& ticks : {BigDouble(1e300), BigDouble::FC(1, 2, 400), BigDouble::FC(1, 3, 20)}) {
        const ResultBigDoubleDateTime r = BigDoubleDoubleDateTime::GetResultDate(ticks, true);
        // Copied into its own string, because the returned reference points at a buffer that later
        // calls rewrite.
        const std::string text = ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r);
        EXPECT_TRUE(text.ends_with(" Years")) << text;
        // The month value has no meaning at this size, but it must stay within what a cost can
        // hold: 0 to 11 full months.
        EXPECT_GE(r.Month, 0);
        EXPECT_LE(r.Month, 11);
        // No text is compared here; the call only has to cope with such keys.
        ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(r);
    }
    const ResultDateTime huge = DoubleDateTime::GetResultDate(1e300, true);
    EXPECT_GE(huge.Month, 0);
    EXPECT_LE(huge.Month, 11);
    EXPECT_FALSE(ResultDateTimeExtensions::GetResultDateTimeString(huge).empty());
}

// The records are filled in by hand, which shows that the formatter reads the fields and does not
// recompute them from Ticks.
TEST_F(Calendar, YearTextsAboveFourDigitsAndAboveTheDateLimit) {
    ResultBigDoubleDateTime r;
    r.Year = BigDouble(12345.0);
    r.Month = 2;
    r.Day = 3;
    r.Hour = 4;
    r.Minute = 5;
    r.Seconds = 6;
    r.Milliseconds = 7;
    // Serves only as the memo key; it does not match the fields.
    r.Ticks = BigDouble(1.0);
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r), "1.23e4/02/03 04:05:06:007");
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(r), "1.23e4/02/03 04:05:06:007");

    // The cached form is not asked here: Ticks is still 1, so it would return the text stored for
    // year 12345. Four digits is the longest year written plainly.
    r.Year = BigDouble(9999.0);
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r), "9999/02/03 04:05:06:007");

    // The cached form has no "Years" step.
    r.Year = BigDouble(2e10);
    // A new key, so the cached form builds a fresh text for the changed year.
    r.Ticks = BigDouble(2.0);
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r), "2.00e10 Years");
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(r), "2.00e10/02/03 04:05:06:007");
    // The limit itself still gets a full date; the short form starts only above 1e10.
    r.Year = BigDouble(1e10);
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r), "1.00e10/02/03 04:05:06:007");

    ResultDateTime d;
    d.Year = 20000;
    d.Month = 11;
    EXPECT_EQ(ResultDateTimeExtensions::GetResultDateTimeString(d), "2.00e4/11/00 00:00:00:000");
    // Whole years from elapsed ticks: 20000 Gregorian years are 50 cycles of 400.
    const ResultBigDoubleDateTime elapsed =
        BigDoubleDoubleDateTime::GetResultDate(BigDouble(50 * 146097 * kDay), true);
    // Only the year is compared, since the later fields can carry rounding residue. Two decimals
    // also absorb a year that falls just short: 19999 would print as 2.00e4 too.
    EXPECT_TRUE(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(elapsed).starts_with("2.00e4/"))
        << ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(elapsed);
}

// Padding applies to the digits without the sign: -1 hour becomes "-01" and -5 milliseconds
// becomes "-005", each one character wider than usual.
TEST_F(Calendar, NegativeFieldsKeepTheirSignInFrontOfTheDigits) {
    ResultBigDoubleDateTime r;
    r.Year = BigDouble::dZero;
    r.Hour = -1;
    r.Milliseconds = -5;
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r), "-01:00:00:-005");
}

TEST_F(Calendar, CachedTextIsKeyedByTicksAndBounded) {
    ResultBigDoubleDateTime first;
    first.Year = BigDouble::dZero;
    first.Day = 1;
    first.Ticks = BigDouble(5.0);
    ResultBigDoubleDateTime other = first;
    other.Day = 2;
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(first), "01 00:00:00:000");
    // The day differs but the ticks do not, so the text stored for the first record comes back.
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(other), "01 00:00:00:000");
    // Equality likewise looks at the ticks and ignores the differing day.
    EXPECT_TRUE(ResultBigDoubleDateTimeExtensions::Equals(first, other));
    other.Ticks = BigDouble(6.0);
    EXPECT_FALSE(ResultBigDoubleDateTimeExtensions::Equals(first, other));
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(other), "02 00:00:00:000");

    // The inclusive bound adds cacheRoom + 1 distinct keys on top of the two already stored, so
    // the limit is certain to be reached.
    for (int i = 0; i <= static_cast<int>(ResultBigDoubleDateTimeExtensions::cacheRoom); ++i) {
        other.Ticks = BigDouble(100.0 + i);
        ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(other);
    }
    EXPECT_LE(ResultBigDoubleDateTimeExtensions::CachedCount(), ResultBigDoubleDateTimeExtensions::cacheRoom);
}

// A caller that needs to keep a text must copy it: the next call overwrites the same string, so
// the first reference here ends up showing the second text.
TEST_F(Calendar, TextOperationsReturnTheSharedBuilder) {
    ResultBigDoubleDateTime r;
    r.Year = BigDouble::dZero;
    std::string& first = ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r);
    r.Hour = 3;
    std::string& second = ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, "03:00:00:000");
}

TEST_F(Calendar, DateTextsUseTheCurrentCultureForTheYearNotation) {
    numbers::format::Culture comma;
    comma.decimalSeparator = ",";
    // The culture is process-wide state; the reset in TearDown keeps the comma out of the other
    // tests, which expect a point.
    numbers::format::Culture::SetCurrent(comma);
    ResultBigDoubleDateTime r;
    r.Year = BigDouble(3.5e11);
    EXPECT_EQ(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(r), "3,50e11 Years");
}

// Month and year are fixed lengths of 30 and 365 days, while longer spans include leap days: a
// decade is 3650 + 2 days and a century 36525 - 1. Values with no named duration, such as 17 and
// -1, give 0.
TEST_F(Calendar, TickCountsOfNamedDurations) {
    const std::vector<std::pair<TickCounts, double>> cases = {
        {TickCounts::OneSecond, 1e7},          {TickCounts::FiveSeconds, 5e7},
        {TickCounts::ThirtySeconds, 3e8},      {TickCounts::OneMinute, 6e8},
        {TickCounts::ThirtyMinutes, 1.8e10},   {TickCounts::SixHours, 2.16e11},
        {TickCounts::OneDay, kDay},            {TickCounts::OneMonth, 30 * kDay},
        {TickCounts::OneYear, 365 * kDay},     {TickCounts::OneDecade, 3652 * kDay},
        {TickCounts::OneCentury, 36524 * kDay}, {TickCounts::TenSeconds, 1e8},
        {TickCounts::FiveteenSeconds, 1.5e8},  {TickCounts::TwentySeconds, 2e8},
        {TickCounts::TwentyFiveSeconds, 2.5e8}, {TickCounts::HalfSecond, 5e6},
        {TickCounts::OneMilisecond, 1e4},      {static_cast<TickCounts>(17), 0.0},
        {static_cast<TickCounts>(-1), 0.0},
    };
    for (const auto& [counts, ticks] : cases)
        EXPECT_EQ(ResultDateTimeExtensions::GetTicks(counts), ticks) << static_cast<int>(counts);
}

// The day counts build on each other: 4 * 365 + 1 = 1461, then 25 * 1461 - 1 = 36524, then 4 *
// 36524 + 1 = 146097.
TEST_F(Calendar, ConstantsLeapYearsAndMonthNames) {
    EXPECT_TRUE(BigDoubleDoubleDateTime::DaysPer4Years.eq(BigDoubleDoubleDateTime::DaysPerYear * BigDouble(4.0) +
                                                          BigDouble::dOne));
    EXPECT_TRUE(BigDoubleDoubleDateTime::DaysPer100Years.eq(
        BigDoubleDoubleDateTime::DaysPer4Years * BigDouble(25.0) - BigDouble::dOne));
    EXPECT_TRUE(BigDoubleDoubleDateTime::DaysPer400Years.eq(BigDouble(146097.0)));
    EXPECT_EQ(DoubleDateTime::DaysPer400Years, 146097.0);

    // 1900 and 2000 separate the century rules: divisible by 100 is not a leap year unless also
    // divisible by 400.
    for (const auto& [year, leap] : std::vector<std::pair<double, bool>>{
             {2000, true}, {1900, false}, {2024, true}, {2023, false}, {4, true}}) {
        EXPECT_EQ(DoubleDateTime::IsLeapYear(year), leap) << year;
        EXPECT_EQ(BigDoubleDoubleDateTime::IsLeapYear(BigDouble(year)), leap) << year;
    }

    ResultBigDoubleDateTime r;
    r.Month = 3;
    EXPECT_EQ(BigDoubleDoubleDateTime::GetMonth(r), "March");
    ResultDateTime d;
    d.Month = 12;
    EXPECT_EQ(DoubleDateTime::GetMonth(d), "December");
    // Month names are one-based. A cost shorter than a month has month 0, which must give an empty
    // name instead of reading outside the list.
    d.Month = 0;
    EXPECT_EQ(DoubleDateTime::GetMonth(d), "");
}

} // namespace
