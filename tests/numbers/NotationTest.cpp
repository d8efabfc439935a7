/*
 * Checks the short display texts for plain doubles and for BigDouble values: letter suffixes from
 * 1000 up in the first, mantissa and exponent in the second. Both formatters keep static memo
 * tables and a shared builder, and the letter texts also follow the current culture, so a result
 * can depend on earlier calls. The fixture therefore clears all of this around each test, and some
 * tests clear it again midway. The rest pin which calls share a stored text, which results are
 * never stored, and how a full table starts over.
 */
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"
#include "numbers/notation/NumberFormatExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numbers/format/Culture.h"

namespace {

using numbers::BigDouble;
using numbers::BigDoubleNumberFormatExtensions;
using numbers::NumberFormatExtensions;
using numbers::StringBuilderDecimalSpace;
using numbers::format::Culture;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every case starts from empty memo tables: the texts depend on what was
// written before.
class Notation : public ::testing::Test {
protected:
    // Clearing on both sides keeps out state left by earlier tests and keeps a changed culture
    // from reaching later ones.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        BigDoubleNumberFormatExtensions::ResetForTests();
        NumberFormatExtensions::ResetForTests();
        Culture::ResetCurrent();
    }
};

// ---------------------------------------------------------------------------
// Letter suffixes
// ---------------------------------------------------------------------------

TEST_F(Notation, LetterSuffixCases) {
    struct Case {
        double number;
        int decimals;
        bool forced;
        const char* expected;
    };
    // The row is chosen by the number cut to five digits, but the text is made from the uncut
    // number. So 999999 has key 999990, stays in row a, and 999.999 then rounds to 1000.00. Where
    // a row is missing the previous one carries on: 5e180 over the 1e177 of bh is 5000.00.
    // Negative numbers get no suffix, and zero gets no decimals even when they are forced.
    const std::vector<Case> cases = {
        {0.0, 2, false, "0"},
        {0.0, 4, true, "0"},
        {999.5, 2, false, "999.5"},
        {0.5, 2, false, ".5"},
        {0.5, 2, true, "0.50"},
        {-5.125, 3, true, "-5.125"},
        {-2500.0, 2, false, "-2500"},
        {1.23456789, 0, false, "1.23456789"},
        {1000.0, 2, false, "1.00a"},
        {12345.0, 2, false, "12.35a"},
        {12345.0, 4, true, "12.35a"}, // decimals play no part from 1000 up
        {1e6, 2, false, "1.00b"},
        {999999.0, 2, false, "1000.00a"}, // key 999990 falls in row a
        {2e54, 2, false, "2000.00q"},     // there is no row at 1e54
        {1e55, 2, false, "1.00r"},
        {1e60, 2, false, "1000.00s"}, // the key comes out at 9.999e59
        {5e180, 2, false, "5000.00bh"},
        {1e181, 2, false, "1.00bi"},
        {1.7e308, 2, false, "17.00cy"},
    };
    for (const Case& c : cases) {
        // Each case must be computed afresh; a text stored by an earlier case could otherwise
        // answer for it.
        Reset();
        std::string builder;
        EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(c.number, builder, c.decimals, c.forced), c.expected)
            << c.number << " decimals " << c.decimals << " forced " << c.forced;
        // The overload without a builder is called here without the flag, so only unforced cases
        // can be compared. The second Reset makes it work the text out instead of reading the one
        // just stored.
        if (!c.forced) {
            Reset();
            EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(c.number, c.decimals), c.expected) << c.number;
        }
    }
}

TEST_F(Notation, LetterSuffixFirstWrittenDecimalsWinBelowOneThousand) {
    std::string builder;
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(2.5, builder, 2, true), "2.50");
    // The decimal count is not part of the key: the stored "2.50" comes back where a fresh table
    // would give four decimals.
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(2.5, builder, 4, true), "2.50");
    // The unforced table is a table of its own.
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(2.5, builder, 4, false), "2.5");
    // The unforced write in between has not replaced the forced text.
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(2.5, builder, 2, true), "2.50");
}

