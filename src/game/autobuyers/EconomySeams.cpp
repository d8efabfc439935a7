#include "game/autobuyers/EconomySeams.h"

#include "game/save/SaveGameController.h"

namespace game {

using numbers::BigDouble;

// No item class exists yet, so no link can be set: the pointer is always null.
BigDouble EconomySeams::PowerItemEffect(const AutobuyerPowerItemSO*) { return BigDouble::dOne; }
BigDouble EconomySeams::MultiItemEffect(const AutobuyerMultiItemSO*) { return BigDouble::dOne; }
BigDouble EconomySeams::GearPercentBonusEffect(const GearPercentBonusItemSO*) { return BigDouble::dOne; }
void EconomySeams::AddLeaderboardMostOrbs(const BigDouble&) {}

bool EconomySeams::CanAffordTimeShards(const BigDouble& shards) {
    return shards <= SaveGameController::PrestigeModel().CurrentPrestigePoints;
}

bool EconomySeams::TakeTimeShards(const BigDouble& shards) {
    if (!CanAffordTimeShards(shards)) return false;
    SaveGameController::PrestigeModel().CurrentPrestigePoints -= shards;
    return true;
}

} // namespace game
