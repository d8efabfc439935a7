// Towers, their inverses, pentation, Lambert W and the special functions.

#include "numbers/BigDouble.h"

#include "numbers/NumberErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace numbers {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Relative closeness of two finite layer-0 or layer-1 values.
::testing::AssertionResult Near(const BigDouble& actual, double expected, double relative) {
    const double a = actual.toDouble();
    if (std::fabs(a - expected) <= relative * std::fabs(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << a << " (sign " << actual.sign() << ", layer "
                                         << actual.layer() << ", mag " << actual.mag << "), expected "
                                         << expected;
}

// ---------------------------------------------------------------------------
// Critical tables
// ---------------------------------------------------------------------------

TEST(BigDoubleHyperTables, PrintedRowsForTwoEAndTen) {
    const double tetr2[11] = {1, 1.0891180521811203, 1.1789767925673957, 1.2701455431742086, 1.3632090180450092,
                              1.4587818160364217, 1.5575237916251419, 1.6601571006859253, 1.767485818836978,
                              1.8804192098842727, 2};
    const double tetrE[11] = {1, 1.1121114330934079, 1.231038924931609, 1.3583836963111375, 1.4960519303993531,
                              1.6463542337511945, 1.8121385357018724, 1.996971324618307, 2.2053895545527546,
                              2.4432574483385254, 2.718281828459045};
    const double tetr10[11] = {1, 1.1840100246247336, 1.4061375836156955, 1.6802272208863964, 2.026757028388619,
                               2.4770056063449646, 3.080525271755482, 3.9191964192627284, 5.135152840833187,
                               6.989961179534715, 10};
    const double slog2[11] = {-1, -0.9194161097107025, -0.8335625019330468, -0.7425599821143978,
                              -0.6466611521029437, -0.5462617907227869, -0.4419033816638769, -0.3342645487554494,
                              -0.224140440909962, -0.11241087890006762, 0};
    const double slogE[11] = {-1, -0.90603157029014, -0.80786507256596, -0.7064666939634, -0.60294836853664,
                              -0.49849837513117, -0.39430303318768, -0.29147201034755, -0.19097820800866,
                              -0.09361896280296, 0};
    const double slog10[11] = {-1, -0.8641642839543857, -0.732534623168535, -0.6083127477059322,
                               -0.4934049257184696, -0.3885773075899922, -0.29376029055315767,
                               -0.2083678561173622, -0.13155653399373268, -0.062401588652553186, 0};
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(BigDouble::criticalTetrValues[0][k], tetr2[k]);
        EXPECT_EQ(BigDouble::criticalTetrValues[1][k], tetrE[k]);
        EXPECT_EQ(BigDouble::criticalTetrValues[9][k], tetr10[k]);
        EXPECT_EQ(BigDouble::criticalSlogValues[0][k], slog2[k]);
        EXPECT_EQ(BigDouble::criticalSlogValues[1][k], slogE[k]);
        EXPECT_EQ(BigDouble::criticalSlogValues[9][k], slog10[k]);
    }
}

TEST(BigDoubleHyperTables, EveryRowRunsFromItsEndsAndRises) {
    const double headers[10] = {2, 2.718281828459045, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(BigDouble::criticalHeaders[row], headers[row]);
        EXPECT_EQ(BigDouble::criticalTetrValues[row][0], 1);
        EXPECT_EQ(BigDouble::criticalTetrValues[row][10], headers[row]);
        EXPECT_EQ(BigDouble::criticalSlogValues[row][0], -1);
        EXPECT_EQ(BigDouble::criticalSlogValues[row][10], 0);
        for (int k = 1; k < 11; ++k) {
            EXPECT_GT(BigDouble::criticalTetrValues[row][k], BigDouble::criticalTetrValues[row][k - 1]);
            EXPECT_GT(BigDouble::criticalSlogValues[row][k], BigDouble::criticalSlogValues[row][k - 1]);
        }
        // A larger base climbs faster at every fractional height.
        if (row > 0) {
            for (int k = 1; k < 10; ++k) {
                EXPECT_GT(BigDouble::criticalTetrValues[row][k], BigDouble::criticalTetrValues[row - 1][k]);
            }
        }
    }
}

TEST(BigDoubleHyperTables, CriticalSectionLooksUpAndInterpolates) {
    // On a grid point of a listed base: the table value (through the
    // logarithmic blend, so within rounding).
    EXPECT_NEAR(BigDouble::tetrateCritical(3, 0.5), 1.7068895236551784, 1e-15);
    EXPECT_NEAR(BigDouble::tetrateCritical(10, 0.3), 1.6802272208863964, 1e-15);
    // Slog rows are not positive, so they blend linearly and exactly.
    EXPECT_EQ(BigDouble::slogCritical(10, 0.5), -0.3885773075899922);
    EXPECT_EQ(BigDouble::slogCritical(10, 1), 0);
    EXPECT_EQ(BigDouble::slogCritical(10, 0), -1);
    // Halfway between grid points.
    EXPECT_DOUBLE_EQ(BigDouble::slogCritical(4, 0.25), (-0.781258746326964 + -0.6705130326902455) / 2);
    // Between two bases: base 2.5 sits between 2 and e.
    const double f = (2.5 - 2) / (2.718281828459045 - 2);
    const double expected = 1.4587818160364217 * (1 - f) + 1.6463542337511945 * f;
    EXPECT_NEAR(BigDouble::tetrateCritical(2.5, 0.5), expected, 1e-15);
    // Out-of-range heights and bases clamp; a base above 10 has no slog row.
    EXPECT_NEAR(BigDouble::tetrateCritical(10, 7), 10, 1e-14);
    EXPECT_NEAR(BigDouble::tetrateCritical(1.5, 0.5), BigDouble::tetrateCritical(2, 0.5), 0);
    EXPECT_EQ(BigDouble::slogCritical(12, 0.25), -0.75);
    // A NaN never indexes the table.
    EXPECT_TRUE(std::isnan(BigDouble::tetrateCritical(3, std::nan(""))));
    EXPECT_TRUE(std::isnan(BigDouble::slogCritical(std::nan(""), 0.5)));
}

// ---------------------------------------------------------------------------
// Tetration
// ---------------------------------------------------------------------------

TEST(BigDoubleHyperTetrate, WholeHeights) {
    struct Case {
        double base;
        double height;
        double payload;
        double expected;
        double relative;
    };
    const std::vector<Case> cases = {
        {2, 3, 1, 16, 1e-14},
        {10, 2, 1, 1e10, 0},
        {3, 1, 2.5, std::pow(3, 2.5), 1e-14}, // height 1: x^payload
        {7, 0, 42, 42, 0},                    // height 0: the payload
        {2, 2, 3, 256, 1e-14},                // 2^(2^3)
        {0, 3, 1, 0, 0},
        {0, 2, 1, 1, 0},
        {1, 1000, 1, 1, 0},
        {-1, 5, 3, -1, 1e-15},
        {1.2, 3, 1, std::pow(1.2, std::pow(1.2, 1.2)), 1e-14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << "^^" << c.height << ";" << c.payload);
        EXPECT_TRUE(Near(BigDouble(c.base).tetrate(c.height, BigDouble(c.payload)), c.expected, c.relative));
    }
    EXPECT_TRUE(BigDouble(10).tetrate(2).eq(BigDouble(1e10)));
    EXPECT_TRUE(BigDouble::tetrate(BigDouble(2), 3, BigDouble(1)).eq(BigDouble(2).tetrate(3)));
    EXPECT_TRUE(BigDouble(2).iteratedexp(3).eq(BigDouble(2).tetrate(3)));
}

TEST(BigDoubleHyperTetrate, InfiniteHeight) {
    EXPECT_TRUE(Near(BigDouble(1.4).tetrate(kInf), 1.8866, 1e-4));
    // The limit is the fixed point x^y = y.
    const double limit = BigDouble(1.4).tetrate(kInf).toDouble();
    EXPECT_NEAR(std::pow(1.4, limit), limit, 1e-9);
    EXPECT_TRUE(BigDouble(1.444667861009500).tetrate(kInf).eq(BigDouble(2.718281828459045)));
    EXPECT_TRUE(BigDouble(2).tetrate(kInf).eq(BigDouble::PositiveInfinity));
    EXPECT_TRUE(BigDouble(0.05).tetrate(kInf).IsNan());
    EXPECT_TRUE(BigDouble(0).tetrate(kInf).IsNan());
}

TEST(BigDoubleHyperTetrate, FractionalHeights) {
    const BigDouble t = BigDouble(10).tetrate(2.5);
    EXPECT_TRUE(t.gt(BigDouble(1e10)));
    EXPECT_TRUE(t.lt(BigDouble::FC(1, 2, 1e10)));
    // 10^^2.5 = 10^10^(10^^0.5) with 10^^0.5 from the table.
    EXPECT_NEAR(BigDouble(10).tetrate(0.5).toDouble(), 2.4770056063449646, 1e-14);
    EXPECT_EQ(t.layer(), 1);
    EXPECT_NEAR(t.mag, std::pow(10, 2.4770056063449646), 1e-9);
    // Bases below 2 take the base-2 row, squeezed toward 1.
    EXPECT_NEAR(BigDouble(1.5).tetrate(0.5).toDouble(), (1.4587818160364217 - 1) * 0.5 + 1, 1e-14);
    // Above 10 the fraction is a plain power.
    EXPECT_TRUE(Near(BigDouble(100).tetrate(1.5), 1e20, 1e-12));
    // A small base blends the last two steps linearly.
    const double p = std::pow(1.2, 1.2);
    EXPECT_TRUE(Near(BigDouble(1.2).tetrate(2.25), p * 0.75 + std::pow(1.2, p) * 0.25, 1e-14));
    // Heights rise monotonically through the fractions.
    BigDouble previous = BigDouble(3).tetrate(1);
    for (int k = 11; k < 30; ++k) {
        const BigDouble next = BigDouble(3).tetrate(k / 10.0);
        EXPECT_TRUE(next.gt(previous)) << k;
        previous = next;
    }
}

TEST(BigDoubleHyperTetrate, NegativeHeightTakesLogarithms) {
    EXPECT_TRUE(Near(BigDouble(10).tetrate(-1, BigDouble(1e10)), 10, 1e-14));
    EXPECT_TRUE(Near(BigDouble(10).tetrate(-2, BigDouble(1e10)), 1, 1e-14));
    EXPECT_TRUE(Near(BigDouble(2).tetrate(-2, BigDouble(16)), 2, 1e-14));
}

TEST(BigDoubleHyperTetrate, TallTowersJumpToTheirLayer) {
    // 10^^1000 cannot be walked; it lands directly on its layer.
    const BigDouble tower = BigDouble(10).tetrate(1000);
    EXPECT_EQ(tower.sign(), 1);
    EXPECT_EQ(tower.layer(), 998);
    EXPECT_GT(tower.mag, 1);
    EXPECT_LT(tower.mag, BigDouble::EXP_LIMIT);
    // A height whose layer overflows the layer word saturates instead.
    const BigDouble huge = BigDouble(10).tetrate(1e300);
    EXPECT_EQ(huge.layerBits(), BigDouble::MAX_LAYER);
    EXPECT_EQ(huge.sign(), 1);
    // A NaN height never reaches the loops.
    EXPECT_THROW(BigDouble(3).tetrate(std::nan("")), ArithmeticError);
    EXPECT_THROW(BigDouble(1.2).tetrate(std::nan("")), ArithmeticError);
}

TEST(BigDoubleHyperTetrate, SmallBasesStopOnceConverged) {
    // 1.2^^h converges well before 10000 steps, so huge heights are cheap
    // and equal the infinite tower within rounding.
    const BigDouble big = BigDouble(1.2).tetrate(1e9);
    EXPECT_TRUE(big.eq(BigDouble(1.2).tetrate(5000)));
    EXPECT_TRUE(Near(big, BigDouble(1.2).tetrate(kInf).toDouble(), 1e-12));
}

// ---------------------------------------------------------------------------
// Iterated logarithm, super-logarithm and layer shifts
// ---------------------------------------------------------------------------

TEST(BigDoubleHyperIteratedLog, Cases) {
    EXPECT_TRUE(Near(BigDouble(1e100).iteratedlog(BigDouble(10), 2), 2, 1e-15));
    EXPECT_TRUE(Near(BigDouble::iteratedlog(BigDouble(65536), BigDouble(2), 3), 2, 1e-14));
    // Negative times tetrate instead.
    EXPECT_TRUE(BigDouble(3).iteratedlog(BigDouble(10), -2).eq(BigDouble(10).tetrate(2, BigDouble(3))));
    // Zero times is the value itself.
    EXPECT_TRUE(BigDouble(12345).iteratedlog(BigDouble(10), 0).eq(BigDouble(12345)));
    // A tall tower peels its layers without walking them.
    const BigDouble tower = BigDouble::FC(1, 1000, 20);
    const BigDouble peeled = tower.iteratedlog(BigDouble(10), 990);
    EXPECT_EQ(peeled.layer(), 10);
    EXPECT_EQ(peeled.mag, 20);
    // A fractional count undoes a fractional tetration.
    EXPECT_TRUE(Near(BigDouble(10).tetrate(2.5).iteratedlog(BigDouble(10), 0.5), 1e10, 1e-6));
}

TEST(BigDoubleHyperSlog, Cases) {
    EXPECT_TRUE(Near(BigDouble(1e10).slog(), 2, 1e-9));
    EXPECT_NEAR(BigDouble(1).slog().toDouble(), 0, 0.002);
    EXPECT_TRUE(BigDouble(0).slogTnternal().eq(BigDouble::dNegOne));
    EXPECT_TRUE(BigDouble(1e-20).slogTnternal().eq(BigDouble::dNegOne));
    EXPECT_TRUE(BigDouble(10).slogTnternal().eq(BigDouble(1)));
    EXPECT_TRUE(BigDouble(5).slogTnternal(BigDouble(0)).IsNan());
    EXPECT_TRUE(BigDouble(5).slogTnternal(BigDouble(1)).IsNan());
    EXPECT_TRUE(BigDouble(1).slogTnternal(BigDouble(0.5)).eq(BigDouble::dZero));
    EXPECT_TRUE(BigDouble(0).slogTnternal(BigDouble(0.5)).eq(BigDouble::dNegOne));
    EXPECT_TRUE(BigDouble(3).slogTnternal(BigDouble(0.5)).IsNan());
    // Negative values sit below -1 on the tower: 10^-5 is tiny but positive.
    EXPECT_LT(BigDouble(-5).slogTnternal().toDouble(), 0);
    // The static form runs the same 100 rounds.
    EXPECT_TRUE(BigDouble::slog(BigDouble(1e10), 10.0).eq(BigDouble(1e10).slog(BigDouble(10), 100)));
    // slog inverts tetrate in other bases too.
    EXPECT_TRUE(Near(BigDouble(2).tetrate(3.3).slog(BigDouble(2)), 3.3, 1e-9));
    // Tall towers: the layers above the base count whole.
    EXPECT_TRUE(Near(BigDouble::FC(1, 500, 20).slog(), 500 + BigDouble(20).slog().toDouble(), 1e-12));
}

TEST(BigDoubleHyperLayerAdd, ShiftsAlongTheTower) {
    // One step up base 10 is 10^x.
    EXPECT_TRUE(Near(BigDouble(3).layeradd(1, BigDouble(10)), 1000, 1e-8));
    EXPECT_TRUE(Near(BigDouble(1000).layeradd(-1, BigDouble(10)), 3, 1e-8));
    EXPECT_TRUE(Near(BigDouble(1000).layeradd(-2, BigDouble(10)), std::log10(3), 1e-8));
    // The base-10 form moves whole steps through the layer count.
    const BigDouble up = BigDouble(3).layeradd10(BigDouble(2));
    EXPECT_TRUE(up.eq(BigDouble::FC(1, 2, 3)));
    // A tiny value goes to zero first, so one step up gives 10^0 = 1.
    EXPECT_TRUE(BigDouble(1e-30).layeradd10(BigDouble(1)).eq(BigDouble::dOne));
    // A fractional part goes through the super-logarithm.
    EXPECT_TRUE(BigDouble(5).layeradd10(BigDouble(0.5)).eq(BigDouble(5).layeradd(0.5, BigDouble(10))));
    // A huge step saturates the layer instead of wrapping it.
    const BigDouble saturated = BigDouble(3).layeradd10(BigDouble(1e300));
    EXPECT_GE(saturated.layerBits(), BigDouble::MAX_LAYER - 1);
    EXPECT_EQ(saturated.sign(), 1);
}

// ---------------------------------------------------------------------------
// Pentation
// ---------------------------------------------------------------------------

TEST(BigDoubleHyperPentate, Cases) {
    EXPECT_TRUE(Near(BigDouble(2).pentate(2), 4, 1e-14));
    EXPECT_TRUE(Near(BigDouble(2).pentate(1), 2, 0));
    EXPECT_TRUE(BigDouble(2).pentate(0, BigDouble(7)).eq(BigDouble(7)));
    EXPECT_TRUE(BigDouble(2).pentate(2).eq(BigDouble::pentate(BigDouble(2), 2, BigDouble::dOne)));
    // 2^^^3 = 2^^4 = 65536.
    EXPECT_TRUE(Near(BigDouble(2).pentate(3), 65536, 1e-12));
    // 3^^^3 = 3^^(3^^3) is a tower of 7625597484987 threes: far above layer 3.
    EXPECT_GT(BigDouble(3).pentate(3).layer(), 1e12);
}

TEST(BigDoubleHyperPentate, StopsAfterTwelveTetrations) {
    // 1.5^^^h creeps toward a fixed point, so each extra tetration changes
    // the value a little, until the loop stops at twelve.
    const BigDouble b(1.5);
    const BigDouble twelve = b.pentate(12);
    EXPECT_FALSE(b.pentate(11).eq(twelve));
    EXPECT_TRUE(b.pentate(13).eq(twelve));
    EXPECT_TRUE(b.pentate(1e9).eq(twelve));
}

// ---------------------------------------------------------------------------
// Lambert W and the super square root
// ---------------------------------------------------------------------------

TEST(BigDoubleHyperLambertW, Values) {
    EXPECT_TRUE(BigDouble(1).lambertw().eq(BigDouble(0.5671432904097838)));
    EXPECT_TRUE(BigDouble(0).lambertw().eq(BigDouble::dZero));
    EXPECT_EQ(BigDouble::f_lambertw(1, 1e-10), BigDouble::OMEGA);
    struct Case {
        double z;
        double w;
    };
    // W(z) e^W(z) = z at a few points, including z >= 10 (other start).
    for (const Case& c : {Case{2 * std::exp(2.0), 2}, Case{-0.2, -0.25917110181907377}, Case{100, 3.385630140290050}}) {
        SCOPED_TRACE(c.z);
        EXPECT_TRUE(Near(BigDouble(c.z).lambertw(), c.w, 1e-9));
    }
    // Layer 1 and 2 use the BigDouble iteration: W(x) e^W(x) = x.
    const BigDouble x = BigDouble::FC(1, 1, 50); // 1e50
    const BigDouble w = x.lambertw();
    EXPECT_TRUE(w.Multiply(w.exp()).eqTolerance(x, 1e-9));
    const BigDouble y = BigDouble::FC(1, 2, 20); // 10^10^20
    EXPECT_TRUE(y.lambertw().Multiply(y.lambertw().exp()).eqTolerance(y, 1e-9));
    // Layer 3 and above drop a layer.
    EXPECT_TRUE(BigDouble::FC_NN(1, 4, 7).lambertw().eq(BigDouble::FC_NN(1, 3, 7)));
    // Tiny values: W(z) ~ z.
    EXPECT_TRUE(Near(BigDouble(1e-20).lambertw(), 1e-20, 1e-12));
}

TEST(BigDoubleHyperLambertW, Errors) {
    try {
        (void)BigDouble(-0.5).lambertw();
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), "lambertw is unimplemented for results less than -1, sorry!");
    }
    // Right at the branch point -1/e the root is double, Newton's step
    // jitters above the tolerance and gives up.
    try {
        (void)BigDouble::f_lambertw(-BigDouble::EXP_N1, 1e-10);
        FAIL() << "no error";
    } catch (const ArithmeticError& e) {
        EXPECT_EQ(std::string(e.what()), "Iteration failed to converge: -0.367879441171442");
    }
    // The BigDouble form of the argument check: -1/e itself lies below it.
    EXPECT_THROW((void)BigDouble(-BigDouble::EXP_N1).lambertw(), ArgumentError);
    // Non-finite arguments come back unchanged.
    EXPECT_EQ(BigDouble::f_lambertw(kInf, 1e-10), kInf);
    EXPECT_TRUE(BigDouble::d_lambertw(BigDouble::PositiveInfinity, 1e-10).eq(BigDouble::PositiveInfinity));
}

