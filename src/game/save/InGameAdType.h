#pragma once

// Kind of the pending random offer. Stored as its integer.

namespace game {

enum class InGameAdType : int { NONE = 0, GemReward = 1, TimeSkip = 2 };

constexpr bool IsDefinedValue(InGameAdType value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) <= 2;
}

} // namespace game
