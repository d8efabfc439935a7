#pragma once

// PrestigeItemController: prestige items. So far only the payout per
// prestige, which the tick requirement of the next run is computed from.

#include "numbers/BigDouble.h"

namespace game {

class PrestigeItemController {
public:
    // 1 item per prestige times the constant prestige-item bonus: 1.5.
    static numbers::BigDouble ItemsPerPrestige();
};

} // namespace game
