// The BigDouble value. Exact cases compare the stored fields bit
// for bit (sign, layer, mag as stored, or mag and layerStorage).

#include "numbers/BigDouble.h"

#include "BigDoubleAssertions.h"
#include "numbers/NumberErrors.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <type_traits>
#include <unordered_set>

namespace numbers {
namespace {

using testing::Describe;
using testing::SameBits;
using testing::SameMag;
using testing::Stored;

// Fixes the stored form of BigDouble and the behaviour built on it, from memory layout and
// constants through construction, accessors, comparison and hashing to conversion and the table of
// powers of ten. A value is a double magnitude plus one 64-bit word holding sign + 1 in the top
// two bits and the layer in the other 62. Building with normalisation leads equal numbers to the
// same fields, and exact equality and hashing lean on that. Raw and the no-normalise forms skip
// that step, so the tests use them to plant states that ordinary construction would not leave
// behind. The power table is shared by the process and is emptied explicitly where a test needs a
// fresh start.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();

// ---------------------------------------------------------------------------
// Layout and constants
// ---------------------------------------------------------------------------

TEST(BigDoubleValueLayout, TwoFieldsMagThenLayerStorage) {
    // Checked while compiling, so a changed layout stops the build. Standard layout is what makes
    // offsetof well defined, and trivial copying lets a value be moved about as 16 plain bytes.
    static_assert(sizeof(BigDouble) == 16);
    static_assert(std::is_standard_layout_v<BigDouble>);
    static_assert(std::is_trivially_copyable_v<BigDouble>);
    EXPECT_EQ(offsetof(BigDouble, mag), 0u);
    EXPECT_EQ(offsetof(BigDouble, layerStorage), 8u);
}

TEST(BigDoubleValueConstants, CompileTimeConstants) {
    EXPECT_EQ(BigDouble::MAX_SIGNIFICANT_DIGITS, 17);
    EXPECT_EQ(BigDouble::EXP_LIMIT, 9e15);
    // The lower edge of layer 0, about 1.11e-16. Positive values below it are stored at layer 1
    // with a negative magnitude.
    EXPECT_EQ(BigDouble::FIRST_NEG_LAYER, 1 / 9e15);
    // The upper edge seen from above, about 15.954: a layer-1 magnitude under this comes down to
    // layer 0.
    EXPECT_EQ(BigDouble::LAYER_DOWN, std::log10(9e15));
    EXPECT_EQ(BigDouble::TWO_PI, 2 * std::numbers::pi);
    EXPECT_EQ(BigDouble::EXP_N1, std::exp(-1.0));
    // Omega is the solution of w x e^w = 1, so it is checked by its own equation, with room for
    // the rounding of exp.
    EXPECT_NEAR(BigDouble::OMEGA * std::exp(BigDouble::OMEGA), 1.0, 1e-15);
    EXPECT_EQ(BigDouble::DOUBLE_EXP_MAX, 308);
    EXPECT_EQ(BigDouble::DOUBLE_EXP_MIN, -324);
    EXPECT_EQ(BigDouble::MAX_ES_IN_A_ROW, 5);
    EXPECT_EQ(BigDouble::DEFAULT_FROM_STRING_CACHE_SIZE, 1023);
    // Together these two settings say that a comma in a number text is dropped and not read as a
    // decimal point.
    EXPECT_TRUE(BigDouble::IGNORE_COMMAS);
    EXPECT_FALSE(BigDouble::COMMAS_ARE_dec_POINTS);
    EXPECT_EQ(BigDouble::minDecimalRound, 3);
    EXPECT_EQ(BigDouble::dMinimumAutoCostString, ">0.01");
    EXPECT_EQ(BigDouble::MAX_LAYER, (std::uint64_t{1} << 62) - 1);
    // The table starts at 10^-323, so 10^n sits at index n + 323, and 10^0 = 1 at 323.
    EXPECT_EQ(BigDouble_Extensions::indexOf0InPowersOf10, 323);
}

TEST(BigDoubleValueConstants, StaticValuesAreConstantInitialised) {
    // Usable in constant expressions: no start-up order between files.
    static_assert(BigDouble::dOne.signBits() == 2 && BigDouble::dOne.layerBits() == 0);
    static_assert(BigDouble::dZero.signBits() == 1);
    static_assert(BigDouble::dInf.layerBits() == BigDouble::MAX_LAYER);
    SUCCEED();
}

TEST(BigDoubleValueConstants, HardCodedValuesMatchTheirComputation) {
    // The constants are written out by hand, so each is compared with what the constructors
    // compute. An infinite input climbs one layer and log10 leaves it infinite, hence layer 1 with
    // mag +inf for both signs.
    EXPECT_TRUE(SameBits(BigDouble::PositiveInfinity, BigDouble(kInf)));
    EXPECT_TRUE(SameBits(BigDouble::NegativeInfinity, BigDouble(-kInf)));
    EXPECT_TRUE(Stored(BigDouble::PositiveInfinity, 1, 1, kInf));
    EXPECT_TRUE(Stored(BigDouble::NegativeInfinity, -1, 1, kInf));

    EXPECT_TRUE(SameBits(BigDouble::dZero, BigDouble::FC_NN(0, 0, 0)));
    EXPECT_TRUE(SameBits(BigDouble::dOne, BigDouble::FC_NN(1, 0, 1)));
    EXPECT_TRUE(SameBits(BigDouble::dFive, BigDouble::FC_NN(1, 0, 5)));
    EXPECT_TRUE(SameBits(BigDouble::dAutobuyerMultiEffect, BigDouble::FC_NN(1, 0, 1.1)));
    EXPECT_TRUE(SameBits(BigDouble::dAutobuyerPowerEffect, BigDouble::FC_NN(1, 0, 1.1)));
    EXPECT_TRUE(SameBits(BigDouble::dZeroPointZeroZeroOne, BigDouble::FC_NN(1, 0, 0.01))); // 0.01, not 0.001
    EXPECT_TRUE(SameBits(BigDouble::dZeroPointOne, BigDouble::FC_NN(1, 0, 0.1)));
    EXPECT_TRUE(SameBits(BigDouble::dZeroPointTwo, BigDouble::FC_NN(1, 0, 0.2)));
    EXPECT_TRUE(SameBits(BigDouble::dMinimumAutoCost, BigDouble::FC_NN(1, 0, 0.009)));
    EXPECT_TRUE(SameBits(BigDouble::MaxDateString, BigDouble(1e10)));
    EXPECT_TRUE(SameBits(BigDouble::dNegOne, BigDouble::FC_NN(-1, 0, 1)));
    EXPECT_TRUE(SameBits(BigDouble::dTwo, BigDouble::FC_NN(1, 0, 2)));
    EXPECT_TRUE(SameBits(BigDouble::dThree, BigDouble::FC_NN(1, 0, 3)));
    EXPECT_TRUE(SameBits(BigDouble::dTen, BigDouble::FC_NN(1, 0, 10)));
    EXPECT_TRUE(SameBits(BigDouble::dTwenty, BigDouble::FC_NN(1, 0, 20)));
    EXPECT_TRUE(SameBits(BigDouble::dThirty, BigDouble::FC_NN(1, 0, 30)));
    EXPECT_TRUE(SameBits(BigDouble::dSixty, BigDouble::FC_NN(1, 0, 60)));
    EXPECT_TRUE(SameBits(BigDouble::dHundred, BigDouble::FC_NN(1, 0, 100)));
    EXPECT_TRUE(SameBits(BigDouble::dTwoHundred, BigDouble::FC_NN(1, 0, 200)));
    EXPECT_TRUE(SameBits(BigDouble::dOneThousand, BigDouble::FC_NN(1, 0, 1000)));

    // The setters turn a NaN sign and a NaN layer into zero bits, so the storage word is 0 and the
    // sign reads as -1. Only the magnitude marks the value as NaN.
    EXPECT_TRUE(SameBits(BigDouble::dNaN, BigDouble::FC_NN(kNaN, kNaN, kNaN)));
    EXPECT_EQ(BigDouble::dNaN.layerStorage, 0u);
    EXPECT_TRUE(std::isnan(BigDouble::dNaN.mag));
    EXPECT_EQ(BigDouble::dNaN.sign(), -1);
    // An infinite layer saturates at the tallest one, so dInf is a different stored value from
    // PositiveInfinity.
    EXPECT_TRUE(SameBits(BigDouble::dInf, BigDouble::FC_NN(1, kInf, kInf)));
    EXPECT_TRUE(Stored(BigDouble::dInf, 1, BigDouble::MAX_LAYER, kInf));
    // A layer of minus infinity becomes 0, and without normalising the magnitude keeps its own
    // minus. NegativeInfinity differs: it is negative by its sign alone.
    EXPECT_TRUE(SameBits(BigDouble::dNegInf, BigDouble::FC_NN(-1, -kInf, -kInf)));
    EXPECT_TRUE(Stored(BigDouble::dNegInf, -1, 0, -kInf));

    EXPECT_TRUE(SameBits(BigDouble::dNumberMax, BigDouble::FC(1, 0, kMax)));
    // A negative magnitude at layer 0 is folded into the sign, so this constant is the most
    // negative double and not the smallest positive one.
    EXPECT_TRUE(SameBits(BigDouble::dNumberMin, BigDouble::FC(1, 0, -kMax)));
    EXPECT_TRUE(Stored(BigDouble::dNumberMax, 1, 1, 308.25471555991675));
    EXPECT_TRUE(Stored(BigDouble::dNumberMin, -1, 1, 308.25471555991675));
    EXPECT_TRUE(SameBits(BigDouble::dNumberMax, BigDouble(kMax)));
}

// ---------------------------------------------------------------------------
// Construction and Normalize
// ---------------------------------------------------------------------------

TEST(BigDoubleValueConstruction, FromDouble) {
    struct Case {
        double input;
        int sign;
        std::uint64_t layer;
        double mag;
    };
    // The rows sit around both edges of layer 0. 9e15 is already too large and becomes its log10,
    // while 8.99e15 stays as it is; 1e-16 is below 1/9e15 and becomes -16 at layer 1, while 2e-16
    // stays. Both zeros give the same stored zero.
    const Case cases[] = {
        {12345, 1, 0, 12345},
        {-3, -1, 0, 3},
        {0.0, 0, 0, 0},
        {-0.0, 0, 0, 0},
        {9e15, 1, 1, 15.954242509439325},
        {8.99e15, 1, 0, 8.99e15},
        {-9e15, -1, 1, 15.954242509439325},
        {1e-16, 1, 1, -16},
        {2e-16, 1, 0, 2e-16},
        {1.1111111111111112e-16, 1, 0, 1.1111111111111112e-16},
        {1e300, 1, 1, 300},
        {kMax, 1, 1, 308.25471555991675},
        {5e-324, 1, 1, std::log10(5e-324)},
        {kInf, 1, 1, kInf},
        {-kInf, -1, 1, kInf},
    };
    for (const Case& c : cases) {
        // The expectations share their lines between all rows, so the trace is what names the
        // failing input.
        SCOPED_TRACE(c.input);
        EXPECT_TRUE(Stored(BigDouble(c.input), c.sign, c.layer, c.mag));
        EXPECT_TRUE(Stored(BigDouble::fromDouble(c.input), c.sign, c.layer, c.mag));
        EXPECT_TRUE(Stored(BigDouble::fromValue(c.input), c.sign, c.layer, c.mag));
        EXPECT_TRUE(Stored(BigDouble::D(c.input), c.sign, c.layer, c.mag));
        EXPECT_TRUE(Stored(BigDouble::fromValueNoAlloc(c.input), c.sign, c.layer, c.mag));
    }
    EXPECT_TRUE(BigDouble::isInfinity(BigDouble(kInf)));
    // Infinity survives the way there and back, although it is stored at layer 1.
    EXPECT_EQ(BigDouble(kInf).toDouble(), kInf);
}

// The constructors are not explicit. Many comparisons in these tests pass a bare number where a
// BigDouble is expected and would not compile otherwise.
TEST(BigDoubleValueConstruction, ImplicitFromIntAndDouble) {
    const BigDouble fromInt = 7;
    const BigDouble fromDouble = 2.5;
    EXPECT_TRUE(Stored(fromInt, 1, 0, 7));
    EXPECT_TRUE(Stored(fromDouble, 1, 0, 2.5));
}

TEST(BigDoubleValueConstruction, NaNIsRefused) {
    // Braces are needed: with parentheses this statement would declare a new variable called kNaN
    // and construct nothing from the NaN.
    EXPECT_THROW(BigDouble{kNaN}, ArithmeticError);
    EXPECT_THROW(BigDouble::fromDouble(kNaN), ArithmeticError);
    EXPECT_THROW(BigDouble::ME(kNaN, 3), ArithmeticError);
    EXPECT_THROW(BigDouble::FC(1, 0, kNaN), ArithmeticError);
    EXPECT_THROW(BigDouble::FC(-1, 3, kNaN), ArithmeticError);
    // A zero sign normalises to zero before the NaN is looked at.
    EXPECT_TRUE(SameBits(BigDouble::FC(0, 0, kNaN), BigDouble::dZero));
    // Not normalised: no check.
    EXPECT_NO_THROW(BigDouble::FC_NN(1, 0, kNaN));

    // The in-place form has already stored the NaN magnitude.
    BigDouble target = 5;
    // Unlike the text form of replacing, this one gives no guarantee on failure: a caller that
    // catches the error has to assign the target again before using it.
    EXPECT_THROW(target.replaceFromDouble(kNaN), ArithmeticError);
    EXPECT_TRUE(std::isnan(target.mag));
}

TEST(BigDoubleValueConstruction, FromComponentsNormalises) {
    // Layer 1 with mag 3 means 10^3, small enough for layer 0.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 1, 3), 1, 0, 1000));
    EXPECT_TRUE(Stored(BigDouble::fromComponents(1, 1, 3), 1, 0, 1000));
    // Two steps down: layer 2 with mag 1 is layer 1 with mag 10, which is 1e10 at layer 0.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 2, 1), 1, 0, 1e10));
    // The minus of the magnitude and the minus of the sign cancel, because a layer-0 magnitude is
    // kept non-negative.
    EXPECT_TRUE(Stored(BigDouble::FC(-1, 0, -5), 1, 0, 5));
    // Zero has one stored form, so a zero sign discards layer and magnitude as well, and so does a
    // zero magnitude at layer 0.
    EXPECT_TRUE(SameBits(BigDouble::FC(0, 7, 123), BigDouble::dZero));
    EXPECT_TRUE(SameBits(BigDouble::FC(1, 0, 0), BigDouble::dZero));
    // Tiny values stay up, with a negative mag.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 1, -20), 1, 1, -20));
    EXPECT_TRUE(Stored(BigDouble::FC(1, 2, -20), 1, 2, -20));
    // Layer 1 just below LAYER_DOWN comes down; at it, it stays.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 1, 15), 1, 0, 1e15));
    EXPECT_TRUE(Stored(BigDouble::FC(1, 1, BigDouble::LAYER_DOWN), 1, 1, BigDouble::LAYER_DOWN));
    // A layer-0 magnitude at EXP_LIMIT goes up one layer.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 0, 9e15), 1, 1, std::log10(9e15)));
    // A negative mag at layer 2 comes down as far as its size allows.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 2, -1.5), 1, 1, -std::pow(10.0, 1.5)));
    // This one gets all the way: first -10 at layer 1, then 10^-10 at layer 0.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 2, -1), 1, 0, std::pow(10.0, -10.0)));
}

// A zero magnitude above layer 0 is 10^0 = 1 whatever the height of the
// tower, so it comes down to +-1; the top layer must not be walked one layer
// at a time (the save file can hold such a raw value).
TEST(BigDoubleValueConstruction, ZeroMagnitudeTowersComeDownToOne) {
    struct Case {
        double mag;
        std::uint64_t storage;
        int sign;
    };
    // The storage words mix both signs with the tallest layer, a middle one at 2^61 and the lowest
    // two. The last row's word, 1, means sign bits 0 and layer 1, so that value is negative.
    const Case cases[] = {
        {0.0, 13835058055282163711ULL, 1}, // positive, layer 2^62 - 1
        {-0.0, 13835058055282163711ULL, 1},
        {0.0, BigDouble::MAX_LAYER, -1}, // negative, layer 2^62 - 1
        {0.0, (std::uint64_t{2} << BigDouble::SIGN_SHIFT) | (std::uint64_t{1} << 61), 1},
        {0.0, (std::uint64_t{2} << BigDouble::SIGN_SHIFT) | 2, 1},
        {0.0, (std::uint64_t{2} << BigDouble::SIGN_SHIFT) | 1, 1},
        {-0.0, 1, -1},
    };
    for (const Case& c : cases) {
        // Raw stores the two fields untouched, which is the way to get a tower that has not been
        // normalised yet.
        BigDouble v = BigDouble::Raw(c.mag, c.storage);
        EXPECT_TRUE(Stored(v.Normalize(), c.sign, 0, 1)) << c.storage;
    }
    // The infinite layer is saturated by the setter first, so normalising meets the tallest layer
    // here too.
    EXPECT_TRUE(Stored(BigDouble::FC(-1, kInf, 0), -1, 0, 1));
    EXPECT_TRUE(Stored(BigDouble::FC(1, 5, 0), 1, 0, 1));
    // Arithmetic on the raw tower keeps its layer and normalises, so it
    // meets the same rule (one layer up, mag 0 is still 1).
    const BigDouble top = BigDouble::Raw(0.0, 13835058055282163711ULL);
    EXPECT_TRUE(Stored(top.Multiply(BigDouble(3.0)), 1, 0, 1));
    EXPECT_TRUE(Stored(top.Power10(), 1, 0, 1));
}

TEST(BigDoubleValueConstruction, FromComponentsNoNormalizeStoresThroughTheSetters) {
    EXPECT_TRUE(Stored(BigDouble::FC_NN(1, 2, 0.5), 1, 2, 0.5));
    // Without normalising, the minus stays in the magnitude and the sign is left alone, where FC
    // would fold the two together.
    EXPECT_TRUE(Stored(BigDouble::fromComponentsNoNormalize(-1, 0, -5), -1, 0, -5));
    // The layer arrives as a double and loses its fraction; a negative one, as on the next line,
    // becomes 0.
    EXPECT_TRUE(Stored(BigDouble::FC_NN(1, 3.9, 7), 1, 3, 7));
    EXPECT_TRUE(Stored(BigDouble::FC_NN(1, -4, 7), 1, 0, 7));
}

TEST(BigDoubleValueConstruction, InfiniteMagClimbsOneLayerPerNormalisation) {
    // Works on a copy, since Normalize changes the object it is called on.
    BigDouble v = BigDouble::PositiveInfinity;
    // log10 of infinity is infinity again, so the magnitude never falls below the limit. One step
    // per call, rather than a loop until it fits, is what lets this end.
    EXPECT_TRUE(Stored(v.Normalize(), 1, 2, kInf));
    EXPECT_TRUE(Stored(v, 1, 2, kInf));
    // At the top layer it stays there: the layer saturates.
    BigDouble top = BigDouble::dInf;
    EXPECT_TRUE(SameBits(top.Normalize(), BigDouble::dInf));
    EXPECT_TRUE(SameBits(BigDouble::FC(1, kInf, kInf), BigDouble::dInf));
    // The layer saturates first. The magnitude 1e20 is still reduced to 20, but the layer has
    // nowhere left to climb.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 1e300, 1e20), 1, BigDouble::MAX_LAYER, 20));
}

TEST(BigDoubleValueConstruction, MantissaExponent) {
    const BigDouble v = BigDouble::ME(1.5, 20);
    // 1.5 x 10^20 is held as its logarithm, about 20.176, at layer 1.
    EXPECT_TRUE(Stored(v, 1, 1, std::log10(1.5) + 20));
    EXPECT_TRUE(SameBits(BigDouble::fromMantissaExponent(1.5, 20), v));
    EXPECT_TRUE(SameBits(BigDouble::ME_NN(1.5, 20), v));
    EXPECT_TRUE(SameBits(BigDouble::fromMantissaExponentNoNormalize(1.5, 20), v));
    EXPECT_TRUE(SameBits(BigDouble::ME(0, 5), BigDouble::dZero));
    const BigDouble negative = BigDouble::ME(-2, 3);
    EXPECT_EQ(negative.sign(), -1);
    EXPECT_EQ(negative.layerBits(), 0u);
    // The value comes from 10^(log10 2 + 3), so it may miss 2000 by a rounding step; sign and
    // layer are exact.
    EXPECT_NEAR(negative.mag, 2000, 1e-9);
    // ME_NN normalises as well: a small value comes down to layer 0.
    EXPECT_EQ(BigDouble::ME_NN(5, 2).layerBits(), 0u);
}

TEST(BigDoubleValueConstruction, CopiesKeepTheFieldsExactly) {
    // Chosen to expose a copy that is not exact: a layer of 2^60 + 1 does not fit in a double, and
    // normalising would not keep a negative magnitude this small so high up.
    const BigDouble original = BigDouble::Raw(-0.25, (std::uint64_t{2} << 62) | ((std::uint64_t{1} << 60) + 1));
    EXPECT_TRUE(SameBits(BigDouble(original), original));
    EXPECT_TRUE(SameBits(BigDouble::fromBigDouble(original), original));
    EXPECT_TRUE(SameBits(BigDouble::fromValue(original), original));
    EXPECT_TRUE(SameBits(BigDouble::D(original), original));
    EXPECT_TRUE(SameBits(BigDouble::fromValueNoAlloc(original), original));
    BigDouble target = 3;
    EXPECT_TRUE(SameBits(target.replaceFromBigDouble(original), original));
    EXPECT_TRUE(SameBits(target, original));
}

TEST(BigDoubleValueConstruction, InPlaceFormsChangeTheValueAndReturnACopy) {
    BigDouble v;
    // One object goes through all the forms in turn. Each call overwrites every field, so nothing
    // of the previous value may show in the next result.
    EXPECT_TRUE(Stored(v.replaceFromDouble(12345), 1, 0, 12345));
    EXPECT_TRUE(Stored(v, 1, 0, 12345));
    EXPECT_TRUE(Stored(v.replaceFromComponents(1, 1, 3), 1, 0, 1000));
    // The same components as the line before, now kept as layer 1 with mag 3 until Normalize is
    // called two lines down.
    EXPECT_TRUE(Stored(v.replaceFromComponentsNoNormalize(1, 1, 3), 1, 1, 3));
    EXPECT_TRUE(Stored(v, 1, 1, 3));
    EXPECT_TRUE(Stored(v.Normalize(), 1, 0, 1000));
    EXPECT_TRUE(Stored(v.replaceFromMantissaExponent(1, 20), 1, 1, 20));
    // The name promises no normalising, but the value still comes down to 100 at layer 0.
    EXPECT_TRUE(Stored(v.replaceFromMantissaExponentNoNormalize(1, 2), 1, 0, 100));
}

// A default-built value is all zero bits, and sign bits 0 mean -1. It is therefore not equal to
// dZero and sorts below it until it is normalised, which matters for arrays and fields that were
// never assigned.
TEST(BigDoubleValueConstruction, BlankValue) {
    const BigDouble blank;
    EXPECT_EQ(blank.mag, 0.0);
    EXPECT_EQ(blank.layerStorage, 0u);
    EXPECT_EQ(blank.sign(), -1);
    EXPECT_EQ(blank.layer(), 0);
    EXPECT_TRUE(blank < BigDouble::dZero);
    EXPECT_FALSE(blank == BigDouble::dZero);
    EXPECT_TRUE(blank != BigDouble::dZero);
    BigDouble normalised = blank;
    EXPECT_TRUE(SameBits(normalised.Normalize(), BigDouble::dZero));
}

// Text goes through the same routes as numbers, so each overload has to end in the same normalised
// fields as the number it spells.
TEST(BigDoubleValueConstruction, FromTextUsesTheCachedParse) {
    EXPECT_TRUE(Stored(BigDouble(std::string("12345")), 1, 0, 12345));
    EXPECT_TRUE(Stored(BigDouble::fromValue(std::string("12345")), 1, 0, 12345));
    EXPECT_TRUE(Stored(BigDouble::D(std::string("1e20")), 1, 1, 20));
    EXPECT_TRUE(Stored(BigDouble::fromValueNoAlloc(std::string("-5")), -1, 0, 5));
}

// ---------------------------------------------------------------------------
// Accessors
// ---------------------------------------------------------------------------

TEST(BigDoubleValueAccessors, SignSetterStoresTheLowTwoBitsOfVPlusOne) {
    struct Case {
        double input;
        std::uint64_t bits;
    };
    // The fraction goes first, then the number is taken modulo 4. So 0.5 gives 1.5 and then 1; 3
    // gives 4 and then 0; -2 gives -1, which is 3. NaN and infinities give 0, and so do doubles so
    // large that they are multiples of 4.
    const Case cases[] = {
        {1, 2},       {0, 1},         {-1, 0},        {0.5, 1},     {-0.5, 0},     {0.99, 1},
        {1.5, 2},     {2, 3},         {3, 0},         {-2, 3},      {-3, 2},       {-4, 1},
        {kNaN, 0},    {kInf, 0},      {-kInf, 0},     {1e300, 0},   {-1e300, 0},   {1e19, 0},
        {-1e19, 0},   {18014398509481984.0, 0},       {-0.0, 1},
        {4503599627370497.0, 2},      // 2^52 + 2 = 2 (mod 4)
        {-4503599627370499.0, 2},     // -(2^52 + 2) = 2 (mod 4)
        {9223372036854775808.0, 0},   // 2^63: no cast, a multiple of 4
    };
    // A layer with bits high and low in the word, so that a sign spilling into the layer, or
    // clearing part of it, would be noticed.
    const std::uint64_t layerWord = (std::uint64_t{1} << 61) + 12345;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        BigDouble v = BigDouble::Raw(7, layerWord);
        v.SetSign(c.input);
        EXPECT_EQ(v.signBits(), c.bits);
        EXPECT_EQ(v.layerBits(), layerWord); // never touches the layer
        EXPECT_EQ(v.mag, 7);
    }
    BigDouble nan;
    nan.SetSign(kNaN);
    EXPECT_EQ(nan.sign(), -1);
    // Sign bits 3 read back as 2.
    BigDouble two;
    // 2 + 1 fills both sign bits, and reading subtracts the 1 again, so such a sign is kept rather
    // than clamped.
    two.SetSign(2);
    EXPECT_EQ(two.sign(), 2);
}

TEST(BigDoubleValueAccessors, LayerSetterSaturates) {
    struct Case {
        double input;
        std::uint64_t bits;
    };
    // The bounds have to be tested before the cast, since converting a NaN, a negative or an
    // oversized double to an unsigned integer is undefined. 2^62 and 2^63 would also fit a 64-bit
    // word but run into the sign bits.
    const Case cases[] = {
        {0, 0},
        {3.7, 3},
        {0.9, 0},
        {-1, 0},
        {-1e300, 0},
        {-kInf, 0},
        {kNaN, 0},
        {kInf, BigDouble::MAX_LAYER},
        {1e300, BigDouble::MAX_LAYER},
        {4611686018427387904.0, BigDouble::MAX_LAYER}, // 2^62, the double of 2^62 - 1
        {9223372036854775808.0, BigDouble::MAX_LAYER}, // 2^63
        {2305843009213693952.0, std::uint64_t{1} << 61},
        {4611686018427387392.0, 4611686018427387392ULL}, // largest double below 2^62
    };
    // Repeated for each sign, because sign and layer share one word and the setter has to mask its
    // own part only.
    for (const int sign : {-1, 0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.input);
            BigDouble v = BigDouble::RawSLM(sign, 5, 2);
            v.SetLayer(c.input);
            EXPECT_EQ(v.layerBits(), c.bits);
            EXPECT_EQ(v.sign(), sign); // never touches the sign
        }
    }
}

