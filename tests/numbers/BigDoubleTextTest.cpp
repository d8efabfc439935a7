// The text forms of BigDouble: the persisted text and its parser, the
// display writer, the further writers and the cached parse, including the
// guarded cases (the layer form's range, errors raised inside a parse, digit
// strings beyond the double range).

#include "numbers/BigDouble.h"
#include "numbers/LRUCache.h"
#include "numbers/NumberErrors.h"
#include "numbers/format/Culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace numbers {
namespace {

using format::Culture;

// Pins down how BigDouble turns into text and back by comparing exact strings, stored fields or,
// where a log10 round trip costs the last bits, near values. Stored, Close and Refused are the
// three verdicts: same bits of meaning, same value to a tolerance, and failure by FormatError
// alone. Most parser checks call fromStringNoCache, so an earlier entry in the shared parse cache
// cannot answer for the parser. The display culture and that cache are process-wide state, which
// is why the fixture resets both around each test. A change to a persisted form shows up here
// first as a changed literal, since saved texts have to keep reading back.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Shows the raw fields rather than calling ToString, so a failure message stays useful when the
// writer itself is what broke. Seventeen significant digits tell two different doubles apart.
std::string Describe(const BigDouble& v) {
    // The longest result fits: a 62-bit layer has at most 19 digits and a %.17g magnitude about 24
    // characters, on top of some twenty fixed ones.
    char text[128];
    std::snprintf(text, sizeof(text), "(sign %g, layer %llu, mag %.17g)", v.sign(),
                  static_cast<unsigned long long>(v.layerBits()), v.mag);
    return text;
}

// Sign, layer and mag exactly as stored.
::testing::AssertionResult Stored(const BigDouble& v, int sign, std::uint64_t layer, double mag) {
    // Plain double comparison, so a NaN magnitude never passes and -0.0 counts as 0.0. Tests on
    // NaN have to look at the field with isnan instead.
    if (v.sign() == sign && v.layerBits() == layer && v.mag == mag) {
        return ::testing::AssertionSuccess();
    }
    char expected[128];
    std::snprintf(expected, sizeof(expected), "(sign %d, layer %llu, mag %.17g)", sign,
                  static_cast<unsigned long long>(layer), mag);
    return ::testing::AssertionFailure() << "got " << Describe(v) << ", expected " << expected;
}

// The same value to 15 significant digits (of the magnitude at the layer).
::testing::AssertionResult Close(const BigDouble& actual, const BigDouble& expected) {
    // Above layer 0 the tolerance applies to the magnitude, which is an exponent. Two values near
    // 10^300 that pass may therefore differ by more than 1e-14 as plain numbers.
    if (actual.eq(expected) || actual.eqTolerance(expected, 1e-14)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << Describe(actual) << ", expected " << Describe(expected);
}

// A parse that must fail with FormatError and nothing else.
::testing::AssertionResult Refused(const std::string& text) {
    // Handlers are tried in order, so FormatError has to stand first; a std::exception handler
    // ahead of it would also take any error type derived from std::exception.
    try {
        const BigDouble v = BigDouble::fromStringNoCache(text);
        return ::testing::AssertionFailure() << '"' << text << "\" read as " << Describe(v);
    } catch (const FormatError&) {
        return ::testing::AssertionSuccess();
    } catch (const std::exception& other) {
        return ::testing::AssertionFailure() << '"' << text << "\" raised a non-format error: " << other.what();
    }
}

// A display culture with the decimal comma. Built by designated initialisers:
// GCC 12 warns falsely (-Wrestrict) on assigning short literals to its fields.
Culture CommaCulture() { return Culture{.decimalSeparator = ",", .groupSeparator = "."}; }

std::string Display(const BigDouble& v, int decimalSpace = 2, bool forced = false) {
    // The builder starts with old content on purpose: each expected display text also proves that
    // the writer replaces what was there instead of appending to it.
    std::string builder = "left over";
    v.ToStringBuilderScientificNotation(builder, decimalSpace, forced);
    return builder;
}

// Every test leaves the display culture and the parse cache as it found them.
class BigDoubleText : public ::testing::Test {
protected:
    // Resetting before the test as well as after it guards against state left by code outside this
    // fixture, and the cache tests count entries from zero.
    void SetUp() override {
        Culture::ResetCurrent();
        BigDouble::fromStringCache().Clear();
    }
    void TearDown() override {
        Culture::ResetCurrent();
        BigDouble::fromStringCache().Clear();
        // Clear empties the entries, while the capacity is a separate field that one test sets to
        // 0. Without this line later cached parses in the same process would store nothing.
        BigDouble::fromStringCache().maxSize = BigDouble::DEFAULT_FROM_STRING_CACHE_SIZE;
    }
};

// ---------------------------------------------------------------------------
// Persisted text
// ---------------------------------------------------------------------------

TEST_F(BigDoubleText, ToStringWritesEachFormAndItReadsBack) {
    // Each text is used twice, as the expected output and as the parser's input, so one row fixes
    // both directions.
    struct Case {
        BigDouble value;
        const char* text;
    };
    // Two exponent styles occur at layer 0: 1e15 is below the layer limit of 9e15 and comes out as
    // "1E+15", while 5e-8 takes the mantissa form with a lower-case e. From layer 2 the leading
    // e's are written out, and layer 7 switches to the counted form.
    const std::vector<Case> cases = {
        {BigDouble(0.0), "0"},
        {BigDouble(12345.0), "12345"},
        {BigDouble(0.1), "0.1"},
        {BigDouble(1e15), "1E+15"},
        {BigDouble(5e-8), "5e-8"},
        {BigDouble(1.5e20), "1.5e20"},
        {BigDouble(1e-20), "1e-20"},
        {BigDouble::FC_NN(1, 2, 20), "ee20"},
        {BigDouble::FC_NN(-1, 3, 17), "-eee17"},
        {BigDouble::FC_NN(1, 7, 16), "(e^7)16"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text) << Describe(c.value);
        // Reading back is checked with Close, because a text such as "1.5e20" is rebuilt from
        // mantissa and exponent and may differ from the original in the last bits of the
        // magnitude.
        EXPECT_TRUE(Close(BigDouble::fromStringNoCache(c.text), c.value)) << c.text;
    }
}

TEST_F(BigDoubleText, ToStringOfNegativeAndSmallValues) {
    EXPECT_EQ(BigDouble(-1234.5).ToString(), "-1234.5");
    EXPECT_EQ(BigDouble(-1.5e20).ToString(), "-1.5e20");
    // A small layer-0 value in the upper-case style gets a two-digit exponent, unlike 5e-8 in the
    // test above.
    EXPECT_EQ(BigDouble(1e-5).ToString(), "1E-05");
    // The minus belongs to the magnitude, not to the number: this is the positive value
    // 10^(-10^20).
    EXPECT_EQ(BigDouble::FC_NN(1, 2, -20).ToString(), "ee-20");
    EXPECT_EQ(BigDouble::FC_NN(-1, 6, 16).ToString(), "-(e^6)16");
    // The blank value (sign -1, mag 0) is a zero to the text.
    EXPECT_EQ(BigDouble().ToString(), "0");
}

TEST_F(BigDoubleText, ToStringWritesTheLayerAsAWholeNumberEvenAbove2To53) {
    const BigDouble top = BigDouble::FC_NN(1, 0, 16);
    BigDouble tall = top;
    // The layer bits are swapped directly in the storage word and the sign bits kept. 2^62 - 1
    // needs 62 bits and a double holds 53, so a layer passed as a double could not carry this
    // number exactly.
    tall.layerStorage = (tall.layerStorage & ~BigDouble::LAYER_MASK) | BigDouble::MAX_LAYER;
    // Had the writer gone through a double, the text would end in 904, which is 2^62. The parser
    // refuses that layer, so the value could not be read again.
    EXPECT_EQ(tall.ToString(), "(e^4611686018427387903)16");
    const BigDouble back = BigDouble::fromStringNoCache(tall.ToString());
    // Comparing the whole word covers sign and layer in one check.
    EXPECT_EQ(back.layerStorage, tall.layerStorage);
    EXPECT_EQ(back.mag, 16);
}

// Non-finite values have a text for people and logs, but the parser rejects those words, so a
// round trip holds for finite values only.
TEST_F(BigDoubleText, NanAndInfinitiesAreWrittenAndRefused) {
    EXPECT_EQ(BigDouble::dNaN.ToString(), "NaN");
    EXPECT_EQ(BigDouble::PositiveInfinity.ToString(), "Infinity");
    EXPECT_EQ(BigDouble::NegativeInfinity.ToString(), "-Infinity");
    // dInf and dNegInf store other fields than PositiveInfinity and NegativeInfinity, yet they
    // have to give the same words.
    EXPECT_EQ(BigDouble::dInf.ToString(), "Infinity");
    EXPECT_EQ(BigDouble::dNegInf.ToString(), "-Infinity");
    EXPECT_TRUE(Refused("NaN"));
    EXPECT_TRUE(Refused("Infinity"));
    EXPECT_TRUE(Refused("-Infinity"));
    EXPECT_TRUE(Refused("inf"));
}

// A fixed-seed spread of finite values at layers 0 to 3, both signs, tiny and
// large magnitudes.
std::vector<BigDouble> RandomValues(std::size_t count) {
    // A fixed seed makes a failure repeat on the next run. The engine's sequence is set by the
    // standard, but the distribution's mapping is not, so another standard library may draw other
    // values.
    std::mt19937_64 generator(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<BigDouble> values;
    values.reserve(count);
    // Counts accepted values rather than rounds, because non-finite results are dropped further
    // down and the caller still gets exactly count of them.
    while (values.size() < count) {
        const double sign = unit(generator) < 0.5 ? -1 : 1;
        // The draw lies in [0, 1), so the product truncates to 0, 1, 2 or 3. This is the layer
        // before normalising; layer 1 with mag 3, for example, ends up as 1000 at layer 0.
        const int layer = static_cast<int>(unit(generator) * 4);
        double mag = 0;
        if (layer == 0) {
            // The exponent runs from -15.9 to 15.1, which keeps the magnitude between the layer-0
            // limits of 1/9e15 and 9e15, so these values stay at layer 0.
            mag = std::pow(10.0, unit(generator) * 31 - 15.9); // 1.3e-16 .. 1.3e15
        } else {
            // 10^15.9 is about 7.9e15, still under the limit where a magnitude moves up a layer.
            // About three in ten are negative, which above layer 0 means a tiny number rather than
            // a negative one.
            mag = std::pow(10.0, unit(generator) * 15.9) * (unit(generator) < 0.3 ? -1 : 1);
        }
        // Whole magnitudes are rare in a continuous draw, so about a tenth are forced. At layer 0
        // a magnitude below 1 truncates to 0, which brings zero into the set too.
        if (unit(generator) < 0.1) {
            mag = std::trunc(mag);
        }
        const BigDouble value = BigDouble::FC(sign, layer, mag);
        if (value.IsFinite()) {
            values.push_back(value);
        }
    }
    return values;
}

TEST_F(BigDoubleText, RandomValuesRoundTripTo15SignificantDigits) {
    for (const BigDouble& value : RandomValues(5000)) {
        const std::string text = value.ToString();
        BigDouble back;
        // ASSERT rather than EXPECT: after a throw, back would still hold the blank value and the
        // comparison below would report a second, misleading failure.
        ASSERT_NO_THROW(back = BigDouble::fromStringNoCache(text)) << text;
        EXPECT_TRUE(Close(back, value)) << text;
    }
}

// ---------------------------------------------------------------------------
// Parser
// ---------------------------------------------------------------------------

TEST_F(BigDoubleText, PlainNumbers) {
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("1,234"), 1, 0, 1234));
    // The comma is removed, not taken as a decimal point: 15e20.
    EXPECT_TRUE(BigDouble::fromStringNoCache("1,5e20").eq(BigDouble(1.5e21)));
    // Blanks around the number are ignored.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("  12.5  "), 1, 0, 12.5));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("12.5E3"), 1, 0, 12500));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("-7"), -1, 0, 7));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("0"), 0, 0, 0));
    // A zero mantissa gives the exact zero whatever exponent follows; taking it through log10
    // would yield minus infinity.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("0e5"), 0, 0, 0));
    EXPECT_TRUE(Close(BigDouble::fromStringNoCache("1.5e20"), BigDouble(1.5e20)));
    EXPECT_TRUE(Refused("abc"));
    EXPECT_TRUE(Refused(""));
    // A second decimal point, like an exponent mark with nothing after it, makes the text a format
    // error instead of being cut off at the last readable character.
    EXPECT_TRUE(Refused("1.2.3"));
    EXPECT_TRUE(Refused("1e"));
}

TEST_F(BigDoubleText, SubnormalTextsKeepTheirDigits) {
    // Read by mantissa and exponent, not through the few bits of a subnormal
    // double: layer 1, mag = -323 + log10 1.33732376190855.
    const BigDouble v = BigDouble::fromStringNoCache("1.33732376190855e-323");
    // Subnormal doubles are multiples of about 4.94e-324. Through a double this text would become
    // three of them, about 1.48e-323, an error of some ten percent, so an exact match here shows
    // the digits were kept.
    EXPECT_TRUE(Stored(v, 1, 1, -323 + std::log10(1.33732376190855)));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("-5e-320"), -1, 1, -320 + std::log10(5.0)));
    // Normal doubles still take the double route.
    EXPECT_TRUE(BigDouble::fromStringNoCache("3e-300").eq(BigDouble(3e-300)));
}

