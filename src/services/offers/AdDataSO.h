#pragma once

// The designer's values of the offers (content/offers.json, read by
// OfferContent): what each offer pays and how often a random one comes.

#include "game/save/InGameAdType.h"

#include <string>
#include <vector>

namespace game {

struct AdDataSO {
    // Seconds the random-offer timer is set to after a roll fails or an
    // offer is taken.
    float TimeBetweenRandomAds = 0.0f;
    int GemPerAd = 0;
    int DailyGemReward = 0;
    // Game seconds one time skip runs forward.
    int TimeSkipSeconds = 300;
};

// The offer controller's own designer values: the client's mode, the kinds a
// random offer is drawn from and the unit identifiers of the three offers.
struct AdControllerSettings {
    bool TestModeEnabled = false;
    std::vector<InGameAdType> AdRewards{InGameAdType::GemReward, InGameAdType::TimeSkip};
    std::string randomGemRewardId;
    std::string dailyRewardId;
    std::string timeSkipReward;
};

}  // namespace game
