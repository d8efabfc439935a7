/*
 * Produces gears every frame and keeps them in the saved resources model.
 * UpdateGearsGeneratedBonus folds the autobuyers' gear effects and the bonus item into a static
 * exponent, at Start and on each gear-upgrade event. The rate formulas read that cached exponent,
 * so a changed gear level counts only after the next rebuild.
 */
#include "game/gears/GearsController.h"

#include "game/autobuyers/AutoBuyerController.h"
#include "game/items/ItemKinds.h"
#include "game/events/EventsController.h"
#include "game/gears/GameBonusFactors.h"
#include "game/prestige/PrestigeController.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/PurchaseCount.h"
#include "numbers/clock/TimeController.h"

namespace game {

using numbers::BigDouble;

game::ResourcesModel& GearsController::resourceModel() { return SaveGameController::ResourcesModel(); }
BigDouble GearsController::CurrentGears() { return resourceModel().Gears; }
BigDouble GearsController::defaultGearsPerSecond() { return BigDouble::dTwo.Multiply(GameBonusFactors::GearBonus); }

BigDouble GearsController::GearsGeneratedPerSecond() {
    // With exponent 2, a time-shard bonus of 0.5 and a prestige factor of 1 this is 3.5^2 x 1.5 =
    // 18.375.
    return defaultGearsPerSecond()
        .Power(internalGearsGeneratedBonus)
        .Multiply(BigDouble::dOne.Add(PrestigeController::GearTimeShardBonus()))
        .Multiply(PrestigeController::PrestigeGearBonus());
}

BigDouble GearsController::GearsGeneratedFromTimeShards() {
    // Leaves out the 1 that the full rate adds to the bonus, which gives the shards' share alone:
    // 12.25 x 0.5 = 6.125 of the 18.375 above.
    return defaultGearsPerSecond()
        .Power(internalGearsGeneratedBonus)
        .Multiply(PrestigeController::GearTimeShardBonus())
        .Multiply(PrestigeController::PrestigeGearBonus());
}

void GearsController::AddGears(const BigDouble& gears) { resourceModel().Gears += gears; }
bool GearsController::CanAfford(const BigDouble& gears) { return gears <= resourceModel().Gears; }

bool GearsController::TakeGears(const BigDouble& gears) {
    if (!CanAfford(gears)) return false;
    resourceModel().Gears -= gears;
    return true;
}

BigDouble GearsController::HowManyCanBuy(const BigDouble& ticksCost) {
    return FlatPurchaseCount(resourceModel().Gears, ticksCost);
}

double GearsController::GetPercentOfAmount(const BigDouble& gears) {
    // Capped at 100: with 200 gears held, 50 gives 25 and 300 gives 100.
    return gears.div(resourceModel().Gears).Min(BigDouble::dOne).Multiply(BigDouble::dHundred).toDouble();
}

void GearsController::UpdateGearsGeneratedBonus() {
    // Effects add up on top of 1, so 0.2 and 0.3 make 1.5 before the item multiplies the sum. With
    // no controller the sum stays 1 and the event still fires.
    BigDouble exponent = BigDouble::dOne;
    BigDouble count = BigDouble::dZero;
    if (AutoBuyerController* controller = AutoBuyerController::Instance()) {
        for (const auto& entry : controller->CombinedAutoBuyers()) {
            exponent += entry.second->GearEffect();
            count += entry.second->GearLevel();
        }
    }
    internalGearsGeneratedBonus = exponent.Multiply(PassiveItemSO::EffectOrUnowned(gearPercentBonusItemSO));
    internalUppgradesPurchasedCount = count;
    EventsController::FireUpdateGearsFinished();
}

void GearsController::RunGearsUpdate(float deltaTime) {
    if (PrestigeController::PrestigeNotUnlocked()) AddGears(GearsGeneratedPerSecond().Multiply(BigDouble(deltaTime)));
}

// Resets the exponent and the count but neither the stored gears nor the listeners: no event is
// fired.
void GearsController::PrestigeReset() { ResetForTests(); }

void GearsController::ResetForTests() {
    internalGearsGeneratedBonus = BigDouble::dOne;
    internalUppgradesPurchasedCount = BigDouble::dZero;
}

void GearsController::Start() {
    // Needed before any purchase, because the saved gear levels are not yet in the static
    // exponent.
    UpdateGearsGeneratedBonus();
    gearUpgradesSubscription_ = EventsController::UpdateGearUpgrades.Add(this, &GearsController::UpdateGearsGeneratedBonus);
}

void GearsController::Update() { RunGearsUpdate(numbers::TimeController::DeltaTime()); }

void GearsController::OnDestroy() {
    Singleton::OnDestroy();
    // These values are static and outlive the object, so they are put back by hand.
    internalGearsGeneratedBonus = BigDouble::dOne;
    internalUppgradesPurchasedCount = BigDouble::dZero;
    EventsController::UpdateGearUpgrades.Remove(gearUpgradesSubscription_);
}

} // namespace game