TEST_F(BigDoubleText, ExponentForms) {
    // Below and above the double range.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("2e-400"), 1, 1, -399.69897000433605));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("1e400"), 1, 1, 400));
    // 1e2e3 = 1e(2e3) = 10^2000: FC(1, 2, log10 2000) x 1, which normalises
    // down to layer 1.
    const BigDouble big = BigDouble::fromStringNoCache("1e2e3");
    EXPECT_TRUE(big.eq(BigDouble::FC(1, 2, 3 + std::log10(2.0)))) << Describe(big);
    EXPECT_TRUE(Close(big, BigDouble::FC(1, 1, 2000)));
    // Runs of "e" without a mantissa.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("ee20"), 1, 2, 20));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("-eee17"), -1, 3, 17));
    // A single leading e means ten to the power of what follows: 10^5, which normalises down to
    // layer 0.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("e5"), 1, 0, 100000));
    // Three or more "e" with a mantissa keep only its sign.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("-5eee17"), -1, 3, 17));
}

TEST_F(BigDoubleText, LayerForm) {
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("(e^7)16"), 1, 7, 16));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("-(e^7)16"), -1, 7, 16));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("(E^7)16"), 1, 7, 16));
    // Normalised: layer 1, mag 3 is 1000.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("(e^1)3"), 1, 0, 1000));
    // The opening bracket is part of the form. A text that lost its first character has to fail,
    // not read as some other number.
    EXPECT_TRUE(Refused("e^7)16"));  // nothing before "e^"
    EXPECT_TRUE(Refused("(e^7)"));   // no magnitude
    EXPECT_TRUE(Refused("(e^7)x"));  // magnitude not a number
}

