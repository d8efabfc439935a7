/*
 * Pays an offer out by running the reward action the unit was built with; loading completes at
 * once and does nothing.
 */
#include "services/offers/AdUnit.h"

#include <utility>

namespace game {

AdUnit::AdUnit(std::string adId, std::function<void()> rewardAction)
    : _adId(std::move(adId)), _rewardAction(std::move(rewardAction)) {
    LoadAdNoWait();
}

engine::Task<void> AdUnit::LoadAd() { co_return; }

void AdUnit::DestroyAd() { adUnit = nullptr; }

engine::Task<bool> AdUnit::ShowAd() {
    // The action runs before the result is given; with an empty one the task still completes with
    // true.
    if (_rewardAction) _rewardAction();
    co_return true;
}

void AdUnit::GiveAdReward() {
    if (_rewardAction) _rewardAction();
    LoadAdNoWait();
}

void AdUnit::LoadAdNoWait() {
    // Nothing to wait for: the load completes inside the call.
    [[maybe_unused]] const engine::Task<void> load = LoadAd();
}

}  // namespace game
