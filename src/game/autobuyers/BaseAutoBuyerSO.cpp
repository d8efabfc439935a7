/*
 * Runs one autobuyer's economy: what it produces, what its levels and upgrades cost, and the timed
 * purchases it makes by itself. Reads and writes of player progress go through autoBuyerModel(),
 * while prices, cached offers and wait timers sit in the object. The no-argument upgrade calls buy
 * the offer last computed by the matching Run...Costs method, so that method has to run first; the
 * calls that take a count price themselves. RunAutomate counts the timers down and uses the
 * count-taking calls. Links to child and parent matter because levels are also money: a level
 * purchase consumes child levels, and a multi upgrade consumes parent levels.
 */
#include "game/autobuyers/BaseAutoBuyerSO.h"

#include "game/autobuyers/AutoBuyerModelExtensions.h"
#include "game/autobuyers/BuyAmountPercentExtensions.h"
#include "game/events/EventsController.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/gears/GearsController.h"
#include "game/items/ItemKinds.h"
#include "game/prestige/PrestigeController.h"
#include "game/save/SaveGameController.h"
#include "game/text/TextController.h"
#include "game/ticks/PurchaseCount.h"
#include "game/ticks/TicksController.h"

#include <limits>

namespace game {

using numbers::BigDouble;

namespace {

// A designer price rounded to 3 places; nothing is ever free.
BigDouble UnitPrice(const numbers::SerializedBigDouble& designerValue) {
    // The clamp has to follow the rounding, because rounding can itself produce zero: a designer
    // value of 0.0004 rounds to 0 and is then raised to the minimum. Without it the purchase
    // counts would divide by a zero price.
    const BigDouble rounded = designerValue.round(BigDouble::minDecimalRound);
    return rounded <= BigDouble::dZero ? BigDouble::dMinimumAutoCost : rounded;
}

// The share of an affordable count, floored after the share.
BigDouble Share(const BigDouble& affordable, const BigDouble& share) { return affordable.Multiply(share).floor(); }

// Automation maxima: levels, power, gear.
const BigDouble kAutomateLevelMax = BigDouble(200.0);
// With 2 purchases per level each minute, 60 levels give 120 a minute, one every 0.5 seconds. The
// level automation reaches 200 x 5 = 1000 a minute, one every 0.06 seconds.
const BigDouble kAutomatePowerMax = BigDouble(60.0);
const BigDouble kAutomateGearMax = BigDouble(60.0);

// factor x (L + 1): the price of the next enhancement or automation level.
BigDouble NextLevelPrice(const numbers::SerializedBigDouble& perLevel, const BigDouble& level) {
    // The level passed in is the one already held, so with a factor of 2 the first level costs 2 x
    // (0 + 1) = 2 and the fourth costs 2 x (3 + 1) = 8.
    return perLevel.ActualValue.Multiply(level.Add(BigDouble::dOne));
}

// Maximum first, then the orbs; only a paid buy raises the level.
bool BuyWithOrbs(BigDouble& level, const BigDouble& price, bool atMax) {
    // The level parameter refers to the saved field itself, so the increment below is the whole
    // save update. The price was computed by the caller from the old level and does not move when
    // the level rises.
    if (atMax) return false;
    if (!EnhancementOrbsController::SpendOrbs(price)) return false;
    level += BigDouble::dOne;
    return true;
}

// perSecond / (amount x L) seconds; infinite at level 0.
BigDouble Period(float perSecond, int amountPerLevel, const BigDouble& level) {
    // Example with 60 seconds and 5 per level: level 1 gives 60 / 5 = 12 seconds, level 2 gives 60
    // / 10 = 6 seconds.
    const BigDouble perPeriod = BigDouble(static_cast<double>(amountPerLevel)).Multiply(level);
    return BigDouble(static_cast<double>(perSecond)).div(perPeriod);
}

// Runs from 0 when the wait has just started to 1 when it is due: with a period of 12 and 3
// seconds left it is 1 - 3 / 12 = 0.75. A timer longer than the period would give a negative
// value, which BuyAutomation prevents for a running automation by cutting the timer down.
float WaitProgress(const BigDouble& timer, const BigDouble& period) {
    return static_cast<float>(BigDouble::dOne.Subtract(timer.div(period)).toDouble());
}

// A paid automation level shortens a running wait to the new period; a
// switched-off automation keeps its timer.
bool BuyAutomation(BigDouble& level, const BigDouble& price, const BigDouble& max, bool enabled, BigDouble& timer,
                   float perSecond, int amountPerLevel) {
    // BuyWithOrbs has already raised the level through the reference, so the period below belongs
    // to the new level. Going from level 1 to 2 at 5 per level cuts a timer of 10 seconds to 6,
    // while a timer of 4 is left alone. A switched-off automation can be skipped because its
    // Toggle method restarts the timer anyway.
    if (!BuyWithOrbs(level, price, level >= max)) return false;
    const BigDouble period = Period(perSecond, amountPerLevel, level);
    if (enabled && timer > period) timer = period;
    return true;
}

// True when the wait ran out this frame; the overshoot is dropped.
bool AutomationDue(bool enabled, const BigDouble& level, BigDouble& timer, float deltaTime, const BigDouble& period) {
    // While switched off or at level 0 the timer does not count down at all, so the wait is frozen
    // rather than used up.
    if (!enabled || !(level > BigDouble::dZero)) return false;
    timer -= BigDouble(static_cast<double>(deltaTime));
    // The test is strict: a timer that lands exactly on zero waits one more frame. With a period
    // of 0.5 and frames of 0.25 seconds the purchase comes on the third frame, so the real spacing
    // is somewhat longer than the period.
    if (!(timer < BigDouble::dZero)) return false;
    timer = period;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// The chain and the saved model

AutoBuyerModel& BaseAutoBuyerSO::autoBuyerModel() const { return AutoBuyerModelExtensions::GetBuyerModel(Id); }
BigDouble BaseAutoBuyerSO::CurrentLevel() const { return autoBuyerModel().Level; }
bool BaseAutoBuyerSO::LevelsBought() const { return CurrentLevel() > BigDouble::dZero; }
// This is computed from the child's present level and not remembered. Levels are spent as
// currency, so a purchase that takes the child's last level locks this autobuyer again.
bool BaseAutoBuyerSO::Unlocked() const { return child == nullptr || child->CurrentLevel() > BigDouble::dZero; }
BigDouble BaseAutoBuyerSO::MaxLevel() { return BigDouble(std::numeric_limits<double>::max()); }

// The view points into the child's own string, so it is valid only while the child exists and its
// name is unchanged.
std::string_view BaseAutoBuyerSO::AutoBuyerEffectedName() const {
    return child != nullptr ? std::string_view(child->autoName) : std::string_view();
}
std::string_view BaseAutoBuyerSO::AutoBuyerRequiredName() const { return AutoBuyerEffectedName(); }

// Identity is the Id, not the address, which matches how the saved model is looked up. Null
// compares unequal.
bool BaseAutoBuyerSO::Equals(const BaseAutoBuyerSO* other) const { return other != nullptr && other->Id == Id; }

bool BaseAutoBuyerSO::CanTakeAmount(const BigDouble& amount) const { return CurrentLevel() >= amount; }

// The check and the subtraction belong together: for amounts of zero or more they keep the level
// from going below zero. On refusal the model is untouched.
bool BaseAutoBuyerSO::TakeAmountNoNotify(const BigDouble& amount) {
    if (!CanTakeAmount(amount)) return false;
    autoBuyerModel().Level -= amount;
    return true;
}

// Behaves exactly like TakeAmountNoNotify; no event is fired here either, so a caller that needs
// listeners told has to do it.
bool BaseAutoBuyerSO::TakeAmount(const BigDouble& amount) { return TakeAmountNoNotify(amount); }

void BaseAutoBuyerSO::FreeUpgrade(const BigDouble& amount) { autoBuyerModel().Level += amount; }

// Clears only the four progress levels. Enhancement levels, automation levels and switches, and
// PrestigLevel are left as they are, so a new saved field that should not survive a reset has to
// be added here.
void BaseAutoBuyerSO::ResetAutoBuyer() {
    AutoBuyerModel& model = autoBuyerModel();
    model.GearLevel = BigDouble::dZero;
    model.Level = BigDouble::dZero;
    model.PowerLevel = BigDouble::dZero;
    model.MultiLevel = BigDouble::dZero;
}

// The ratio is capped at 1 before it becomes a double, so a huge amount cannot overflow the
// conversion. With 20 levels, an amount of 5 gives 25 and an amount of 30 gives 100.
double BaseAutoBuyerSO::GetPercentOfAmount(const BigDouble& amount) const {
    return amount.div(CurrentLevel()).Min(BigDouble::dOne).Multiply(BigDouble::dHundred).toDouble();
}

std::string_view BaseAutoBuyerSO::GetProduces() const {
    switch (autoBuyerType) {
    case game::AutoBuyerType::AutoBuyerGenerating: return AutoBuyerEffectedName();
    case game::AutoBuyerType::TickGenerating: return TextController::TimeSymbol;
    case game::AutoBuyerType::NONE: break;
    }
    // Reached for NONE and also for an integer from designer data that matches no enumerator; both
    // give an empty name.
    return {};
}

// ---------------------------------------------------------------------------
// Production

BigDouble BaseAutoBuyerSO::PrestigePowerEffect() const {
    // The exponent is half the level, so two levels are needed for one full factor. With 0.05 per
    // level: level 0 gives 1, level 2 gives 1.05 and level 4 gives 1.05 x 1.05 = 1.1025.
    // PrestigeEffectNextLevel repeats this formula for the level above, so the two must change
    // together.
    const BigDouble halfLevels = autoBuyerModel().PrestigLevel.div(BigDouble::dTwo);
    return BigDouble::dOne.Add(prestigeEffectPerLevel.ActualValue).Power(halfLevels);
}

BigDouble BaseAutoBuyerSO::powerEffect() const {
    // The item strengthens the exponent, not the result. At power level 1 the exponent has no
    // influence, since 1 to any power is 1, and the first factor is 1 + 1 = 2; the item begins to
    // count from level 2.
    const BigDouble exponent = BigDouble::dAutobuyerPowerEffect.Multiply(autobuyerPowerItemEffect);
    return BigDouble::dOne.Add(PowerLevel().Power(exponent)).Multiply(PrestigePowerEffect());
}

BigDouble BaseAutoBuyerSO::multiEffect() const {
    // Unlike powerEffect this does not touch production: it multiplies the levels credited by a
    // purchase, through GetMultiAdjusted. Multi level 1 gives a factor of 2 whatever the exponent.
    const BigDouble exponent = BigDouble::dAutobuyerMultiEffect.Multiply(autobuyerMultiItemEffect);
    return BigDouble::dOne.Add(MultiLevel().Power(exponent));
}

BigDouble BaseAutoBuyerSO::GetAmountPerLevel() const {
    // The enhancement level is added to the base before the multiplication, so it is amplified by
    // power and prestige too. With a base of 1, enhancement level 2, power level 1 and no prestige
    // level the result is (1 + 2) x 2 = 6.
    return generatedPerLevel.ActualValue.Add(autoBuyerModel().EnhancementBaseProductionLevel).Multiply(powerEffect());
}

// The per-level amount is a parameter so that an override or caller can supply a changed one; the
// overload without arguments passes the value of GetAmountPerLevel.
BigDouble BaseAutoBuyerSO::GetIncreaseAmount(const BigDouble& AmountPerLevel) const {
    return AmountPerLevel.Multiply(CurrentLevel());
}

BigDouble BaseAutoBuyerSO::GetIncreaseAmount() const { return GetIncreaseAmount(GetAmountPerLevel()); }

// The base class produces nothing on its own; both hooks are empty so that a derived class can
// override just the one it needs.
void BaseAutoBuyerSO::RunGenerator(float) {}
void BaseAutoBuyerSO::RunGeneratorItem(const BigDouble&) {}

// An autobuyer without one of the two items takes 1 in its place.
void BaseAutoBuyerSO::UpdatePowerCostItemEffect() {
    // powerEffect and multiEffect read these cached numbers and not the items, so a change in an
    // item's effect reaches production only once the cache is refreshed.
    autobuyerPowerItemEffect = PassiveItemSO::EffectOrUnowned(autobuyerPowerItem);
    autobuyerMultiItemEffect = PassiveItemSO::EffectOrUnowned(autobuyerMultiItem);
}

// Pointer and cached effect are set together, so there is no moment at which a new item is linked
// with the old item's effect. The item is not owned.
void BaseAutoBuyerSO::SetAutobuyerPowerItemSO(AutobuyerPowerItemSO* item) {
    autobuyerPowerItem = item;
    autobuyerPowerItemEffect = PassiveItemSO::EffectOrUnowned(item);
}

void BaseAutoBuyerSO::SetAutobuyerMultiItemSO(AutobuyerMultiItemSO* item) {
    autobuyerMultiItem = item;
    autobuyerMultiItemEffect = PassiveItemSO::EffectOrUnowned(item);
}

// ---------------------------------------------------------------------------
// Buying levels

BuyAmountPercent BaseAutoBuyerSO::buyAmountPercent() const { return SaveGameController::PercentBuying(); }

BigDouble BaseAutoBuyerSO::buyAmountToPercent() const {
    // The value goes straight into Share as a multiplier, with no division by 100 on the way.
    return BigDouble(BuyAmountPercentExtensions::GetPercent(buyAmountPercent()));
}

BigDouble BaseAutoBuyerSO::CalculateTickCost() const { return UnitPrice(tickCost); }
BigDouble BaseAutoBuyerSO::CalculateGearCost() const { return UnitPrice(gearCost); }
// Zero without a child makes the child part of a purchase vanish: UpgradeAutoBuyer then passes a
// null payer and 0 levels to PayLevels, which skips the payer.
BigDouble BaseAutoBuyerSO::CalculateChildCost() const {
    return child == nullptr ? BigDouble::dZero : UnitPrice(childCost);
}

BigDouble BaseAutoBuyerSO::HowManyCanBuyMethod() const {
    const BigDouble byTicks = TicksController::HowManyCanBuy(CalculateTickCost());
    const BigDouble byGears = GearsController::HowManyCanBuy(CalculateGearCost());
    // The scarcer resource decides, and the share is applied to that minimum. If ticks allow 10,
    // gears allow 7 and the share is 0.5, then 7 x 0.5 = 3.5 is floored to 3. If only 1 is
    // affordable the same share gives 0. Child levels are counted separately by
    // HowManyChildCanBuy.
    return Share(byTicks.Min(byGears), buyAmountToPercent());
}

BigDouble BaseAutoBuyerSO::HowManyChildCanBuy() const {
    if (child == nullptr) return BigDouble::dZero;
    // The child's levels are the budget here and each purchase takes the same price, so no series
    // is involved.
    return Share(FlatPurchaseCount(child->CurrentLevel(), CalculateChildCost()), buyAmountToPercent());
}

bool BaseAutoBuyerSO::CanAffordUpgrade() const {
    // Tests ticks and gears for the same count that UpgradeAutoBuyer() would ask for. The zero
    // test comes first because a total price of zero would otherwise count as affordable. The
    // child's levels are tested in PayLevels.
    const BigDouble n = HowManyCanBuyMethod();
    return n > BigDouble::dZero && TicksController::CanAfford(CalculateTickCost().Multiply(n)) &&
           GearsController::CanAfford(CalculateGearCost().Multiply(n));
}

BigDouble BaseAutoBuyerSO::GetMultiAdjusted(const BigDouble& howMany) const {
    // Floored after multiplying, so fractions are lost once per purchase and not once per level: 3
    // levels at a factor of 2.5 give 7, where flooring each would give 6.
    return howMany.Multiply(multiEffect()).floor();
}

bool BaseAutoBuyerSO::UpgradeAutoBuyer() { return UpgradeAutoBuyer(HowManyCanBuyMethod()); }

bool BaseAutoBuyerSO::UpgradeAutoBuyer(const BigDouble& howMany) {
    // Zero and negative counts are refused here, since a negative count would turn the payments
    // into gains.
    if (!(howMany > BigDouble::dZero)) return false;
    // The prices are flat, so the total is the unit price times the count. Payment is for howMany,
    // while the levels credited are the multiplied number.
    return PayLevels(CalculateTickCost().Multiply(howMany), child, CalculateChildCost().Multiply(howMany),
                     CalculateGearCost().Multiply(howMany), howMany);
}

bool BaseAutoBuyerSO::PayLevels(const BigDouble& ticks, BaseAutoBuyerSO* payingChild, const BigDouble& childLevels,
                                const BigDouble& gears, const BigDouble& howMany) {
    // These three tests must stay ahead of the first take, because there is no refund path. The
    // currencies are separate, so taking one cannot make a later take fail.
    if (!TicksController::CanAfford(ticks)) return false;
    if (payingChild != nullptr && !payingChild->CanTakeAmount(childLevels)) return false;
    if (!GearsController::CanAfford(gears)) return false;
    TicksController::TakeTicks(ticks);
    // The child's own check runs again inside this call, but its result can be ignored because the
    // same amount was tested just above.
    if (payingChild != nullptr) payingChild->TakeAmountNoNotify(childLevels);
    GearsController::TakeGears(gears);
    // Multi is read before the level changes; it depends only on MultiLevel.
    const BigDouble credited = GetMultiAdjusted(howMany);
    // The event follows the credit so that listeners reading CurrentLevel already see the new
    // levels.
    autoBuyerModel().Level += credited;
    EventsController::FireAutobuyerLevelBought();
    return true;
}

// ---------------------------------------------------------------------------
// Power, multi and gear upgrades

BigDouble BaseAutoBuyerSO::PowerLevel() const { return autoBuyerModel().PowerLevel; }
BigDouble BaseAutoBuyerSO::MultiLevel() const { return autoBuyerModel().MultiLevel; }
BigDouble BaseAutoBuyerSO::GearLevel() const { return autoBuyerModel().GearLevel; }

// Used as a divisor for the first power price. The added 1 keeps the price unchanged at level 0
// and avoids a division by zero.
BigDouble BaseAutoBuyerSO::EnhancementPowerCost_ImplementedEffect() const {
    return BigDouble::dOne.Add(autoBuyerModel().EnhancementPowerCostLevel);
}
// Despite its similar name this one acts on the multi upgrade: it divides MultiBasePrice.
BigDouble BaseAutoBuyerSO::EnhancementCostCost_ImplementedEffect() const {
    return BigDouble::dOne.Add(autoBuyerModel().EnhancementCostCostLevel);
}
// The field read here holds a level, not a price. The result multiplies the effect of gear levels
// and leaves their cost alone.
BigDouble BaseAutoBuyerSO::EnhancementGearUpgrade_ImplementedEffect() const {
    return BigDouble::dOne.Add(autoBuyerModel().EnhancementGearUpgradeCost);
}

// Starts at 5 and falls with the enhancement: 5 / 2 = 2.5 at level 1 and 5 / 5 = 1 at its maximum
// of 4. Since it is the start of the series, a lower value cheapens every later power level in
// proportion.
BigDouble BaseAutoBuyerSO::BasePrice() const { return BigDouble::dFive.div(EnhancementPowerCost_ImplementedEffect()); }
BigDouble BaseAutoBuyerSO::MultiBasePrice() const { return BigDouble::dFive.div(EnhancementCostCost_ImplementedEffect()); }
// The prestige factor scales the first price only; the growth ratio is unaffected, so all gear
// upgrades change by the same proportion.
BigDouble BaseAutoBuyerSO::GearUpgradeLevelBasePrice() const {
    return gearUpgradeLevelCost.ActualValue.Multiply(gearUpgradeCostEffect());
}
BigDouble BaseAutoBuyerSO::GearUpgradeTimeBasePrice() const {
    return gearUpgradeTimeCost.ActualValue.Multiply(gearUpgradeCostEffect());
}
BigDouble BaseAutoBuyerSO::gearUpgradeCostEffect() const { return PrestigeController::PrestigeGearUpgradeCostEffect(); }

// Ten gear levels without the enhancement and with a divider of 5 give 10 x 1 / 5 = 2, which
// GearUIEffect shows as 3. GetAmountPerLevel in this class does not include this value.
BigDouble BaseAutoBuyerSO::GearEffect() const {
    return GearLevel().Multiply(EnhancementGearUpgrade_ImplementedEffect()).div(gearLevelDivider);
}
BigDouble BaseAutoBuyerSO::GearUIEffect() const { return BigDouble::dOne.Add(GearEffect()); }
BigDouble BaseAutoBuyerSO::GearNextLevelUIEffect() const {
    // The preview shows the result of the cached offer, or of a single level when nothing can be
    // bought. At gear level 10 with a divider of 5 and no enhancement, an offer of 5 shows 1 + 15
    // / 5 = 4 and an empty offer shows 1 + 11 / 5 = 3.2.
    const BigDouble next = internalGearCanPurchase == BigDouble::dZero ? BigDouble::dOne : internalGearCanPurchase;
    return BigDouble::dOne.Add(
        GearLevel().Add(next).Multiply(EnhancementGearUpgrade_ImplementedEffect()).div(gearLevelDivider));
}

void BaseAutoBuyerSO::RunPowerCosts() {
    // While locked the method leaves the cached offer as it was, which is why UpgradePower clears
    // the count itself before calling here.
    if (!Unlocked()) return;
    const BigDouble start = BasePrice();
    const BigDouble owned = PowerLevel();
    // powerLevelCost and powerGearCost are growth ratios, not prices. From a start of 5 with none
    // owned, the prices are 5, 50, 500 in levels and 5, 10, 20 in gears. With 60 of each, levels
    // allow 2 and gears allow 3, so the offer at a full share is 2, costing 55 levels and 15
    // gears.
    const BigDouble a = BigDouble::AffordGeometricSeries(CurrentLevel(), start, powerLevelCost.ActualValue, owned);
    const BigDouble b =
        BigDouble::AffordGeometricSeries(GearsController::CurrentGears(), start, powerGearCost.ActualValue, owned);
    // The share is settled before the two sums below, so the cached costs are for the count
    // offered and not for the largest affordable one.
    internalPowerCanPurchase = Share(a.Min(b), buyAmountToPercent());
    internalPowerLevelCost =
        BigDouble::SumGeometricSeries(internalPowerCanPurchase, start, powerLevelCost.ActualValue, owned, true);
    internalPowerGearCost =
        BigDouble::SumGeometricSeries(internalPowerCanPurchase, start, powerGearCost.ActualValue, owned, true);
}

void BaseAutoBuyerSO::RunMultiCosts() {
    // The multi upgrade is paid with the parent's levels, so the top of the chain has no offer.
    // All three values are cleared here, unlike in the power and gear versions, so no old offer
    // remains to be shown or bought.
    if (parent == nullptr || !Unlocked()) {
        internalMultiCanPurchase = BigDouble::dZero;
        internalMultiLevelCost = BigDouble::dZero;
        internalMultiGearCost = BigDouble::dZero;
        return;
    }
    const BigDouble start = MultiBasePrice();
    const BigDouble owned = MultiLevel();
    const BigDouble a =
        BigDouble::AffordGeometricSeries(parent->CurrentLevel(), start, multiLevelCost.ActualValue, owned);
    const BigDouble b =
        BigDouble::AffordGeometricSeries(GearsController::CurrentGears(), start, multiGearCost.ActualValue, owned);
    internalMultiCanPurchase = Share(a.Min(b), buyAmountToPercent());
    internalMultiLevelCost =
        BigDouble::SumGeometricSeries(internalMultiCanPurchase, start, multiLevelCost.ActualValue, owned, true);
    internalMultiGearCost =
        BigDouble::SumGeometricSeries(internalMultiCanPurchase, start, multiGearCost.ActualValue, owned, true);
}

void BaseAutoBuyerSO::RunGearCosts() {
    if (!Unlocked()) return;
    const BigDouble levelStart = GearUpgradeLevelBasePrice();
    const BigDouble tickStart = GearUpgradeTimeBasePrice();
    const BigDouble r = gearUpgradePriceIncreaseRatio.ActualValue;
    // The tick price climbs faster than the level price: with a ratio of 5, levels grow by 5 and
    // ticks by 6. From starts of 5 and 50 this gives 5, 25, 125 levels against 50, 300, 1800
    // ticks.
    const BigDouble tickRatio = r.Add(BigDouble::dOne);
    const BigDouble owned = GearLevel();
    const BigDouble a = BigDouble::AffordGeometricSeries(CurrentLevel(), levelStart, r, owned);
    const BigDouble b = BigDouble::AffordGeometricSeries(TicksController::CurrentTicks(), tickStart, tickRatio, owned);
    // No gears are spent on a gear upgrade; the limits are this autobuyer's own levels and the
    // ticks.
    internalGearCanPurchase = Share(a.Min(b), buyAmountToPercent());
    internalGearLevelCost = BigDouble::SumGeometricSeries(internalGearCanPurchase, levelStart, r, owned, true);
    internalGearTimeCost = BigDouble::SumGeometricSeries(internalGearCanPurchase, tickStart, tickRatio, owned, true);
}

bool BaseAutoBuyerSO::UpgradePower() {
    const BigDouble n = internalPowerCanPurchase;
    if (!(n > BigDouble::dZero)) return false;
    // The offer may be older than the balances, since levels or gears can have been spent after it
    // was computed, so both cached costs are tested again before anything is taken.
    if (!CanTakeAmount(internalPowerLevelCost) || !GearsController::CanAfford(internalPowerGearCost)) return false;
    // The payment comes out of this autobuyer's own level, so a power upgrade also lowers the
    // level that GetIncreaseAmount multiplies.
    TakeAmountNoNotify(internalPowerLevelCost);
    GearsController::TakeGears(internalPowerGearCost);
    autoBuyerModel().PowerLevel += n;
    // The offer just bought is spent; a locked autobuyer keeps none.
    internalPowerCanPurchase = BigDouble::dZero;
    RunPowerCosts();
    // Fired after the refresh, so listeners that read the offer get the next one and not the one
    // just bought.
    EventsController::FirePowerUpgraded();
    return true;
}

bool BaseAutoBuyerSO::UpgradeMulti() {
    // Needed before the parent is used below; the cached count is a public field and does not by
    // itself prove that a parent exists.
    if (parent == nullptr) return false;
    const BigDouble n = internalMultiCanPurchase;
    if (!(n > BigDouble::dZero)) return false;
    if (!parent->CanTakeAmount(internalMultiLevelCost) || !GearsController::CanAfford(internalMultiGearCost))
        return false;
    // The parent pays the levels but the multi level goes to this autobuyer, whose future
    // purchases are then multiplied.
    parent->TakeAmountNoNotify(internalMultiLevelCost);
    GearsController::TakeGears(internalMultiGearCost);
    autoBuyerModel().MultiLevel += n;
    internalMultiCanPurchase = BigDouble::dZero;
    RunMultiCosts();
    EventsController::FireMultiUpgraded();
    return true;
}

bool BaseAutoBuyerSO::UpgradeGears() {
    const BigDouble n = internalGearCanPurchase;
    if (!(n > BigDouble::dZero)) return false;
    // Same rule as the other cached upgrades: both costs are tested against today's balances
    // before the first take.
    if (!CanTakeAmount(internalGearLevelCost) || !TicksController::CanAfford(internalGearTimeCost)) return false;
    TakeAmountNoNotify(internalGearLevelCost);
    TicksController::TakeTicks(internalGearTimeCost);
    autoBuyerModel().GearLevel += n;
    internalGearCanPurchase = BigDouble::dZero;
    RunGearCosts();
    EventsController::FireUpdateGearUpgrades();
    return true;
}

// Ignores the cached offer and the player's buying share, so automation can ask for exactly one.
// With two levels owned, a start of 5 and ratios of 10 and 2, one more costs 5 x 10 x 10 = 500
// levels and 5 x 2 x 2 = 20 gears.
bool BaseAutoBuyerSO::UpgradePower(const BigDouble& howMany) {
    if (!(howMany > BigDouble::dZero)) return false;
    const BigDouble start = BasePrice();
    const BigDouble owned = PowerLevel();
    const BigDouble gearPrice = BigDouble::SumGeometricSeries(howMany, start, powerGearCost.ActualValue, owned, true);
    const BigDouble levelPrice = BigDouble::SumGeometricSeries(howMany, start, powerLevelCost.ActualValue, owned, true);
    if (!CanTakeAmount(levelPrice) || !GearsController::CanAfford(gearPrice)) return false;
    TakeAmountNoNotify(levelPrice);
    GearsController::TakeGears(gearPrice);
    autoBuyerModel().PowerLevel += howMany;
    return true;
}

bool BaseAutoBuyerSO::UpgradeGears(const BigDouble& amount) {
    // Like the counted power upgrade, this works from the present gear level and does not read the
    // cached offer; a refused purchase changes nothing and fires nothing.
    if (!(amount > BigDouble::dZero)) return false;
    const BigDouble r = gearUpgradePriceIncreaseRatio.ActualValue;
    const BigDouble owned = GearLevel();
    const BigDouble tickPrice = BigDouble::SumGeometricSeries(amount, GearUpgradeTimeBasePrice(), r, owned, true);
    const BigDouble levelPrice = BigDouble::SumGeometricSeries(amount, GearUpgradeLevelBasePrice(), r, owned, true);
    if (!CanTakeAmount(levelPrice) || !TicksController::CanAfford(tickPrice)) return false;
    TakeAmountNoNotify(levelPrice);
    TicksController::TakeTicks(tickPrice);
    autoBuyerModel().GearLevel += amount;
    EventsController::FireUpdateGearUpgrades();
    return true;
}

// ---------------------------------------------------------------------------
// Enhancements

BigDouble BaseAutoBuyerSO::EnhancementBaseProductionLevel() const {
    return autoBuyerModel().EnhancementBaseProductionLevel;
}
BigDouble BaseAutoBuyerSO::EnhancementBaseProductionCost() const {
    // With the factor of 1 the next level costs one orb more than the levels held: 1 at level 0, 4
    // at level 3.
    return NextLevelPrice(enhancementBaseProductionCostPerLevel, EnhancementBaseProductionLevel());
}
// The level is the effect here, since GetAmountPerLevel adds it to the base unchanged.
BigDouble BaseAutoBuyerSO::EnhancementBaseProduction_Effect() const { return EnhancementBaseProductionLevel(); }
BigDouble BaseAutoBuyerSO::EnhancementBaseProduction_NextLevelEffect() const {
    return EnhancementBaseProductionLevel().Add(BigDouble::dOne);
}
bool BaseAutoBuyerSO::EnhancementBaseProduction_BuyUpgrade() {
    // The first argument is a reference into the saved model, so a successful purchase is recorded
    // without a further step. This enhancement reports no maximum, so only the orbs can stop it.
    return BuyWithOrbs(autoBuyerModel().EnhancementBaseProductionLevel, EnhancementBaseProductionCost(),
                       EnhancementBaseProduction_IsMaxLevel());
}

BigDouble BaseAutoBuyerSO::EnhancementPowerCostLevel() const { return autoBuyerModel().EnhancementPowerCostLevel; }
BigDouble BaseAutoBuyerSO::EnhancementPowerCostCost() const {
    // The factor is 2 and the maximum is 4 levels, so the prices run 2, 4, 6, 8 and the whole
    // enhancement costs 20 orbs.
    return NextLevelPrice(enhancementPowerCostPerLevel, EnhancementPowerCostLevel());
}
bool BaseAutoBuyerSO::EnhancementPowerCost_IsMaxLevel() const {
    return EnhancementPowerCostLevel() >= BigDouble(enhancementPowerCostMaxLevel);
}
// Returns the bare level, while the price divisor is 1 more; use
// EnhancementPowerCost_ImplementedEffect for calculations.
BigDouble BaseAutoBuyerSO::EnhancementPowerCost_Effect() const { return EnhancementPowerCostLevel(); }
BigDouble BaseAutoBuyerSO::EnhancementPowerCost_NextLevelEffect() const {
    return EnhancementPowerCostLevel().Add(BigDouble::dOne);
}
bool BaseAutoBuyerSO::EnhancementPowerCost_BuyUpgrade() {
    return BuyWithOrbs(autoBuyerModel().EnhancementPowerCostLevel, EnhancementPowerCostCost(),
                       EnhancementPowerCost_IsMaxLevel());
}

BigDouble BaseAutoBuyerSO::EnhancementCostCostLevel() const { return autoBuyerModel().EnhancementCostCostLevel; }
// This is the orb price of the next level; the level itself is EnhancementCostCostLevel. The names
// differ by one word, and mixing them up would still compile.
BigDouble BaseAutoBuyerSO::EnhancementCostCost() const {
    return NextLevelPrice(enhancementCostCostPerLevel, EnhancementCostCostLevel());
}
bool BaseAutoBuyerSO::EnhancementCostCost_IsMaxLevel() const {
    return EnhancementCostCostLevel() >= BigDouble(enhancementCostCostMaxLevel);
}
BigDouble BaseAutoBuyerSO::EnhancementCostCost_Effect() const { return EnhancementCostCostLevel(); }
BigDouble BaseAutoBuyerSO::EnhancementCostCost_NextLevelEffect() const {
    return EnhancementCostCostLevel().Add(BigDouble::dOne);
}
bool BaseAutoBuyerSO::EnhancementCostCost_BuyUpgrade() {
    return BuyWithOrbs(autoBuyerModel().EnhancementCostCostLevel, EnhancementCostCost(),
                       EnhancementCostCost_IsMaxLevel());
}

BigDouble BaseAutoBuyerSO::EnhancementGearUpgradeLevel() const { return autoBuyerModel().EnhancementGearUpgradeCost; }
BigDouble BaseAutoBuyerSO::EnhancementGearUpgradeCost() const {
    // At a factor of 3 the prices go from 3 at level 0 to 30 for the tenth and last level, 165
    // orbs in total.
    return NextLevelPrice(enhancementGearUpgradeCostPerLevel, EnhancementGearUpgradeLevel());
}
bool BaseAutoBuyerSO::EnhancementGearUpgrade_IsMaxLevel() const {
    return EnhancementGearUpgradeLevel() >= BigDouble(enhancementGearUpgradeCostMaxLevel);
}
BigDouble BaseAutoBuyerSO::EnhancementGearUpgrade_Effect() const { return EnhancementGearUpgradeLevel(); }
BigDouble BaseAutoBuyerSO::EnhancementGearUpgrade_NextLevelEffect() const {
    return EnhancementGearUpgradeLevel().Add(BigDouble::dOne);
}
bool BaseAutoBuyerSO::EnhancementGearUpgrade_BuyUpgrade() {
    // The saved field passed first holds the level despite its name, and the method of the same
    // name passed second gives the price.
    return BuyWithOrbs(autoBuyerModel().EnhancementGearUpgradeCost, EnhancementGearUpgradeCost(),
                       EnhancementGearUpgrade_IsMaxLevel());
}

// ---------------------------------------------------------------------------
// Automation

BigDouble BaseAutoBuyerSO::AutomateAutobuyLevel() const { return autoBuyerModel().AutomateAutobuyLevelBuyLevel; }
bool BaseAutoBuyerSO::AutomateAutobuyLevel_IsEnabled() const { return autoBuyerModel().AutomateAutobuyLevelBuyEnabled; }
BigDouble BaseAutoBuyerSO::AutomateAutobuyLevelCost() const {
    return NextLevelPrice(automateAutobuyLevelCostPerLevel, AutomateAutobuyLevel());
}
bool BaseAutoBuyerSO::AutomateAutobuyLevel_IsMaxLevel() const { return AutomateAutobuyLevel() >= kAutomateLevelMax; }
BigDouble BaseAutoBuyerSO::AutomateAutobuyLevel_Effect() const {
    // Level 3 gives 5 x 3 = 15 purchases in each 60 second span, the same rate from which the
    // period is derived.
    return BigDouble(static_cast<double>(automateAutobuyLevelAmountPerLevel)).Multiply(AutomateAutobuyLevel());
}
BigDouble BaseAutoBuyerSO::AutomateAutobuyLevel_NextLevelEffect() const {
    return BigDouble(static_cast<double>(automateAutobuyLevelAmountPerLevel))
        .Multiply(AutomateAutobuyLevel().Add(BigDouble::dOne));
}
BigDouble BaseAutoBuyerSO::AutomateAutobuyLevel_TimeToBuyOne() const {
    // Not cached, so it follows the level at once: 12 seconds at level 1, 6 at level 2.
    return Period(automateAutobuyLevelPerSecond, automateAutobuyLevelAmountPerLevel, AutomateAutobuyLevel());
}
float BaseAutoBuyerSO::AutomateAutobuyLevelTimeLeftPercent() const {
    return WaitProgress(automateAutobuyLevelTimeLeft, AutomateAutobuyLevel_TimeToBuyOne());
}
void BaseAutoBuyerSO::Toggle_AutomateAutobuyLevel(bool state) {
    // Switching in either direction restarts a full wait, so switching on does not buy
    // immediately. At level 0 that wait is infinite, and the first paid level then cuts it to 12
    // seconds.
    autoBuyerModel().AutomateAutobuyLevelBuyEnabled = state;
    automateAutobuyLevelTimeLeft = AutomateAutobuyLevel_TimeToBuyOne();
}
bool BaseAutoBuyerSO::AutomateAutobuyLevel_BuyUpgrade() {
    AutoBuyerModel& model = autoBuyerModel();
    // The model's fields are passed by reference together with this object's timer, because one
    // purchase may change both the saved level and the unsaved wait.
    return BuyAutomation(model.AutomateAutobuyLevelBuyLevel, AutomateAutobuyLevelCost(), kAutomateLevelMax,
                         model.AutomateAutobuyLevelBuyEnabled, automateAutobuyLevelTimeLeft,
                         automateAutobuyLevelPerSecond, automateAutobuyLevelAmountPerLevel);
}

BigDouble BaseAutoBuyerSO::AutomateAutobuyPowerLevel() const {
    return autoBuyerModel().AutomateAutobuyPowerLevelBuyLevel;
}
bool BaseAutoBuyerSO::AutomateAutobuyPowerLevel_IsEnabled() const {
    return autoBuyerModel().AutomateAutobuyPowerLevelBuyEnabled;
}
BigDouble BaseAutoBuyerSO::AutomateAutobuyPowerLevelCost() const {
    return NextLevelPrice(automateAutobuyPowerLevelCostPerLevel, AutomateAutobuyPowerLevel());
}
bool BaseAutoBuyerSO::AutomateAutobuyPowerLevel_IsMaxLevel() const {
    return AutomateAutobuyPowerLevel() >= kAutomatePowerMax;
}
BigDouble BaseAutoBuyerSO::AutomateAutobuyPowerLevel_Effect() const {
    return BigDouble(static_cast<double>(automateAutobuyPowerLevelAmountPerLevel))
        .Multiply(AutomateAutobuyPowerLevel());
}
BigDouble BaseAutoBuyerSO::AutomateAutobuyPowerLevel_NextLevelEffect() const {
    return BigDouble(static_cast<double>(automateAutobuyPowerLevelAmountPerLevel))
        .Multiply(AutomateAutobuyPowerLevel().Add(BigDouble::dOne));
}
BigDouble BaseAutoBuyerSO::AutomateAutobuyPowerLevel_TimeToBuyOne() const {
    // At 2 purchases per level the wait is 30 seconds at level 1, 15 at level 2 and 0.5 at the
    // maximum of 60.
    return Period(automateAutobuyPowerLevelPerSecond, automateAutobuyPowerLevelAmountPerLevel,
                  AutomateAutobuyPowerLevel());
}
float BaseAutoBuyerSO::AutomateAutobuyPowerLevelTimeLeftPercent() const {
    return WaitProgress(automateAutobuyPowerLevelTimeLeft, AutomateAutobuyPowerLevel_TimeToBuyOne());
}
void BaseAutoBuyerSO::Toggle_AutomateAutobuyPower(bool state) {
    // The new timer is taken from the current level, which also picks up levels bought while the
    // automation was off.
    autoBuyerModel().AutomateAutobuyPowerLevelBuyEnabled = state;
    automateAutobuyPowerLevelTimeLeft = AutomateAutobuyPowerLevel_TimeToBuyOne();
}
bool BaseAutoBuyerSO::AutomateAutobuyPowerLevel_BuyUpgrade() {
    AutoBuyerModel& model = autoBuyerModel();
    // The price and the maximum here must be those of the power automation; the three automations
    // share the helper and differ only in these arguments.
    return BuyAutomation(model.AutomateAutobuyPowerLevelBuyLevel, AutomateAutobuyPowerLevelCost(), kAutomatePowerMax,
                         model.AutomateAutobuyPowerLevelBuyEnabled, automateAutobuyPowerLevelTimeLeft,
                         automateAutobuyPowerLevelPerSecond, automateAutobuyPowerLevelAmountPerLevel);
}

BigDouble BaseAutoBuyerSO::AutomateAutobuyGearLevel() const {
    return autoBuyerModel().AutomateAutobuyGearLevelBuyLevel;
}
bool BaseAutoBuyerSO::AutomateAutobuyGearLevel_IsEnabled() const {
    return autoBuyerModel().AutomateAutobuyGearLevelBuyEnabled;
}
BigDouble BaseAutoBuyerSO::AutomateAutobuyGearLevelCost() const {
    return NextLevelPrice(automateAutobuyGearLevelCostPerLevel, AutomateAutobuyGearLevel());
}
bool BaseAutoBuyerSO::AutomateAutobuyGearLevel_IsMaxLevel() const {
    return AutomateAutobuyGearLevel() >= kAutomateGearMax;
}
BigDouble BaseAutoBuyerSO::AutomateAutobuyGearLevel_Effect() const {
    return BigDouble(static_cast<double>(automateAutobuyGearLevelAmountPerLevel)).Multiply(AutomateAutobuyGearLevel());
}
BigDouble BaseAutoBuyerSO::AutomateAutobuyGearLevel_NextLevelEffect() const {
    return BigDouble(static_cast<double>(automateAutobuyGearLevelAmountPerLevel))
        .Multiply(AutomateAutobuyGearLevel().Add(BigDouble::dOne));
}
BigDouble BaseAutoBuyerSO::AutomateAutobuyGearLevel_TimeToBuyOne() const {
    // Gear uses the same amount and time span as power, so the periods are equal at equal levels,
    // but each automation keeps its own level, switch and timer.
    return Period(automateAutobuyGearLevelPerSecond, automateAutobuyGearLevelAmountPerLevel,
                  AutomateAutobuyGearLevel());
}
float BaseAutoBuyerSO::AutomateAutobuyGearLevelTimeLeftPercent() const {
    return WaitProgress(automateAutobuyGearLevelTimeLeft, AutomateAutobuyGearLevel_TimeToBuyOne());
}
void BaseAutoBuyerSO::Toggle_AutomateAutobuyGear(bool state) {
    autoBuyerModel().AutomateAutobuyGearLevelBuyEnabled = state;
    // Only the gear timer restarts; the level and power waits go on undisturbed.
    automateAutobuyGearLevelTimeLeft = AutomateAutobuyGearLevel_TimeToBuyOne();
}
bool BaseAutoBuyerSO::AutomateAutobuyGearLevel_BuyUpgrade() {
    AutoBuyerModel& model = autoBuyerModel();
    return BuyAutomation(model.AutomateAutobuyGearLevelBuyLevel, AutomateAutobuyGearLevelCost(), kAutomateGearMax,
                         model.AutomateAutobuyGearLevelBuyEnabled, automateAutobuyGearLevelTimeLeft,
                         automateAutobuyGearLevelPerSecond, automateAutobuyGearLevelAmountPerLevel);
}

void BaseAutoBuyerSO::RunAutomate(float deltaTime) {
    struct Automating {
        // A counter shared by all autobuyers, raised for the length of this call. The destructor
        // lowers it on every way out, including an exception, and counting instead of setting a
        // flag keeps it right if one run is nested in another. Event handlers called by the
        // purchases below therefore see IsAutomating() as true.
        Automating() { ++automating_; }
        ~Automating() { --automating_; }
        Automating(const Automating&) = delete;
        Automating& operator=(const Automating&) = delete;
    } const automating;
    // The purchases' results are not used: a failed one waits a full period.
    if (AutomationDue(AutomateAutobuyLevel_IsEnabled(), AutomateAutobuyLevel(), automateAutobuyLevelTimeLeft, deltaTime,
                      AutomateAutobuyLevel_TimeToBuyOne()))
        UpgradeAutoBuyer(BigDouble::dOne);
    // Levels come first, so a level bought in this frame can already help pay for the power and
    // gear upgrades. The timers are not saved and start at 0.5 seconds, so an automation enabled
    // in the save first acts about half a second after loading.
    if (AutomationDue(AutomateAutobuyPowerLevel_IsEnabled(), AutomateAutobuyPowerLevel(),
                      automateAutobuyPowerLevelTimeLeft, deltaTime, AutomateAutobuyPowerLevel_TimeToBuyOne()))
        UpgradePower(BigDouble::dOne);
    if (AutomationDue(AutomateAutobuyGearLevel_IsEnabled(), AutomateAutobuyGearLevel(),
                      automateAutobuyGearLevelTimeLeft, deltaTime, AutomateAutobuyGearLevel_TimeToBuyOne()))
        UpgradeGears(BigDouble::dOne);
}

// ---------------------------------------------------------------------------
// Prestige level

BigDouble BaseAutoBuyerSO::PrestigeLevel() const { return autoBuyerModel().PrestigLevel; }
bool BaseAutoBuyerSO::PrestigeUnlocked() const { return PrestigeLevel() > BigDouble::dZero; }
BigDouble BaseAutoBuyerSO::PrestigeCost() const {
    // Grows by a fixed step, not by a ratio: with a base of 5 and 1 per level the first level
    // costs 5 and the fourth costs 5 + 1 x 3 = 8 time shards.
    return prestigeCost.ActualValue.Add(prestigeCostPerLevel.ActualValue.Multiply(PrestigeLevel()));
}
BigDouble BaseAutoBuyerSO::PrestigeEffectNextLevel() const {
    // Gives the full factor at the next level, not the gain over the present one. At level 1 with
    // 0.05 per level the exponent is (1 + 1) / 2 = 1, so the result is 1.05.
    const BigDouble halfNext = PrestigeLevel().Add(BigDouble::dOne).div(BigDouble::dTwo);
    return BigDouble::dOne.Add(prestigeEffectPerLevel.ActualValue).Power(halfNext);
}
bool BaseAutoBuyerSO::CanUpgradePrestige() const { return PrestigeController::CanAfford(PrestigeCost()); }
bool BaseAutoBuyerSO::UpgradePrestige() {
    // The take is also the test: the level rises only when the shards were really taken, so
    // callers need not ask CanUpgradePrestige first. The price uses the level before the increase.
    if (!PrestigeController::TakeTimeShards(PrestigeCost())) return false;
    autoBuyerModel().PrestigLevel += BigDouble::dOne;
    return true;
}

} // namespace game
