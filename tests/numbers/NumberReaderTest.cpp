/*
 * Pins how decimal text becomes a double, often bit for bit so that the sign of zero and the last
 * digit count. Fixed tables cover accepted and refused spellings, then overflow and underflow. Two
 * random tests use the C library as the yardstick: one writes doubles out and reads them back, the
 * other feeds in random strings. Both skip themselves unless the locale's decimal point is '.',
 * because snprintf and strtod follow the locale. Their seeds are fixed, so a failing input comes
 * back on the next run.
 */
#include "numbers/format/NumberReader.h"

#include "numbers/format/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

using namespace numbers::format;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Comparing bytes tells 0.0 from -0.0, which == treats as equal.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool InCLocale() { return std::strcmp(std::localeconv()->decimal_point, ".") == 0; }

TEST(NumberReader, AcceptsTheDecimalGrammar) {
    struct Case {
        std::string_view text;
        double expected;
    };
    const Case cases[] = {
        {"0", 0.0},
        {"5", 5.0},
        {"-5", -5.0},
        {"+5", 5.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"-.5", -0.5},
        {"+5.e1", 50.0},
        {"007", 7.0},
        {"0.1", 0.1},
        {"1e5", 1e5},
        {"1E5", 1e5},
        {"1e+5", 1e5},
        {"1e-5", 1e-5},
        {"12.5E3", 12500.0},
        {"1.5e20", 1.5e20},
        {"1E+15", 1e15},
        {"1.23456789012346E+15", 1.23456789012346e15},
        {"  12.5  ", 12.5},
        {"\t7\r\n", 7.0},
        {"\v\f-3 ", -3.0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"0e99999999999999999999", 0.0},
        {"0.000e-99999999999999999999", 0.0},
    };
    for (const Case& c : cases) {
        const auto value = ReadNumber(c.text);
        // Has to be an ASSERT: the next line dereferences the optional.
        ASSERT_TRUE(value.has_value()) << '"' << c.text << '"';
        EXPECT_TRUE(SameBits(*value, c.expected)) << '"' << c.text << "\" read " << *value;
    }
}

TEST(NumberReader, RefusesEverythingElse) {
    for (const std::string_view text :
         {"", " ", "+", "-", ".", "+.", "e5", ".e5", "1e", "1e+", "1e-", "1.2.3", "1,234", "1,5", "1 234", "1_000",
          "--1", "+-1", "1-", "1e5.5", "1e5e5", "12e3x", "1f", "1d", "inf", "-inf", "Infinity", "-Infinity", "NaN",
          "nan", "0x10", "0x1p3", "1e0x1", "\xD9\xA3", "five", "(1)", "$1"}) {
        EXPECT_FALSE(ReadNumber(text).has_value()) << '"' << text << '"';
    }
    // An embedded NUL is a character like any other, not an end of text.
    EXPECT_FALSE(ReadNumber(std::string_view("1\0", 2)).has_value());
    // The length is passed because a plain C string would end at the NUL. The literal is split so
    // that the 1 does not become part of the octal escape.
    EXPECT_FALSE(ReadNumber(std::string_view("\0" "1", 2)).has_value());
}