TEST_F(BigDoubleText, LayerFormRefusesLayersOutsideTheLayerWord) {
    // negative, fractional and too large layers are format errors, never
    // a silently saturated or truncated layer.
    EXPECT_TRUE(Refused("(e^-5)16"));
    EXPECT_TRUE(Refused("(e^2.5)16"));
    // One above the tallest layer. As doubles, 2^62 and 2^62 - 1 are the same number, so refusing
    // this text while accepting the one that ends in 903 takes an exact reading of the digits.
    EXPECT_TRUE(Refused("(e^4611686018427387904)16")); // 2^62
    // Too long for a 64-bit integer; the two texts after it have whole-number forms that are huge
    // or overflow a double to infinity.
    EXPECT_TRUE(Refused("(e^99999999999999999999999)16"));
    EXPECT_TRUE(Refused("(e^1e300)16"));
    EXPECT_TRUE(Refused("(e^1e999)16"));
    // Whole layers in any number form still read.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("(e^7.0)16"), 1, 7, 16));
    // The layer may itself have an exponent: 1e1 is layer 10.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("(e^1e1)16"), 1, 10, 16));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("(e^+8)16"), 1, 8, 16));
    const BigDouble top = BigDouble::fromStringNoCache("(e^4611686018427387903)16");
    EXPECT_EQ(top.layerBits(), BigDouble::MAX_LAYER);
    EXPECT_EQ(top.sign(), 1);
}

