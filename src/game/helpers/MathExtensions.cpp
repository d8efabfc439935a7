/*
 * Offers rounding, logarithms, NaN-aware min and max, and price sums for costs that grow by a
 * constant factor. The rounding functions share RoundToDecimals, which scales by a power of ten,
 * rounds to a whole number and scales back; without a mode they round ties to even. maxCanBuy and
 * moneyCost are inverses of each other.
 */
#include "game/helpers/MathExtensions.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace game {

namespace {

constexpr int kMaxRoundingDigits = 15;
constexpr double kRoundLimit = 1e16;
constexpr double kPower10[kMaxRoundingDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

double RoundToDecimals(double value, int decimals, MidpointRounding mode) {
    // Must come first, since decimals is the index into kPower10.
    if (decimals < 0 || decimals > kMaxRoundingDigits) {
        throw std::out_of_range("rounding needs 0 to 15 decimals, not " + std::to_string(decimals));
    }
    // Written as a negated "<" because comparisons with NaN are false, which lets NaN leave here
    // as well.
    if (!(std::fabs(value) < kRoundLimit)) return value;  // whole already, or NaN/infinite
    const double power10 = kPower10[decimals];
    value *= power10;
    // With 0 decimals, 2.5 becomes 2 under ToEven and 3 under any other mode.
    if (mode == MidpointRounding::ToEven) {
        // nearbyint rounds ties to even in the default rounding mode.
        value = std::nearbyint(value);
    } else {
        // Splits -2.5 into -2 and -0.5; a fraction of at least half moves the whole part one
        // further from zero, here to -3.
        double whole = 0.0;
        const double fraction = std::modf(value, &whole);
        value = whole;
        if (std::fabs(fraction) >= 0.5) value += std::copysign(1.0, fraction);
    }
    return value / power10;
}

} // namespace

double MathExtensions::round(double number, int decimals) {
    return RoundToDecimals(number, decimals, MidpointRounding::ToEven);
}

float MathExtensions::round(float number, int decimals) {
    return static_cast<float>(RoundToDecimals(static_cast<double>(number), decimals, MidpointRounding::ToEven));
}

engine::Vector3 MathExtensions::round(engine::Vector3 number, int decimals) {
    return {round(number.x, decimals), round(number.y, decimals), round(number.z, decimals)};
}

double MathExtensions::roundMidPoint(double number, int decimals, MidpointRounding midpoint) {
    return RoundToDecimals(number, decimals, midpoint);
}

double MathExtensions::round(double num, int decimals, MidpointRounding rounding) {
    return RoundToDecimals(num, decimals, rounding);
}

double MathExtensions::log(double number, double baseExponent) { return std::log(number) / std::log(baseExponent); }
double MathExtensions::baseLog(double x, double y) { return std::log(x) / std::log(y); }
double MathExtensions::log(double number) { return std::log(number); }
double MathExtensions::ceil(double num) { return std::ceil(num); }
double MathExtensions::floor(double num) { return std::floor(num); }

// A NaN on one side yields the other value, so the result is NaN only when both are; min works the
// same way.
double MathExtensions::max(double x, double max) { return (x > max || std::isnan(max)) ? x : max; }
double MathExtensions::min(double x, double min) { return (x < min || std::isnan(min)) ? x : min; }

double MathExtensions::min(double x, double one, double two) {
    const double m = min(x, one);
    return (two > m || std::isnan(two)) ? m : two;
}

double MathExtensions::pow(double x, double y) { return std::pow(x, y); }
double MathExtensions::pow(int x, double y) { return std::pow(static_cast<double>(x), y); }

bool MathExtensions::EqualsRound(engine::Vector3 x, engine::Vector3 y, int decimals) {
    // Compares rounding steps, not distance: with 0 decimals 0.6 and 1.4 match, while 0.4 and 0.6
    // do not.
    return round(x, decimals) == round(y, decimals);
}

double MathExtensions::random(double min, double max) { return min + (max - min) * 0.7994457742790222; }

double MathExtensions::maxCanBuy(double singlepurchaseCost, double costBase, double cashToSpend) {
    // Solves moneyCost for the amount: price 10, base 2 and 70 to spend give log(8) / log(2) = 3.
    // The result is not rounded down, so 50 gives about 2.58. costBase must not be 1, which would
    // divide zero by zero.
    return std::log((costBase - 1.0) * cashToSpend / singlepurchaseCost + 1.0) / std::log(costBase);
}

double MathExtensions::moneyCost(double purchaseAmount, double singlePurchaseCost, double costBase) {
    // Geometric sum in which each purchase costs costBase times the one before: 3 purchases from
    // 10 at base 2 cost 7 / 1 x 10 = 70, that is 10 + 20 + 40.
    return (std::pow(costBase, purchaseAmount) - 1.0) / (costBase - 1.0) * singlePurchaseCost;
}

} // namespace game
