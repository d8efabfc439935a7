/*
 * Keeps the tick stock directly in the save's records, with no copy of its own. Checks, counts and
 * percentages use the floored stock, while additions and takes change the exact one, so small
 * fractions can build up into whole ticks.
 */
#include "game/ticks/TicksController.h"

#include "game/autobuyers/AutoBuyerController.h"
#include "game/prestige/PrestigeController.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/PurchaseCount.h"
#include "numbers/clock/TimeController.h"

namespace game {

using numbers::BigDouble;

game::ResourcesModel& TicksController::resourcesModel() { return SaveGameController::ResourcesModel(); }
StatsModel& TicksController::stats() { return SaveGameController::Stats(); }

BigDouble TicksController::CurrentTicks() { return resourcesModel().Ticks.floor(); }

BigDouble TicksController::TicksPerSecond() {
    AutoBuyerController* controller = AutoBuyerController::Instance();
    BaseAutoBuyerSO* one = controller != nullptr ? controller->GetOne() : nullptr;
    return one != nullptr ? one->GetIncreaseAmount() : BigDouble::dZero;
}

void TicksController::AddTicks(const BigDouble& ticks) {
    if (PrestigeController::PrestigeUnlocked()) return;
    resourcesModel().Ticks += ticks;
    stats().TotalTicksEver += ticks;
}

bool TicksController::CanAfford(const BigDouble& ticks) { return CurrentTicks() >= ticks; }

// A floored stock that covers the price means the exact one does too. With 10.7 held, a price of
// 10 leaves 0.7, while 10.5 is refused because 10 is compared.
bool TicksController::TakeTicks(const BigDouble& ticks) {
    if (!CanAfford(ticks)) return false;
    resourcesModel().Ticks -= ticks;
    return true;
}

BigDouble TicksController::HowManyCanBuy(const BigDouble& ticksCost) {
    return FlatPurchaseCount(CurrentTicks(), ticksCost);
}

double TicksController::GetPercentOfAmount(const BigDouble& ticks) {
    return ticks.div(CurrentTicks()).Min(BigDouble::dOne).Multiply(BigDouble::dHundred).toDouble();
}

void TicksController::RunTrickle(float unscaledDeltaTime) {
    // A stock of 99.9 still counts as 99 and gets its trickle. A frame of 0.02 seconds adds 0.01
    // ticks, through AddTicks, so it also enters the lifetime total.
    if (CurrentTicks() < BigDouble(kTrickleBelow)) AddTicks(BigDouble(unscaledDeltaTime * kTricklePerSecond));
}

void TicksController::Update() { RunTrickle(numbers::TimeController::UnscaledDeltaTime()); }

} // namespace game