TEST(BigDoubleHyperSsqrt, Cases) {
    EXPECT_TRUE(Near(BigDouble(27).ssqrt(), 3, 1e-10));
    EXPECT_TRUE(Near(BigDouble(4).ssqrt(), 2, 1e-10));
    EXPECT_TRUE(BigDouble(1).ssqrt().eq(BigDouble::dInf));
    EXPECT_TRUE(BigDouble::FC_NN(1, 5, 3).ssqrt().eq(BigDouble::FC_NN(1, 4, 3)));
    // x^x for the super root of 1e100 gives 1e100 back.
    const BigDouble r = BigDouble(1e100).ssqrt();
    EXPECT_TRUE(r.Power(r).eqTolerance(BigDouble(1e100), 1e-9));
}

// ---------------------------------------------------------------------------
// Gamma, trigonometric and hyperbolic functions
// ---------------------------------------------------------------------------

TEST(BigDoubleHyperGamma, Cases) {
    // The series is good to about 1e-5 relative.
    EXPECT_NEAR(BigDouble::f_gamma(5), 24, 24 * 1e-4);
    EXPECT_NEAR(BigDouble::f_gamma(0.5), std::sqrt(3.141592653589793), 1e-4);
    EXPECT_NEAR(BigDouble::f_gamma(20) / 1.21645100408832e17, 1, 2e-6);
    EXPECT_EQ(BigDouble::f_gamma(kInf), kInf);
    EXPECT_TRUE(std::isnan(BigDouble::f_gamma(std::nan(""))));
    EXPECT_EQ(BigDouble::f_gamma(-60), -kInf);
    EXPECT_EQ(BigDouble::f_gamma(-60.5), 0);
}