TEST_F(Notation, LetterSuffixValuesSharingAFiveDigitKeyShareTheFirstText) {
    std::string builder;
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(100009.0, builder, 2, false), "100.01a");
    // Both numbers cut to the key 100000. On its own 100004 gives 100.004 and so "100.00a", as the
    // call after Reset shows, but here it receives the text stored for 100009.
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(100004.0, builder, 2, false), "100.01a");
    Reset();
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(100004.0, builder, 2, false), "100.00a");
}

TEST_F(Notation, LetterSuffixNonFiniteNumbersAreWrittenAndNeverStored) {
    std::string builder;
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(kInf, builder, 2, false), "Infinity");
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(-kInf, builder, 2, false), "-Infinity");
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(kNaN, builder, 4, true), "NaN");
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(kNaN, builder, 2, false), "NaN");
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCacheNoRound(kNaN, builder), "NaN");
    // None of the calls above may leave an entry. A NaN does not equal itself, so under ordinary
    // comparison a stored one could not be found again and each call would add another.
    EXPECT_EQ(NumberFormatExtensions::CachedCount(), 0u);
}

TEST_F(Notation, LetterSuffixOverloadsPickBuilderDecimalsAndFlag) {
    // Overloads without a builder argument all write into one shared string and return a reference
    // to it. The next such call replaces the text, so a caller that needs it longer has to copy
    // it.
    std::string& shared = NumberFormatExtensions::GetStringBuilderCache(0.25);
    EXPECT_EQ(shared, ".25");
    EXPECT_EQ(&NumberFormatExtensions::GetStringBuilderCache(1.125, 3), &shared);
    EXPECT_EQ(shared, "1.125");
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(7), "7");
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(1500), "1.50a");
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(60.0f, 2, true), "60.00");
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(0.75f, 2), ".75");
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(3, 2), "3");

    // The old content must be replaced, not appended to.
    std::string own = "stale";
    std::string& result = NumberFormatExtensions::GetStringBuilderCache(42, own);
    EXPECT_EQ(&result, &own);
    EXPECT_EQ(own, "42");
    EXPECT_EQ(shared, "3"); // the shared builder was left alone

    // The sum is 0.30000000000000004 as a double; the general text with 15 digits shows 0.3, and
    // keeps the leading zero that the optional-decimals form drops.
    EXPECT_EQ(&NumberFormatExtensions::GetStringBuilderCacheNoRound(0.1 + 0.2, own), &own);
    EXPECT_EQ(own, "0.3");
}

TEST_F(Notation, LetterSuffixUsesTheCurrentCulture) {
    Culture comma;
    comma.decimalSeparator = ",";
    // This is process-wide state; TearDown restores it.
    Culture::SetCurrent(comma);
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(12345.0), "12,35a");
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(1.5), "1,5");
}

TEST_F(Notation, TruncateToSignificantDigits) {
    EXPECT_EQ(NumberFormatExtensions::TruncateToSignificantDigits(0.0, 5), 0.0);
    EXPECT_EQ(NumberFormatExtensions::TruncateToSignificantDigits(999999.0, 5), 999990.0);
    // Digits are cut toward zero, not rounded: 123456 to three digits is 123000, with the sign
    // kept.
    EXPECT_EQ(NumberFormatExtensions::TruncateToSignificantDigits(-123456.0, 3), -123000.0);
    // 1e60 / 1e56 comes out a hair below 10000, so the key drops to 9999e56.
    EXPECT_EQ(NumberFormatExtensions::TruncateToSignificantDigits(1e60, 5), 1e56 * 9999.0);
    // Infinity has no digits to cut and turns into NaN here, so the text "Infinity" expected
    // elsewhere cannot come from this result.
    EXPECT_TRUE(std::isnan(NumberFormatExtensions::TruncateToSignificantDigits(kInf, 5)));
}