// A zero magnitude is 1 at any height; the tallest tower reads at once.
TEST_F(BigDoubleText, ZeroMagnitudeTowersReadAsOne) {
    // No step-by-step descent is possible here: with about 4.6e18 layers a loop taking one layer
    // at a time would not finish.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("(e^4611686018427387903)0"), 1, 0, 1));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("-(e^4611686018427387903)0"), -1, 0, 1));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("(e^4611686018427387903)-0"), 1, 0, 1));
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("eeeeeeeeeeee0"), 1, 0, 1));
    // The cloud copy of a local record holding the raw fields
    // {"mag":0,"layerStorage":13835058055282163711} writes that text.
    const BigDouble raw = BigDouble::Raw(0.0, 13835058055282163711ULL);
    EXPECT_EQ(raw.ToString(), "(e^4611686018427387903)0");
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache(raw.ToString()), 1, 0, 1));
}

// One caret is a power, two are tetration and three pentation. The number after a semicolon is the
// payload at the top of the tower, and it defaults to 1.
TEST_F(BigDoubleText, HyperForms) {
    EXPECT_TRUE(Close(BigDouble::fromStringNoCache("2^10"), BigDouble(1024.0)));
    EXPECT_TRUE(Close(BigDouble::fromStringNoCache("10^^2"), BigDouble(1e10)));
    // The payload sits above both threes: 3^(3^5), that is 3^243.
    const BigDouble withPayload = BigDouble::fromStringNoCache("3^^2;5");
    EXPECT_TRUE(withPayload.eq(BigDouble::tetrate(BigDouble(3.0), 2, BigDouble(5.0)))) << Describe(withPayload);
    const BigDouble plain = BigDouble::fromStringNoCache("3^^2");
    EXPECT_TRUE(plain.eq(BigDouble::tetrate(BigDouble(3.0), 2, BigDouble::dOne))) << Describe(plain);
    // With payload 1 the tower is 3^(3^1) = 27.
    EXPECT_TRUE(Close(plain, BigDouble(27.0)));
    EXPECT_TRUE(Refused("3^^x"));
    const BigDouble penta = BigDouble::fromStringNoCache("2^^^3");
    EXPECT_TRUE(penta.eq(BigDouble::pentate(BigDouble(2.0), 3, BigDouble::dOne))) << Describe(penta);
    // 2^^^3 is 2^^(2^^2) = 2^^4, and a tower of four twos is 65536.
    EXPECT_TRUE(Close(penta, BigDouble(65536.0)));
}

