#pragma once

// How many items a budget pays for at a flat price. The quotient goes through
// a reciprocal, so it can land an ulp off a whole number: 49 ticks at 49 each
// would offer 0, and a count one too high would be offered but refused. The
// count is checked against the product it will be charged.

#include "numbers/BigDouble.h"

namespace game {

inline numbers::BigDouble FlatPurchaseCount(const numbers::BigDouble& budget, const numbers::BigDouble& price) {
    using numbers::BigDouble;
    BigDouble n = budget.div(price).floor();
    // Only whole doubles can be corrected; huge or broken counts pass as they are.
    if (!n.IsFinite() || n.layer() != 0 || n.toDouble() > 9.0e15 || n.toDouble() < 0.0) return n;
    if (n > BigDouble::dZero && price.Multiply(n) > budget) return n.Subtract(BigDouble::dOne);
    if (price.Multiply(n.Add(BigDouble::dOne)) <= budget) return n.Add(BigDouble::dOne);
    return n;
}

} // namespace game
