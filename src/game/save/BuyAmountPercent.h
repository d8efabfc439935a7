#pragma once

// Share of the affordable levels a purchase takes. Stored as its integer.

namespace game {

enum class BuyAmountPercent : int { One = 0, TwentyFive = 1, Fifty = 2, Hundred = 3 };

// Only these values are ever written; anything else in a file is damage.
constexpr bool IsDefinedValue(BuyAmountPercent value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) <= 3;
}

} // namespace game
