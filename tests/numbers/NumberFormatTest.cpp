/*
 * Checks the number-to-text layer: the general, fixed, optional-decimal, zero-padded, grouped and
 * exponent patterns, and the composite formats that place arguments in a text. A finite double is
 * normally cut to 15 significant digits first and laid out by the pattern from those digits, which
 * explains many of the expected roundings. A culture supplies separators, signs and symbols, while
 * the one-argument general text stays invariant. Tables of chosen values pin the edge cases, and
 * seeded random runs compare the faster paths and the layout with a slower path or with printf.
 * Rejected patterns must throw and leave the output string untouched.
 */
#include "numbers/format/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using numbers::FormatError;
using namespace numbers::format;

struct Case {
    double value;
    const char* pattern;
    const char* expected;
};

void ExpectCases(const std::vector<Case>& cases, const Culture& culture = Culture::Invariant()) {
    // A failure names the value in hexadecimal as well, since two doubles that print alike in
    // decimal can round differently.
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern, culture), c.expected)
            << "value " << c.value << " (" << std::hexfloat << c.value << std::defaultfloat << ") pattern \""
            << c.pattern << '"';
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
// The smallest positive subnormal double, about 4.94e-324.
constexpr double kTrueMin = std::numeric_limits<double>::denorm_min();

// Its symbols differ from the invariant ones, so a text that mixes the two shows up. The minus is
// three bytes long, which breaks code that assumes a one-character sign. The negative infinity
// symbol starts with a plain hyphen instead of that minus, so it has to be used whole and not be
// put together from sign and symbol.
Culture CommaCulture() {
    Culture c;
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    c.negativeSign = "\xE2\x88\x92"; // U+2212 minus
    c.nanSymbol = "n/a";
    c.positiveInfinitySymbol = "\xE2\x88\x9E";
    c.negativeInfinitySymbol = "-\xE2\x88\x9E";
    return c;
}

// ---------------------------------------------------------------------------
// General
// ---------------------------------------------------------------------------

TEST(NumberFormat, GeneralWritesFifteenDigitsAndSwitchesToScientificOutsideMinus4To14) {
    // Plain notation covers decimal exponents -4 to 14: 0.0001 and 1e14 are written out, 1e-5 and
    // 1e15 are not. The exponent has a sign and at least two digits. Negative zero loses its sign,
    // and NaN and the infinities ignore the pattern.
    ExpectCases({
        {0.0, "", "0"},
        {-0.0, "", "0"},
        {0.1, "", "0.1"},
        {0.1 + 0.2, "", "0.3"},
        {1.0 / 3.0, "", "0.333333333333333"},
        {-2.5, "", "-2.5"},
        {12345, "", "12345"},
        {1e14, "", "100000000000000"},
        {1e15, "", "1E+15"},
        {1.5e20, "G", "1.5E+20"},
        {1234567890123456, "", "1.23456789012346E+15"},
        {123456789012345.6, "", "123456789012346"},
        {999999999999999.9, "", "1E+15"}, // the exponent is taken after rounding
        {0.0001, "", "0.0001"},
        {0.00012345, "g", "0.00012345"},
        {1e-5, "", "1E-05"},
        {-1.5e-7, "", "-1.5E-07"},
        {kMax, "", "1.79769313486232E+308"},
        {kTrueMin, "", "4.94065645841247E-324"},
        {kNaN, "", "NaN"},
        {kInf, "", "Infinity"},
        {-kInf, "", "-Infinity"},
        {kNaN, "0.00", "NaN"},
        {-kInf, "N2", "-Infinity"},
        {kInf, "#.##", "Infinity"},
    });
    EXPECT_EQ(General(1e15), "1E+15");
    // The number goes after what the string already holds.
    std::string out = "x=";
    AppendGeneral(out, 0.25);
    EXPECT_EQ(out, "x=0.25");
}

TEST(NumberFormat, GeneralWithPrecisionRoundsToThatManyDigits) {
    // The precision also moves the switch to the exponent form: 12345 has exponent 4, too large
    // for G2, while under G17 even 1e16 is written out and 1e17 is the first power of ten that is
    // not.
    ExpectCases({
        {12345, "G2", "1.2E+04"},
        {0.1, "G17", "0.10000000000000001"},
        {123.456, "G5", "123.46"},
        {1e15, "G17", "1000000000000000"},
        {1e17, "G17", "1E+17"},
        {1e16, "G17", "10000000000000000"},
        // Exact halves at the last digit go to the even digit, as printf.
        {1.000030517578125, "", "1.00003051757812"},
        {1.000091552734375, "", "1.00009155273438"},
        {14.5625, "G5", "14.562"},
        {14.5675, "G5", "14.568"},
        {9.9999999999999995, "", "10"},
        {123456789012345.5, "", "123456789012346"},
        {9007199254740993.0, "", "9.00719925474099E+15"},
    });
}

