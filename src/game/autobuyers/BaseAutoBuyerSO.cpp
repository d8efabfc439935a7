#include "game/autobuyers/BaseAutoBuyerSO.h"

#include "game/autobuyers/AutoBuyerModelExtensions.h"
#include "game/autobuyers/BuyAmountPercentExtensions.h"
#include "game/autobuyers/EconomySeams.h"
#include "game/events/EventsController.h"
#include "game/gears/GearsController.h"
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
    const BigDouble rounded = designerValue.round(BigDouble::minDecimalRound);
    return rounded <= BigDouble::dZero ? BigDouble::dMinimumAutoCost : rounded;
}

// The share of an affordable count, floored after the share.
BigDouble Share(const BigDouble& affordable, const BigDouble& share) { return affordable.Multiply(share).floor(); }

} // namespace

// ---------------------------------------------------------------------------
// The chain and the saved model

AutoBuyerModel& BaseAutoBuyerSO::autoBuyerModel() const { return AutoBuyerModelExtensions::GetBuyerModel(Id); }
BigDouble BaseAutoBuyerSO::CurrentLevel() const { return autoBuyerModel().Level; }
bool BaseAutoBuyerSO::LevelsBought() const { return CurrentLevel() > BigDouble::dZero; }
bool BaseAutoBuyerSO::Unlocked() const { return child == nullptr || child->CurrentLevel() > BigDouble::dZero; }
BigDouble BaseAutoBuyerSO::MaxLevel() { return BigDouble(std::numeric_limits<double>::max()); }

std::string_view BaseAutoBuyerSO::AutoBuyerEffectedName() const {
    return child != nullptr ? std::string_view(child->autoName) : std::string_view();
}
std::string_view BaseAutoBuyerSO::AutoBuyerRequiredName() const { return AutoBuyerEffectedName(); }

bool BaseAutoBuyerSO::Equals(const BaseAutoBuyerSO* other) const { return other != nullptr && other->Id == Id; }

bool BaseAutoBuyerSO::CanTakeAmount(const BigDouble& amount) const { return CurrentLevel() >= amount; }

bool BaseAutoBuyerSO::TakeAmountNoNotify(const BigDouble& amount) {
    if (!CanTakeAmount(amount)) return false;
    autoBuyerModel().Level -= amount;
    return true;
}

bool BaseAutoBuyerSO::TakeAmount(const BigDouble& amount) { return TakeAmountNoNotify(amount); }

void BaseAutoBuyerSO::FreeUpgrade(const BigDouble& amount) { autoBuyerModel().Level += amount; }

void BaseAutoBuyerSO::ResetAutoBuyer() {
    AutoBuyerModel& model = autoBuyerModel();
    model.GearLevel = BigDouble::dZero;
    model.Level = BigDouble::dZero;
    model.PowerLevel = BigDouble::dZero;
    model.MultiLevel = BigDouble::dZero;
}

double BaseAutoBuyerSO::GetPercentOfAmount(const BigDouble& amount) const {
    return amount.div(CurrentLevel()).Min(BigDouble::dOne).Multiply(BigDouble::dHundred).toDouble();
}

std::string_view BaseAutoBuyerSO::GetProduces() const {
    switch (autoBuyerType) {
    case game::AutoBuyerType::AutoBuyerGenerating: return AutoBuyerEffectedName();
    case game::AutoBuyerType::TickGenerating: return TextController::TimeSymbol;
    case game::AutoBuyerType::NONE: break;
    }
    return {};
}

// ---------------------------------------------------------------------------
// Production

BigDouble BaseAutoBuyerSO::PrestigePowerEffect() const {
    const BigDouble halfLevels = autoBuyerModel().PrestigLevel.div(BigDouble::dTwo);
    return BigDouble::dOne.Add(prestigeEffectPerLevel.ActualValue).Power(halfLevels);
}

BigDouble BaseAutoBuyerSO::powerEffect() const {
    const BigDouble exponent = BigDouble::dAutobuyerPowerEffect.Multiply(autobuyerPowerItemEffect);
    return BigDouble::dOne.Add(PowerLevel().Power(exponent)).Multiply(PrestigePowerEffect());
}

