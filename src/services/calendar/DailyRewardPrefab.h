#pragma once

// The calendar popup and its day cells. The popup's only control is the
// claim button; the cells of the days before the offered one show the
// claimed mark, the offered day is lit.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/calendar/DailyRewardModel.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class SingleDailyRewardPrefab : public engine::Component {
public:
    engine::Image* rewardImage = nullptr;
    engine::Label* dayText = nullptr;
    engine::Label* rewardText = nullptr;
    std::string gemRewardImage;
    std::string managerRewardImage;
    engine::GameObject* redeemedCheckbox = nullptr;
    // Lights the cell of the day on offer.
    engine::Image* background = nullptr;
    int day = 0;
    std::optional<DailyRewardModel> dailyRewardModel;

    void SetRedeemed();
    void SetOffered();
    bool IsRedeemed() const;
    // The cell's row; day one's while the cell is not shown.
    const DailyRewardModel& GetDailyRewardModel() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class DailyRewardPrefab : public engine::Component {
public:
    engine::Button* claimButton = nullptr;
    std::vector<SingleDailyRewardPrefab*> rewardDays;
    std::optional<DailyRewardModel> currentDay;

    void Setup(const DailyRewardModel& currentDayReward);
    void ClaimDailyReward();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
