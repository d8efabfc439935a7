#pragma once

// DailyAdRewardController: when the daily gem widget is up.
//
// Its clock starts at the backend's time, read once when it starts (the
// minimum date when the backend cannot say), and runs on real frame time.
// Every 120 s of real time, once the offer units exist, it shows the widget
// while the main scene is loaded and the clock is past the record's daily
// time, and hides it otherwise; before the units exist it looks again every
// 0.1 s. Taking the offer hides the widget at once.
//
// The check runs on real time so that a due offer shows within 120 s even
// while the game is paused or fast-forwarding. A scheduler removed while the
// backend answers (a scene reload) is dropped with its routine.

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "game/save/DateTime.h"

namespace game {

class DailyGemReward;

class DailyAdRewardController : public engine::Component {
public:
    static constexpr double kShortWait = 0.1;
    static constexpr double kLongWait = 120.0;

    // Designer-set.
    DailyGemReward* dailyGemReward = nullptr;

    DateTime currentTime{};
    engine::WaitForSecondsRealtime waitForSeconds{kShortWait};
    engine::WaitForSecondsRealtime longWait{kLongWait};

    void HideAd();
    engine::Routine CheckReward();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ReadServerTimeThenCheck();
    void ShowDailyWidget(bool state);
};

}  // namespace game