TEST_F(Notation, LetterSuffixTableFollowsItsRuleWithTheThreeKnownDepartures) {
    // Builds the expected suffixes in order: a to z, then aa to az without ar, then ba to bz and
    // ca to cz. The zero character stands for no first letter. That makes 103 codes, one more than
    // the table has rows, so cz is left unused.
    std::vector<std::string> codes;
    for (char first : {'\0', 'a', 'b', 'c'})
        for (char second = 'a'; second <= 'z'; ++second) {
            std::string code = first ? std::string{first, second} : std::string{second};
            if (code != "ar")
                codes.push_back(code);
        }
    const auto& rows = NumberFormatExtensions::numberFormats;
    // Fatal on purpose: the loop indexes codes by row, and a longer table would read past the end.
    ASSERT_EQ(rows.size(), 102u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Row k stands for 10^(3k+3), so row 0 is 1e3 and row 16 is 1e51. Row 17 is 1e55 instead
        // of 1e54, row 18 is back on the rule at 1e57, and from row 59 on each exponent is one
        // higher: 181 instead of 180, up to 307 at row 101.
        int exponent = static_cast<int>(3 * k + 3);
        if (k == 17)
            exponent = 55;
        else if (k >= 59)
            exponent = static_cast<int>(3 * k + 4);
        EXPECT_EQ(rows[k].abbrev, codes[k]) << "row " << k;
        // The comparison is exact, so the expected power is parsed from text; one built by
        // multiplying could be off in the last bit.
        EXPECT_EQ(rows[k].number, std::stod("1e" + std::to_string(exponent))) << "row " << k;
    }
    // Without ar, the 17 codes aa to aq fill rows 26 to 42 and as follows directly at 43.
    EXPECT_EQ(rows[43].abbrev, "as");
    EXPECT_EQ(rows[101].abbrev, "cy");
}

TEST_F(Notation, LetterSuffixTablesStartOverWhenFull) {
    std::string builder;
    const std::size_t room = NumberFormatExtensions::cacheRoom;
    // Division by a power of two is exact here, so each i gives a different number and a new
    // entry. The one after the table is full clears it and is then stored alone, which leaves a
    // count of 1.
    for (std::size_t i = 1; i <= room + 1; ++i)
        NumberFormatExtensions::GetStringBuilderCache(static_cast<double>(i) / 1024.0, builder, 0, true);
    EXPECT_EQ(NumberFormatExtensions::CachedCount(), 1u);
    EXPECT_EQ(NumberFormatExtensions::GetStringBuilderCache(0.5, builder, 0, true), "0.5");
}

// ---------------------------------------------------------------------------
// BigDouble display
// ---------------------------------------------------------------------------

TEST_F(Notation, BigDoubleMinimumCheck) {
    struct Case {
        BigDouble number;
        const char* expected;
    };
    // With the check on, whatever lies below 0.01 gives ">0.01", negative numbers included; only
    // an exact zero is let through as "0".
    const std::vector<Case> cases = {
        {BigDouble(0.005), ">0.01"},
        {BigDouble(-3.0), ">0.01"},
        {BigDouble(), ">0.01"}, // the blank value is below zero
        {BigDouble::dZero, "0"},
        {BigDouble(0.01), ".01"},
        {BigDouble(12.5), "12.5"},
    };
    // There is no Reset between the cases, so the count after the loop covers them all: only zero,
    // 0.01 and 12.5 were stored.
    for (const Case& c : cases) {
        std::string builder;
        EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(c.number, builder, true), c.expected)
            << c.number.mag;
    }
    // Not memoised, and without the check the small number has its own text.
    EXPECT_EQ(BigDoubleNumberFormatExtensions::CachedCount(), 3u);
    std::string builder;
    // Without the flag the check is off.
    EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble(-3.0), builder), "-3");
}

