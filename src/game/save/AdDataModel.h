#pragma once

// Offer timers of the save record. A new record from the loader gets 120 s
// to the first random offer and the daily offer due two minutes after start;
// the values here are what the constructor alone gives (a full reset keeps
// them).

#include "game/save/DateTime.h"
#include "game/save/InGameAdType.h"

namespace game {

struct AdDataModel {
    float TimeForRandomAd = 0.0f;
    DateTime NextTimeToShowDailyReward;
    InGameAdType SelectedAdType = InGameAdType::NONE;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("TimeForRandomAd", self.TimeForRandomAd);
        visit("NextTimeToShowDailyReward", self.NextTimeToShowDailyReward);
        visit("SelectedAdType", self.SelectedAdType);
    }
};

} // namespace game