TEST(NumberReader, OutOfRangeReadsAsSignedInfinityOrZero) {
    EXPECT_EQ(ReadNumber("1e400"), kInf);
    EXPECT_EQ(ReadNumber("-1e400"), -kInf);
    EXPECT_EQ(ReadNumber("1e99999999999999999999"), kInf);
    // Built by appending: GCC 12 warns falsely on "1" + std::string under -O3 with sanitizers.
    std::string longDigits = "1";
    // A 1 and 400 zeros make 1e400, so the digits alone overflow without an exponent.
    longDigits.append(400, '0');
    EXPECT_EQ(ReadNumber(longDigits), kInf);
    // 1e-7 times 1e316 is 1e309, above the largest double (about 1.8e308). Neither the small
    // leading digits nor the exponent settles this alone.
    EXPECT_EQ(ReadNumber("0.0000001e316"), kInf);

    const auto tiny = ReadNumber("1e-400");
    ASSERT_TRUE(tiny.has_value());
    EXPECT_TRUE(SameBits(*tiny, 0.0));
    const auto negativeTiny = ReadNumber("-1e-400");
    ASSERT_TRUE(negativeTiny.has_value());
    EXPECT_TRUE(SameBits(*negativeTiny, -0.0));
    EXPECT_TRUE(SameBits(*ReadNumber("-1e-99999999999999999999"), -0.0));
    std::string longFraction = "0.";
    // The only nonzero digit stands at 1e-401, so the fraction underflows by its length.
    longFraction.append(400, '0').append("1");
    EXPECT_TRUE(SameBits(*ReadNumber(longFraction), 0.0));
    EXPECT_TRUE(SameBits(*ReadNumber("10000000000e-335"), 0.0)); // 1e-325, below the least subnormal
    EXPECT_EQ(ReadNumber("1e-320"), 1e-320); // subnormal, kept

    // The finite variant refuses overflow but still takes underflow as zero. An empty optional
    // never equals a number, so the EXPECT_EQ lines below also prove that a value was read.
    EXPECT_FALSE(ReadFiniteNumber("1e400").has_value());
    EXPECT_FALSE(ReadFiniteNumber("-1e400").has_value());
    EXPECT_EQ(ReadFiniteNumber("1e-400"), 0.0);
    EXPECT_EQ(ReadFiniteNumber(" 2.5 "), 2.5);
    EXPECT_FALSE(ReadFiniteNumber("inf").has_value());
}

// The shortest exact texts read back bit for bit, and the general form reads
// back to the double nearest its 15 digits.
TEST(NumberReader, ReadsBackWhatIsWritten) {
    if (!InCLocale())
        GTEST_SKIP() << "process locale is not the C locale";
    std::mt19937_64 random(99);
    char text[64];
    for (int i = 0; i < 100000; ++i) {
        // Random bit patterns spread over all exponents, subnormals included, where random values
        // from a range would cluster. Patterns that are infinity or NaN are skipped.
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        // Seventeen significant digits identify every double, so reading them back must give the
        // same bits.
        std::snprintf(text, sizeof text, "%.17g", value);
        const auto exact = ReadNumber(text);
        ASSERT_TRUE(exact.has_value()) << text;
        ASSERT_TRUE(SameBits(*exact, value) || (value == 0 && *exact == 0)) << text;

        const std::string general = General(value);
        const auto rounded = ReadNumber(general);
        ASSERT_TRUE(rounded.has_value()) << general;
        // The general text may have lost digits, so the yardstick is strtod on that text and not
        // the value it came from.
        ASSERT_EQ(*rounded, std::strtod(general.c_str(), nullptr)) << general;
    }
}

// Random texts over the grammar's alphabet: never a crash, and whatever reads
// agrees with the C library's exact conversion of the same text.
TEST(NumberReader, AgreesWithStrtodOnEveryAcceptedText) {
    if (!InCLocale())
        GTEST_SKIP() << "process locale is not the C locale";
    // Forty of the 51 characters are digits, so that enough random strings are numbers. The index
    // below uses sizeof minus one to leave out the terminating NUL.
    static constexpr char alphabet[] = "0123456789012345678901234567890123456789+-..eE xni,";
    std::mt19937_64 random(5);
    std::string text;
    int accepted = 0;
    for (int i = 0; i < 200000; ++i) {
        text.clear();
        const std::size_t length = random() % 14;
        for (std::size_t k = 0; k < length; ++k)
            text += alphabet[random() % (sizeof alphabet - 1)];
        const auto value = ReadNumber(text);
        // Refusals are not compared, since strtod also accepts prefixes such as the 1 in "1x".
        if (!value)
            continue;
        ++accepted;
        char* end = nullptr;
        const double expected = std::strtod(text.c_str(), &end);
        ASSERT_TRUE(SameBits(*value, expected)) << '"' << text << '"';
        // strtod takes the whole number too (trailing white space aside).
        ASSERT_EQ(std::string_view(end).find_first_not_of(" "), std::string_view::npos) << '"' << text << '"';
    }
    // Keeps the test from passing emptily if nearly all strings were refused.
    EXPECT_GT(accepted, 1000);
}

} // namespace