TEST_F(Notation, BigDoubleDecimalCountOutsideZeroToFiveGivesNoText) {
    // The old text must be gone afterwards: an unsupported count empties the builder instead of
    // leaving it as it was.
    std::string builder = "left over";
    // The casts bring in values just outside the enum's supported range, one on each side.
    for (int decimals : {6, -1}) {
        EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(
                      BigDouble(12.5), builder, static_cast<StringBuilderDecimalSpace>(decimals), false, false),
                  "");
        EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(
                      BigDouble(12.5), static_cast<StringBuilderDecimalSpace>(decimals)),
                  "");
    }
    EXPECT_EQ(BigDoubleNumberFormatExtensions::CachedCount(), 0u);
}

TEST_F(Notation, BigDoubleOneTablePerDecimalsAndFlag) {
    std::string builder;
    const BigDouble number(1234.5);
    EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(number, builder, StringBuilderDecimalSpace::Three,
                                                                     true, false),
              "1234.500");
    EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(number, builder, StringBuilderDecimalSpace::Three,
                                                                     false, false),
              "1234.5");
    // Zero decimals does not round to a whole number; the text keeps its .5.
    EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(number, StringBuilderDecimalSpace::Zero),
              "1234.5");
    // Two of the three texts are equal, but they sit in different tables and count separately.
    EXPECT_EQ(BigDoubleNumberFormatExtensions::CachedCount(), 3u);
    // A hit gives the stored text and stores nothing new.
    EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(number, builder, StringBuilderDecimalSpace::Three,
                                                                     true, false),
              "1234.500");
    EXPECT_EQ(BigDoubleNumberFormatExtensions::CachedCount(), 3u);
}

TEST_F(Notation, BigDoubleOverloadsPickBuilderAndDefaults) {
    // 1234.5 is still written out in full, while 12345 already takes the exponent form with two
    // decimals: 1.2345e4 becomes "1.23e4".
    std::string& shared = BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble(12345.0));
    EXPECT_EQ(shared, "1.23e4");
    EXPECT_EQ(&BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble(0.5)), &shared);
    EXPECT_EQ(shared, ".5");

    std::string own = "stale";
    EXPECT_EQ(&BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble(1.5e20), own), &own);
    EXPECT_EQ(own, "1.50e20");
    // A single flag after the decimal count does not force decimals, or this would be "2.00". In
    // the five-argument form the forcing flag is the fourth argument.
    EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble(2.0), own,
                                                                     StringBuilderDecimalSpace::Two, true),
              "2");
    EXPECT_EQ(shared, ".5");
}

TEST_F(Notation, BigDoubleNonFiniteNumbersAreWrittenAndNeverStored) {
    std::string builder;
    EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble::dNaN, builder), "NaN");
    // Repeated because a stored entry could only answer from the second call on.
    EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble::dNaN, builder), "NaN");
    EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble::PositiveInfinity, builder),
              "Infinity");
    EXPECT_EQ(BigDoubleNumberFormatExtensions::CachedCount(), 0u);
}

TEST_F(Notation, BigDoubleTablesStartOverWhenFull) {
    std::string builder;
    const std::size_t room = BigDoubleNumberFormatExtensions::cacheRoom;
    // The whole numbers up to one past the limit are all different keys, so the last insert meets
    // a full table, empties it and stays as the only entry.
    for (std::size_t i = 1; i <= room + 1; ++i)
        BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble(static_cast<double>(i)), builder,
                                                               StringBuilderDecimalSpace::Zero, false);
    EXPECT_EQ(BigDoubleNumberFormatExtensions::CachedCount(), 1u);
    // Storing goes on normally after the table was emptied.
    EXPECT_EQ(BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble(12.5), builder,
                                                                     StringBuilderDecimalSpace::Zero, false),
              "12.5");
}

} // namespace
