#include "services/calendar/DailyRewardController.h"

#include "engine/core/GameObject.h"
#include "game/base/PoolExtensions.h"
#include "game/currency/GemController.h"
#include "game/online/PlayFabLogin.h"
#include "game/online/PlayfabGeneralCalls.h"
#include "game/save/SaveGameController.h"
#include "services/calendar/DailyRewardPrefab.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

namespace {

DailyRewardController::ManagerRewardSink& Sink() {
    static DailyRewardController::ManagerRewardSink sink;
    return sink;
}

// The calendar opens behind whatever is open already (the consent panel,
// the notices of a start): those come first, and the day waits under them.
void OpenBehindTheOthers(engine::GameObject& popup) {
    engine::GameObject* parent = popup.parent();
    if (parent == nullptr) return;
    std::vector<engine::GameObject*> above;
    for (engine::GameObject* sibling : parent->children()) {
        if (sibling != &popup) above.push_back(sibling);
    }
    for (engine::GameObject* sibling : above) sibling->SetAsLastSibling();
}

} // namespace

void DailyRewardController::Start() {
    dailyReward = SaveGameController::HasSaveFile() ? &SaveGameController::PlayerDailyReward() : nullptr;
    if (PlayFabLogin::IsConnectedToPlayfab()) {
        SetupDailyReward();
    } else {
        StartCoroutine(CheckOnceLoggedIn());
    }
}

engine::Routine DailyRewardController::CheckOnceLoggedIn() {
    engine::WaitUntil loggedIn([] { return PlayFabLogin::IsConnectedToPlayfab(); });
    co_await std::move(loggedIn);
    SetupDailyReward();
}

void DailyRewardController::SetupDailyReward() {
    // Nobody waits for the check: an error in it reaches the engine log when
    // the task goes.
    (void)CheckDailyReward();
}

engine::Task<void> DailyRewardController::CheckDailyReward() {
    if (dailyReward == nullptr) co_return;
    const std::weak_ptr<void> alive = lifetime();
    PlayerDailyReward* const calendar = dailyReward;
    auto call = PlayfabGeneralCalls::GetServerTime();
    const DateTime serverTime = co_await call;
    // The scene may have been reloaded meanwhile (prestige, a cloud load):
    // the answer then belongs to nobody. A record replaced under a live
    // controller is not this check's record either.
    if (alive.expired() || !SaveGameController::HasSaveFile() ||
        &SaveGameController::PlayerDailyReward() != calendar) {
        co_return;
    }
    currentTime = serverTime;
    if (!(calendar->NextCheckTime < currentTime.Ticks)) co_return;
    if (dailyRewardPrefab == nullptr) co_return;
    const DailyRewardModel& today = GetDay(calendar->CurrentDay);
    auto& popup = PoolExtensions::SpawnHere<DailyRewardPrefab>(*dailyRewardPrefab, true);
    OpenBehindTheOthers(popup.gameObject());
    popup.Setup(today);
}

const DailyRewardModel& DailyRewardController::GetDay(int day) {
    if (day >= 2 && day <= 10) return TenDayRewards::AllRewards()[static_cast<std::size_t>(day - 1)];
    return TenDayRewards::DayOne();
}

void DailyRewardController::RedeemDailyReward(const DailyRewardModel& currentDay) {
    if (dailyReward == nullptr || !SaveGameController::HasSaveFile() ||
        &SaveGameController::PlayerDailyReward() != dailyReward) {
        return;
    }
    dailyReward->NextCheckTime = currentTime.AddTicks(DateTime::TicksPerDay).Ticks;
    int next = currentDay.Day + 1;
    if (next >= 11) next = 1;
    dailyReward->CurrentDay = next;

    if (currentDay.RewardType == RewardType::GemReward) {
        GemController::AddGems(currentDay.GemRewardAmount);
    } else if (currentDay.RewardType == RewardType::ManagerCardReward && Sink()) {
        Sink()(currentDay.ManagerStarLevel);
    }
}

void DailyRewardController::SetManagerRewardSink(ManagerRewardSink sink) { Sink() = std::move(sink); }
const DailyRewardController::ManagerRewardSink& DailyRewardController::GetManagerRewardSink() { return Sink(); }

void DailyRewardController::ResetForTests() {
    Singleton<DailyRewardController>::ResetForTests();
    Sink() = nullptr;
}

} // namespace game
