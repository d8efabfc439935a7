#pragma once

// PrestigeController: the tick requirement that caps a run, and the run-open
// test every producer consults. Both read only the save record and are
// recomputed on every call.
//
// The requirement grows with the prestige items held, I:
//   oneYearTicks x ((I + 1) / 2) ^ I
// and the run is capped once the floored tick stock is strictly above it.
//
// The time-shard and prestige-upgrade members that gear production reads
// give the values of a player with no shards and no upgrades until prestige
// itself is built.

#include "game/base/Singleton.h"
#include "numbers/BigDouble.h"

namespace game {

class PrestigeController : public Singleton<PrestigeController> {
public:
    // 365 days of ticks, 3.1536e14.
    static const numbers::BigDouble& oneYearTicks();

    static numbers::BigDouble TicksRequiredForPrestige();
    static numbers::BigDouble NextPrestigeTicksRequired();
    static numbers::BigDouble TimeLeftToUnlockPrestige();
    static bool PrestigeUnlocked();
    static bool PrestigeNotUnlocked() { return !PrestigeUnlocked(); }

    // Seams for gear production: no time shards held (0) and the prestige
    // gear upgrade at level 0 (factor 1).
    static numbers::BigDouble GearTimeShardBonus();
    static numbers::BigDouble PrestigeGearBonus();
    // Seam for gear-upgrade prices: the gear-cost prestige upgrade at level 0.
    static numbers::BigDouble PrestigeGearUpgradeCostEffect();

    // The requirement for a given number of prestige items.
    static numbers::BigDouble RequirementFor(const numbers::BigDouble& prestigeItems);
};

} // namespace game