BigDouble BaseAutoBuyerSO::multiEffect() const {
    const BigDouble exponent = BigDouble::dAutobuyerMultiEffect.Multiply(autobuyerMultiItemEffect);
    return BigDouble::dOne.Add(MultiLevel().Power(exponent));
}

BigDouble BaseAutoBuyerSO::GetAmountPerLevel() const {
    return generatedPerLevel.ActualValue.Add(autoBuyerModel().EnhancementBaseProductionLevel).Multiply(powerEffect());
}

BigDouble BaseAutoBuyerSO::GetIncreaseAmount(const BigDouble& AmountPerLevel) const {
    return AmountPerLevel.Multiply(CurrentLevel());
}

BigDouble BaseAutoBuyerSO::GetIncreaseAmount() const { return GetIncreaseAmount(GetAmountPerLevel()); }

void BaseAutoBuyerSO::RunGenerator(float) {}
void BaseAutoBuyerSO::RunGeneratorItem(const BigDouble&) {}

void BaseAutoBuyerSO::UpdatePowerCostItemEffect() {
    autobuyerPowerItemEffect = EconomySeams::PowerItemEffect(autobuyerPowerItem);
    autobuyerMultiItemEffect = EconomySeams::MultiItemEffect(autobuyerMultiItem);
}

void BaseAutoBuyerSO::SetAutobuyerPowerItemSO(AutobuyerPowerItemSO* item) {
    autobuyerPowerItem = item;
    autobuyerPowerItemEffect = EconomySeams::PowerItemEffect(item);
}

void BaseAutoBuyerSO::SetAutobuyerMultiItemSO(AutobuyerMultiItemSO* item) {
    autobuyerMultiItem = item;
    autobuyerMultiItemEffect = EconomySeams::MultiItemEffect(item);
}

// ---------------------------------------------------------------------------
// Buying levels

BuyAmountPercent BaseAutoBuyerSO::buyAmountPercent() const { return SaveGameController::PercentBuying(); }

BigDouble BaseAutoBuyerSO::buyAmountToPercent() const {
    return BigDouble(BuyAmountPercentExtensions::GetPercent(buyAmountPercent()));
}

BigDouble BaseAutoBuyerSO::CalculateTickCost() const { return UnitPrice(tickCost); }
BigDouble BaseAutoBuyerSO::CalculateGearCost() const { return UnitPrice(gearCost); }
BigDouble BaseAutoBuyerSO::CalculateChildCost() const {
    return child == nullptr ? BigDouble::dZero : UnitPrice(childCost);
}

BigDouble BaseAutoBuyerSO::HowManyCanBuyMethod() const {
    const BigDouble byTicks = TicksController::HowManyCanBuy(CalculateTickCost());
    const BigDouble byGears = GearsController::HowManyCanBuy(CalculateGearCost());
    return Share(byTicks.Min(byGears), buyAmountToPercent());
}

BigDouble BaseAutoBuyerSO::HowManyChildCanBuy() const {
    if (child == nullptr) return BigDouble::dZero;
    return Share(FlatPurchaseCount(child->CurrentLevel(), CalculateChildCost()), buyAmountToPercent());
}

bool BaseAutoBuyerSO::CanAffordUpgrade() const {
    const BigDouble n = HowManyCanBuyMethod();
    return n > BigDouble::dZero && TicksController::CanAfford(CalculateTickCost().Multiply(n)) &&
           GearsController::CanAfford(CalculateGearCost().Multiply(n));
}

BigDouble BaseAutoBuyerSO::GetMultiAdjusted(const BigDouble& howMany) const {
    return howMany.Multiply(multiEffect()).floor();
}

bool BaseAutoBuyerSO::UpgradeAutoBuyer() { return UpgradeAutoBuyer(HowManyCanBuyMethod()); }