TEST(BigDoubleValueAccessors, SSetterZeroMakesExactZero) {
    BigDouble v = BigDouble::FC(1, 1, 20);
    EXPECT_EQ(v.s(), 1);
    v.SetS(-1);
    EXPECT_TRUE(Stored(v, -1, 1, 20));
    // Stronger than a sign change: layer 1 and mag 20 are wiped as well, so the result equals
    // dZero bit for bit.
    v.SetS(0);
    EXPECT_TRUE(SameBits(v, BigDouble::dZero));
}

TEST(BigDoubleValueAccessors, MantissaAndExponentRead) {
    const BigDouble v = 12345;
    EXPECT_EQ(v.m(), 1.2345);
    EXPECT_EQ(v.e(), 4);
    EXPECT_EQ(v.mantissa(), 1.2345);
    EXPECT_EQ(v.exponent(), 4);
    const BigDouble negative = -12345;
    EXPECT_EQ(negative.m(), -1.2345);
    EXPECT_EQ(negative.e(), 4);
    const BigDouble small = 0.00125;
    // The mantissa is found by dividing by a power from the table. The expected value is spelled
    // as that same division, since the literal 1.25 might differ in the last bit.
    EXPECT_EQ(small.m(), 0.00125 / 1e-3);
    EXPECT_EQ(small.e(), -3);
    EXPECT_EQ(BigDouble::dZero.m(), 0);
    EXPECT_EQ(BigDouble::dZero.e(), 0);
    // The one double the table cannot divide: 5e-324 has mantissa 5.
    EXPECT_EQ(BigDouble::FC_NN(1, 0, 5e-324).m(), 5);
    EXPECT_EQ(BigDouble::FC_NN(-1, 0, 5e-324).m(), -5);

    // Layer 1: 3e20.
    const BigDouble big = BigDouble::FC(1, 1, 20 + std::log10(3.0));
    // At layer 1 the mantissa is 10 to the fractional part of the magnitude, which brings a little
    // rounding; the exponent is the whole part.
    EXPECT_NEAR(big.m(), 3, 1e-12);
    EXPECT_EQ(big.e(), 20);
    EXPECT_EQ(BigDouble::FC(-1, 1, 20.5).m(), -std::pow(10.0, 0.5));
    // Tiny: 1e-20.
    EXPECT_EQ(BigDouble::FC(1, 1, -20).m(), 1);
    EXPECT_EQ(BigDouble::FC(1, 1, -20).e(), -20);

    // Layer 2: the mantissa is the sign; the exponent 10^|mag| floored.
    const BigDouble huge = BigDouble::FC(-1, 2, 20);
    EXPECT_EQ(huge.m(), -1);
    EXPECT_EQ(huge.e(), 1e20);
    // The minus of the magnitude carries over to the exponent: 10^(-10^20).
    EXPECT_EQ(BigDouble::FC(1, 2, -20).e(), -1e20);
    // Layer 3 and above: mag * infinity.
    EXPECT_EQ(BigDouble::FC(1, 3, 20).e(), kInf);
    EXPECT_EQ(BigDouble::FC(1, 3, 20).m(), 1);
}