TEST_F(BigDoubleText, TowersOfTen) {
    // The number before the p is the height and the one after it the payload, so 3pt2 is
    // 10^(10^(10^2)). The spellings below have to give this same value.
    const BigDouble expected = BigDouble::tetrate(BigDouble::dTen, 3, BigDouble(2.0));
    EXPECT_TRUE(BigDouble::fromStringNoCache("3pt2").eq(expected)) << Describe(expected);
    EXPECT_TRUE(BigDouble::fromStringNoCache("3p2").eq(expected));
    EXPECT_TRUE(BigDouble::fromStringNoCache("3p(2)").eq(expected));
    EXPECT_TRUE(BigDouble::fromStringNoCache("3PT2").eq(expected));
    // A payload that does not read is 1.
    EXPECT_TRUE(BigDouble::fromStringNoCache("2pt").eq(BigDouble::tetrate(BigDouble::dTen, 2, BigDouble::dOne)));
}

TEST_F(BigDoubleText, ArithmeticErrorsAndNanInsideAParseAreFormatErrors) {
    // 1e0e3 folds 3 x 0 + 0 x log10(0) = NaN into the exponent.
    EXPECT_TRUE(Refused("1e0e3"));
    EXPECT_TRUE(Refused("ee0e3"));
    // a root of a negative number comes out as dNaN.
    EXPECT_TRUE(Refused("-8^0.5"));
    // Written out instead of using Refused, because the message matters as well: it has to quote
    // the text that failed, so that a bad record can be found from the log.
    try {
        BigDouble::fromStringNoCache("1e0e3");
        ADD_FAILURE() << "1e0e3 read";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("'1e0e3'"), std::string::npos) << error.what();
    }
}

TEST_F(BigDoubleText, DigitStringsBeyondTheDoubleRangeReadAtLayerOne) {
    // read as their value (layer 1, mag = log10 of the digits), not zero.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("1" + std::string(310, '0')), 1, 1, 310));
    // The fraction adds nothing: only digits before the point raise the exponent, and the .5 is
    // lost in the rounding of log10.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("-1" + std::string(400, '0') + ".5"), -1, 1, 400));
    const BigDouble v = BigDouble::fromStringNoCache("25" + std::string(309, '0'));
    EXPECT_TRUE(Close(v, BigDouble::FC(1, 1, 310 + std::log10(2.5))));
    // Leading zeros must not count as digits. The text is 325 characters long, but its value is 3
    // x 10^320.
    EXPECT_TRUE(Close(BigDouble::fromStringNoCache("0000" + std::string("3") + std::string(320, '0')),
                      BigDouble::FC(1, 1, 320 + std::log10(3.0))));
}

TEST_F(BigDoubleText, ReplaceFromStringNoCacheChangesTheTargetOnlyOnSuccess) {
    BigDouble target(5.0);
    // The call both changes the target and returns the new value, so the two are checked
    // separately.
    const BigDouble copy = target.ReplaceFromStringNoCache("12.5");
    EXPECT_TRUE(Stored(target, 1, 0, 12.5));
    EXPECT_TRUE(Stored(copy, 1, 0, 12.5));
    // The parse has to finish before the target is written; a caller that catches the error still
    // holds the old 12.5.
    EXPECT_THROW(target.ReplaceFromStringNoCache("abc"), FormatError);
    EXPECT_THROW(target.ReplaceFromStringNoCache("1e0e3"), FormatError);
    EXPECT_TRUE(Stored(target, 1, 0, 12.5));
}

