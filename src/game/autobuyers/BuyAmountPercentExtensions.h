#pragma once

// The player's buy-amount setting as a share, and the button's cycle
// One -> TwentyFive -> Fifty -> Hundred -> One.

#include "game/save/BuyAmountPercent.h"

namespace game {

struct BuyAmountPercentExtensions {
    // 0.01, 0.25, 0.5 or 1; 0 for a value outside the enumeration.
    static double GetPercent(BuyAmountPercent value);
    // Hundred for a value outside the enumeration.
    static BuyAmountPercent GetNext(BuyAmountPercent value);
};

} // namespace game