// The persisted texts write into a TextBuffer, straight into its free space
// while there is room for any number and through the digit string once it
// runs short; both must give the text a std::string gets, right after what is
// already there, and a number that does not fit must throw.
TEST(NumberFormat, GeneralIntoATextBufferMatchesTheStringTextWithRoomAndNearlyFull) {
    const double values[] = {1.0,     5000.0,  -1.23456789012345, 123456789.125, 0.000123,
                             1.5e-7, -4.5e20, 100000000000000.0, 1e300,         1.25e-300};
    // The last fill leaves 24 characters. The longest text here, -1.23456789012345, takes 17 and
    // the closing e one more, so every number still fits while the buffer is nearly full.
    for (const std::size_t filled : {std::size_t{0}, std::size_t{2}, TextBuffer::kCapacity - 24}) {
        for (const double value : values) {
            TextBuffer buffer;
            buffer.append(filled, 'x');
            AppendGeneral(buffer, value);
            // A character written directly afterwards shows that the buffer's length was left
            // exactly at the end of the number.
            buffer += 'e';
            EXPECT_EQ(buffer.view(), std::string(filled, 'x') + General(value) + "e") << filled << " " << value;
        }
    }
    TextBuffer full;
    full.append(TextBuffer::kCapacity - 3, 'x');
    // Three characters are free and 17 are needed.
    EXPECT_THROW(AppendGeneral(full, -1.23456789012345), FormatError);
}

// A layer-1 text takes its own path for a mantissa in [1, 10) and a whole
// exponent; it must give the two general texts around the separator, and
// fall back to them for the rest. The binary halves at the 15th digit
// (1 + 1/2^15, 1 + 3/2^15) round to even; just under 10 rounds up to "10".
TEST(NumberFormat, MantissaExponentIsTheTwoGeneralTexts) {
    struct Pair {
        double mantissa;
        double exponent;
        const char* expected;
    };
    // The mantissa just under 10 rounds to "10", so two integer digits must come out of a value
    // inside the fast range. The exponent 1e15 is beyond plain notation and brings its own E,
    // which gives "e1E+15". A negative zero exponent is written as 0.
    const Pair cases[] = {
        {-1.23456789012345, 5000, "-1.23456789012345e5000"},
        {1.0, 0, "1e0"},
        {1.000030517578125, 7, "1.00003051757812e7"},
        {-1.000091552734375, -12, "-1.00009155273438e-12"},
        {std::nextafter(10.0, 0.0), 3, "10e3"},
        {9.99999999999999, 1e15, "9.99999999999999e1E+15"},
        {8.5, -0.0, "8.5e0"},
        {0.5, 2, "0.5e2"},
        {10.0, 2, "10e2"},
        {kNaN, 1, "NaNe1"},
    };
    for (const Pair& c : cases) {
        EXPECT_EQ(InvariantMantissaExponent(c.mantissa, 'e', c.exponent), c.expected)
            << std::hexfloat << c.mantissa << " " << c.exponent;
    }
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // either sign, binary exponents 0..3: every double in [1, 16)
        const std::uint64_t bits = (random() & 0x800fffffffffffffULL) | ((0x3ffULL + random() % 4) << 52);
        double mantissa = 0;
        // Copying the bytes is the defined way to read an integer's bits as a double.
        std::memcpy(&mantissa, &bits, sizeof mantissa);
        // The shift leaves 53 bits, which a double holds exactly. Scaling by up to 2^-59 and
        // flooring then spreads the whole numbers from 0 to almost 2^53, about 9e15, so some pass
        // 1e15 and need the exponent form.
        const double whole =
            std::floor(std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 60)));
        // Alternating signs; a whole of 0 on an even turn becomes negative zero.
        const double exponent = (i & 1) ? whole : -whole;
        // Fatal, so one broken rule does not report thousands of times.
        ASSERT_EQ(InvariantMantissaExponent(mantissa, 'e', exponent), General(mantissa) + "e" + General(exponent))
            << std::hexfloat << mantissa << " " << exponent;
    }
}

