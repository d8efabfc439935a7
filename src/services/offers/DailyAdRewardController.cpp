/*
 * Runs one endless routine that shows or hides the daily gem widget. It first waits for the server
 * time, then compares the running clock with the record's daily time, while Update moves that
 * clock on from frame to frame.
 */
#include "services/offers/DailyAdRewardController.h"

#include "engine/core/GameObject.h"
#include "game/frame/GameController.h"
#include "game/online/PlayfabGeneralCalls.h"
#include "numbers/clock/TimeController.h"
#include "services/offers/AdController.h"
#include "services/offers/AdEvents.h"
#include "services/offers/OfferWidgets.h"

namespace game {

void DailyAdRewardController::Awake() { AdEvents::DailyRewardComplete.Add(this, &DailyAdRewardController::HideAd); }

void DailyAdRewardController::OnDestroy() {
    // The event is static and outlives this component, so the handler is taken off here; left in,
    // it would be called on a destroyed object.
    AdEvents::DailyRewardComplete.Remove(this, &DailyAdRewardController::HideAd);
}

void DailyAdRewardController::Start() { StartCoroutine(ReadServerTimeThenCheck()); }

void DailyAdRewardController::Update() {
    currentTime = currentTime.AddSeconds(numbers::TimeController::UnscaledDeltaTime());
}

void DailyAdRewardController::HideAd() { ShowDailyWidget(false); }

void DailyAdRewardController::ShowDailyWidget(bool state) {
    if (dailyGemReward != nullptr) dailyGemReward->gameObject().SetActive(state);
}

engine::Routine DailyAdRewardController::ReadServerTimeThenCheck() {
    auto serverTime = PlayfabGeneralCalls::GetServerTime();
    // Replaces whatever Update has added meanwhile, so the checks start from the server time.
    currentTime = co_await serverTime;
    co_await CheckReward();
}

engine::Routine DailyAdRewardController::CheckReward() {
    for (;;) {
        const AdController* controller = AdController::Instance();
        if (controller != nullptr && controller->IsDailyGemRewardReady()) {
            // The comparison is strict: at exactly the daily time the widget stays hidden until
            // the next look, 120 seconds later.
            if (GameController::loaded && currentTime > AdController::adDataModel().NextTimeToShowDailyReward) {
                ShowDailyWidget(true);
            } else {
                HideAd();
            }
            co_await longWait;
        } else {
            co_await waitForSeconds;
        }
    }
}

}  // namespace game
