#pragma once

// The ten-day visit calendar. Once each time the main scene starts, the
// controller asks the backend for its clock; when the player's next check
// time lies strictly before it, the calendar popup offers the day the player
// is on. A claim pays that day, moves the player on one day of the cycle
// (10 wraps to 1) and makes the calendar due again one day after the server
// time the check read, never the device's clock nor the time of the tap.
//
// The check waits for the device login of this start (the main scene may
// open before the loading scene's login has answered); without an answer
// from the backend the server time is the minimum date, which no check time
// lies before: no popup, nothing changes.
//
// Gem days pay through GemController::AddGems. Manager days hand the day's
// star level to the manager-reward sink; while none is set they pay nothing
// (the cell still shows what the day holds).

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/pool/Pool.h"
#include "game/base/Singleton.h"
#include "game/save/DateTime.h"
#include "game/save/PlayerDailyReward.h"
#include "services/calendar/DailyRewardModel.h"

#include <functional>

namespace game {

class DailyRewardController : public Singleton<DailyRewardController> {
public:
    using ManagerRewardSink = std::function<void(int starLevel)>;

    const engine::PoolTemplate* dailyRewardPrefab = nullptr;
    // The record's calendar, taken when the controller starts.
    PlayerDailyReward* dailyReward = nullptr;
    // The server time read by the last check; the minimum date before one.
    DateTime currentTime;

    // Starts the check and returns at once.
    void SetupDailyReward();
    // The check itself: done when the popup is open or found not due.
    engine::Task<void> CheckDailyReward();

    // The row of that day for 2 to 10; day one for 1 and every other value.
    static const DailyRewardModel& GetDay(int day);
    // Pays the offered day and moves the calendar on.
    void RedeemDailyReward(const DailyRewardModel& currentDay);

    // Where a manager day's card goes (the manager module, when installed);
    // an empty function pays nothing.
    static void SetManagerRewardSink(ManagerRewardSink sink);
    static const ManagerRewardSink& GetManagerRewardSink();
    static void ResetForTests();

protected:
    void Start() override;

private:
    engine::Routine CheckOnceLoggedIn();
};

} // namespace game
