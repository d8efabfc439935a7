#pragma once

// Grade of an owned item. Stored as its integer.

namespace game {

enum class ItemLevel : int { NONE = 0, Bronze = 1, Silver = 2, Gold = 3 };

constexpr bool IsDefinedValue(ItemLevel value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) <= 3;
}

} // namespace game