TEST(BigDoubleValueAccessors, MantissaOfValuesOutsideTheNormalisedForm) {
    // The blank value, infinities and the double 2 x 5e-324 have no table
    // entry; their mantissa is still defined and nothing is read out of range.
    EXPECT_EQ(BigDouble().m(), 0);
    EXPECT_EQ(BigDouble::FC_NN(1, 0, kInf).m(), kInf);
    EXPECT_TRUE(std::isnan(BigDouble::dNaN.m()));
    // Stored as two times the smallest double, about 9.88e-324, so its exponent is also -324 and
    // outside the table.
    EXPECT_NEAR(BigDouble::FC_NN(1, 0, 1e-323).m(), 9.8813129168249309, 1e-12);
    // A negative layer-0 magnitude has no logarithm, so the result is NaN instead of a lookup with
    // a meaningless index.
    EXPECT_TRUE(std::isnan(BigDouble::FC_NN(1, 0, -5).m()));
}

TEST(BigDoubleValueAccessors, MantissaAndExponentSetters) {
    BigDouble v = 12345;
    v.SetM(2);
    // Setting the mantissa keeps the exponent 4 and builds the value again as 2 x 10^4, by the
    // same path as ME; hence equal bits here, but only near equality with 20000.
    EXPECT_TRUE(SameBits(v, BigDouble::ME(2, 4)));
    EXPECT_NEAR(v.toDouble(), 20000, 1e-9);
    v.SetE(6);
    // The mantissa is read back from the stored value and may no longer be exactly 2. The expected
    // side repeats that reading to match bit for bit.
    EXPECT_TRUE(SameBits(v, BigDouble::ME(BigDouble::ME(2, 4).m(), 6)));
    EXPECT_NEAR(v.toDouble(), 2e6, 1e-6);
    v.SetMantissa(3);
    EXPECT_NEAR(v.toDouble(), 3e6, 1e-6);
    v.SetExponent(1);
    EXPECT_NEAR(v.toDouble(), 30, 1e-12);

    // Layer 2 still goes through the mantissa-exponent form.
    BigDouble layer2 = BigDouble::FC(1, 2, 20);
    layer2.SetM(1);
    // The exponent read from layer 2 is 1e20, itself above the layer limit, so the rebuilt value
    // returns to layer 2 with mag 20.
    EXPECT_TRUE(SameBits(layer2, BigDouble::ME(1, 1e20)));

    // Above layer 2 only the sign changes, and a zero sign makes zero.
    BigDouble tower = BigDouble::FC(1, 3, 20);
    tower.SetM(-3);
    // The size of the new mantissa is ignored above layer 2: -3 leaves the sign at -1 and the
    // tower as it was.
    EXPECT_TRUE(Stored(tower, -1, 3, 20));
    tower.SetM(0);
    EXPECT_TRUE(SameBits(tower, BigDouble::dZero));
    EXPECT_THROW(BigDouble::FC(1, 3, 20).SetM(kNaN), ArithmeticError);
}

