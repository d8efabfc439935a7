#pragma once

// Where the economy reads the systems that are not built yet: the items, the
// leaderboard record and the time-shard wallet. Each gives what the game gives a player who owns
// no such item, so the numbers are those of a fresh run. When the item
// registry lands, these read the items' Effect instead.

#include "numbers/BigDouble.h"

namespace game {

class AutobuyerMultiItemSO;
class AutobuyerPowerItemSO;
class GearPercentBonusItemSO;

struct EconomySeams {
    // Effect of an autobuyer passive item; 1 while none is linked.
    static numbers::BigDouble PowerItemEffect(const AutobuyerPowerItemSO* item);
    static numbers::BigDouble MultiItemEffect(const AutobuyerMultiItemSO* item);
    // Effect of the gear-bonus item on the gear exponent; 1 while none is owned.
    static numbers::BigDouble GearPercentBonusEffect(const GearPercentBonusItemSO* item);
    // The leaderboard's orb total; nothing records it yet.
    static void AddLeaderboardMostOrbs(const numbers::BigDouble& orbs);
    // The time-shard wallet: the shards held in the save record. A take is
    // all or nothing; no UpdateShards is raised until the prestige wallet
    // owns that event.
    static bool CanAffordTimeShards(const numbers::BigDouble& shards);
    static bool TakeTimeShards(const numbers::BigDouble& shards);
};

} // namespace game
