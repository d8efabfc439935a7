#pragma once

// The two designer lists that name every autobuyer, bottom of the chain
// first. The definitions are shared by every scene; the lists own them.

#include "game/autobuyers/AutoBuyerGeneratingAutoBuyerSO.h"
#include "game/autobuyers/TickGeneratingAutoBuyerSO.h"
#include "numbers/BigDouble.h"

#include <memory>
#include <vector>

namespace game {

struct TickGeneratingAutobuyerListSO {
    // Entry 0 is the game's first autobuyer.
    std::vector<std::shared_ptr<TickGeneratingAutoBuyerSO>> TickGeneratingAutoBuyers;
};

struct AutobuyerGeneratingAutobuyerListSO {
    std::vector<std::shared_ptr<AutoBuyerGeneratingAutoBuyerSO>> AutoBuyerGeneratingAutoBuyers;

    // Designer numbers no rule reads; kept so the data round-trips.
    double baseTickCost = 2.0;
    double tickCostPerItem = 0.05;
    double otherBaseCost = 1.15;
    double otherCostPerItem = 0.015;
    double prestigeCostIncreasePer = 5.0;
    double gearCostIncreasePer = 5.0;

    double TickCost() const { return GetTickCost(static_cast<int>(AutoBuyerGeneratingAutoBuyers.size())); }
    double GetTickCost(int mult) const { return baseTickCost + tickCostPerItem * mult; }
    double OtherCost() const { return GetOtherCost(static_cast<int>(AutoBuyerGeneratingAutoBuyers.size())); }
    double GetOtherCost(int mult) const { return otherBaseCost + otherCostPerItem * mult; }
    numbers::BigDouble PrestigeCostIncreasePer() const { return numbers::BigDouble(prestigeCostIncreasePer); }
    numbers::BigDouble GearCostIncreasePer() const { return numbers::BigDouble(gearCostIncreasePer); }
};

} // namespace game
