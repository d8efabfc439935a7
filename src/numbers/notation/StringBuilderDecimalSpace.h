#pragma once

// Decimal places of the BigDouble display notation. The value is the count;
// anything cast from outside 0..5 is refused by the notation (no text).

namespace numbers {

enum class StringBuilderDecimalSpace : int {
    Zero = 0,
    One = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
};

} // namespace numbers