bool BaseAutoBuyerSO::UpgradeAutoBuyer(const BigDouble& howMany) {
    if (!(howMany > BigDouble::dZero)) return false;
    return PayLevels(CalculateTickCost().Multiply(howMany), child, CalculateChildCost().Multiply(howMany),
                     CalculateGearCost().Multiply(howMany), howMany);
}

bool BaseAutoBuyerSO::PayLevels(const BigDouble& ticks, BaseAutoBuyerSO* payingChild, const BigDouble& childLevels,
                                const BigDouble& gears, const BigDouble& howMany) {
    if (!TicksController::CanAfford(ticks)) return false;
    if (payingChild != nullptr && !payingChild->CanTakeAmount(childLevels)) return false;
    if (!GearsController::CanAfford(gears)) return false;
    TicksController::TakeTicks(ticks);
    if (payingChild != nullptr) payingChild->TakeAmountNoNotify(childLevels);
    GearsController::TakeGears(gears);
    // Multi is read before the level changes; it depends only on MultiLevel.
    const BigDouble credited = GetMultiAdjusted(howMany);
    autoBuyerModel().Level += credited;
    EventsController::FireAutobuyerLevelBought();
    return true;
}

// ---------------------------------------------------------------------------
// Power, multi and gear upgrades

BigDouble BaseAutoBuyerSO::PowerLevel() const { return autoBuyerModel().PowerLevel; }
BigDouble BaseAutoBuyerSO::MultiLevel() const { return autoBuyerModel().MultiLevel; }
BigDouble BaseAutoBuyerSO::GearLevel() const { return autoBuyerModel().GearLevel; }

BigDouble BaseAutoBuyerSO::EnhancementPowerCost_ImplementedEffect() const {
    return BigDouble::dOne.Add(autoBuyerModel().EnhancementPowerCostLevel);
}
BigDouble BaseAutoBuyerSO::EnhancementCostCost_ImplementedEffect() const {
    return BigDouble::dOne.Add(autoBuyerModel().EnhancementCostCostLevel);
}
BigDouble BaseAutoBuyerSO::EnhancementGearUpgrade_ImplementedEffect() const {
    return BigDouble::dOne.Add(autoBuyerModel().EnhancementGearUpgradeCost);
}

BigDouble BaseAutoBuyerSO::BasePrice() const { return BigDouble::dFive.div(EnhancementPowerCost_ImplementedEffect()); }
BigDouble BaseAutoBuyerSO::gearUpgradeCostEffect() const { return PrestigeController::PrestigeGearUpgradeCostEffect(); }

BigDouble BaseAutoBuyerSO::GearEffect() const {
    return GearLevel().Multiply(EnhancementGearUpgrade_ImplementedEffect()).div(gearLevelDivider);
}
BigDouble BaseAutoBuyerSO::GearUIEffect() const { return BigDouble::dOne.Add(GearEffect()); }
BigDouble BaseAutoBuyerSO::GearNextLevelUIEffect() const {
    const BigDouble next = internalGearCanPurchase == BigDouble::dZero ? BigDouble::dOne : internalGearCanPurchase;
    return BigDouble::dOne.Add(
        GearLevel().Add(next).Multiply(EnhancementGearUpgrade_ImplementedEffect()).div(gearLevelDivider));
}

void BaseAutoBuyerSO::RunPowerCosts() {
    if (!Unlocked()) return;
    const BigDouble start = BasePrice();
    const BigDouble owned = PowerLevel();
    const BigDouble a = BigDouble::AffordGeometricSeries(CurrentLevel(), start, powerLevelCost.ActualValue, owned);
    const BigDouble b =
        BigDouble::AffordGeometricSeries(GearsController::CurrentGears(), start, powerGearCost.ActualValue, owned);
    internalPowerCanPurchase = Share(a.Min(b), buyAmountToPercent());
    internalPowerLevelCost =
        BigDouble::SumGeometricSeries(internalPowerCanPurchase, start, powerLevelCost.ActualValue, owned, true);
    internalPowerGearCost =
        BigDouble::SumGeometricSeries(internalPowerCanPurchase, start, powerGearCost.ActualValue, owned, true);
}

