/*
 * Offers rewarded ads and pays out what they promise. Setup starts the ad client and makes three
 * ad units, each bound to one Give method, and the Watch methods show them. Update counts down to
 * the next random offer; at zero a roll decides whether a reward is picked and its widget shown. A
 * failed roll, or a paid random gem or time-skip reward, ends in DismissAd, which restarts the
 * countdown. Countdown and chosen type live in the saved AdDataModel, while adIsShowing belongs to
 * this object alone.
 */
#include "services/offers/AdController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/currency/GemController.h"
#include "game/frame/GameController.h"
#include "game/online/PlayFabLogging.h"
#include "game/save/SaveGameController.h"
#include "numbers/clock/TimeController.h"
#include "services/offers/AdEvents.h"
#include "services/offers/AdPrefabSpawner.h"
#include "services/offers/AdmobFunctions.h"

#include <exception>
#include <utility>

namespace game {

namespace {

std::function<DateTime()>& UtcSourceSlot() {
    static std::function<DateTime()> source;
    return source;
}

// A finished task that answers false, so callers can await a missing unit like a real one.
engine::Task<bool> Declined() { co_return false; }

engine::Task<bool> ShowUnit(IAdUnit* unit) {
    // A unit that set-up never made pays nothing.
    if (unit == nullptr) return Declined();
    return unit->ShowAd();
}

void HideRandomWidget(InGameAdType type) {
    if (AdPrefabSpawner* spawner = AdPrefabSpawner::Instance()) spawner->ShowAdReward(type, false);
}

}  // namespace

// Copies the settings. Setup reads the test mode and the unit ids, so this has to run before the
// controller starts; later changes to the ids do not reach units already made.
void AdController::Configure(const AdDataSO& data, const AdControllerSettings& settings) {
    adDataSO = data;
    TestModeEnabled = settings.TestModeEnabled;
    AdRewards = settings.AdRewards;
    _randomGemRewardId = settings.randomGemRewardId;
    _dailyRewardId = settings.dailyRewardId;
    _timeSkipReward = settings.timeSkipReward;
}

AdDataModel& AdController::adDataModel() { return SaveGameController::AdDataModel(); }

void AdController::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdController::Start() {
    // Keeps a copy rejected in Awake from starting the ad client a second time.
    if (instance_ != this) return;
    StartCoroutine(Setup());
}

void AdController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

engine::Routine AdController::Setup() {
    try {
        auto init = AdmobFunctions::InitializeAdmob(TestModeEnabled);
        // Only that the client answered matters, not what it said.
        [[maybe_unused]] const bool ready = co_await init;
        // Waits in real time, so a paused or slowed game does not hold up the units.
        co_await engine::WaitForSecondsRealtime(kSetupWaitSeconds);
        dailyGemReward = std::make_unique<AdUnit>(_dailyRewardId, [this] { GiveDailyGemReward(); });
        randomGemReward = std::make_unique<AdUnit>(_randomGemRewardId, [this] { GiveRandomGemReward(); });
        timeSkipReward = std::make_unique<AdUnit>(_timeSkipReward, [this] { GiveTimeSkipReward(); });
    } catch (const std::exception& e) {
        // No stack trace is kept for a caught exception here.
        PlayFabLogging::SaveToLocalLog(e.what(), {}, engine::LogType::Exception);
    }
    // Reached after a failure too: units not yet made stay null, ShowUnit then answers false for
    // them, and Update runs as usual.
    isSetup = true;
}

void AdController::Update() {
    if (instance_ != this || !isSetup) return;
    AdDataModel& model = adDataModel();
    // Unscaled, so the game's speed does not bring offers sooner or later.
    const float dt = numbers::TimeController::UnscaledDeltaTime();
    // A player short of gems has the countdown step multiplied by kFewGemsSpeed.
    if (GemController::CurrentGems() < kFewGems) {
        model.TimeForRandomAd -= kFewGemsSpeed * dt;
    } else {
        model.TimeForRandomAd -= dt;
    }
    // The chosen type is saved but adIsShowing is not, so an offer pending in a loaded save is
    // shown again here.
    if (GameController::loaded && model.SelectedAdType != InGameAdType::NONE && !adIsShowing) ShowAd();
    // While CanOfferRandom refuses, the countdown keeps falling below zero and the test repeats
    // each frame, so the roll comes as soon as it agrees.
    if (GameController::loaded && model.TimeForRandomAd < 0.0f && model.SelectedAdType == InGameAdType::NONE &&
        CanOfferRandom()) {
        SetupRandomAdPopupReward();
    }
}

engine::Task<bool> AdController::WatchDailyGemAd() { return ShowUnit(dailyGemReward.get()); }
engine::Task<bool> AdController::WatchRandomGemAd() { return ShowUnit(randomGemReward.get()); }
engine::Task<bool> AdController::WatchTimeSkipAd() { return ShowUnit(timeSkipReward.get()); }

bool AdController::IsDailyGemRewardReady() const { return dailyGemReward && dailyGemReward->IsAdLoaded(); }

void AdController::GiveDailyGemReward() {
    GemController::AddGems(adDataSO.DailyGemReward);
    AdEvents::FireDailyRewardComplete();
    // A full day from the payout, not the next midnight: a reward paid at 18:00 UTC sets 18:00 UTC
    // on the following day.
    adDataModel().NextTimeToShowDailyReward = UtcNow().AddTicks(DateTime::TicksPerDay);
}

void AdController::GiveRandomGemReward() {
    GemController::AddGems(adDataSO.GemPerAd);
    HideRandomWidget(InGameAdType::GemReward);
    // DismissAd resets only the state, so the widget has to be hidden separately.
    DismissAd();
}

void AdController::GiveTimeSkipReward() {
    if (GameController* game = GameController::Instance()) game->StartFastForward(static_cast<float>(adDataSO.TimeSkipSeconds));
    HideRandomWidget(InGameAdType::TimeSkip);
    DismissAd();
}

void AdController::GiveWelcomeBackReward() { AdEvents::FireWelcomeBackBonusGiven(); }
void AdController::GiveRoundOverReward() { AdEvents::FireRoundOverBonusGiven(); }

void AdController::ShowAd() {
    if (AdPrefabSpawner* spawner = AdPrefabSpawner::Instance()) spawner->ShowAdReward(adDataModel().SelectedAdType, true);
    // Stops Update from calling this again every frame while the offer stands.
    adIsShowing = true;
}

void AdController::SetupRandomAdPopupReward() {
    // Drawn on every roll, before the play time is looked at.
    const float roll = engine::Random::Range(0.0f, kRollMax);
    // Both tests are strict: a roll equal to the threshold, or a play time equal to the minimum,
    // gives no offer.
    if (roll > kRollThreshold && SaveGameController::TotalTimePlayed() > kMinimumTimePlayed) {
        const InGameAdType next = GetNextReward();
        if (next == InGameAdType::NONE) {
            DismissAd();
            return;
        }
        // Has to be set before ShowAd, which reads the type from the model.
        adDataModel().SelectedAdType = next;
        ShowAd();
    } else {
        // A failed roll costs a whole interval: without this reset the timer would stay below zero
        // and roll again on the next frame.
        DismissAd();
    }
}

InGameAdType AdController::GetNextReward() {
    // A designer list left empty offers nothing rather than read past it.
    if (AdRewards.empty()) return InGameAdType::NONE;
    // Three entries give index 0, 1 or 2, which relies on the integer Range leaving out its upper
    // bound. A type listed twice is drawn twice as often.
    const int index = engine::Random::Range(0, static_cast<int>(AdRewards.size()));
    return AdRewards[static_cast<std::size_t>(index)];
}

void AdController::DismissAd() {
    AdDataModel& model = adDataModel();
    model.TimeForRandomAd = adDataSO.TimeBetweenRandomAds;
    model.SelectedAdType = InGameAdType::NONE;
    adIsShowing = false;
}

DateTime AdController::GetNextTimeToShowDailyReward() { return adDataModel().NextTimeToShowDailyReward; }

void AdController::SetUtcNowSource(std::function<DateTime()> source) { UtcSourceSlot() = std::move(source); }

DateTime AdController::UtcNow() {
    const auto& source = UtcSourceSlot();
    return source ? source() : DateTime::UtcNow();
}

void AdController::ResetForTests() {
    // Forgets the controller without destroying it, so the next one to wake can register.
    instance_ = nullptr;
    UtcSourceSlot() = nullptr;
}

}  // namespace game
