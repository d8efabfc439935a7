#pragma once

// The kind of an autobuyer; stored as its integer in designer data.

namespace game {

enum class AutoBuyerType : int { NONE = 0, TickGenerating = 1, AutoBuyerGenerating = 2 };

} // namespace game
