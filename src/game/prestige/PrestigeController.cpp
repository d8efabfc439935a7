#include "game/prestige/PrestigeController.h"

#include "game/prestige/PrestigeItemController.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/TicksController.h"
#include "numbers/calendar/ResultDateTimeExtensions.h"

namespace game {

using numbers::BigDouble;

const BigDouble& PrestigeController::oneYearTicks() {
    static const BigDouble ticks(numbers::ResultDateTimeExtensions::GetTicks(numbers::TickCounts::OneYear));
    return ticks;
}

BigDouble PrestigeController::RequirementFor(const BigDouble& prestigeItems) {
    const BigDouble base = prestigeItems.Add(BigDouble::dOne).div(BigDouble::dTwo);
    return oneYearTicks().Multiply(base.Power(prestigeItems));
}

BigDouble PrestigeController::TicksRequiredForPrestige() {
    return RequirementFor(SaveGameController::PrestigeModel().CurrentPrestigeItems);
}

BigDouble PrestigeController::NextPrestigeTicksRequired() {
    return RequirementFor(
        SaveGameController::PrestigeModel().CurrentPrestigeItems.Add(PrestigeItemController::ItemsPerPrestige()));
}

BigDouble PrestigeController::TimeLeftToUnlockPrestige() {
    return TicksRequiredForPrestige().Subtract(TicksController::CurrentTicks());
}

bool PrestigeController::PrestigeUnlocked() { return TimeLeftToUnlockPrestige() < BigDouble::dZero; }

BigDouble PrestigeController::GearTimeShardBonus() { return BigDouble::dZero; }
BigDouble PrestigeController::PrestigeGearBonus() { return BigDouble::dOne; }
BigDouble PrestigeController::PrestigeGearUpgradeCostEffect() { return BigDouble::dOne; }

} // namespace game
