#pragma once

// PrestigeItemController: the prestige items held (PrestigeModel.
// CurrentPrestigeItems). They raise the shards earned per gear upgrade and
// the tick requirement, and are spent in the exchange. Fractional amounts
// are normal: a prestige grants 1.5.

#include "numbers/BigDouble.h"

namespace game {

class PrestigeItemController {
public:
    static numbers::BigDouble PrestigeItems();
    // 1 item per prestige times the constant prestige-item bonus: 1.5.
    static numbers::BigDouble ItemsPerPrestige();
    // Also counted for the leaderboard; raises UpdatePrestigeItems.
    static void AddPrestigeItem(const numbers::BigDouble& amt);
    static bool CanAfford(const numbers::BigDouble& amt);
    // All or nothing; raises UpdatePrestigeItems on success.
    static bool SpendPrestigeItems(const numbers::BigDouble& amt);
};

} // namespace game
