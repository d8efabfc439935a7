#pragma once

// The ten days of the visit calendar: what each day of the cycle gives.

#include <array>
#include <cstdint>

namespace game {

enum class RewardType : int { GemReward = 0, ManagerCardReward = 1 };

struct DailyRewardModel {
    DailyRewardModel() = default;
    // `amount` is the gems of a gem day and the star level of a manager day;
    // any other type keeps only the type and the day.
    DailyRewardModel(game::RewardType type, std::int32_t amount, std::int32_t day);

    game::RewardType RewardType = game::RewardType::GemReward;
    std::int32_t Day = 0;
    std::int32_t GemRewardAmount = 0;
    std::int32_t ManagerStarLevel = 0;
};

class TenDayRewards {
public:
    static const DailyRewardModel& DayOne();
    static const DailyRewardModel& DayTwo();
    static const DailyRewardModel& DayThree();
    static const DailyRewardModel& DayFour();
    static const DailyRewardModel& DayFive();
    static const DailyRewardModel& DaySix();
    static const DailyRewardModel& DaySeven();
    static const DailyRewardModel& DayEight();
    static const DailyRewardModel& DayNine();
    static const DailyRewardModel& DayTen();
    // The ten rows in day order.
    static const std::array<DailyRewardModel, 10>& AllRewards();
};

} // namespace game