void BaseAutoBuyerSO::RunMultiCosts() {
    if (parent == nullptr || !Unlocked()) {
        internalMultiCanPurchase = BigDouble::dZero;
        internalMultiLevelCost = BigDouble::dZero;
        internalMultiGearCost = BigDouble::dZero;
        return;
    }
    const BigDouble start = BigDouble::dFive.div(EnhancementCostCost_ImplementedEffect());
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
    const BigDouble f = gearUpgradeCostEffect();
    const BigDouble levelStart = gearUpgradeLevelCost.ActualValue.Multiply(f);
    const BigDouble tickStart = gearUpgradeTimeCost.ActualValue.Multiply(f);
    const BigDouble r = gearUpgradePriceIncreaseRatio.ActualValue;
    const BigDouble tickRatio = r.Add(BigDouble::dOne);
    const BigDouble owned = GearLevel();
    const BigDouble a = BigDouble::AffordGeometricSeries(CurrentLevel(), levelStart, r, owned);
    const BigDouble b = BigDouble::AffordGeometricSeries(TicksController::CurrentTicks(), tickStart, tickRatio, owned);
    internalGearCanPurchase = Share(a.Min(b), buyAmountToPercent());
    internalGearLevelCost = BigDouble::SumGeometricSeries(internalGearCanPurchase, levelStart, r, owned, true);
    internalGearTimeCost = BigDouble::SumGeometricSeries(internalGearCanPurchase, tickStart, tickRatio, owned, true);
}

bool BaseAutoBuyerSO::UpgradePower() {
    const BigDouble n = internalPowerCanPurchase;
    if (!(n > BigDouble::dZero)) return false;
    if (!CanTakeAmount(internalPowerLevelCost) || !GearsController::CanAfford(internalPowerGearCost)) return false;
    TakeAmountNoNotify(internalPowerLevelCost);
    GearsController::TakeGears(internalPowerGearCost);
    autoBuyerModel().PowerLevel += n;
    // The offer just bought is spent; a locked autobuyer keeps none.
    internalPowerCanPurchase = BigDouble::dZero;
    RunPowerCosts();
    EventsController::FirePowerUpgraded();
    return true;
}

bool BaseAutoBuyerSO::UpgradeMulti() {
    if (parent == nullptr) return false;
    const BigDouble n = internalMultiCanPurchase;
    if (!(n > BigDouble::dZero)) return false;
    if (!parent->CanTakeAmount(internalMultiLevelCost) || !GearsController::CanAfford(internalMultiGearCost))
        return false;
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
    if (!CanTakeAmount(internalGearLevelCost) || !TicksController::CanAfford(internalGearTimeCost)) return false;
    TakeAmountNoNotify(internalGearLevelCost);
    TicksController::TakeTicks(internalGearTimeCost);
    autoBuyerModel().GearLevel += n;
    internalGearCanPurchase = BigDouble::dZero;
    RunGearCosts();
    EventsController::FireUpdateGearUpgrades();
    return true;
}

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
    if (!(amount > BigDouble::dZero)) return false;
    const BigDouble f = gearUpgradeCostEffect();
    const BigDouble r = gearUpgradePriceIncreaseRatio.ActualValue;
    const BigDouble owned = GearLevel();
    const BigDouble tickPrice =
        BigDouble::SumGeometricSeries(amount, gearUpgradeTimeCost.ActualValue.Multiply(f), r, owned, true);
    const BigDouble levelPrice =
        BigDouble::SumGeometricSeries(amount, gearUpgradeLevelCost.ActualValue.Multiply(f), r, owned, true);
    if (!CanTakeAmount(levelPrice) || !TicksController::CanAfford(tickPrice)) return false;
    TakeAmountNoNotify(levelPrice);
    TicksController::TakeTicks(tickPrice);
    autoBuyerModel().GearLevel += amount;
    EventsController::FireUpdateGearUpgrades();
    return true;
}

void BaseAutoBuyerSO::RunAutomate(float) {}

} // namespace game
