#include "game/autobuyers/EconomySeams.h"

namespace game {

using numbers::BigDouble;

// No item class exists yet, so no link can be set: the pointer is always null.
BigDouble EconomySeams::PowerItemEffect(const AutobuyerPowerItemSO*) { return BigDouble::dOne; }
BigDouble EconomySeams::MultiItemEffect(const AutobuyerMultiItemSO*) { return BigDouble::dOne; }
BigDouble EconomySeams::GearPercentBonusEffect(const GearPercentBonusItemSO*) { return BigDouble::dOne; }
void EconomySeams::AddLeaderboardMostOrbs(const BigDouble&) {}

} // namespace game
