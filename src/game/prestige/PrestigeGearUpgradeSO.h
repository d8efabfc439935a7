#pragma once

// The two prestige upgrades, bought with time shards and kept through every
// prestige. Their levels live in the save record's PrestigeModel and are read
// on every access.
//
//   gear upgrade:      factor on gear production (1 + g) ^ (L / 4),
//                      price prestigeGearCost + prestigeGearCostPerLevel x L
//   gear-cost upgrade: factor on gear-upgrade prices 100 / (100 + p x K),
//                      price prestigeGearUpgradeCostCost + ...PerLevel x K

#include "numbers/BigDouble.h"
#include "numbers/SerializedBigDouble.h"

namespace game {

class PrestigeGearUpgradeSO {
public:
    numbers::SerializedBigDouble prestigeGearCost = 10.0;
    numbers::SerializedBigDouble prestigeGearCostPerLevel = 5.0;
    numbers::SerializedBigDouble prestigeGearEffectPerLevel = 0.05;

    numbers::BigDouble PrestigeGearLevel() const;
    numbers::BigDouble PrestigeGearEffect() const;
    numbers::BigDouble PrestigeGearEffectNextLevel() const;
    numbers::BigDouble PrestigeGearCost() const;
    bool CanUpgradePrestigeGear() const;
    bool UpgradePrestigeGear();
};

class PrestigeGearCostUpgradeSO {
public:
    numbers::SerializedBigDouble prestigeGearUpgradeCostCost = 10.0;
    numbers::SerializedBigDouble prestigeGearUpgradeCostCostPerLevel = 5.0;
    numbers::SerializedBigDouble prestigeGearUpgradeCostEffectPerLevel = 5.0;

    numbers::BigDouble PrestigeGearUpgradeCostLevel() const;
    numbers::BigDouble PrestigeGearUpgradeCostEffect() const;
    numbers::BigDouble PrestigeGearUpgradeCostEffectNextLevel() const;
    numbers::BigDouble PrestigeGearUpgradeCostCost() const;
    bool CanUpgradePrestigeGearUpgradeCost() const;
    bool UpgradePrestigeGearUpgradeCost();
};

} // namespace game