// ---------------------------------------------------------------------------
// Tests
// ---------------------------------------------------------------------------

TEST(BigDoubleValueTests, InfinityAndNaN) {
    // isInfinity looks at the magnitude, so it accepts both families of infinities although they
    // differ in layer and sign.
    EXPECT_TRUE(BigDouble::isInfinity(BigDouble::PositiveInfinity));
    EXPECT_TRUE(BigDouble::isInfinity(BigDouble::dNegInf));
    EXPECT_FALSE(BigDouble::isInfinity(BigDouble::dNumberMax));
    EXPECT_TRUE(BigDouble::isPositiveInfinity(BigDouble::PositiveInfinity));
    // Intended: NegativeInfinity keeps mag +inf, so it reads as positive here.
    EXPECT_TRUE(BigDouble::isPositiveInfinity(BigDouble::NegativeInfinity));
    EXPECT_FALSE(BigDouble::isNegativeInfinity(BigDouble::NegativeInfinity));
    // dNegInf carries the minus in the magnitude itself, which is what this test looks for.
    EXPECT_TRUE(BigDouble::isNegativeInfinity(BigDouble::dNegInf));

    EXPECT_TRUE(BigDouble::dNaN.IsNan());
    EXPECT_FALSE(BigDouble::dNaN.IsFinite());
    EXPECT_FALSE(BigDouble::dInf.IsNan());
    EXPECT_FALSE(BigDouble::dInf.IsFinite());
    EXPECT_TRUE(BigDouble::dNumberMax.IsFinite());
    // A default-built value counts as finite although it is not the normal zero.
    EXPECT_TRUE(BigDouble().IsFinite());
    EXPECT_TRUE(BigDouble::IsNaN(kNaN));
    EXPECT_FALSE(BigDouble::IsNaN(kInf));
    EXPECT_TRUE(BigDouble::IsFinite(1.0));
    EXPECT_FALSE(BigDouble::IsFinite(-kInf));
}

