/*
 * Draws the calendar popup and turns a press on its claim button into one payout. A cell fills
 * itself from its own day number when it is enabled, and Setup then compares those rows with the
 * offered day to mark the cells. ClaimDailyReward passes the kept day to the controller and
 * despawns the popup. The cells must be enabled before Setup, because a cell without a row reports
 * day one.
 */
#include "services/calendar/DailyRewardPrefab.h"

#include "engine/core/GameObject.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "screens/look/Look.h"
#include "services/calendar/DailyRewardController.h"
#include "services/calendar/DailyRewardTextController.h"

namespace game {

// ---------------------------------------------------------------------------
// One day

void SingleDailyRewardPrefab::OnEnable() {
    // The mark and colour of an earlier showing may still be set, so both go back to plain before
    // Setup marks the cell.
    if (redeemedCheckbox != nullptr) redeemedCheckbox->SetActive(false);
    if (background != nullptr) background->SetColor(look::kInsetColor);
    // A day outside 2 to 10, such as the default 0, gets day one's row; the text below uses the
    // row's day, so it agrees with the prize shown.
    dailyRewardModel = DailyRewardController::GetDay(day);
    const DailyRewardModel& row = *dailyRewardModel;
    if (dayText != nullptr) dayText->SetText(DailyRewardTextController::GetDayText(row.Day));
    const bool gems = row.RewardType == RewardType::GemReward;
    if (rewardText != nullptr) {
        rewardText->SetText(gems ? DailyRewardTextController::GetGemReward(row.GemRewardAmount)
                                 : DailyRewardTextController::GetMangerReward(row.ManagerStarLevel));
    }
    if (rewardImage != nullptr) rewardImage->SetSprite(gems ? gemRewardImage : managerRewardImage);
}

void SingleDailyRewardPrefab::OnDisable() {
    dailyRewardModel.reset();
    if (dayText != nullptr) dayText->SetText("");
    if (rewardText != nullptr) rewardText->SetText("");
    if (rewardImage != nullptr) rewardImage->SetSprite({});
}

void SingleDailyRewardPrefab::SetRedeemed() {
    if (redeemedCheckbox != nullptr) redeemedCheckbox->SetActive(true);
}

void SingleDailyRewardPrefab::SetOffered() {
    if (background != nullptr) background->SetColor(look::kSecondary);
}

bool SingleDailyRewardPrefab::IsRedeemed() const {
    return redeemedCheckbox != nullptr && redeemedCheckbox->activeSelf();
}

// The reference to the cell's own row ends when OnDisable resets it, so copy the row to keep it
// longer.
const DailyRewardModel& SingleDailyRewardPrefab::GetDailyRewardModel() const {
    return dailyRewardModel ? *dailyRewardModel : TenDayRewards::DayOne();
}

// ---------------------------------------------------------------------------
// The popup

void DailyRewardPrefab::OnEnable() {
    if (claimButton != nullptr) ButtonExtensions::SetClick(*claimButton, [this] { ClaimDailyReward(); });
}

void DailyRewardPrefab::OnDisable() {
    if (claimButton != nullptr) ButtonExtensions::ClearClick(*claimButton);
    currentDay.reset();
}

void DailyRewardPrefab::Setup(const DailyRewardModel& currentDayReward) {
    currentDay = currentDayReward;
    for (SingleDailyRewardPrefab* cell : rewardDays) {
        if (cell == nullptr) continue;
        const int cellDay = cell->GetDailyRewardModel().Day;
        // With day 4 on offer, cells 1 to 3 get the mark, cell 4 is lit and 5 to 10 stay plain.
        if (cellDay < currentDayReward.Day) cell->SetRedeemed();
        if (cellDay == currentDayReward.Day) cell->SetOffered();
    }
}

void DailyRewardPrefab::ClaimDailyReward() {
    // One claim per opening: the despawn below forgets the day.
    if (!currentDay) return;
    // A copy, because the reset destroys the stored row while the controller still needs one to
    // pay from.
    const DailyRewardModel day = *currentDay;
    currentDay.reset();
    if (DailyRewardController* controller = DailyRewardController::Instance()) controller->RedeemDailyReward(day);
    PoolExtensions::Despawn(*this);
}

} // namespace game