// The process runs in the "C" locale, where printf's %.15G is the same rule;
// it checks the layout and rounding over many doubles of every kind.
TEST(NumberFormat, GeneralAgreesWithCLocalePrintfOverManyDoubles) {
    // In another locale snprintf could write a different decimal separator, and each fraction
    // would seem to be wrong.
    if (std::strcmp(std::localeconv()->decimal_point, ".") != 0)
        GTEST_SKIP() << "process locale is not the C locale";
    std::mt19937_64 random(20240611);
    // Reaches past both ends of the double range on purpose: powers far below 1e-324 become zero
    // and those above about 1.8e308 infinity, and the filter further down drops them.
    std::uniform_real_distribution<double> exponent(-330, 310);
    // The longest text, such as a negative 15-digit number with E-308, has 22 characters.
    char expected[64];
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        if (i % 3 == 0) {
            // Raw bits give every kind of double, including subnormals, infinities and NaN.
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } else if (i % 3 == 1) {
            // Short binary fractions: many are exact halves at the 15th digit.
            value = std::ldexp(static_cast<double>(random() >> (11 + random() % 40)), -static_cast<int>(random() % 60));
        } else {
            value = std::pow(10.0, exponent(random)) * ((random() & 1) ? -1 : 1);
        }
        // The two rules part here: printf writes "-0" for negative zero and "INF" or "NAN" for the
        // rest, where General gives "0", "Infinity" and "NaN".
        if (!std::isfinite(value) || value == 0)
            continue;
        std::snprintf(expected, sizeof expected, "%.15G", value);
        ASSERT_EQ(General(value), expected) << std::hexfloat << value;
    }
}

// ---------------------------------------------------------------------------
// Fixed decimals
// ---------------------------------------------------------------------------

TEST(NumberFormat, ForcedDecimalsRoundTheFifteenDigitTextHalfAwayFromZero) {
    // Rounding happens twice: to 15 digits, then half away from zero at the last shown decimal.
    // 1.005 is slightly below the half as a double, but its 15 digits read 1.00500000000000, so it
    // becomes 1.01. Past the 15th digit only zeros follow, as in 123456789012346000.00.
    ExpectCases({
        {9.999, "0.00", "10.00"},
        {12.345, "0.00", "12.35"}, // binary value is below the half; its 15 digits are not
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.995, "0.00", "1.00"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {0.0, "0.00", "0.00"},
        {-0.0, "0.00", "0.00"},
        {-0.001, "0.00", "0.00"}, // only zeros shown: no minus
        {-1.5, "0.00", "-1.50"},
        {0.5, "0.00", "0.50"},
        {kTrueMin, "0.00", "0.00"},
        {1e20, "0.00", "100000000000000000000.00"},
        {123456789012345678.0, "0.00", "123456789012346000.00"},
        {1.0005, "0.000", "1.001"},
        {1234.5, "0.000", "1234.500"},
        {0.99995, "0.0000", "1.0000"},
        {0.123456789, "0.00000", "0.12346"},
        {-7.000004, "0.00000", "-7.00000"},
    });
    const std::string huge = Format(kMax, "0.00");
    // The integer part has 309 digits; the point and two decimals add 3.
    EXPECT_EQ(huge.size(), 309u + 3u);
    EXPECT_EQ(huge.substr(0, 15), "179769313486232");
    // From index 15 on all is zeros until the decimal point at index 309.
    EXPECT_EQ(huge.find_first_not_of('0', 15), 309u);
}

TEST(NumberFormat, OptionalDecimalsDropZerosPointAndZeroIntegerDigit) {
    // A # shows no zero on either side of the point, so a value that rounds to zero gives an empty
    // text: 0.004 is "" while 0.005 rounds up to ".01". Callers that need a visible zero have to
    // use 0.##. The two sides are independent, as #.00 shows: 0.5 becomes ".50".
    ExpectCases({
        {0.5, "#.##", ".5"},
        {2, "#.##", "2"},
        {1234.5, "#.##", "1234.5"},
        {1.10, "#.##", "1.1"},
        {9.999, "#.##", "10"},
        {1234.567, "#.##", "1234.57"},
        {-0.5, "#.##", "-.5"},
        {0.005, "#.##", ".01"},
        {0.004, "#.##", ""},
        {-0.004, "#.##", ""},
        {0.0, "#.##", ""},
        {-0.0, "#.##", ""},
        {1234.5678, "#.###", "1234.568"},
        {0.00005, "#.####", ".0001"},
        {0.00004, "#.####", ""},
        {1.000001, "#.#####", "1"},
        {0.123456, "#.#####", ".12346"},
        {0.25, "0.##", "0.25"},
        {0.0, "0.##", "0"},
        {0.5, "#.00", ".50"},
    });
}