// ---------------------------------------------------------------------------
// Comparison, equality, hashing
// ---------------------------------------------------------------------------

TEST(BigDoubleValueCompare, OrderAcrossSignsAndLayers) {
    // Must stay in strictly rising order without repeats: the expected results below are worked
    // out from the positions alone. A new value has to go in at its place.
    const BigDouble ordered[] = {
        BigDouble::FC(-1, 2, 20), -1e20, -1, -0.5, BigDouble::dZero, 1e-20, 1e-5, 1, 1e20, 1e300,
        BigDouble::FC(1, 2, 20),  BigDouble::FC(1, 3, 20),
    };
    const std::size_t count = std::size(ordered);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < count; ++j) {
            SCOPED_TRACE(::testing::Message() << i << " vs " << j);
            // The sign of i - j, which is the answer cmp has to give; each operator and named form
            // is then held to this one number.
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(ordered[i].cmp(ordered[j]), expected);
            EXPECT_EQ(ordered[i].CompareTo(ordered[j]), expected);
            EXPECT_EQ(ordered[i] < ordered[j], expected < 0);
            EXPECT_EQ(ordered[i] <= ordered[j], expected <= 0);
            EXPECT_EQ(ordered[i] > ordered[j], expected > 0);
            EXPECT_EQ(ordered[i] >= ordered[j], expected >= 0);
            EXPECT_EQ(ordered[i].lt(ordered[j]), expected == -1);
            EXPECT_EQ(ordered[i].gt(ordered[j]), expected == 1);
            EXPECT_EQ(ordered[i].lte(ordered[j]), expected != 1);
            EXPECT_EQ(ordered[i].gte(ordered[j]), expected != -1);
            EXPECT_EQ(ordered[i].lessThan(ordered[j]), expected < 0);
            EXPECT_EQ(ordered[i].lessThanOrEqualTo(ordered[j]), expected <= 0);
            EXPECT_EQ(ordered[i].greaterThan(ordered[j]), expected > 0);
            EXPECT_EQ(ordered[i].greaterThanOrEqualTo(ordered[j]), expected >= 0);
            // Equality is tested across the whole grid too, so two different entries that share a
            // stored form would be caught.
            EXPECT_EQ(ordered[i] == ordered[j], i == j);
            EXPECT_EQ(ordered[i] != ordered[j], i != j);
        }
    }
}

