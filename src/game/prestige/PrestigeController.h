#pragma once

// PrestigeController: closes a run. It holds the designer references of the
// prestige screen (the two prestige upgrades and the two passive items that
// shape the shard payout), the tick requirement that caps a run, the
// time-shard wallet and the reset itself.
//
// The requirement grows with the prestige items held, I:
//   oneYearTicks x ((I + 1) / 2) ^ I
// and the run is capped once the floored tick stock is strictly above it.
// Everything here reads the save record on every call; nothing is cached.
//
// The shard rules read the designer references of the scene's controller.
// Gear production and prices also read them from outside a scene (tests,
// the simulator's start): with no controller, or a reference not set, they
// give the value of an unowned item and of an upgrade at level 0.

#include "game/base/Singleton.h"
#include "numbers/BigDouble.h"

namespace game {

class PrestigeGearUpgradeSO;
class PrestigeGearCostUpgradeSO;
class PrestigePointsPercentBonusItemSO;
class PrestigePointsGearBonusPercentItemSO;

class PrestigeController : public Singleton<PrestigeController> {
public:
    // -- Designer references --------------------------------------------------
    game::PrestigeGearUpgradeSO* prestigeGearUpgradeSO = nullptr;
    game::PrestigeGearCostUpgradeSO* prestigeGearCostUpgradeSO = nullptr;
    PrestigePointsPercentBonusItemSO* prestigePointsPercentBonusItemSO = nullptr;
    PrestigePointsGearBonusPercentItemSO* prestigePointsGearBonusPercentItemSO = nullptr;

    // -- The requirement -------------------------------------------------------
    // 365 days of ticks, 3.1536e14.
    static const numbers::BigDouble& oneYearTicks();
    static numbers::BigDouble TicksRequiredForPrestige();
    static numbers::BigDouble NextPrestigeTicksRequired();
    static numbers::BigDouble TimeLeftToUnlockPrestige();
    static bool PrestigeUnlocked();
    static bool PrestigeNotUnlocked() { return !PrestigeUnlocked(); }
    // The requirement for a given number of prestige items.
    static numbers::BigDouble RequirementFor(const numbers::BigDouble& prestigeItems);

    // -- Time shards (PrestigeModel.CurrentPrestigePoints) -----------------------
    static numbers::BigDouble CurrentTimeShards();
    // No event.
    static void AddTimeShards(const numbers::BigDouble& amount);
    static bool CanAfford(const numbers::BigDouble& amount);
    // All or nothing; raises UpdateShards on success.
    static bool TakeTimeShards(const numbers::BigDouble& amount);

    // -- Shard payout and gear bonus --------------------------------------------
    // 0.01 % of gear production per shard held.
    static const numbers::BigDouble& internalGearBonusPercent();
    // 1 x 1.5 x the shard-percent item's effect.
    static numbers::BigDouble BaseTimeShardsEarnedPer();
    // BaseTimeShardsEarnedPer x (1 + prestige items held).
    static numbers::BigDouble TimeShardsEarnedPer();
    // Gear upgrades bought this run x TimeShardsEarnedPer.
    static numbers::BigDouble PendingTimeShards();
    static numbers::BigDouble GearBonusPercent();
    // Gear production is multiplied by (1 + this).
    static numbers::BigDouble GearTimeShardBonus();
    // The gear prestige upgrade's factor on gear production.
    static numbers::BigDouble PrestigeGearBonus();
    // The gear-cost prestige upgrade's factor on gear-upgrade prices.
    static numbers::BigDouble PrestigeGearUpgradeCostEffect();

    game::PrestigeGearUpgradeSO* PrestigeGearUpgradeSO() const { return prestigeGearUpgradeSO; }
    game::PrestigeGearCostUpgradeSO* PrestigeGearCostUpgradeSO() const { return prestigeGearCostUpgradeSO; }

    // Ends the run: payout, resets, save, reload of the main scene. Does not
    // test PrestigeUnlocked; the prestige button is only enabled while it holds.
    void PrestigeNow();
};

} // namespace game