TEST(NumberFormat, ZeroPatternsPadWholeNumbersWithTheMinusInFront) {
    // The zeros set a minimum width and cut nothing off, so 123 under 00 stays "123". The minus is
    // not counted in the width: -5 under four zeros is "-0005". It is dropped when only zeros
    // remain, as for -0.4.
    ExpectCases({
        {5, "0", "5"},
        {5, "00", "05"},
        {5, "000", "005"},
        {5, "0000", "0005"},
        {-5, "00", "-05"},
        {-5, "0000", "-0005"},
        {123, "00", "123"},
        {12345, "0000", "12345"},
        {0, "000", "000"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "00", "00"},
        {-0.4, "00", "00"},
        {59.9996, "00", "60"},
    });
}

TEST(NumberFormat, GroupedAndPlainFixedForms) {
    // N groups the integer digits in threes and F does not; without a number both use two
    // decimals. Grouping follows rounding, so 999.995 first becomes 1000.00 and only then gets its
    // separator.
    ExpectCases({
        {1234.5, "N2", "1,234.50"},
        {-1234.5, "N2", "-1,234.50"},
        {1234567.891, "N2", "1,234,567.89"},
        {999.995, "N2", "1,000.00"},
        {100, "N2", "100.00"},
        {0, "N2", "0.00"},
        {-0.001, "N2", "0.00"},
        {123456, "N0", "123,456"},
        {0.5, "N0", "1"},
        {1234.5, "N", "1,234.50"},
        {1e21, "n1", "1,000,000,000,000,000,000,000.0"},
        {1234.5, "F2", "1234.50"},
        {1234.5, "F", "1234.50"},
        {1.005, "F2", "1.01"},
        {-3, "F0", "-3"},
    });
}

TEST(NumberFormat, ExponentFormHasThreeExponentDigits) {
    // The mantissa is scaled again after rounding: 9.999 with two decimals would be 10.00 and
    // becomes 1.00E+001. The case of the letter carries over, a bare E means six decimals, and
    // counts beyond the 15 digits are filled with zeros.
    ExpectCases({
        {12345, "E2", "1.23E+004"},
        {-0.000123, "E2", "-1.23E-004"},
        {9.999, "E2", "1.00E+001"},
        {0, "E2", "0.00E+000"},
        {-0.0, "E2", "0.00E+000"},
        {1e300, "E2", "1.00E+300"},
        {kTrueMin, "E3", "4.941E-324"},
        {5, "E0", "5E+000"},
        {12345, "e3", "1.235e+004"},
        {1234.5678, "E", "1.234568E+003"},
        {1.5, "E20", "1.50000000000000000000E+000"},
    });
}

// ---------------------------------------------------------------------------
// Culture and errors
// ---------------------------------------------------------------------------

TEST(NumberFormat, CultureSuppliesSeparatorsSignAndSymbols) {
    const Culture comma = CommaCulture();
    // The minus stands in a string literal of its own because a hex escape runs on through any hex
    // digits after it; joined to "0,25" it would take in the 0. The E+004 case shows that the plus
    // sign does not change with this culture.
    ExpectCases(
        {
            {1234.5, "N2", "1.234,50"},
            {1.5, "0.00", "1,50"},
            {0.5, "#.##", ",5"},
            {-0.25, "", "\xE2\x88\x92" "0,25"},
            {-5, "00", "\xE2\x88\x92" "05"},
            {1.5e-20, "", "1,5E\xE2\x88\x92" "20"},
            {12345, "E2", "1,23E+004"},
            {kNaN, "0.00", "n/a"},
            {kInf, "", "\xE2\x88\x9E"},
            {-kInf, "#.##", "-\xE2\x88\x9E"},
        },
        comma);
    // Persisted texts ignore the display culture.
    Culture::SetCurrent(comma);
    EXPECT_EQ(Culture::Current().decimalSeparator, ",");
    // Without a culture argument the text is invariant whatever the current culture is; the
    // display culture has to be passed in, as in the next check.
    EXPECT_EQ(General(1.5), "1.5");
    EXPECT_EQ(General(1.5, Culture::Current()), "1,5");
    // These tests have no fixture to undo the change, and the current culture would carry over
    // into later tests. The checks above are non-fatal, so this line is still reached if one
    // fails.
    Culture::ResetCurrent();
    EXPECT_EQ(Culture::Current(), Culture::Invariant());
}