TEST(BigDoubleValueCompare, CompareABS) {
    // A tiny layer-1 value ranks below every layer-0 value; zero ranks with 0.
    EXPECT_EQ(BigDouble(1e-20).CompareABS(BigDouble::FC(1, 0, 1e-15)), -1);
    EXPECT_EQ(BigDouble(1e-20).CompareABS(BigDouble::dZero), -1);
    // The signs are ignored, so opposite numbers tie.
    EXPECT_EQ(BigDouble(-5).CompareABS(BigDouble(5)), 0);
    EXPECT_EQ(BigDouble(-6).CompareABS(BigDouble(5)), 1);
    EXPECT_EQ(BigDouble(1e20).CompareABS(BigDouble(-1e30)), -1);
}

TEST(BigDoubleValueCompare, NaNRanksBelowZeroAndEqualsNothing) {
    // dNaN stores sign -1 and dZero sign 0, so the signs settle the order before a NaN magnitude
    // is compared. Sorting thus has a place for NaN even though equality does not.
    EXPECT_EQ(BigDouble::dNaN.cmp(BigDouble::dZero), -1);
    EXPECT_EQ(BigDouble::dZero.cmp(BigDouble::dNaN), 1);
    EXPECT_FALSE(BigDouble::dNaN.eq(BigDouble::dNaN));
    EXPECT_FALSE(BigDouble::dNaN == BigDouble::dNaN);
    EXPECT_TRUE(BigDouble::dNaN.NotEquals(BigDouble::dNaN));
}

