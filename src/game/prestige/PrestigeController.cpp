/*
 * Computes what a prestige demands and what it pays, keeps the time shard balance in the saved
 * prestige model, and carries out the reset. The requirement depends on the prestige items held
 * and is compared with the current ticks; the payout multiplies gear upgrades purchased by a rate
 * per upgrade, and the shards held feed a gear bonus. PrestigeNow depends on its order: the payout
 * is booked while the old item count still applies, then the run is reset, saved and announced
 * before the scene change. It does not ask PrestigeUnlocked itself, which leaves that check to its
 * caller.
 */
#include "game/prestige/PrestigeController.h"

#include "game/autobuyers/AutoBuyerController.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/frame/SceneController.h"
#include "game/online/LeaderBoardFunctions.h"
#include "game/gears/GameBonusFactors.h"
#include "game/gears/GearsController.h"
#include "game/items/ItemController.h"
#include "game/items/ItemKinds.h"
#include "game/prestige/PrestigeEventController.h"
#include "game/prestige/PrestigeGearUpgradeSO.h"
#include "game/prestige/PrestigeItemController.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/TicksController.h"
#include "numbers/calendar/ResultDateTimeExtensions.h"
#include "numbers/clock/TimeController.h"

namespace game {

using numbers::BigDouble;

// -- The requirement ---------------------------------------------------------------

const BigDouble& PrestigeController::oneYearTicks() {
    // Built on the first call rather than at program start, and kept for the whole run, so the
    // returned reference stays valid.
    static const BigDouble ticks(numbers::ResultDateTimeExtensions::GetTicks(numbers::TickCounts::OneYear));
    return ticks;
}

BigDouble PrestigeController::RequirementFor(const BigDouble& prestigeItems) {
    // One year times ((items + 1) / 2) to the power of items. With 0 items the exponent makes the
    // factor 1, and with 1 item the base does, so both need one year; 2 items need 1.5^2 = 2.25
    // years and 3 need 2^3 = 8.
    const BigDouble base = prestigeItems.Add(BigDouble::dOne).div(BigDouble::dTwo);
    return oneYearTicks().Multiply(base.Power(prestigeItems));
}

BigDouble PrestigeController::TicksRequiredForPrestige() {
    return RequirementFor(SaveGameController::PrestigeModel().CurrentPrestigeItems);
}

BigDouble PrestigeController::NextPrestigeTicksRequired() {
    // The requirement as it will stand after one more prestige: with 2 items held and 1 gained, 8
    // years instead of 2.25.
    return RequirementFor(
        SaveGameController::PrestigeModel().CurrentPrestigeItems.Add(PrestigeItemController::ItemsPerPrestige()));
}

BigDouble PrestigeController::TimeLeftToUnlockPrestige() {
    // Not clamped at zero: the result turns negative once the current ticks pass the requirement,
    // and PrestigeUnlocked relies on that sign.
    return TicksRequiredForPrestige().Subtract(TicksController::CurrentTicks());
}

// The comparison is strict, so ticks exactly equal to the requirement do not unlock yet.
bool PrestigeController::PrestigeUnlocked() { return TimeLeftToUnlockPrestige() < BigDouble::dZero; }

// -- Time shards -------------------------------------------------------------------

BigDouble PrestigeController::CurrentTimeShards() { return SaveGameController::PrestigeModel().CurrentPrestigePoints; }

// Changes the balance without raising the shard event, unlike TakeTimeShards.
void PrestigeController::AddTimeShards(const BigDouble& amount) {
    SaveGameController::PrestigeModel().CurrentPrestigePoints += amount;
}

bool PrestigeController::CanAfford(const BigDouble& amount) { return amount <= CurrentTimeShards(); }

bool PrestigeController::TakeTimeShards(const BigDouble& amount) {
    // A refused payment changes nothing and raises nothing; an amount equal to the balance is
    // accepted and leaves zero.
    if (!CanAfford(amount)) return false;
    SaveGameController::PrestigeModel().CurrentPrestigePoints -= amount;
    PrestigeEventController::FireUpdateShards();
    return true;
}

// -- Shard payout and gear bonus -----------------------------------------------------

namespace {

// Gear production and prices are also read with no prestige screen in the
// scene; an unowned item's effect and a level-0 upgrade are both 1.
const PrestigeController* OwnController() { return PrestigeController::Instance(); }

} // namespace

const BigDouble& PrestigeController::internalGearBonusPercent() {
    // A fraction per shard, not a percentage figure: 0.0001 is 0.01 percent.
    static const BigDouble percent(0.0001);
    return percent;
}

BigDouble PrestigeController::BaseTimeShardsEarnedPer() {
    const PrestigeController* scene = OwnController();
    return BigDouble::dOne.Multiply(GameBonusFactors::TimeShardBonus)
        .Multiply(PassiveItemSO::EffectOrUnowned(scene != nullptr ? scene->prestigePointsPercentBonusItemSO : nullptr));
}

BigDouble PrestigeController::TimeShardsEarnedPer() {
    // The added one lets a player without prestige items still earn the base rate; a base of 2
    // with 3 items gives 2 * (1 + 3) = 8 per upgrade.
    return BaseTimeShardsEarnedPer().Multiply(
        BigDouble::dOne.Add(SaveGameController::PrestigeModel().CurrentPrestigeItems));
}

BigDouble PrestigeController::PendingTimeShards() {
    return GearsController::GearUpgradesPurchased().Multiply(TimeShardsEarnedPer());
}

BigDouble PrestigeController::GearBonusPercent() {
    const PrestigeController* scene = OwnController();
    return internalGearBonusPercent().Multiply(
        PassiveItemSO::EffectOrUnowned(scene != nullptr ? scene->prestigePointsGearBonusPercentItemSO : nullptr));
}

// With an item effect of 1, 5000 shards give 5000 * 0.0001 = 0.5. Spending shards lowers this
// bonus, since it follows the current balance.
BigDouble PrestigeController::GearTimeShardBonus() { return CurrentTimeShards().Multiply(GearBonusPercent()); }

BigDouble PrestigeController::PrestigeGearBonus() {
    const PrestigeController* scene = OwnController();
    // One is the neutral factor, so a missing controller or upgrade leaves a product unchanged.
    if (scene == nullptr || scene->prestigeGearUpgradeSO == nullptr) return BigDouble::dOne;
    return scene->prestigeGearUpgradeSO->PrestigeGearEffect();
}

BigDouble PrestigeController::PrestigeGearUpgradeCostEffect() {
    const PrestigeController* scene = OwnController();
    if (scene == nullptr || scene->prestigeGearCostUpgradeSO == nullptr) return BigDouble::dOne;
    return scene->prestigeGearCostUpgradeSO->PrestigeGearUpgradeCostEffect();
}

// -- The reset -----------------------------------------------------------------------

void PrestigeController::PrestigeNow() {
    // The record goes out with the totals of the run that is ending.
    LeaderBoardFunctions::SubmitPlayerData();

    // Shards first: they are priced with the prestige items held before this one.
    AddTimeShards(PendingTimeShards());
    // The payout is computed a second time here, so this line too must stay above the item gain:
    // 100 upgrades at a base of 1 pay 200 with one item held, but would pay 300 with two.
    SaveGameController::Stats().TotalPrestigePointsEver += PendingTimeShards();
    game::PrestigeModel& prestige = SaveGameController::PrestigeModel();
    prestige.TimesPrestiged += BigDouble::dOne;
    // Written directly: a prestige's items are no leaderboard gain and raise nothing.
    prestige.CurrentPrestigeItems += PrestigeItemController::ItemsPerPrestige();

    AutoBuyerController* autoBuyers = AutoBuyerController::Instance();
    if (autoBuyers != nullptr) {
        for (const auto& entry : autoBuyers->CombinedAutoBuyers()) entry.second->ResetAutoBuyer();
    }
    if (GearsController* gears = GearsController::Instance()) {
        gears->PrestigeReset();
    } else {
        GearsController::ResetForTests();
    }
    if (ItemController* items = ItemController::Instance()) items->PrestigeReset();

    game::ResourcesModel& resources = SaveGameController::ResourcesModel();
    // The new run's starting amounts have to be in place before SaveGame below, or the saved
    // record would keep the old run's ticks and gears.
    resources.Ticks = BigDouble::dFive;
    resources.Gears = BigDouble::dZero;
    // Without a controller or a first autobuyer the last selection stays as it was.
    if (autoBuyers != nullptr) {
        if (const BaseAutoBuyerSO* first = autoBuyers->GetOne()) SaveGameController::SetLastSelectedAutobuyer(first->GuidId());
    }

    SaveGameController::SaveGame();
    // While the main scene's listeners are still there.
    PrestigeEventController::FirePrestiged();
    // The load happens at the end of this frame, so the normal speed below is
    // in place before the transition scene counts its second.
    SceneController::LoadTransitionSceneNoAsync();
    numbers::TimeController::NormalSpeed();
}

} // namespace game