TEST(NumberFormat, InvariantCultureNamesTheMonths) {
    const Culture& invariant = Culture::Invariant();
    EXPECT_EQ(invariant.monthNames.front(), "January");
    // Months count from 1, while monthNames starts at index 0; numbers outside 1 to 12 give an
    // empty text instead of an error.
    EXPECT_EQ(invariant.MonthName(9), "September");
    EXPECT_EQ(invariant.MonthName(12), "December");
    EXPECT_EQ(invariant.MonthName(0), "");
    EXPECT_EQ(invariant.MonthName(13), "");
}

TEST(NumberFormat, UnknownPatternThrowsAndAppendsNothing) {
    // Most of these are near misses of valid forms, such as a trailing space, a second point,
    // mixed # and 0, or too large a digit count. A pattern has to match a known form in full.
    for (const char* pattern : {"X", "%", "0.0a", "##.#", "0#", "#0", "N100", "E-1", "G1x", "N 2", "0.00 ", "D2",
                                "00.00.0", "0,0"}) {
        std::string out = "keep";
        EXPECT_THROW(AppendFormat(out, 1.5, pattern), FormatError) << pattern;
        EXPECT_EQ(out, "keep") << pattern;
    }
    // A hundred zeros is past the limit, 99 is not.
    EXPECT_THROW(Format(1, std::string(100, '0')), FormatError);
    // The 1 takes the last of the 99 places, with 98 zeros before it.
    EXPECT_EQ(Format(1, std::string(99, '0')), std::string(98, '0') + "1");
}

// Every pattern family over doubles of every kind: nothing crashes or writes
// a text that does not belong to the form.
TEST(NumberFormat, EveryPatternSurvivesArbitraryDoubles) {
    std::mt19937_64 random(7);
    const char* patterns[] = {"", "G", "G17", "0.00", "0.00000", "#.##", "#.#####", "0", "0000", "N2", "N0", "E2",
                              "E0", "F5"};
    std::string out;
    for (int i = 0; i < 20000; ++i) {
        // A random exponent field is all ones about once in 2048, so roughly ten of the 20000
        // values are NaN; an infinity practically never comes up here and is covered by the fixed
        // cases.
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        for (const char* pattern : patterns) {
            // AppendFormat adds to the string, so the previous pattern's text has to go first.
            out.clear();
            AppendFormat(out, value, pattern);
            // For finite values only the character set is checked. An empty text passes too, and
            // it must, because #.## gives one for values that round to zero.
            if (std::isnan(value))
                ASSERT_EQ(out, "NaN");
            else if (std::isinf(value))
                ASSERT_EQ(out, value > 0 ? "Infinity" : "-Infinity");
            else
                ASSERT_EQ(out.find_first_not_of("0123456789.,-+E"), std::string::npos) << out;
        }
    }
}

// ---------------------------------------------------------------------------
// Composite formats
// ---------------------------------------------------------------------------

TEST(NumberFormat, CompositePadsIntegersAndWritesArgumentsInPlace) {
    EXPECT_EQ(Composite("{0:00}", {5}), "05");
    EXPECT_EQ(Composite("{0:00}", {-5}), "-05");
    EXPECT_EQ(Composite("{0:000}", {7}), "007");
    EXPECT_EQ(Composite("{0:0000}", {12}), "0012");
    EXPECT_EQ(Composite("{0:0000}", {12345}), "12345");
    // The leading 0. is literal text; only the braces are replaced, here by 5 padded to 005.
    EXPECT_EQ(Composite("0.{0:000}s", {5}), "0.005s");
    EXPECT_EQ(Composite("{0}/{1}/{2} {3}:{4}:{5}:{6}", {"0001", "00", "00", "00", "00", "00", "000"}),
              "0001/00/00 00:00:00:000");
    EXPECT_EQ(Composite("{0}d:{1}h:{2}m:{3}s", {1, 1, 1, 1}), "1d:1h:1m:1s");
    // Arguments are picked by index, so they can appear in any order and more than once.
    EXPECT_EQ(Composite("{1} before {0}, {0} again", {"a", "b"}), "b before a, a again");
    EXPECT_EQ(Composite("{0} Years", {std::string("1.50e10")}), "1.50e10 Years");
    EXPECT_EQ(Composite("FPS:{0}", {std::string_view("60.00")}), "FPS:60.00");
    EXPECT_EQ(Composite("no placeholders", {}), "no placeholders");
    // A doubled brace stands for one literal brace. In {{{0}}} the outer pairs give the braces and
    // the inner {0} the argument, hence "{3}".
    EXPECT_EQ(Composite("{{0}} {{{0}}}", {3}), "{0} {3}");
    EXPECT_EQ(Composite("{0:00}", {"text ignores patterns"}), "text ignores patterns");
}

