#pragma once

// ExchangeController: turns late-game resources into scarcer ones at prices
// that rise with every use. One enhancement orb costs prestige items and
// ticks; 40 gems cost orbs, ticks and gears. The counters live in the save
// record's ExchangeModel and only ever grow (prestige keeps them), and every
// price is read from them afresh, so nothing here needs resetting.
//
// A purchase checks every price before it takes anything.

#include "game/save/ExchangeModel.h"
#include "numbers/BigDouble.h"

namespace game {

class ExchangeController {
public:
    inline static const numbers::BigDouble enhancementOrbTimeCost = numbers::BigDouble(1000.0);
    inline static const numbers::BigDouble enhancementOrbsGained = numbers::BigDouble(1.0);
    inline static const numbers::BigDouble gemGearCost = numbers::BigDouble(5000.0);
    inline static const numbers::BigDouble gemTimeCost = numbers::BigDouble(5000.0);
    static constexpr double gemsGained = 40.0;

    static game::ExchangeModel& exchangeModel();

    // -- Orb exchange (k = orb exchanges done) -----------------------------------
    // k + 1: the number of the next orb exchange.
    static double orbsBought();
    // max(floor((k + 1) / 10), 1) prestige items.
    static numbers::BigDouble EnhancementOrbPrestigeItemCost();
    // 1000 ^ (k + 1) ticks.
    static numbers::BigDouble EnhancementOrbTimeCost();
    static numbers::BigDouble EnhancementOrbGained() { return enhancementOrbsGained; }
    // Prestige items, then the floored tick stock.
    static bool CanAffordEnhancementOrb();
    static bool BuyEnhancementOrb();

    // -- Gem exchange (g = gem exchanges done) -------------------------------------
    // g + 1
    static double gemsBought();
    // max(floor((g + 1) / 3), 1) orbs.
    static numbers::BigDouble GemEnhancmentOrbCost();
    // 5000 ^ (g + 1) ticks.
    static numbers::BigDouble GemTimecost();
    // 5000 ^ (g + 1) gears.
    static numbers::BigDouble GemGearCost();
    static double GemsGained() { return gemsGained; }
    // Orbs, then ticks (floored), then gears.
    static bool CanAffordGem();
    static bool BuyGems();
};

} // namespace game