// Random texts from the parser's own alphabet: every one reads to a value that
// is not NaN or fails with FormatError; nothing else escapes, and under the
// sanitizer build nothing is undefined. A value that reads writes a text that
// reads again.
TEST_F(BigDoubleText, FuzzedTextsGiveAValueOrAFormatError) {
    // Only characters that mean something to the parser are drawn, since random letters would
    // nearly all be refused at once. The words for NaN and infinity cannot be formed from this
    // set.
    const std::string alphabet = "0123456789.e-+^;p()t, ";
    std::mt19937_64 generator(0x5eed1105);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 14);
    int values = 0;
    int refused = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int n = length(generator);
        for (int i = 0; i < n; ++i) {
            text.push_back(alphabet[pick(generator)]);
        }
        try {
            const BigDouble v = BigDouble::fromStringNoCache(text);
            ++values;
            // ASSERT leaves the test at the first NaN: NaN has to be turned into a FormatError
            // inside the parser and not handed to the caller.
            ASSERT_FALSE(v.IsNan()) << '"' << text << '"';
            // An infinity may be read from a short text of stacked exponents, but its written form
            // is refused, so only finite values go round again.
            if (v.IsFinite()) {
                const std::string written = v.ToString();
                // Asks only that the written text reads; equality is left to the round-trip test
                // with its tolerance.
                EXPECT_NO_THROW(BigDouble::fromStringNoCache(written)) << '"' << text << "\" wrote \"" << written << '"';
            }
        } catch (const FormatError&) {
            ++refused;
        } catch (const std::exception& other) {
            ADD_FAILURE() << '"' << text << "\" raised " << other.what();
        }
    }
    // Both outcomes occur, so the alphabet exercises the parser.
    EXPECT_GT(values, 1000);
    EXPECT_GT(refused, 1000);
}

// ---------------------------------------------------------------------------
// Cached parse
// ---------------------------------------------------------------------------

TEST_F(BigDoubleText, CachedParseStoresOnMissAndAnswersHits) {
    auto& cache = BigDouble::fromStringCache();
    EXPECT_EQ(cache.maxSize, 1023);
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_TRUE(Stored(BigDouble::fromString("1e5"), 1, 0, 100000));
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_TRUE(Stored(BigDouble::fromString("1e5"), 1, 0, 100000));
    EXPECT_EQ(cache.Count(), 1);
    // Keyed by the caller's text as it stands.
    EXPECT_TRUE(Stored(BigDouble::fromString("1,000"), 1, 0, 1000));
    EXPECT_TRUE(Stored(BigDouble::fromString("1000"), 1, 0, 1000));
    // Three texts, three entries: "1,000" and "1000" have the same value, but commas are not
    // removed before the lookup.
    EXPECT_EQ(cache.Count(), 3);
    // A hit answers from the cache, not from the parser.
    cache.Clear();
    // A deliberately false entry. The parser would give 7, so an 8 can only have come from the
    // cache.
    cache.set("7", BigDouble(8.0));
    EXPECT_TRUE(Stored(BigDouble::fromString("7"), 1, 0, 8));
}

TEST_F(BigDoubleText, CachedParseStoresNothingForAFailedText) {
    EXPECT_THROW(BigDouble::fromString("abc"), FormatError);
    EXPECT_THROW(BigDouble::fromString("1e0e3"), FormatError);
    // A failed parse leaves no entry, so bad texts take no room from good ones and fail afresh
    // each time.
    EXPECT_EQ(BigDouble::fromStringCache().Count(), 0);
}

TEST_F(BigDoubleText, CachedParseWithoutCapacityStoresNothing) {
    // A capacity of 0 turns storing off, but the parse still has to return its value.
    BigDouble::fromStringCache().maxSize = 0;
    EXPECT_TRUE(Stored(BigDouble::fromString("12.5"), 1, 0, 12.5));
    EXPECT_EQ(BigDouble::fromStringCache().Count(), 0);
}

TEST_F(BigDoubleText, TextConstructorsAndReplaceFromStringUseTheCache) {
    EXPECT_TRUE(Stored(BigDouble(std::string("12.5")), 1, 0, 12.5));
    EXPECT_TRUE(Stored(BigDouble::D(std::string("ee20")), 1, 2, 20));
    BigDouble target;
    const BigDouble copy = target.ReplaceFromString("2e-400");
    EXPECT_TRUE(Stored(target, 1, 1, -399.69897000433605));
    EXPECT_TRUE(copy.eq(target));
    // One entry for each of the three routes, which shows that none of them goes around the cache.
    EXPECT_EQ(BigDouble::fromStringCache().Count(), 3);
}

// ---------------------------------------------------------------------------
// Display writer
// ---------------------------------------------------------------------------

