#pragma once

// The offers' designer data from content/offers.json, checked when read:
//
//   { "AdDataSO": { "TimeBetweenRandomAds": 600, "GemPerAd": 10,
//                   "DailyGemReward": 25, "TimeSkipSeconds": 300 },
//     "AdController": { "TestModeEnabled": true, "AdRewards": ["GemReward", "TimeSkip"],
//                       "randomGemRewardId": "...", "dailyRewardId": "...",
//                       "timeSkipReward": "..." } }
//
// The program loads it once with the rest of its content (LoadOfferContent);
// InstallOffers then builds the offers of every main scene from it.

#include "game/content/ContentSet.h"
#include "services/offers/AdDataSO.h"

#include <filesystem>
#include <memory>

namespace game {

struct OfferContent {
    static constexpr const char* kFileName = "offers.json";

    AdDataSO data;
    AdControllerSettings controller;

    // Throws ContentError (file, entry, field) for a missing file or field,
    // a value out of range or an unknown offer kind.
    static OfferContent Read(ContentSet& content);
    static OfferContent Load(const std::filesystem::path& folder);

    // The data the main scenes are built with; null until loaded.
    static std::shared_ptr<const OfferContent> Current();
    static void SetCurrent(std::shared_ptr<const OfferContent> content);
};

// Reads content/offers.json from the program's content folder and keeps it
// for InstallOffers. Throws ContentError as Read does.
void LoadOfferContent(const std::filesystem::path& contentFolder);

}  // namespace game
