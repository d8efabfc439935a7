#pragma once

// AdController: the offers' logic, one object for the whole run.
//
// It starts the advertising client, makes one unit per offer, runs the
// random-offer timer every frame on real time (1.5 times as fast while the
// player holds fewer than 5 gems), rolls for a random offer once the timer
// has run out, keeps the pending offer in the save record (so it survives a
// restart) and pays the offers out.
//
// The record's offer model is read live: a cloud load or a full reset
// replaces the record while this controller lives on, and the timer, the
// pending offer and the daily time belong to the record in use.
//
// A later copy (each main scene brings one) removes itself and never starts.

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "game/save/AdDataModel.h"
#include "game/save/DateTime.h"
#include "services/offers/AdDataSO.h"
#include "services/offers/AdUnit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class AdController : public engine::Component {
public:
    static constexpr float kFewGems = 5.0f;
    static constexpr float kFewGemsSpeed = 1.5f;
    // The roll: a float in [0, 2] above this shows an offer.
    static constexpr float kRollMax = 2.0f;
    static constexpr float kRollThreshold = 0.9f;
    // Seconds of play before any random offer.
    static constexpr float kMinimumTimePlayed = 300.0f;
    static constexpr double kSetupWaitSeconds = 0.75;

    static AdController* Instance() { return instance_; }

    // Designer-set.
    AdDataSO adDataSO;
    bool TestModeEnabled = false;
    std::string _randomGemRewardId;
    std::string _dailyRewardId;
    std::string _timeSkipReward;
    std::vector<InGameAdType> AdRewards{InGameAdType::GemReward, InGameAdType::TimeSkip};

    bool isSetup = false;
    bool adIsShowing = false;
    std::unique_ptr<IAdUnit> dailyGemReward;
    std::unique_ptr<IAdUnit> randomGemReward;
    std::unique_ptr<IAdUnit> timeSkipReward;

    void Configure(const AdDataSO& data, const AdControllerSettings& settings);

    // The save record's offer model, as it is now.
    static AdDataModel& adDataModel();

    engine::Task<bool> WatchDailyGemAd();
    engine::Task<bool> WatchRandomGemAd();
    engine::Task<bool> WatchTimeSkipAd();
    bool IsDailyGemRewardReady() const;

    void GiveDailyGemReward();
    void GiveRandomGemReward();
    void GiveTimeSkipReward();
    void GiveWelcomeBackReward();
    void GiveRoundOverReward();

    void ShowAd();
    void SetupRandomAdPopupReward();
    InGameAdType GetNextReward();
    void DismissAd();

    int DailyGemReward() const { return adDataSO.DailyGemReward; }
    int RandomGemReward() const { return adDataSO.GemPerAd; }
    int TimeSkipSeconds() const { return adDataSO.TimeSkipSeconds; }
    static DateTime GetNextTimeToShowDailyReward();

    // The device's UTC clock the daily time is stamped from; empty: the system's.
    static void SetUtcNowSource(std::function<DateTime()> source);
    static DateTime UtcNow();

    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Setup();
    // A random offer needs both of its units; a set-up that failed before
    // making them leaves nothing that could pay one out.
    bool CanOfferRandom() const { return randomGemReward && timeSkipReward; }

    inline static AdController* instance_ = nullptr;
};

}  // namespace game