TEST(BigDoubleValueCompare, ExactAndTolerantEquality) {
    // In doubles 0.1 + 0.2 is 0.30000000000000004, one step away from 0.3, so exact equality fails
    // and a tolerance is needed.
    const BigDouble sum = BigDouble(0.1) + BigDouble(0.2);
    EXPECT_FALSE(sum.eq(0.3));
    EXPECT_FALSE(sum.Equals(0.3));
    EXPECT_TRUE(sum.NotEquals(0.3));
    EXPECT_TRUE(sum.eqTolerance(0.3, 1e-7));
    EXPECT_TRUE(BigDouble(12345).eq(BigDouble::FC(1, 0, 12345)));
    // Across one layer the lower side's mag is taken to log10.
    EXPECT_TRUE(BigDouble(8.99e15).eqTolerance(9.01e15, 1e-3));
    EXPECT_FALSE(BigDouble(8.99e15).eqTolerance(9.01e15, 1e-6));
    // Other signs, or layers two apart, are never near.
    EXPECT_FALSE(BigDouble(5).eqTolerance(-5, 1));
    // No tolerance, however wide, bridges a gap of two layers.
    EXPECT_FALSE(BigDouble(5).eqTolerance(BigDouble::FC(1, 2, 20), 1e300));
}

TEST(BigDoubleValueCompare, HashAgreesWithEquality) {
    // Sign bits 1 and layer 0 with either zero as magnitude. The doubles compare equal but differ
    // in one bit, so hashing the raw bits would break the rule that equal values have equal
    // hashes.
    const BigDouble positiveZeroMag = BigDouble::Raw(0.0, std::uint64_t{1} << 62);
    const BigDouble negativeZeroMag = BigDouble::Raw(-0.0, std::uint64_t{1} << 62);
    ASSERT_TRUE(positiveZeroMag.eq(negativeZeroMag));
    EXPECT_EQ(positiveZeroMag.GetHashCode(), negativeZeroMag.GetHashCode());
    EXPECT_EQ(std::hash<BigDouble>{}(BigDouble(0.0)), std::hash<BigDouble>{}(BigDouble(-0.0)));
    const BigDouble a = BigDouble::FC(1, 1, 20);
    // Built from components and from a double, both normalise to layer 1 with mag 20 and so hash
    // alike.
    EXPECT_EQ(a.GetHashCode(), BigDouble(1e20).GetHashCode());

    std::unordered_set<BigDouble> set;
    for (int i = 0; i < 1000; ++i) {
        set.insert(BigDouble(i));
        set.insert(BigDouble(i)); // twice: equal values land together
        set.insert(BigDouble(-i));
    }
    // 0 to 999 gives 1000 values and -999 to -1 another 999; the repeats and the second zero add
    // nothing.
    EXPECT_EQ(set.size(), 1999u);
    EXPECT_EQ(set.count(BigDouble(500)), 1u);
    EXPECT_EQ(set.count(BigDouble(-0.0)), 1u);
    // Sign, mag and layer all count.
    EXPECT_NE(BigDouble(5).GetHashCode(), BigDouble(-5).GetHashCode());
    EXPECT_NE(BigDouble::FC_NN(1, 1, 20).GetHashCode(), BigDouble::FC_NN(1, 2, 20).GetHashCode());
}

