// BigDouble arithmetic. Where an exact value is known the
// stored fields are compared bit for bit; "about" values use eqTolerance.

#include "numbers/BigDouble.h"

#include "BigDoubleAssertions.h"
#include "numbers/NumberErrors.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace numbers {
namespace {

using testing::Describe;
using testing::Near;
using testing::SameBits;
using testing::Stored;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

::testing::AssertionResult IsDNaN(const BigDouble& actual) {
    // A NaN magnitude alone is not enough. The whole storage word must be zero too, which tells
    // dNaN from a NaN carried at a higher layer or with another sign.
    if (actual.IsNan() && actual.layerStorage == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Describe(actual) << " is not dNaN";
}

// ---------------------------------------------------------------------------
// Add and Subtract
// ---------------------------------------------------------------------------

TEST(BigDoubleArithmeticAdd, LayerZeroIsOneDoubleAddition) {
    // The expected values are plain double sums, rounding included: 0.1 + 0.2 must give the double
    // sum and not 0.3. The last case, 1.6e16, is past what layer 0 holds, so it is stored at layer
    // 1 as its logarithm, about 16.2.
    EXPECT_TRUE(Stored(BigDouble(1e15) + BigDouble(1), 1, 0, 1000000000000001.0));
    EXPECT_TRUE(Stored(BigDouble(0.1) + BigDouble(0.2), 1, 0, 0.1 + 0.2));
    EXPECT_TRUE(Stored(BigDouble(2) + 1, 1, 0, 3));          // BigDouble + int
    EXPECT_TRUE(Stored(BigDouble(2) + 0.5, 1, 0, 2.5));      // BigDouble + double
    EXPECT_TRUE(Stored(BigDouble(2) + -7.0, -1, 0, 5));      // sign from the sum
    EXPECT_TRUE(Stored(BigDouble(8e15) + 8e15, 1, 1, std::log10(1.6e16)));
}

TEST(BigDoubleArithmeticAdd, ZeroOperandGivesTheOther) {
    // A negative value far above layer 1, so a zero operand has to be caught before any rule that
    // compares layers or magnitudes.
    const BigDouble v = BigDouble::FC(-1, 2, 30);
    EXPECT_TRUE(SameBits(BigDouble::dZero + v, v));
    EXPECT_TRUE(SameBits(v + BigDouble::dZero, v));
    // Even an unnormalised operand passes through untouched.
    const BigDouble raw = BigDouble::FC_NN(1, 0, 5e-324);
    // FC_NN skips normalisation, which would have moved so small a magnitude to layer 1. Equal
    // bits show that the zero check returns the operand before anything is rebuilt.
    EXPECT_TRUE(SameBits(BigDouble::dZero.Add(raw), raw));
}

TEST(BigDoubleArithmeticAdd, OppositeEqualValuesCancelExactly) {
    EXPECT_TRUE(SameBits(BigDouble(5) - BigDouble(5), BigDouble::dZero));
    EXPECT_TRUE(SameBits(BigDouble(1e20) - BigDouble(1e20), BigDouble::dZero));
    // Above layer 1 a sum otherwise returns the larger operand, so without an earlier check for
    // cancelling this difference would give back one of the two values instead of zero.
    EXPECT_TRUE(SameBits(BigDouble::FC(1, 3, 7) - BigDouble::FC(1, 3, 7), BigDouble::dZero));
    // Intended: +inf + -inf is zero.
    EXPECT_TRUE(SameBits(BigDouble::PositiveInfinity + BigDouble::NegativeInfinity, BigDouble::dZero));
}

TEST(BigDoubleArithmeticAdd, HigherLayersTakeTheLarger) {
    // This is 10^(10^20). Adding anything of a lower layer cannot change its stored magnitude, so
    // addition only picks the operand with the larger magnitude and keeps that operand's sign, as
    // the case with -1 and 20.5 shows.
    const BigDouble big = BigDouble::FC(1, 2, 20);
    EXPECT_TRUE(SameBits(big + 1, big));
    EXPECT_TRUE(SameBits(BigDouble(1) + big, big));
    EXPECT_TRUE(SameBits(big + BigDouble::FC(-1, 2, 20.5), BigDouble::FC(-1, 2, 20.5)));
    // On a tie of magnitudes, this.
    EXPECT_TRUE(SameBits(big.Add(BigDouble::FC(1, 2, 20)), big));
}

TEST(BigDoubleArithmeticAdd, MixedLayerRules) {
    // Step 8: 9e15 + 1 gives 9e15 again.
    EXPECT_TRUE(SameBits(BigDouble(9e15) + 1, BigDouble(9e15)));
    // Step 8 with a visible sum.
    {
        // The expected value repeats the steps of the addition, because bits are compared and
        // another order of operations could round differently. In numbers: the logarithms 16 and
        // 15.699 differ by 0.301, so d is 2, t is 3, and 5e15 * 3 is 1.5e16.
        const BigDouble a = 1e16;
        const double d = std::pow(10.0, a.mag - std::log10(5e15));
        const double t = 1 + d;
        EXPECT_TRUE(SameBits(a + 5e15, BigDouble::FC(1, 1, std::log10(5e15) + std::log10(t))));
        EXPECT_TRUE(Near(a + 5e15, 1.5e16));
    }
    // Step 7: a tiny value added to a plain one.
    EXPECT_TRUE(SameBits(BigDouble(1) + 1e-16, BigDouble(1)));
    {
        // The same sum seen from the smaller operand: the logarithms -17 and -20 are 3 apart, so d
        // is 1000, t is 1001, and the result is 1001 * 1e-20, or 1.001e-17.
        const BigDouble tiny = 1e-20;
        const double a = 1e-17;
        const double d = std::pow(10.0, std::log10(a) - tiny.mag);
        const double t = 1 + d;
        EXPECT_TRUE(SameBits(BigDouble(a) + tiny, BigDouble::FC(1, 1, tiny.mag + std::log10(t))));
    }
    // Step 7 far apart: the larger comes back.
    EXPECT_TRUE(SameBits(BigDouble(1) + 1e-30, BigDouble(1)));
    // Step 9: two tiny values; two layer-1 values; far apart gives a.
    EXPECT_TRUE(SameBits(BigDouble(1e-20) + 1e-20, BigDouble::FC(1, 1, -20 + std::log10(2.0))));
    // Equal magnitudes give a ratio of 1 and a t of 2, so the exponent grows by log10(2), from 20
    // to about 20.301.
    EXPECT_TRUE(SameBits(BigDouble(1e20) + 1e20, BigDouble::FC(1, 1, 20 + std::log10(2.0))));
    // Twenty orders of magnitude apart is more than a double's 17 or so digits can show, so the
    // larger operand comes back bit for bit. In the next line it comes back negated, since it is
    // the one subtracted.
    EXPECT_TRUE(SameBits(BigDouble(1e40) + 1e20, BigDouble(1e40)));
    EXPECT_TRUE(SameBits(BigDouble(1e20) - 1e40, BigDouble(-1e40)));
    // Step 6: a layer-1 value against a tiny one is two layers apart.
    EXPECT_TRUE(SameBits(BigDouble(1e20) + 1e-20, BigDouble(1e20)));
    // Subtraction across layers.
    EXPECT_TRUE(Near(BigDouble(1e20) - 1e19, 9e19));
}

TEST(BigDoubleArithmeticAdd, InfinityWinsAndNaNRaises) {
    // There are two infinities here: PositiveInfinity has an infinite magnitude at layer 1, while
    // dInf sits at the top layer. Each must come back as itself and not be turned into the other.
    EXPECT_TRUE(SameBits(BigDouble::PositiveInfinity + 5, BigDouble::PositiveInfinity));
    EXPECT_TRUE(SameBits(BigDouble(5) + BigDouble::PositiveInfinity, BigDouble::PositiveInfinity));
    EXPECT_TRUE(SameBits(BigDouble::dInf + 5, BigDouble::dInf));
    // Addition raises on a NaN operand instead of passing it on, unlike the logarithms and roots
    // below, which return dNaN. FC_NN is used to hold the NaN at layer 1, so the check is tried at
    // a layer other than dNaN's.
    EXPECT_THROW(BigDouble::FC_NN(1, 1, kNaN) + 5, ArithmeticError);
    EXPECT_THROW(BigDouble::dNaN + 5, ArithmeticError);
}

TEST(BigDoubleArithmeticAdd, SubtractAndSub) {
    EXPECT_TRUE(Stored(BigDouble(7) - 2, 1, 0, 5));
    // 7 - 9 is stored as sign -1 with magnitude 2. At layer 0 the magnitude is not negative; the
    // sign lives in the storage word.
    EXPECT_TRUE(Stored(BigDouble(7).Subtract(9), -1, 0, 2));
    EXPECT_TRUE(Stored(BigDouble::sub(7, 9), -1, 0, 2));
}

TEST(BigDoubleArithmeticAdd, IncrementStoresBack) {
    BigDouble v = 41;
    EXPECT_TRUE(Stored(++v, 1, 0, 42));
    EXPECT_TRUE(Stored(v, 1, 0, 42));
    // The postfix form returns the old value, 42, while v already holds 43.
    EXPECT_TRUE(Stored(v++, 1, 0, 42));
    EXPECT_TRUE(Stored(v, 1, 0, 43));
    // From 9e15 a step of one is lost, so a counter raised by ++ stays there for good. Code that
    // waits for it to pass a larger limit would not end.
    BigDouble top = 9e15;
    ++top;
    EXPECT_TRUE(SameBits(top, BigDouble(9e15)));
}

TEST(BigDoubleArithmeticAdd, CompoundAssignment) {
    BigDouble v = 10;
    v += 5;
    EXPECT_TRUE(Stored(v, 1, 0, 15));
    v -= 20;
    EXPECT_TRUE(Stored(v, -1, 0, 5));
    v *= 3;
    EXPECT_TRUE(Stored(v, -1, 0, 15));
    // v is -15 at this point, yet the result is the positive dInf: a zero divisor discards the
    // sign.
    v /= 0;
    EXPECT_TRUE(SameBits(v, BigDouble::dInf));
}

// ---------------------------------------------------------------------------
// Sign operations
// ---------------------------------------------------------------------------

TEST(BigDoubleArithmeticSign, NegativeAndAbs) {
    EXPECT_TRUE(Stored(BigDouble(5).Negative(), -1, 0, 5));
    EXPECT_TRUE(Stored(-BigDouble(5), -1, 0, 5));
    // Above layer 0 a negative magnitude means a tiny value, not a negative one. Negation changes
    // the sign word only, so the -20 must stay as it is.
    EXPECT_TRUE(Stored(-BigDouble::FC(-1, 4, -20), 1, 4, -20));
    // Zero has a sign word of its own, and negating it must not produce a second form of zero.
    EXPECT_TRUE(SameBits(-BigDouble::dZero, BigDouble::dZero));
    EXPECT_TRUE(Stored(BigDouble(-5).abs(), 1, 0, 5));
    EXPECT_TRUE(Stored(BigDouble::abs(BigDouble::FC(-1, 3, 20)), 1, 3, 20));
    EXPECT_TRUE(SameBits(BigDouble::dZero.abs(), BigDouble::dZero));
    // Top layer kept exactly.
    EXPECT_TRUE(SameBits(-(-BigDouble::dInf), BigDouble::dInf));
}

// ---------------------------------------------------------------------------
// Multiply, div, reciprocal
// ---------------------------------------------------------------------------

TEST(BigDoubleArithmeticMultiply, Rules) {
    // The product overflows a double, so it is formed by adding the exponents, 300 + 300, and
    // stored at layer 1.
    EXPECT_TRUE(Stored(BigDouble(1e300) * 1e300, 1, 1, 600));
    EXPECT_TRUE(Stored(BigDouble(3) * 4, 1, 0, 12));
    EXPECT_TRUE(Stored(BigDouble(-3) * 4, -1, 0, 12));
    EXPECT_TRUE(Stored(BigDouble(2.5) * 2, 1, 0, 5)); // BigDouble * double
    // Zero beats everything, infinity included.
    EXPECT_TRUE(SameBits(BigDouble::dZero * BigDouble::dInf, BigDouble::dZero));
    EXPECT_TRUE(SameBits(BigDouble::dInf * BigDouble::dZero, BigDouble::dZero));
    // A value times its own reciprocal is exactly one.
    EXPECT_TRUE(Stored(BigDouble(1e20) * 1e-20, 1, 0, 1));
    // The magnitudes 20 and -20 add up to zero, which would be a value of one; the sign still
    // comes from both operands, so the result is minus one.
    EXPECT_TRUE(Stored(BigDouble(-1e20) * 1e-20, -1, 0, 1));
    // Layers (1, 0) and (1, 1).
    EXPECT_TRUE(SameBits(BigDouble(1e20) * 3, BigDouble::FC(1, 1, 20 + std::log10(3.0))));
    // At layer 1 the magnitudes are exponents, so multiplying adds them: 20 + 30.
    EXPECT_TRUE(Stored(BigDouble(1e20) * 1e30, 1, 1, 50));
    // Two layers apart, or layer 3: the larger operand's magnitude.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 2, 20) * -5, -1, 2, 20));
    // This high up, adding the exponents cannot be seen in the stored magnitude, so the product
    // equals the larger operand, with the sign taken from both.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 3, 20) * BigDouble::FC(1, 3, 19), 1, 3, 20));
    // Layers (2, 1): 10^1e20 * 1e30 = 10^(1e20 + 30).
    {
        // The sum of the two exponents, 1e20 and 30, made with BigDouble's own addition so that
        // its rounding matches the product's. Going up one layer then turns the exponent back into
        // the value.
        const BigDouble n = BigDouble::FC(1, 1, 20) + BigDouble::FC(1, 0, 30);
        EXPECT_TRUE(SameBits(BigDouble::FC(1, 2, 20) * 1e30, BigDouble::FC(1, n.layer() + 1, n.sign() * n.mag)));
    }
    // Layers (2, 2): exponents add.
    EXPECT_TRUE(Near(BigDouble::FC(1, 2, 20) * BigDouble::FC(1, 2, 20), BigDouble::FC(1, 2, 20 + std::log10(2.0))));
    // The top layer stays at the top: no layer past 2^62 - 1.
    EXPECT_TRUE(SameBits(BigDouble::dInf * 2, BigDouble::dInf));
    // The layer shares one word with the sign, which lies in the bits above it. A layer raised
    // past its maximum would spill into the sign.
    EXPECT_TRUE(SameBits(BigDouble::mul(BigDouble::dInf, BigDouble::dInf), BigDouble::dInf));
}

TEST(BigDoubleArithmeticDivide, ZeroDivisorGivesInfinity) {
    // Each zero divisor gives dInf, even for 0 / 0 and for negative dividends, where double
    // division would give NaN or minus infinity. The divisor has to be tested before its
    // reciprocal is taken, because the reciprocal of zero is dNaN. A divisor of -0.0 counts as
    // zero as well.
    EXPECT_TRUE(SameBits(BigDouble(7) / 0, BigDouble::dInf));
    EXPECT_TRUE(SameBits(BigDouble(0) / 0, BigDouble::dInf));
    EXPECT_TRUE(SameBits(BigDouble(-7) / 0, BigDouble::dInf));
    EXPECT_TRUE(SameBits(BigDouble::dNegInf / 0, BigDouble::dInf));
    EXPECT_TRUE(SameBits(BigDouble::div(7, 0), BigDouble::dInf));
    EXPECT_TRUE(SameBits(BigDouble(7).div(-0.0), BigDouble::dInf));
}

TEST(BigDoubleArithmeticDivide, IsMultiplicationByTheReciprocal) {
    // 10 * (1/3) and 10 / 3 differ in the last bit: division multiplies by the reciprocal.
    const double reciprocalThird = 1.0 / 3.0;
    // Guards the premise: if both ways rounded alike, the next checks could not tell multiplying
    // by the reciprocal from true division.
    ASSERT_NE(10 * reciprocalThird, 10.0 / 3.0);
    EXPECT_TRUE(Stored(BigDouble(10) / 3, 1, 0, 10 * reciprocalThird));
    EXPECT_TRUE(Stored(BigDouble::div(10, 3), 1, 0, 10 * reciprocalThird));
    EXPECT_TRUE(SameBits((BigDouble(1e300) * 1e300) / 1e300, BigDouble(1e300)));
    // 1 / 1e10 is rounded before its logarithm is taken, so the expected exponent is built the
    // same way and not written as 10. The quotient, about 1e10, falls back to layer 0, while the
    // 1e20 in the next line stays at layer 1.
    EXPECT_TRUE(SameBits(BigDouble(1e20) / 1e10, BigDouble::FC(1, 1, 20 + std::log10(1.0 / 1e10))));
    EXPECT_TRUE(SameBits(BigDouble(1e30) / 1e10, BigDouble::FC(1, 1, 30 + std::log10(1.0 / 1e10))));
}

TEST(BigDoubleArithmeticDivide, Reciprocal) {
    // Zero has no reciprocal and gives dNaN. At layer 0 the magnitude is inverted, 4 to 0.25;
    // above it only the magnitude's sign flips, 20 to -20. The value's own sign is kept in both
    // cases.
    EXPECT_TRUE(IsDNaN(BigDouble::dZero.reciprocal()));
    EXPECT_TRUE(Stored(BigDouble(4).reciprocal(), 1, 0, 0.25));
    EXPECT_TRUE(Stored(BigDouble(-4).reciprocal(), -1, 0, 0.25));
    EXPECT_TRUE(Stored(BigDouble(1e20).reciprocal(), 1, 1, -20));
    EXPECT_TRUE(Stored(BigDouble::FC(-1, 3, 20).reciprocal(), -1, 3, -20));
    // mag +inf becomes -inf at the next layer.
    EXPECT_TRUE(Stored(BigDouble::PositiveInfinity.reciprocal(), 1, 2, -kInf));
}

// Layer-0 operands the inline plain steps must leave to the general ones: a
// sign word of 3 (sign 2), infinite or unnormalised magnitudes, and exp past
// the double range.
TEST(BigDoubleArithmeticPlain, OperandsOutsideTheInlineStepsTakeTheGeneralOnes) {
    // The stored sign is one more than its meaning: word 0 is -1, 1 is zero, 2 is +1, so 3 reads
    // as 2. With magnitude 3 the value is 2 * 3 = 6, hence 7, 5, 24, 1.5 and exp(6) below.
    const BigDouble signTwo = BigDouble::Raw(3, std::uint64_t{3} << BigDouble::SIGN_SHIFT);
    EXPECT_TRUE(Stored(signTwo + 1, 1, 0, 7));
    EXPECT_TRUE(Stored(signTwo - 1, 1, 0, 5));
    EXPECT_TRUE(Stored(signTwo * 4, 1, 0, 24));
    EXPECT_TRUE(Stored(signTwo / 4, 1, 0, 1.5));
    EXPECT_TRUE(SameBits(signTwo.exp(), BigDouble(std::exp(6.0))));
    // +inf and -inf at layer 0 cancel in the general step, where a double sum
    // would give a NaN.
    const BigDouble plainInf = BigDouble::Raw(kInf, std::uint64_t{2} << BigDouble::SIGN_SHIFT);
    EXPECT_TRUE(SameBits(plainInf + BigDouble::Raw(kInf, 0), BigDouble::dZero));
    EXPECT_TRUE(SameBits(plainInf - plainInf, BigDouble::dZero));
    // A divisor below the plain range: its reciprocal climbs to layer 1 first.
    const BigDouble tinyRaw = BigDouble::Raw(1e-20, std::uint64_t{2} << BigDouble::SIGN_SHIFT);
    // 3 / 1e-20 is 3e20, an exponent of 20 plus log10(3), about 20.477.
    EXPECT_TRUE(SameBits(BigDouble(3) / tinyRaw, BigDouble::FC(1, 1, 20 + std::log10(3.0))));
    // exp(800) is beyond a double, whose limit lies near exp(709), so the exponent is stored
    // instead: 800 * 0.4343 is about 347.4. The mirrored case would underflow to zero in a double
    // but keeps its value here as exponent -347.4.
    EXPECT_TRUE(SameBits(BigDouble(800).exp(), BigDouble::FC(1, 1, 0.4342944819032518 * 800)));
    EXPECT_TRUE(SameBits(BigDouble(-800).exp(), BigDouble::FC(1, 1, -0.4342944819032518 * 800)));
}

// ---------------------------------------------------------------------------
// Rounding
// ---------------------------------------------------------------------------

TEST(BigDoubleArithmeticRounding, FloorCeilTrunc) {
    EXPECT_TRUE(Stored(BigDouble(-2.5).floor(), -1, 0, 2)); // toward zero, by design
    // Rounding works on the magnitude and the sign is put back, so ceil moves a negative value
    // away from zero: -2.5 becomes -3, not -2. Code that rounds negative values must allow for
    // this.
    EXPECT_TRUE(Stored(BigDouble(-2.5).ceil(), -1, 0, 3));
    EXPECT_TRUE(Stored(BigDouble(-2.5).trunc(), -1, 0, 2));
    EXPECT_TRUE(Stored(BigDouble(2.5).floor(), 1, 0, 2));
    EXPECT_TRUE(Stored(BigDouble(2.5).ceil(), 1, 0, 3));
    EXPECT_TRUE(Stored(BigDouble::floor(7.9), 1, 0, 7));
    EXPECT_TRUE(SameBits(BigDouble(0.5).floor(), BigDouble::dZero));
    EXPECT_TRUE(SameBits(BigDouble(1e-20).floor(), BigDouble::dZero));
    // Even ceil gives zero for a tiny value held above layer 0, where one might expect 1.
    EXPECT_TRUE(SameBits(BigDouble(1e-20).ceil(), BigDouble::dZero));
    EXPECT_TRUE(SameBits(BigDouble(-1e-20).trunc(), BigDouble::dZero));
    // A value this large has no fraction left to drop, so it must come back unchanged and not pass
    // through a conversion that could alter its bits.
    EXPECT_TRUE(SameBits(BigDouble(1e20).floor(), BigDouble(1e20)));
    EXPECT_TRUE(SameBits(BigDouble::FC(-1, 2, 20).ceil(), BigDouble::FC(-1, 2, 20)));
    EXPECT_TRUE(SameBits(BigDouble::dZero.floor(), BigDouble::dZero));
    EXPECT_TRUE(SameBits(BigDouble::dInf.floor(), BigDouble::dInf));
}

TEST(BigDoubleArithmeticRounding, RoundToDecimals) {
    EXPECT_TRUE(Stored(BigDouble(2.345).round(2), 1, 0, 2.35));
    EXPECT_TRUE(Stored(BigDouble(0.0094).round(3), 1, 0, 0.009));
    // Ties go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4, and 0.125 at two decimals
    // becomes 0.12.
    EXPECT_TRUE(Stored(BigDouble(2.5).round(0), 1, 0, 2));
    EXPECT_TRUE(Stored(BigDouble(3.5).round(0), 1, 0, 4));
    EXPECT_TRUE(Stored(BigDouble(-2.5).round(0), -1, 0, 2));
    EXPECT_TRUE(Stored(BigDouble(0.125).round(2), 1, 0, 0.12));
    EXPECT_TRUE(Stored(BigDouble::round(1.23456789, 4), 1, 0, 1.2346));
    EXPECT_TRUE(SameBits(BigDouble(0.4).round(0), BigDouble::dZero));
    // From 1e16 up the magnitude comes back unchanged.
    EXPECT_TRUE(SameBits(BigDouble::FC_NN(1, 0, 2e16).round(2), BigDouble(2e16)));
    EXPECT_TRUE(SameBits(BigDouble(1e20).round(3), BigDouble(1e20)));
    EXPECT_TRUE(SameBits(BigDouble(1e-20).round(3), BigDouble::dZero));
    EXPECT_TRUE(Stored(BigDouble(1.0 / 3).round(15), 1, 0, 0.333333333333333));
    // The number of decimals has bounds: 0 and 15 are accepted above, while -1 and 16 raise an
    // error instead of being clamped.
    EXPECT_THROW(BigDouble(1).round(-1), ArgumentError);
    EXPECT_THROW(BigDouble(1).round(16), ArgumentError);
}

TEST(BigDoubleArithmeticRounding, ToFive) {
    // Both methods go to the nearest multiple of five, whatever their names suggest: up takes 12
    // to 10 and down takes 13 to 15. They part on fractions. Down drops the fraction first, so
    // 12.5 becomes 12, 12 / 5 is 2.4, and the result is 10; up takes the same 12.5 to 15.
    EXPECT_TRUE(Stored(BigDouble(12).roundUpToFive(), 1, 0, 10));
    EXPECT_TRUE(Stored(BigDouble(13).roundUpToFive(), 1, 0, 15));
    EXPECT_TRUE(Stored(BigDouble(12.5).roundUpToFive(), 1, 0, 15));
    EXPECT_TRUE(Stored(BigDouble(12.5).roundDownToFive(), 1, 0, 10));
    EXPECT_TRUE(Stored(BigDouble(13).roundDownToFive(), 1, 0, 15));
    EXPECT_TRUE(Stored(BigDouble(25).roundDownToFive(), 1, 0, 25));
    EXPECT_TRUE(Stored(BigDouble(7.5).roundDownToFive(), 1, 0, 5)); // 7 / 5 = 1.4
    EXPECT_TRUE(SameBits(BigDouble(1e20).roundUpToFive(), BigDouble(1e20)));
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

TEST(BigDoubleArithmeticSelection, MaxMinClampMaxABS) {
    EXPECT_TRUE(Stored(BigDouble(3).Max(5), 1, 0, 5));
    EXPECT_TRUE(Stored(BigDouble(3).Min(5), 1, 0, 3));
    // The comparison is signed: -3 is greater than -5 although its magnitude is smaller.
    EXPECT_TRUE(Stored(BigDouble(-3).Max(-5), -1, 0, 3));
    // Equal values: this comes back (told apart by a -0.0 magnitude).
    const BigDouble plusZeroMag = BigDouble::Raw(0.0, std::uint64_t{1} << 62);
    const BigDouble minusZeroMag = BigDouble::Raw(-0.0, std::uint64_t{1} << 62);
    EXPECT_TRUE(SameBits(minusZeroMag.Max(plusZeroMag), minusZeroMag));
    EXPECT_TRUE(SameBits(minusZeroMag.Min(plusZeroMag), minusZeroMag));
    // MaxABS compares magnitudes but returns the chosen operand with its own sign. On a tie it
    // returns this, so 5 against -5 gives 5, and -5 against 5 gives -5.
    EXPECT_TRUE(Stored(BigDouble(5).MaxABS(-5), 1, 0, 5));
    EXPECT_TRUE(Stored(BigDouble(-5).MaxABS(5), -1, 0, 5));
    EXPECT_TRUE(Stored(BigDouble(5).MaxABS(-6), -1, 0, 6));
    EXPECT_TRUE(Stored(BigDouble(7).Clamp(1, 5), 1, 0, 5));
    EXPECT_TRUE(Stored(BigDouble(-7).Clamp(1, 5), 1, 0, 1));
    EXPECT_TRUE(Stored(BigDouble(3).Clamp(1, 5), 1, 0, 3));
}

// ---------------------------------------------------------------------------
// Logarithms
// ---------------------------------------------------------------------------

TEST(BigDoubleArithmeticLog, Log10) {
    // Above layer 0 the logarithm needs no computing. At layer 1 the magnitude is the answer, here
    // -20, split into sign -1 and magnitude 20; at higher layers the layer drops by one and the
    // magnitude stays.
    EXPECT_TRUE(Stored(BigDouble(1e-20).log10(), -1, 0, 20));
    EXPECT_TRUE(Stored(BigDouble(1000).log10(), 1, 0, std::log10(1000.0)));
    EXPECT_TRUE(Stored(BigDouble::log10(1e20), 1, 0, 20));
    EXPECT_TRUE(Stored(BigDouble::FC(1, 2, 20).log10(), 1, 1, 20));
    EXPECT_TRUE(Stored(BigDouble::FC(1, 3, 20).log10(), 1, 2, 20));
    EXPECT_TRUE(SameBits(BigDouble(1).log10(), BigDouble::dZero));
    // Zero and negative values give dNaN and do not raise, so callers have to check the result.
    EXPECT_TRUE(IsDNaN(BigDouble::dZero.log10()));
    EXPECT_TRUE(IsDNaN(BigDouble(-5).log10()));
    // absLog10 takes the logarithm of the magnitude.
    EXPECT_TRUE(Stored(BigDouble(-1000).absLog10(), 1, 0, std::log10(1000.0)));
    EXPECT_TRUE(Stored(BigDouble(-1e20).absLog10(), 1, 0, 20));
    EXPECT_TRUE(IsDNaN(BigDouble::dZero.absLog10()));
}

TEST(BigDoubleArithmeticLog, NaturalLog) {
    EXPECT_TRUE(IsDNaN(BigDouble::dZero.ln()));
    EXPECT_TRUE(IsDNaN(BigDouble(-1).ln()));
    EXPECT_TRUE(Stored(BigDouble(10).ln(), 1, 0, std::log(10.0)));
    // The natural logarithm is the base-10 exponent times ln 10, here 20 * 2.3026, about 46.05.
    EXPECT_TRUE(Stored(BigDouble::ln(1e20), 1, 0, 20 * 2.302585092994046));
    EXPECT_TRUE(Stored(BigDouble(1e-20).ln(), -1, 0, 20 * 2.302585092994046));
    // One layer up, the factor ln 10 applies to an exponent that is itself stored as a logarithm,
    // so it becomes an addition of log10(ln 10), about 0.362. At layer 4 that shift is too small
    // to matter, and only the layer drops.
    EXPECT_TRUE(Stored(BigDouble::FC(1, 2, 20).ln(), 1, 1, 20 + 0.36221568869946325));
    EXPECT_TRUE(Stored(BigDouble::FC(1, 4, 20).ln(), 1, 3, 20));
}

TEST(BigDoubleArithmeticLog, LogToABase) {
    EXPECT_TRUE(Stored(BigDouble(8).log(2), 1, 0, 3));
    // With both operands at layer 0 the result is a quotient of two natural logarithms in plain
    // doubles.
    EXPECT_TRUE(Stored(BigDouble::log(8, 2), 1, 0, std::log(8.0) / std::log(2.0)));
    // Base 1 has the logarithm zero and would divide by it; bases of zero or below have no real
    // logarithm. These bases give dNaN, as do values of zero or below.
    EXPECT_TRUE(IsDNaN(BigDouble(8).log(1)));
    EXPECT_TRUE(IsDNaN(BigDouble(8).log(0)));
    EXPECT_TRUE(IsDNaN(BigDouble(8).log(-2)));
    EXPECT_TRUE(IsDNaN(BigDouble(-8).log(2)));
    EXPECT_TRUE(IsDNaN(BigDouble::dZero.log(2)));
    // Not both at layer 0: log10 over log10, by div.
    EXPECT_TRUE(Stored(BigDouble(1e100).log(10), 1, 0, 100));
    EXPECT_TRUE(SameBits(BigDouble(1e100).log(1e20), BigDouble(100).div(20)));
    // baseLog divides base-10 logarithms even when both operands are at layer 0, so its last bits
    // may differ from those of log. The expected values use div, because it multiplies by a
    // rounded reciprocal.
    EXPECT_TRUE(SameBits(BigDouble::baseLog(1000, 10), BigDouble(std::log10(1000.0)).div(1)));
    EXPECT_TRUE(SameBits(BigDouble::baseLog(8, 2), BigDouble(std::log10(8.0)).div(std::log10(2.0))));
}

// ---------------------------------------------------------------------------
// Powers and roots
// ---------------------------------------------------------------------------

TEST(BigDoubleArithmeticPower, SpecialCases) {
    // A zero exponent is settled before a zero base, so 0^0 is 1. For the other exponents tried
    // here a zero base gives zero, even for -1, where one might expect infinity.
    EXPECT_TRUE(Stored(BigDouble::pow(0, 0), 1, 0, 1));
    EXPECT_TRUE(SameBits(BigDouble::pow(0, 5), BigDouble::dZero));
    EXPECT_TRUE(SameBits(BigDouble::pow(0, -1), BigDouble::dZero)); // by design
    EXPECT_TRUE(SameBits(BigDouble::pow(1, 1e300), BigDouble::dOne));
    EXPECT_TRUE(Stored(BigDouble::pow(7, 0), 1, 0, 1));
    // An exponent of 1 returns the base bit for bit; going through the logarithm and back could
    // change the last digits.
    EXPECT_TRUE(SameBits(BigDouble::pow(7.25, 1), BigDouble(7.25)));
    EXPECT_TRUE(SameBits(BigDouble::FC(1, 3, 20).Power(1), BigDouble::FC(1, 3, 20)));
}

TEST(BigDoubleArithmeticPower, ThroughTheLogarithm) {
    // (-2)^3 by the logarithm route.
    EXPECT_TRUE(Stored(BigDouble::pow(-2, 3), -1, 0, 7.999999999999999));
    // A negative base needs a whole exponent. Although -8 has the real cube root -2, the exponent
    // 1.0 / 3 is a fraction, so the result is dNaN.
    EXPECT_TRUE(IsDNaN(BigDouble::pow(-8, 1.0 / 3)));
    EXPECT_TRUE(IsDNaN(BigDouble::pow(-8, 0.5)));
    const BigDouble evenPower = BigDouble::pow(-2, 2);
    EXPECT_EQ(evenPower.sign(), 1);
    EXPECT_TRUE(Near(evenPower, 4));
    // Power is Power10 of the exponent times log10 of the base: 0.30103 * 10 is 3.0103, and
    // 10^3.0103 is about 1024. The trip through the logarithm rounds, which is why the next checks
    // use Near.
    EXPECT_TRUE(SameBits(BigDouble(2).Power(10), BigDouble(std::log10(2.0) * 10).Power10()));
    EXPECT_TRUE(Near(BigDouble(2).Power(10), 1024));
    EXPECT_TRUE(Near(BigDouble(10).Power(1000), BigDouble::FC(1, 1, 1000)));
    EXPECT_TRUE(Near(BigDouble(4).Power(0.5), 2));
    EXPECT_TRUE(Near(BigDouble(2).Power(-1), 0.5));
    // sqr goes through Power and is not a multiplication by itself, so 3 squared is only about 9.
    EXPECT_TRUE(SameBits(BigDouble(3).sqr(), BigDouble(3).Power(2)));
    EXPECT_TRUE(Near(BigDouble(3).sqr(), 9));
}

TEST(BigDoubleArithmeticPower, Power10) {
    EXPECT_TRUE(Stored(BigDouble(-2).Power10(), 1, 0, 0.01));
    // The argument's sign moves into the magnitude: the result is positive with magnitude -20 at
    // layer 2, a tiny value and not a negative one.
    EXPECT_TRUE(Stored(BigDouble(-1e20).Power10(), 1, 2, -20)); // 10^(-1e20), tiny
    EXPECT_TRUE(Stored(BigDouble(3).Power10(), 1, 0, 1000));
    EXPECT_TRUE(Stored(BigDouble::dZero.Power10(), 1, 0, 1));
    EXPECT_TRUE(Stored(BigDouble(1e20).Power10(), 1, 2, 20));
    EXPECT_TRUE(Near(BigDouble(400).Power10(), BigDouble::FC(1, 1, 400)));
    // 1e-20 is far too small to move the result away from 1, so exactly dOne is expected.
    EXPECT_TRUE(SameBits(BigDouble(1e-20).Power10(), BigDouble::dOne));
    // Both infinities give dNaN, whereas a finite magnitude at the top layer, tested below,
    // returns itself.
    EXPECT_TRUE(IsDNaN(BigDouble::PositiveInfinity.Power10()));
    EXPECT_TRUE(IsDNaN(BigDouble::dInf.Power10()));
    // At the top layer the layer saturates rather than wrapping.
    const BigDouble top = BigDouble::RawSLM(1, BigDouble::MAX_LAYER, 20);
    EXPECT_TRUE(SameBits(top.Power10(), top));
}

TEST(BigDoubleArithmeticPower, Exp) {
    EXPECT_TRUE(Stored(BigDouble::dZero.exp(), 1, 0, 1));
    EXPECT_TRUE(Stored(BigDouble(1).exp(), 1, 0, std::exp(1.0)));
    EXPECT_TRUE(Stored(BigDouble(-5).exp(), 1, 0, std::exp(-5.0)));
    // Past the double range the result is stored by its base-10 exponent, 1000 * 0.4343, about
    // 434.3, at layer 1. For -1000 the magnitude turns negative while the value's sign stays
    // positive.
    EXPECT_TRUE(Stored(BigDouble(1000).exp(), 1, 1, 1.0 * 0.4342944819032518 * 1000));
    EXPECT_TRUE(Stored(BigDouble::exp(-1000), 1, 1, -1.0 * 0.4342944819032518 * 1000));
    // exp(x) is 10^(0.4343 * x). With x held as the logarithm 20, the factor becomes a subtraction
    // of 0.362, which leaves about 19.638 one layer higher. From layer 2 on the shift is dropped
    // and only the layer grows.
    EXPECT_TRUE(Stored(BigDouble(1e20).exp(), 1, 2, 1.0 * (20 - 0.36221568869946325)));
    EXPECT_TRUE(Stored(BigDouble::FC(1, 2, 20).exp(), 1, 3, 20));
    EXPECT_TRUE(SameBits(BigDouble(1e-20).exp(), BigDouble::dOne));
    const BigDouble top = BigDouble::RawSLM(1, BigDouble::MAX_LAYER, 20);
    EXPECT_TRUE(SameBits(top.exp(), top));
}

TEST(BigDoubleArithmeticPower, Sqrt) {
    EXPECT_TRUE(Stored(BigDouble(16).sqrt(), 1, 0, 4));
    EXPECT_TRUE(SameBits(BigDouble::dZero.sqrt(), BigDouble::dZero));
    EXPECT_TRUE(Near(BigDouble(1e100).sqrt(), 1e50));
    // Halving the exponent is done one layer up as a subtraction of log10(2): 2 - 0.301 is 1.699,
    // and 10^1.699 is 50, so the root is 1e50. FC then normalises the result down again.
    EXPECT_TRUE(SameBits(BigDouble(1e100).sqrt(), BigDouble::FC(1, 2, std::log10(100.0) - 0.3010299956639812)));
    // Layer 2: 10^1e20 has root 10^5e19.
    EXPECT_TRUE(Near(BigDouble::FC(1, 2, 20).sqrt(), BigDouble::FC(1, 2, std::log10(5e19))));
    // By design: a negative layer-0 value raises.
    EXPECT_THROW(BigDouble(-4).sqrt(), ArithmeticError);
}

TEST(BigDoubleArithmeticPower, SqrtOfTinyAndNegativeValues) {
    // Mended: a tiny layer-1 value has a root, without raising.
    BigDouble root;
    // The exponent is -20 here, and the subtraction used for large values would need the logarithm
    // of a negative number. The exponent is halved directly instead: -20 gives 1e-10, which fits
    // layer 0, while -100 gives -50, which stays at layer 1.
    EXPECT_NO_THROW(root = BigDouble(1e-20).sqrt());
    EXPECT_TRUE(Stored(root, 1, 0, std::pow(10.0, -10.0)));
    EXPECT_TRUE(Stored(BigDouble::FC(1, 1, -100).sqrt(), 1, 1, -50));
    // Mended: a negative value above layer 0 has no real root.
    EXPECT_TRUE(IsDNaN(BigDouble(-1e20).sqrt()));
    // A tiny negative value gives dNaN too, so the sign has to be tested before the branch for
    // tiny values. Callers meet two outcomes for negative input: an error at layer 0 and dNaN
    // above it.
    EXPECT_TRUE(IsDNaN(BigDouble(-1e-20).sqrt()));
    EXPECT_TRUE(IsDNaN(BigDouble::FC(-1, 2, 20).sqrt()));
}

// ---------------------------------------------------------------------------
// decPlaces
// ---------------------------------------------------------------------------

TEST(BigDoubleArithmeticDecPlaces, SignificantDigits) {
    // The second argument counts the digits kept after the leading one: 3 keeps four digits of
    // 1234.5678, giving 1235, and 5 keeps six, giving 1234.57. Leading zeros do not count, so
    // 0.000123456 with 2 keeps 123.
    EXPECT_EQ(BigDouble::decPlaces(1234.5678, 3), 1235);
    EXPECT_EQ(BigDouble::decPlaces(1234.5678, 5), 1234.57);
    EXPECT_EQ(BigDouble::decPlaces(0.000123456, 2), 0.000123);
    // Rounding may carry into a new leading digit: -9.999 to three digits is -10.
    EXPECT_EQ(BigDouble::decPlaces(-9.999, 2), -10);
    // Step 2 rounds ties to even: 2.675 * 100 is the double 267.5.
    EXPECT_EQ(BigDouble::decPlaces(2.675, 2), 2.68);
    // Two digits are kept, so 0.125 is scaled to 12.5, a tie that goes to the even 12.
    EXPECT_EQ(BigDouble::decPlaces(0.125, 1), 0.12);
    EXPECT_EQ(BigDouble::decPlaces(123456789, 2), 123000000);
    EXPECT_EQ(BigDouble::decPlaces(1.0 / 3, 14), 0.333333333333333);
    // No digit count for these: they come back as they are.
    EXPECT_EQ(BigDouble::decPlaces(0, 3), 0);
    // Zero and infinity have no finite logarithm from which to find the leading digit, so they
    // must be returned before that step.
    EXPECT_EQ(BigDouble::decPlaces(kInf, 3), kInf);
    // 10^k overflows: the value comes back rather than infinity.
    EXPECT_EQ(BigDouble::decPlaces(1e-300, 20), 1e-300);
}

} // namespace
} // namespace numbers