TEST(BigDoubleHyperTrig, Cases) {
    EXPECT_TRUE(BigDouble(1e300).cos().eq(BigDouble::dZero));
    EXPECT_TRUE(BigDouble(1e300).sin().eq(BigDouble::dZero));
    EXPECT_TRUE(BigDouble(1e300).tan().eq(BigDouble::dZero));
    EXPECT_TRUE(Near(BigDouble(1e300).atan(), 3.141592653589793 / 2, 1e-15));
    EXPECT_TRUE(Near(BigDouble(-1e300).atan(), -3.141592653589793 / 2, 1e-15));
    EXPECT_TRUE(BigDouble(1e300).asin().IsNan());
    EXPECT_TRUE(BigDouble(1e300).acos().IsNan());
    // Layer 0 is the double function of the signed value.
    EXPECT_TRUE(BigDouble(-0.5).sin().eq(BigDouble(std::sin(-0.5))));
    EXPECT_TRUE(BigDouble(2).cos().eq(BigDouble(std::cos(2.0))));
    EXPECT_TRUE(BigDouble(0.5).asin().eq(BigDouble(std::asin(0.5))));
    EXPECT_TRUE(BigDouble(-0.5).acos().eq(BigDouble(std::acos(-0.5))));
    // Tiny values: sin x = x, cos x = 1, acos x = pi/2.
    const BigDouble tiny(1e-20);
    EXPECT_TRUE(tiny.sin().eq(tiny));
    EXPECT_TRUE(tiny.cos().eq(BigDouble::dOne));
    EXPECT_TRUE(Near(tiny.acos(), 3.141592653589793 / 2, 1e-15));
    // A NaN from the double function is refused at the conversion.
    EXPECT_THROW((void)BigDouble(2).asin(), ArithmeticError);
    EXPECT_THROW((void)BigDouble(-3).acos(), ArithmeticError);
}

