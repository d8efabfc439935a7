#pragma once

// AdPrefabSpawner: shows and hides the two random-offer widgets of the main
// scene for the offer controller.
//
// A new main scene has its widgets hidden; the offer controller outlives the
// scene, so its "shown" mark is cleared here and a pending offer is shown
// again on the new scene's widget.

#include "game/base/Singleton.h"
#include "game/save/InGameAdType.h"

namespace game {

class WatchGemReward;
class TimeSkipReward;

class AdPrefabSpawner : public Singleton<AdPrefabSpawner> {
public:
    // Designer-set.
    WatchGemReward* watchInRoundGemReward = nullptr;
    TimeSkipReward* timeSkipReward = nullptr;

    // TimeSkip: the time-skip widget; GemReward: the random gem widget;
    // anything else: nothing.
    void ShowAdReward(InGameAdType type, bool state);
    void ShowWatchGemReward(bool state);
    void ShowTimeSkipReward(bool state);

protected:
    void Awake() override;
};

}  // namespace game