// ---------------------------------------------------------------------------
// Conversion
// ---------------------------------------------------------------------------

TEST(BigDoubleValueConversion, ToDouble) {
    EXPECT_EQ(BigDouble(12345).toDouble(), 12345);
    EXPECT_EQ(BigDouble(-0.5).toDouble(), -0.5);
    EXPECT_EQ(BigDouble::dZero.toDouble(), 0);
    // Stored at layer 1 with mag 20 and raised to a power again, which is exact here because the
    // exponent is whole.
    EXPECT_EQ(BigDouble(1e20).toDouble(), 1e20);
    EXPECT_EQ(BigDouble(-1e20).toDouble(), -1e20);
    EXPECT_EQ(BigDouble(1e-20).toDouble(), 1e-20);
    // 10^400 is past the largest double, so it becomes infinity; the sign survives, as the layer-2
    // lines show.
    EXPECT_EQ(BigDouble::FC(1, 1, 400).toDouble(), kInf);
    EXPECT_EQ(BigDouble::FC(1, 2, 20).toDouble(), kInf);
    EXPECT_EQ(BigDouble::FC(-1, 2, 20).toDouble(), -kInf);
    // The other end: 10^(-10^20) is below the smallest double and becomes 0.
    EXPECT_EQ(BigDouble::FC(1, 2, -20).toDouble(), 0);
    EXPECT_EQ(BigDouble::PositiveInfinity.toDouble(), kInf);
    EXPECT_EQ(BigDouble::NegativeInfinity.toDouble(), -kInf);
}

// ---------------------------------------------------------------------------
// Powers of ten and supporting functions
// ---------------------------------------------------------------------------

TEST(BigDoubleValuePowersOf10, TableHoldsTheParsedPowers) {
    // Starts from an empty table, so the entries checked below were filled in during this test.
    BigDouble_Extensions::ResetForTests();
    for (int n = -323; n <= 308; ++n) {
        SCOPED_TRACE(n);
        const std::string text = "1e" + std::to_string(n);
        // strtod gives the double nearest to the decimal text. Repeated multiplication or pow
        // could be off by the last bit, and exact equality would show it.
        const double parsed = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(BigDouble_Extensions::GetPowerOf10(n), parsed);
        EXPECT_EQ(BigDouble_Extensions::GetPowerOf10(n, BigDouble::DOUBLE_EXP_MIN, BigDouble::DOUBLE_EXP_MAX),
                  parsed);
    }
    EXPECT_EQ(BigDouble_Extensions::GetPowerOf10(0), 1.0);
    EXPECT_EQ(BigDouble_Extensions::GetPowerOf10(-323), 9.8813129168249309e-324); // element 0
    EXPECT_EQ(BigDouble_Extensions::GetPowerOf10(308), 1e308);
    EXPECT_EQ(BigDouble_Extensions::GetPowerOf10(23), 1e23);
    EXPECT_EQ(BigDouble::powerOf10(-5), 1e-5);
    EXPECT_EQ(BigDouble::powerOf10(300), 1e300);
}

TEST(BigDoubleValuePowersOf10, OutsideTheTableIsAnArgumentError) {
    BigDouble_Extensions::ResetForTests();
    // -324 and 309 are the first exponents past either end of the table, and they have to raise an
    // error instead of reading beyond it.
    EXPECT_THROW(BigDouble_Extensions::GetPowerOf10(-324), ArgumentError);
    EXPECT_THROW(BigDouble_Extensions::GetPowerOf10(309), ArgumentError);
    EXPECT_THROW(BigDouble::powerOf10(400), ArgumentError);
    // A refused request leaves the table usable for the next one.
    EXPECT_EQ(BigDouble_Extensions::GetPowerOf10(2), 100.0);
}

TEST(BigDoubleValuePowersOf10, ResetEmptiesTheTable) {
    EXPECT_EQ(BigDouble_Extensions::GetPowerOf10(7), 1e7);
    // Drops entries that are in use by now; the next lookup has to fill the table again unasked.
    BigDouble_Extensions::ResetForTests();
    EXPECT_EQ(BigDouble_Extensions::GetPowerOf10(7), 1e7);
    // Reading a mantissa goes through the same table, so it has to survive the reset too.
    EXPECT_EQ(BigDouble(12345).m(), 1.2345);
}

TEST(BigDoubleValueSupport, MagLog10) {
    EXPECT_EQ(BigDouble::f_magLog10(100), 2);
    // The sign is taken off before the logarithm and put back after it: -100 gives -2 instead of
    // NaN.
    EXPECT_EQ(BigDouble::f_magLog10(-100), -2);
    EXPECT_EQ(BigDouble::f_magLog10(1e-5), -5);
    // Sign 0 times log10(0), which is minus infinity, makes NaN. A NaN argument on the next line
    // is different: it raises an error.
    EXPECT_TRUE(std::isnan(BigDouble::f_magLog10(0)));
    EXPECT_THROW(BigDouble::f_magLog10(kNaN), ArithmeticError);
}

} // namespace
} // namespace numbers