TEST(BigDoubleHyperHyperbolic, Cases) {
    EXPECT_TRUE(Near(BigDouble(1).sinh(), std::sinh(1.0), 1e-14));
    EXPECT_TRUE(Near(BigDouble(1).cosh(), std::cosh(1.0), 1e-14));
    EXPECT_TRUE(Near(BigDouble(0.5).tanh(), std::tanh(0.5), 1e-14));
    EXPECT_TRUE(Near(BigDouble(2).asinh(), std::asinh(2.0), 1e-14));
    EXPECT_TRUE(Near(BigDouble(2).acosh(), std::acosh(2.0), 1e-14));
    EXPECT_TRUE(Near(BigDouble(0.5).atanh(), std::atanh(0.5), 1e-14));
    EXPECT_TRUE(BigDouble(1).atanh().IsNan());
    EXPECT_TRUE(BigDouble(-2).atanh().IsNan());
    // cosh of a huge value stays a big number instead of overflowing.
    EXPECT_EQ(BigDouble(1000).cosh().layer(), 1);
}

// ---------------------------------------------------------------------------
// Random test value
// ---------------------------------------------------------------------------

TEST(BigDoubleHyperRandom, StaysInsideTheRequestedLayers) {
    bool sawZero = false;
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 2000; ++i) {
        const BigDouble v = BigDouble::randomBigDoubleForTesting(3);
        ASSERT_TRUE(v.IsFinite());
        EXPECT_LE(v.layer(), 4); // layer 3 with a mag past the limit moves up once
        // Normalised: a second pass changes nothing.
        BigDouble again = v;
        again.Normalize();
        EXPECT_TRUE(again.eq(v));
        sawZero = sawZero || v.sign() == 0;
        sawNegative = sawNegative || v.sign() < 0;
        sawPositive = sawPositive || v.sign() > 0;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
    // With no layers above 0 the values stay plain doubles.
    for (int i = 0; i < 200; ++i) {
        EXPECT_LE(BigDouble::randomBigDoubleForTesting(0).layer(), 1);
    }
}

} // namespace
} // namespace numbers
