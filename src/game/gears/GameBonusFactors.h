#pragma once

// The four constant bonus factors other rules multiply in.

#include "numbers/BigDouble.h"

namespace game {

struct GameBonusFactors {
    // Per-level production of the tick-generating autobuyers.
    static constexpr numbers::BigDouble TickBonus = numbers::BigDouble::RawSLM(1, 0, 1.75);
    // Base of gear production.
    static constexpr numbers::BigDouble GearBonus = numbers::BigDouble::RawSLM(1, 0, 1.75);
    // Time shards per gear upgrade at prestige.
    static constexpr numbers::BigDouble TimeShardBonus = numbers::BigDouble::RawSLM(1, 0, 1.5);
    // Prestige items per prestige.
    static constexpr numbers::BigDouble PrestigeItemBonus = numbers::BigDouble::RawSLM(1, 0, 1.5);
};

} // namespace game
