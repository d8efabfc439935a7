/*
 * Turns the two saved prestige levels into effects and prices, and sells the next level for time
 * shards. Both classes follow one path: the level is read from the save record and put through a
 * curve for the effect or a linear formula for the price, and a purchase takes the shards through
 * PrestigeController before it raises the level. The next-level methods run the same curve at
 * level + 1, so a preview matches what the purchase then gives.
 */
#include "game/prestige/PrestigeGearUpgradeSO.h"

#include "game/prestige/PrestigeController.h"
#include "game/save/SaveGameController.h"

namespace game {

using numbers::BigDouble;

namespace {

const BigDouble kFour(4.0);
game::PrestigeModel& prestigeModel() { return SaveGameController::PrestigeModel(); }

// The level is quartered before it becomes the exponent: four levels give
// one full step of the effect.
BigDouble GearFactorAt(const BigDouble& effectPerLevel, const BigDouble& level) {
    // With 0.05 per level, level 0 gives 1, level 4 gives 1.05 ^ 1 = 1.05 and level 8 gives 1.05 ^
    // 2 = 1.1025.
    return BigDouble::dOne.Add(effectPerLevel).Power(level.div(kFour));
}

// Harmonic: it falls ever more slowly and never reaches 0.
BigDouble PriceFactorAt(const BigDouble& effectPerLevel, const BigDouble& level) {
    // With 5 per level, level 0 gives 100 / 100 = 1, level 10 gives 100 / 150, about 0.67, and
    // level 20 gives 100 / 200 = 0.5.
    return BigDouble::dHundred.div(BigDouble::dHundred.Add(effectPerLevel.Multiply(level)));
}

} // namespace

// -- Gear production -------------------------------------------------------------

BigDouble PrestigeGearUpgradeSO::PrestigeGearLevel() const { return prestigeModel().PrestigeGearLevel; }

BigDouble PrestigeGearUpgradeSO::PrestigeGearEffect() const {
    return GearFactorAt(prestigeGearEffectPerLevel.ActualValue, PrestigeGearLevel());
}

BigDouble PrestigeGearUpgradeSO::PrestigeGearEffectNextLevel() const {
    return GearFactorAt(prestigeGearEffectPerLevel.ActualValue, PrestigeGearLevel().Add(BigDouble::dOne));
}

BigDouble PrestigeGearUpgradeSO::PrestigeGearCost() const {
    // Linear in the level held: with the default values 10 at level 0, 15 at level 1 and 20 at
    // level 2.
    return prestigeGearCost.ActualValue.Add(prestigeGearCostPerLevel.ActualValue.Multiply(PrestigeGearLevel()));
}

bool PrestigeGearUpgradeSO::CanUpgradePrestigeGear() const { return PrestigeController::CanAfford(PrestigeGearCost()); }

bool PrestigeGearUpgradeSO::UpgradePrestigeGear() {
    // The price depends on the current level, so payment has to come before the level rises. A
    // refused payment leaves the level as it was.
    if (!PrestigeController::TakeTimeShards(PrestigeGearCost())) return false;
    prestigeModel().PrestigeGearLevel += BigDouble::dOne;
    return true;
}

// -- Gear-upgrade prices -----------------------------------------------------------

BigDouble PrestigeGearCostUpgradeSO::PrestigeGearUpgradeCostLevel() const {
    return prestigeModel().PrestigeGearUpgradeCostLevel;
}

BigDouble PrestigeGearCostUpgradeSO::PrestigeGearUpgradeCostEffect() const {
    return PriceFactorAt(prestigeGearUpgradeCostEffectPerLevel.ActualValue, PrestigeGearUpgradeCostLevel());
}

BigDouble PrestigeGearCostUpgradeSO::PrestigeGearUpgradeCostEffectNextLevel() const {
    return PriceFactorAt(prestigeGearUpgradeCostEffectPerLevel.ActualValue,
                         PrestigeGearUpgradeCostLevel().Add(BigDouble::dOne));
}

BigDouble PrestigeGearCostUpgradeSO::PrestigeGearUpgradeCostCost() const {
    return prestigeGearUpgradeCostCost.ActualValue.Add(
        prestigeGearUpgradeCostCostPerLevel.ActualValue.Multiply(PrestigeGearUpgradeCostLevel()));
}

bool PrestigeGearCostUpgradeSO::CanUpgradePrestigeGearUpgradeCost() const {
    return PrestigeController::CanAfford(PrestigeGearUpgradeCostCost());
}

bool PrestigeGearCostUpgradeSO::UpgradePrestigeGearUpgradeCost() {
    if (!PrestigeController::TakeTimeShards(PrestigeGearUpgradeCostCost())) return false;
    prestigeModel().PrestigeGearUpgradeCostLevel += BigDouble::dOne;
    return true;
}

} // namespace game
