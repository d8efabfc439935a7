#pragma once

// MathExtensions: rounding and number functions on plain numbers.
//
// Rounding to decimals scales by a power of ten, rounds to a whole number and
// scales back, so round(2.675, 2) sees the double nearest 267.5. decimals
// must be 0..15 (std::out_of_range otherwise); values of 1e16 and above are
// already whole at every allowed scale and come back unchanged.

#include "engine/core/Math.h"

namespace game {

// How a value exactly between two results is rounded.
enum class MidpointRounding { ToEven = 0, AwayFromZero = 1 };

struct MathExtensions {
    static constexpr float fZero = 0.0f;
    static constexpr float fOne = 1.0f;
    static constexpr float fTwo = 2.0f;

    static double round(double number, int decimals);
    static float round(float number, int decimals);
    static engine::Vector3 round(engine::Vector3 number, int decimals);
    static double roundMidPoint(double number, int decimals, MidpointRounding midpoint);
    static double round(double num, int decimals, MidpointRounding rounding);

    static double log(double number, double baseExponent);
    static double baseLog(double x, double y);
    static double log(double number);
    static double ceil(double num);
    static double floor(double num);

    // A NaN bound loses: the other value wins.
    static double max(double x, double max);
    static double min(double x, double min);
    static double min(double x, double one, double two);

    static double pow(double x, double y);
    static double pow(int x, double y);

    static bool EqualsRound(engine::Vector3 x, engine::Vector3 y, int decimals);

    // A fixed point between min and max, not a random one.
    static double random(double min, double max);

    // Levels a cash amount buys when each level costs costBase times the last
    // (fractional: callers floor it).
    static double maxCanBuy(double singlepurchaseCost, double costBase, double cashToSpend);
    // Price of purchaseAmount levels, the first costing singlePurchaseCost.
    static double moneyCost(double purchaseAmount, double singlePurchaseCost, double costBase);
};

} // namespace game
