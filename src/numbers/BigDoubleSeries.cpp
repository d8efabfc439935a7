// BigDouble series and purchase math.
//
// The economy prices power, multi and gear upgrades with the geometric pair;
// the arithmetic pair and EfficiencyOfPurchase have no caller in the game.
// All arithmetic is the type's own, in the reference order.

#include "numbers/BigDouble.h"

#include <cmath>

namespace numbers {

namespace {

// 2^53: above it consecutive counts are no longer all doubles.
constexpr double kExactCountLimit = 9007199254740992.0;
// The formula is off by at most a step or two (a last-bit difference in a
// logarithm); this only bounds the walk if it is ever off by more.
constexpr int kMaxCorrectionSteps = 64;

// A finite layer-0 whole number from 0 to below 2^53.
bool isExactCount(const BigDouble& n) {
    if (n.sign() == 0) {
        return true;
    }
    return n.sign() > 0 && n.layerBits() == 0 && std::isfinite(n.mag) && n.mag < kExactCountLimit &&
           n.mag == std::floor(n.mag);
}

} // namespace

BigDouble BigDouble::SumGeometricSeries(const BigDouble& numItems, const BigDouble& priceStart,
                                        const BigDouble& priceRatio, const BigDouble& currentOwned,
                                        bool returnSingleCostIfNumIsZero) {
    // 1. With the flag, a count of zero prices the next single item.
    BigDouble n = numItems;
    if (numItems == dZero && returnSingleCostIfNumIsZero) {
        n = dOne;
    }
    // 2.
    const BigDouble first = priceStart.Multiply(priceRatio.Power(currentOwned));
    // 3.
    const BigDouble top = first.Multiply(dOne.Subtract(priceRatio.Power(n)));
    // 4. A ratio of exactly 1 divides by zero: dInf.
    return top.div(dOne.Subtract(priceRatio));
}

BigDouble BigDouble::AffordGeometricSeries(const BigDouble& resourcesAvailable, const BigDouble& priceStart,
                                           const BigDouble& priceRatio, const BigDouble& currentOwned) {
    // 1.
    const BigDouble first = priceStart.Multiply(priceRatio.Power(currentOwned));
    // 2. dInf when the first price is zero.
    BigDouble x = resourcesAvailable.div(first);
    // 3.
    x = x.Multiply(priceRatio.Subtract(dOne)).Add(dOne);
    // 4.
    BigDouble n = x.log10().div(priceRatio.log10()).floor();

    // Mended: the formula's last bit decides the floor, so a budget
    // of exactly the price of n items was offered n - 1 (35 for 5 + 10 + 20
    // gave 2). The count is checked against the price actually charged,
    // SumGeometricSeries, while counts are exact doubles: one more while it is
    // affordable, one fewer while the count is not.
    if (!isExactCount(n)) {
        return n;
    }
    const auto price = [&](const BigDouble& count) {
        return SumGeometricSeries(count, priceStart, priceRatio, currentOwned, false);
    };
    for (int step = 0; step < kMaxCorrectionSteps; ++step) {
        const BigDouble next = n.Add(dOne);
        if (!isExactCount(next) || price(next) > resourcesAvailable) {
            break;
        }
        n = next;
    }
    for (int step = 0; step < kMaxCorrectionSteps; ++step) {
        if (n.sign() <= 0 || price(n) <= resourcesAvailable) {
            break;
        }
        n = n.Subtract(dOne);
    }
    return n;
}

BigDouble BigDouble::SumArithmeticSeries(const BigDouble& numItems, const BigDouble& priceStart,
                                         const BigDouble& priceAdd, const BigDouble& currentOwned) {
    const BigDouble first = priceStart.Add(currentOwned.Multiply(priceAdd));
    return numItems.div(dTwo).Multiply(dTwo.Multiply(first).Add(numItems.Subtract(dOne).Multiply(priceAdd)));
}

BigDouble BigDouble::AffordArithmeticSeries(const BigDouble& resourcesAvailable, const BigDouble& priceStart,
                                            const BigDouble& priceAdd, const BigDouble& currentOwned) {
    const BigDouble first = priceStart.Add(currentOwned.Multiply(priceAdd));
    const BigDouble b = first.Subtract(priceAdd.div(dTwo));
    const BigDouble b2 = b.Power(dTwo);
    const BigDouble root = b2.Add(priceAdd.Multiply(resourcesAvailable).Multiply(dTwo)).sqrt();
    return b.Negative().Add(root).div(priceAdd).floor();
}

BigDouble BigDouble::EfficiencyOfPurchase(const BigDouble& cost, const BigDouble& currentRpS,
                                          const BigDouble& deltaRpS) {
    return cost.div(currentRpS).Add(cost.div(deltaRpS));
}

} // namespace numbers