TEST_F(BigDoubleText, DisplayTextExamples) {
    EXPECT_EQ(Display(BigDouble(0.0)), "0");
    // Unforced decimals drop the zero before the point; the forced form below keeps it.
    EXPECT_EQ(Display(BigDouble(0.5)), ".5");
    EXPECT_EQ(Display(BigDouble(1234.567)), "1234.57");
    // The form is not chosen again after rounding: the text reaches 10000 but stays plain,
    // although 12345 is shown with a mantissa.
    EXPECT_EQ(Display(BigDouble(9999.999)), "10000");
    EXPECT_EQ(Display(BigDouble(12345.0)), "1.23e4");
    // The mantissa 9.99999 rounds to 10.00 and the exponent stays 5, since nothing is carried
    // over.
    EXPECT_EQ(Display(BigDouble(999999.0)), "10.00e5");
    EXPECT_EQ(Display(BigDouble(1.5e20)), "1.50e20");
    EXPECT_EQ(Display(BigDouble(5e-8)), "5.00e-8");
    EXPECT_EQ(Display(BigDouble::FC_NN(-1, 2, 20)), "-ee20");
    EXPECT_EQ(Display(BigDouble(1234.5), 3, true), "1234.500");
    EXPECT_EQ(Display(BigDouble(-20000.0), 2, false), "-20000");
    // With fewer than two decimals and no forcing, the value is shown unrounded.
    EXPECT_EQ(Display(BigDouble(1234.5678), 0, false), "1234.5678");
    EXPECT_EQ(Display(BigDouble(1234.5678), 1, false), "1234.5678");
}

// The mantissa form has a fixed two decimals, so neither the requested count nor the forced flag
// may change it.
TEST_F(BigDoubleText, DisplayMantissaFormWhateverTheDecimals) {
    for (int decimals = 0; decimals <= 5; ++decimals) {
        EXPECT_EQ(Display(BigDouble(12345.0), decimals, false), "1.23e4") << decimals;
        EXPECT_EQ(Display(BigDouble(12345.0), decimals, true), "1.23e4") << decimals;
    }
    // Negative layer-0 values never take it.
    EXPECT_EQ(Display(BigDouble(-1e10)), "-10000000000");
    EXPECT_EQ(Display(BigDouble(-1.5e20)), "-1.50e20");
}

TEST_F(BigDoubleText, DisplayDecimalsForcedAndOptional) {
    EXPECT_EQ(Display(BigDouble(2.0), 2, true), "2.00");
    EXPECT_EQ(Display(BigDouble(2.0), 2, false), "2");
    EXPECT_EQ(Display(BigDouble(1.23456), 4, true), "1.2346");
    EXPECT_EQ(Display(BigDouble(1.23456), 5, false), "1.23456");
    EXPECT_EQ(Display(BigDouble(0.5), 2, true), "0.50");
    EXPECT_EQ(Display(BigDouble(-0.5), 2, false), "-.5");
}

TEST_F(BigDoubleText, DisplayTowersNonFiniteAndBuilderReuse) {
    EXPECT_EQ(Display(BigDouble::FC_NN(1, 7, 16)), "(e^7)16");
    EXPECT_EQ(Display(BigDouble::FC_NN(-1, 6, 16)), "-(e^6)16");
    EXPECT_EQ(Display(BigDouble::FC_NN(1, 3, 17)), "eee17");
    EXPECT_EQ(Display(BigDouble::dNaN), "NaN");
    EXPECT_EQ(Display(BigDouble::PositiveInfinity), "Infinity");
    EXPECT_EQ(Display(BigDouble::NegativeInfinity), "-Infinity");
    // The static shape used by the notation writes the same into the same builder.
    std::string builder = "old text";
    BigDouble::ToStringBuilderScientificNotation(BigDouble(12345.0), builder, 2, false);
    EXPECT_EQ(builder, "1.23e4");
    // A shorter text after a longer one: leftovers of the first write would show behind the .5.
    BigDouble::ToStringBuilderScientificNotation(BigDouble(0.5), builder, 2, false);
    EXPECT_EQ(builder, ".5");
}

TEST_F(BigDoubleText, DisplayFollowsTheCurrentCultureWhileToStringStaysInvariant) {
    // No restore is needed here, because TearDown resets the culture even when an expectation
    // fails.
    Culture::SetCurrent(CommaCulture());
    EXPECT_EQ(Display(BigDouble(1234.567)), "1234,57");
    EXPECT_EQ(Display(BigDouble(0.5)), ",5");
    EXPECT_EQ(Display(BigDouble(12345.0)), "1,23e4");
    EXPECT_EQ(Display(BigDouble(1234.5), 3, true), "1234,500");
    EXPECT_EQ(Display(BigDouble(1234.5678), 0, false), "1234,5678");
    EXPECT_EQ(Display(BigDouble::FC_NN(1, 2, 20.5)), "ee20,5");
    // Persisted texts do not move with it.
    EXPECT_EQ(BigDouble(1234.5).ToString(), "1234.5");
    EXPECT_EQ(BigDouble(1.5e20).ToString(), "1.5e20");
    EXPECT_EQ(BigDouble::FC_NN(1, 2, 20.5).ToString(), "ee20.5");
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("12.5"), 1, 0, 12.5));
    // The parser ignores the culture as well: the comma is dropped even though it is now the
    // decimal sign, so the result is 15 and not 1.5.
    EXPECT_TRUE(Stored(BigDouble::fromStringNoCache("1,5"), 1, 0, 15));
}

