// Series and purchase math, with the mended count of
// AffordGeometricSeries.

#include "numbers/BigDouble.h"

#include "BigDoubleAssertions.h"
#include "numbers/NumberErrors.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

namespace numbers {
namespace {

using testing::Describe;
using testing::Near;
using testing::SameBits;

// The plain formula's count before the correction: floor(log10(x) / log10(ratio)).
BigDouble FormulaCount(const BigDouble& budget, const BigDouble& start, const BigDouble& ratio,
                       const BigDouble& owned) {
    // Price of the next item: the start price raised by one ratio step for each item already
    // owned.
    const BigDouble first = start.Multiply(ratio.Power(owned));
    // Inverts the sum of the series. For budget 35, start 5 and ratio 2 this is 35 / 5 * (2 - 1) +
    // 1 = 8, the ratio raised to the count.
    const BigDouble x = budget.div(first).Multiply(ratio.Subtract(1)).Add(1);
    // log10(8) / log10(2) should be 3, but rounding can leave it a hair below, and floor then
    // drops a whole item.
    return x.log10().div(ratio.log10()).floor();
}

// ---------------------------------------------------------------------------
// SumGeometricSeries
// ---------------------------------------------------------------------------

TEST(BigDoubleSeriesGeometric, SumOfTheNextItems) {
    // 5 + 10 + 20; the logarithm route lands a last bit short of 35.
    const BigDouble sum = BigDouble::SumGeometricSeries(3, 5, 2, 0, true);
    EXPECT_TRUE(Near(sum, 35));
    // The error may only fall on the low side here: a sum even one bit above 35 would make three
    // items unpayable with a budget of exactly 35.
    EXPECT_TRUE(sum <= 35);
    // Step by step, in the algorithm's order.
    const BigDouble first = BigDouble(5).Multiply(BigDouble(2).Power(0));
    // 5 * (1 - 8) = -35, and dividing by 1 - 2 = -1 cancels the sign. The comparison is bit for
    // bit, so the order of the operations matters as much as the formula.
    const BigDouble top = first.Multiply(BigDouble::dOne.Subtract(BigDouble(2).Power(3)));
    EXPECT_TRUE(SameBits(sum, top.div(BigDouble::dOne.Subtract(2))));

    // 5 + 50 + 500 + 5000.
    EXPECT_TRUE(Near(BigDouble::SumGeometricSeries(4, 5, 10, 0, true), 5555));
    // Three owned items move the first price to 5 * 2^3 = 40, and the second is 80.
    EXPECT_TRUE(Near(BigDouble::SumGeometricSeries(2, 5, 2, 3, true), 40 + 80));
}

// The last argument decides what a count of zero means: set, it is priced as one item, here 5 *
// 2^2 = 20; clear, the sum is empty and costs nothing.
TEST(BigDoubleSeriesGeometric, ZeroCountPricesOneItemWithTheFlag) {
    EXPECT_TRUE(Near(BigDouble::SumGeometricSeries(0, 5, 2, 2, true), 20));
    EXPECT_TRUE(SameBits(BigDouble::SumGeometricSeries(0, 5, 2, 2, false), BigDouble::dZero));
}

// With a ratio of 1 both 1 - ratio^n and 1 - ratio are zero. The result is dInf, not NaN, even for
// a count of zero with the flag clear.
TEST(BigDoubleSeriesGeometric, RatioOfOneDividesByZero) {
    EXPECT_TRUE(SameBits(BigDouble::SumGeometricSeries(4, 5, 1, 0, true), BigDouble::dInf));
    EXPECT_TRUE(SameBits(BigDouble::SumGeometricSeries(0, 5, 1, 0, false), BigDouble::dInf));
}

// 10^1000 is past the largest double, about 1.8e308, so the price is held at layer 1, where mag is
// its base-10 exponent.
TEST(BigDoubleSeriesGeometric, PricesBeyondTheDoubleRangeStayInLayerForm) {
    const BigDouble price = BigDouble::SumGeometricSeries(1, 1, 10, 1000, true);
    EXPECT_EQ(price.sign(), 1);
    EXPECT_EQ(price.layerBits(), 1u);
    EXPECT_NEAR(price.mag, 1000, 1e-9);
}

// ---------------------------------------------------------------------------
// AffordGeometricSeries
// ---------------------------------------------------------------------------

TEST(BigDoubleSeriesGeometric, AffordExamples) {
    // Three items cost 5 + 10 + 20 = 35, so 34 only reaches two. With ratio 10, three cost 555 and
    // a fourth would bring the total to 5555, above 1000.
    EXPECT_TRUE(SameBits(BigDouble::AffordGeometricSeries(35, 5, 2, 0), BigDouble(3)));
    EXPECT_TRUE(SameBits(BigDouble::AffordGeometricSeries(34, 5, 2, 0), BigDouble(2)));
    EXPECT_TRUE(SameBits(BigDouble::AffordGeometricSeries(4, 5, 2, 0), BigDouble::dZero));
    EXPECT_TRUE(SameBits(BigDouble::AffordGeometricSeries(5, 5, 2, 0), BigDouble(1)));
    EXPECT_TRUE(SameBits(BigDouble::AffordGeometricSeries(1000, 5, 10, 0), BigDouble(3)));
    EXPECT_TRUE(SameBits(BigDouble::AffordGeometricSeries(0, 5, 2, 0), BigDouble::dZero));
}

TEST(BigDoubleSeriesGeometric, AffordAtAnExactBudgetIsMended) {
    // The plain formula offers 2 for exactly the price of 3.
    ASSERT_TRUE(SameBits(FormulaCount(35, 5, 2, 0), BigDouble(2)));
    const BigDouble count = BigDouble::AffordGeometricSeries(35, 5, 2, 0);
    EXPECT_TRUE(SameBits(count, BigDouble(3)));
    // What the economy then charges (the flag is always set there) is payable.
    const BigDouble charged = BigDouble::SumGeometricSeries(count, 5, 2, 0, true);
    EXPECT_TRUE(charged <= 35);
    // A fourth item would bring the total to 75.
    EXPECT_TRUE(BigDouble::SumGeometricSeries(count + 1, 5, 2, 0, true) > 35);
}

TEST(BigDoubleSeriesGeometric, AffordIsTheLargestPayableCount) {
    // Budgets of exactly the price of n items, and one unit either side.
    const double ratios[] = {1.07, 1.15, 1.5, 2, 3, 10};
    const double starts[] = {1, 5, 100, 0.3};
    const double owneds[] = {0, 3, 17};
    for (const double ratio : ratios) {
        for (const double start : starts) {
            for (const double owned : owneds) {
                for (int n = 0; n <= 40; ++n) {
                    // The flag is clear so that n = 0 gives a budget of zero instead of the price
                    // of one item.
                    const BigDouble exact = BigDouble::SumGeometricSeries(n, start, ratio, owned, false);
                    // The neighbours are a relative 1e-9 away, so for n = 0 all three budgets are
                    // zero.
                    for (const BigDouble& budget : {exact, exact * (1 + 1e-9), exact * (1 - 1e-9)}) {
                        SCOPED_TRACE(::testing::Message() << "ratio " << ratio << " start " << start << " owned "
                                                          << owned << " n " << n << " budget " << Describe(budget));
                        const BigDouble count = BigDouble::AffordGeometricSeries(budget, start, ratio, owned);
                        ASSERT_EQ(count.layerBits(), 0u);
                        ASSERT_EQ(count.mag, std::floor(count.mag));
                        // Together with the next check this pins the count from both sides. The
                        // flag stays clear because a count of zero would otherwise be charged as
                        // one item and exceed a small budget.
                        EXPECT_TRUE(BigDouble::SumGeometricSeries(count, start, ratio, owned, false) <= budget);
                        EXPECT_TRUE(BigDouble::SumGeometricSeries(count + 1, start, ratio, owned, false) > budget);
                        // Only the budget just below the exact price may give fewer than n items.
                        if (budget >= exact) {
                            EXPECT_TRUE(count >= n);
                        }
                    }
                }
            }
        }
    }
}

// In the plain formula ratio - 1 is zero, so x is 1 for each of these budgets and the count
// becomes log10(1) / log10(1), zero over zero. The expected result is dInf even for a budget of 0.
TEST(BigDoubleSeriesGeometric, AffordRatioOfOneIsInfinite) {
    for (const double budget : {0.0, 4.0, 35.0, 1e300}) {
        SCOPED_TRACE(budget);
        EXPECT_TRUE(SameBits(BigDouble::AffordGeometricSeries(budget, 5, 1, 0), BigDouble::dInf));
    }
}

TEST(BigDoubleSeriesGeometric, AffordLargeCountsKeepTheFormula) {
    // Beyond 2^53 counts are not all doubles: the formula's count stands.
    const BigDouble budget = BigDouble::FC(1, 2, 20); // 10^1e20
    // Near 1e20 adding 1 to a double changes nothing, so comparing the prices of count and count +
    // 1 could not correct the result.
    const BigDouble count = BigDouble::AffordGeometricSeries(budget, 1, 10, 0);
    EXPECT_TRUE(SameBits(count, FormulaCount(budget, 1, 10, 0)));
    EXPECT_TRUE(Near(count, 1e20));
    // Large but exact counts are still checked against the price.
    const BigDouble big = BigDouble::AffordGeometricSeries(BigDouble::FC(1, 1, 1000), 1, 10, 0);
    // The budget is 10^1000. A thousand items cost about 1.11e999 and one more about 1.11e1000, so
    // the count is 1000, small enough for count + 1 to be a distinct double.
    EXPECT_TRUE(BigDouble::SumGeometricSeries(big, 1, 10, 0, false) <= BigDouble::FC(1, 1, 1000));
    EXPECT_TRUE(BigDouble::SumGeometricSeries(big + 1, 1, 10, 0, false) > BigDouble::FC(1, 1, 1000));
}

TEST(BigDoubleSeriesGeometric, AffordWithARatioBelowOneRaises) {
    // Intended: step 3 reaches a non-positive value, whose logarithm is NaN.
    EXPECT_THROW(BigDouble::AffordGeometricSeries(1000, 5, 0.5, 0), ArithmeticError);
}

// ---------------------------------------------------------------------------
// Arithmetic series and efficiency
// ---------------------------------------------------------------------------

TEST(BigDoubleSeriesArithmetic, SumAndAfford) {
    // 5 + 7 + 9.
    EXPECT_TRUE(SameBits(BigDouble::SumArithmeticSeries(3, 5, 2, 0), BigDouble(21)));
    // Three owned items raise the first price to 5 + 3 * 2 = 11.
    EXPECT_TRUE(SameBits(BigDouble::SumArithmeticSeries(2, 5, 2, 3), BigDouble(11 + 13)));
    EXPECT_TRUE(SameBits(BigDouble::SumArithmeticSeries(0, 5, 2, 0), BigDouble::dZero));
    EXPECT_TRUE(SameBits(BigDouble::AffordArithmeticSeries(21, 5, 2, 0), BigDouble(3)));
    // Two items cost 12 and three cost 21, so 20 stops at two.
    EXPECT_TRUE(SameBits(BigDouble::AffordArithmeticSeries(20, 5, 2, 0), BigDouble(2)));
    EXPECT_TRUE(SameBits(BigDouble::AffordArithmeticSeries(4, 5, 2, 0), BigDouble::dZero));
    EXPECT_TRUE(SameBits(BigDouble::AffordArithmeticSeries(24, 5, 2, 3), BigDouble(2)));
}

TEST(BigDoubleSeriesArithmetic, ZeroIncrementIsInfinite) {
    // Only infinity is required here; the stored fields are not compared with dInf as they are in
    // the geometric case.
    EXPECT_TRUE(BigDouble::isInfinity(BigDouble::AffordArithmeticSeries(21, 5, 0, 0)));
}

TEST(BigDoubleSeriesEfficiency, TimeToAffordPlusTimeToPayBack) {
    // 100 / 10 + 100 / 5 = 10 + 20. A zero rate makes its own term infinite, and the sum with it.
    EXPECT_TRUE(SameBits(BigDouble::EfficiencyOfPurchase(100, 10, 5), BigDouble(30)));
    EXPECT_TRUE(SameBits(BigDouble::EfficiencyOfPurchase(100, 0, 5), BigDouble::dInf));
    EXPECT_TRUE(SameBits(BigDouble::EfficiencyOfPurchase(100, 10, 0), BigDouble::dInf));
}

} // namespace
} // namespace numbers
