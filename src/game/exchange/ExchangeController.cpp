/*
 * Trades resources for enhancement orbs and gems at rising prices. Both exchanges work alike: the
 * saved counter plus one sets the prices, the CanAfford method compares them with the stocks, and
 * the Buy method takes payment, grants the goods and raises the counter. No price is stored, so
 * the counter must stay unchanged until every payment is taken.
 */
#include "game/exchange/ExchangeController.h"

#include "game/currency/GemController.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/gears/GearsController.h"
#include "game/prestige/PrestigeItemController.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/TicksController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// max(floor(next / per), 1), divided as doubles so that every multiple of
// per lands exactly on its step (the counters are whole numbers).
numbers::BigDouble StepPrice(double next, double per) {
    // With per at 10, exchanges 1 to 19 cost 1 and the 20th costs 2; the lower bound of 1 keeps
    // the early ones from being free.
    return numbers::BigDouble(std::max(std::floor(next / per), 1.0));
}

} // namespace

game::ExchangeModel& ExchangeController::exchangeModel() { return SaveGameController::ExchangeModel(); }

// ---------------------------------------------------------------------------
// Orb exchange

double ExchangeController::orbsBought() { return exchangeModel().EnhancementOrbsBought + 1.0; }

numbers::BigDouble ExchangeController::EnhancementOrbPrestigeItemCost() { return StepPrice(orbsBought(), 10.0); }

numbers::BigDouble ExchangeController::EnhancementOrbTimeCost() {
    // The first orb costs 1000 ticks, the second 1,000,000, the third 1,000,000,000.
    return enhancementOrbTimeCost.Power(numbers::BigDouble(orbsBought()));
}

bool ExchangeController::CanAffordEnhancementOrb() {
    return PrestigeItemController::CanAfford(EnhancementOrbPrestigeItemCost()) &&
           TicksController::CanAfford(EnhancementOrbTimeCost());
}

bool ExchangeController::BuyEnhancementOrb() {
    if (!CanAffordEnhancementOrb())
        return false;
    // Prices again from the same counter, so they are the ones just checked.
    PrestigeItemController::SpendPrestigeItems(EnhancementOrbPrestigeItemCost());
    TicksController::TakeTicks(EnhancementOrbTimeCost());
    // Counted only after both payments: raised earlier, it would make TakeTicks charge the next
    // price, 1000 times higher.
    exchangeModel().EnhancementOrbsBought += 1.0;
    EnhancementOrbsController::AddOrb(enhancementOrbsGained);
    return true;
}

// ---------------------------------------------------------------------------
// Gem exchange

double ExchangeController::gemsBought() { return exchangeModel().GemsBought + 1.0; }

// Gem exchanges 1 to 5 cost one orb each, the 6th costs two.
numbers::BigDouble ExchangeController::GemEnhancmentOrbCost() { return StepPrice(gemsBought(), 3.0); }

numbers::BigDouble ExchangeController::GemTimecost() { return gemTimeCost.Power(numbers::BigDouble(gemsBought())); }

numbers::BigDouble ExchangeController::GemGearCost() { return gemGearCost.Power(numbers::BigDouble(gemsBought())); }

bool ExchangeController::CanAffordGem() {
    return EnhancementOrbsController::CanAfford(GemEnhancmentOrbCost()) &&
           TicksController::CanAfford(GemTimecost()) && GearsController::CanAfford(GemGearCost());
}

bool ExchangeController::BuyGems() {
    // All three stocks are checked before the first is touched, so a shortage of one leaves the
    // others whole.
    if (!CanAffordGem())
        return false;
    EnhancementOrbsController::SpendOrbs(GemEnhancmentOrbCost());
    TicksController::TakeTicks(GemTimecost());
    GearsController::TakeGears(GemGearCost());
    // This raises UpdateGems while the counter is still the old one, so a handler that reads a gem
    // price gets the one just paid.
    GemController::AddGems(gemsGained);
    exchangeModel().GemsBought += 1.0;
    return true;
}

} // namespace game
