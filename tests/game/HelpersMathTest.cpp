/*
 * Checks rounding, NaN handling in min and max, the cost of buying levels and the thin wrappers
 * around the standard functions. Expected values are exact where the result can be represented and
 * compared loosely where logarithms are involved.
 */
#include "game/helpers/MathExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using game::MathExtensions;
using game::MidpointRounding;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(HelpersMath, RoundsHalvesByTheChosenRule) {
    struct Case {
        double number;
        int decimals;
        double toEven;
        double awayFromZero;
    };
    // The two rules differ only on halves: 2.5 becomes 2 or 3, while 3.5 becomes 4 under both,
    // since 4 is also the even neighbour. 1e17 is too large for a double to carry a fraction and
    // must come back unchanged.
    const Case cases[] = {
        {2.5, 0, 2.0, 3.0},   {3.5, 0, 4.0, 4.0},     {-2.5, 0, -2.0, -3.0}, {0.125, 2, 0.12, 0.13},
        {1.2345, 3, 1.234, 1.235}, {2.4, 0, 2.0, 2.0}, {2.6, 0, 3.0, 3.0},     {1e17 + 0.0, 5, 1e17, 1e17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " to " << c.decimals);
        EXPECT_EQ(MathExtensions::round(c.number, c.decimals), c.toEven);
        EXPECT_EQ(MathExtensions::round(c.number, c.decimals, MidpointRounding::ToEven), c.toEven);
        EXPECT_EQ(MathExtensions::roundMidPoint(c.number, c.decimals, MidpointRounding::AwayFromZero), c.awayFromZero);
        EXPECT_EQ(MathExtensions::round(c.number, c.decimals, MidpointRounding::AwayFromZero), c.awayFromZero);
    }
    EXPECT_EQ(MathExtensions::round(2.5f, 0), 2.0f);
    EXPECT_EQ(MathExtensions::round(0.125f, 2), 0.12f);
    EXPECT_TRUE(std::isnan(MathExtensions::round(kNaN, 2)));
    EXPECT_THROW(MathExtensions::round(1.0, -1), std::out_of_range);
    EXPECT_THROW(MathExtensions::round(1.0, 16), std::out_of_range);
}

TEST(HelpersMath, RoundsVectorsComponentWise) {
    const engine::Vector3 v{0.125f, 2.5f, -1.55f};
    // 2.5 goes to 2, so components follow the to-even rule too; -1.55 is no half and goes to -2.
    EXPECT_EQ(MathExtensions::round(v, 0), engine::Vector3(0.0f, 2.0f, -2.0f));
    // Values are rounded first and then compared, which is no distance check: 1.04 and 0.96 are
    // 0.08 apart and equal, 1.04 and 1.06 are 0.02 apart and unequal.
    EXPECT_TRUE(MathExtensions::EqualsRound({1.04f, 2.0f, 3.0f}, {0.96f, 2.04f, 3.0f}, 1));
    EXPECT_FALSE(MathExtensions::EqualsRound({1.04f, 2.0f, 3.0f}, {1.06f, 2.0f, 3.0f}, 1));
}

TEST(HelpersMath, MaxAndMinLetANaNBoundLose) {
    // Both orders are tested because a comparison with NaN is false, so a single comparison would
    // get just one of them right.
    EXPECT_EQ(MathExtensions::max(kNaN, 3.0), 3.0);
    EXPECT_EQ(MathExtensions::max(3.0, kNaN), 3.0);
    EXPECT_EQ(MathExtensions::max(2.0, 5.0), 5.0);
    EXPECT_EQ(MathExtensions::min(kNaN, 3.0), 3.0);
    EXPECT_EQ(MathExtensions::min(3.0, kNaN), 3.0);
    EXPECT_EQ(MathExtensions::min(2.0, 5.0), 2.0);
    EXPECT_EQ(MathExtensions::min(4.0, 5.0, 1.0), 1.0);
    EXPECT_EQ(MathExtensions::min(4.0, 5.0, kNaN), 4.0);
    EXPECT_EQ(MathExtensions::min(kNaN, 5.0, 6.0), 5.0);
}

TEST(HelpersMath, PurchaseMathAndLogs) {
    // Three levels from 10 with growth 2 cost 10 + 20 + 40 = 70. maxCanBuy goes the other way:
    // log2(70 / 10 + 1) = 3, and for 100 cash log2(11), about 3.46.
    EXPECT_EQ(MathExtensions::moneyCost(3, 10, 2), 70.0);
    EXPECT_DOUBLE_EQ(MathExtensions::maxCanBuy(10, 2, 70), 3.0);
    // Not cut to whole levels: 100 cash buys part of a fourth.
    EXPECT_GT(MathExtensions::maxCanBuy(10, 2, 100), 3.0);
    EXPECT_LT(MathExtensions::maxCanBuy(10, 2, 100), 4.0);
    EXPECT_DOUBLE_EQ(MathExtensions::log(1000.0, 10.0), 3.0);
    EXPECT_DOUBLE_EQ(MathExtensions::baseLog(8.0, 2.0), 3.0);
    EXPECT_DOUBLE_EQ(MathExtensions::log(std::exp(2.0)), 2.0);
    EXPECT_EQ(MathExtensions::pow(2, 10.0), 1024.0);
    EXPECT_EQ(MathExtensions::ceil(-1.5), -1.0);
    EXPECT_EQ(MathExtensions::floor(-1.5), -2.0);
    EXPECT_DOUBLE_EQ(MathExtensions::random(10.0, 20.0), 10.0 + 10.0 * 0.7994457742790222);
}

} // namespace