TEST(NumberFormat, CompositeWritesEachArgumentTypeInItsGeneralForm) {
    EXPECT_EQ(Composite("{0}", {-42}), "-42");
    EXPECT_EQ(Composite("{0}", {1234567L}), "1234567"); // no group separators
    // The smallest long long has no positive counterpart in its own type, so simply negating it to
    // get the digits would overflow.
    EXPECT_EQ(Composite("{0}", {LLONG_MIN}), "-9223372036854775808");
    EXPECT_EQ(Composite("{0}", {ULLONG_MAX}), "18446744073709551615");
    EXPECT_EQ(Composite("{0}", {std::size_t{3}}), "3");
    EXPECT_EQ(Composite("{0}", {1.5e20}), "1.5E+20");
    EXPECT_EQ(Composite("{0}", {0.1}), "0.1");
    // Widened to double, 0.1f is about 0.10000000149, and 15 digits would show the tail.
    EXPECT_EQ(Composite("{0}", {0.1f}), "0.1"); // a float keeps 7 digits
    // The number has eight digits, one more than a float keeps, so it rounds to 1.677722 and
    // changes to the exponent form.
    EXPECT_EQ(Composite("{0}", {16777216.0f}), "1.677722E+07");
    EXPECT_EQ(Composite("{0:0.00}", {1.005f}), "1.01");
    EXPECT_EQ(Composite("{0:0.00}", {2}), "2.00");
    EXPECT_EQ(Composite("{0:N0}", {1234567}), "1,234,567");
    EXPECT_EQ(Composite("{0:#.##}", {0}), "");
    // All 17 digits survive, where a double of this size is cut to 15.
    EXPECT_EQ(Composite("{0:0.00}", {12345678901234567LL}), "12345678901234567.00"); // integers are exact
    EXPECT_EQ(Composite("{0:G2}", {12345}), "1.2E+04");
    // Rounding 9.9999 to two decimals carries into the exponent, which goes from 4 to 5.
    EXPECT_EQ(Composite("{0:E2}", {-99999}), "-1.00E+005");
    // The culture applies to arguments with and without a pattern.
    EXPECT_EQ(Composite("{0:0.00} and {1}", {1.5, -2}, CommaCulture()), "1,50 and \xE2\x88\x92" "2");

    std::string out;
    // Each call adds one argument with the pattern written without braces; for text the pattern is
    // left empty.
    AppendArg(out, 5, "000");
    AppendArg(out, "|", "");
    AppendArg(out, 0.5, "#.##");
    EXPECT_EQ(out, "005|.5");
}

TEST(NumberFormat, BadCompositeThrowsAndLeavesTheTextAsItWas) {
    // With a single argument, index 1 is already out of range. The long run of nines must be
    // refused as an index instead of overflowing, and neither a width as in {0,5} nor a nested
    // placeholder is accepted.
    for (const char* format : {"{1}", "{0} {1}", "{", "}", "a } b", "{0", "{a}", "{}", "{0:00", "{0:X}", "{0,5}",
                               "{ 0}", "{0:{1}}", "{99999999999999999999999}"}) {
        std::string out = "keep";
        EXPECT_THROW(AppendComposite(out, format, {1}), FormatError) << format;
        // Some formats fail only after usable text, as "{0} {1}" does after its first placeholder,
        // so that part must not remain in the output either.
        EXPECT_EQ(out, "keep") << format;
    }
    // The arguments may also come from a vector built at run time, with mixed types in one list.
    const std::vector<FormatArg> args = {1, "two", 3.5};
    std::string out;
    AppendComposite(out, "{2}-{1}-{0}", args);
    EXPECT_EQ(out, "3.5-two-1");
}

} // namespace