// ---------------------------------------------------------------------------
// Further writers
// ---------------------------------------------------------------------------

TEST_F(BigDoubleText, FurtherWritersAtLayerZero) {
    EXPECT_EQ(BigDouble(1234.5).ToStringWithdecPlaces(2), "1,234.50");
    EXPECT_EQ(BigDouble(1234.5).ToFixed(2), "1,234.50");
    // The half rounds away from zero: 1234.5 becomes 1235.
    EXPECT_EQ(BigDouble(1234.5).ToFixed(0), "1,235");
    EXPECT_EQ(BigDouble(12345.0).ToExponential(2), "1.23E+004");
    // e = 4 >= 3 places: exponential with 2 decimals; otherwise fixed.
    EXPECT_EQ(BigDouble(12345.0).ToPrecision(3), "1.23E+004");
    // The exponent is 1, below the 4 places asked for, so the number is fixed with 4 - 1 - 1 = 2
    // decimals.
    EXPECT_EQ(BigDouble(12.345).ToPrecision(4), "12.35");
    EXPECT_EQ(BigDouble(-1234.5).ToFixed(1), "-1,234.5");
}

TEST_F(BigDoubleText, FurtherWritersAboveLayerZero) {
    // Above layer 0 the three writers fall back to the mantissa form, and a requested count does
    // not pad it with zeros.
    EXPECT_EQ(BigDouble(1.5e20).ToStringWithdecPlaces(2), "1.5e20");
    EXPECT_EQ(BigDouble(1.5e20).ToFixed(2), "1.5e20");
    EXPECT_EQ(BigDouble(1.5e20).ToExponential(2), "1.5e20");
    EXPECT_EQ(BigDouble::FC_NN(1, 2, 20.123456).ToStringWithdecPlaces(3), "ee20.12");
    EXPECT_EQ(BigDouble::FC_NN(-1, 7, 16.5).ToStringWithdecPlaces(2), "-(e^7)16.5");
}

// The count arrives as a double, so negative, fractional, NaN and infinite counts are possible and
// have to be refused before they are used as a number of digits.
TEST_F(BigDoubleText, FurtherWritersRefuseCountsThatAreNotWholeNumbers) {
    EXPECT_THROW(BigDouble(1234.5).ToFixed(2.5), FormatError);
    EXPECT_THROW(BigDouble(1234.5).ToFixed(-1), FormatError);
    EXPECT_THROW(BigDouble(1234.5).ToExponential(std::nan("")), FormatError);
    EXPECT_THROW(BigDouble(1234.5).ToStringWithdecPlaces(kInf), FormatError);
}

TEST_F(BigDoubleText, FurtherWritersFollowTheCurrentCulture) {
    Culture::SetCurrent(CommaCulture());
    // The two separators trade places: the point now groups thousands and the comma marks
    // decimals.
    EXPECT_EQ(BigDouble(1234.5).ToFixed(2), "1.234,50");
    EXPECT_EQ(BigDouble(12345.0).ToExponential(2), "1,23E+004");
}

TEST_F(BigDoubleText, MantissaAndMagnitudeWithDecimalPlaces) {
    EXPECT_EQ(BigDouble(12345.0).mantissaWithdecPlaces(2), 1.23);
    // The rounded mantissa is put back at its exponent: 1.23 x 10^4.
    EXPECT_EQ(BigDouble(12345.0).magnitudeWithdecPlaces(2), 12300);
    EXPECT_EQ(BigDouble(0.0).mantissaWithdecPlaces(2), 0);
    EXPECT_EQ(BigDouble(0.0).magnitudeWithdecPlaces(2), 0);
    // NaN passes through here as a value instead of raising an error.
    EXPECT_TRUE(std::isnan(BigDouble::dNaN.magnitudeWithdecPlaces(2)));
}

TEST_F(BigDoubleText, Repeat) {
    EXPECT_EQ(BigDouble_Extensions::repeat("ab", 3), "ababab");
    EXPECT_EQ(BigDouble_Extensions::repeat("e", 1), "e");
    // Zero and negative counts both give an empty string rather than an error.
    EXPECT_EQ(BigDouble_Extensions::repeat("ab", 0), "");
    EXPECT_EQ(BigDouble_Extensions::repeat("ab", -2), "");
}

} // namespace
} // namespace numbers
