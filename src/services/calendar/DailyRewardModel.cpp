/*
 * Holds the prize table of the ten-day cycle and the row type that carries it. AllRewards builds
 * the rows once, and the named day getters hand out references into that same array. They pick by
 * position, so the row for day n must stay at index n - 1 with its Day set to n.
 */
#include "services/calendar/DailyRewardModel.h"

namespace game {

// The type decides which field takes the amount and the other stays 0: (ManagerCardReward, 2, 5)
// gives day 5 with star level 2 and no gems.
DailyRewardModel::DailyRewardModel(game::RewardType type, std::int32_t amount, std::int32_t day)
    : RewardType(type), Day(day) {
    if (type == game::RewardType::GemReward) {
        GemRewardAmount = amount;
    } else if (type == game::RewardType::ManagerCardReward) {
        ManagerStarLevel = amount;
    }
}

namespace {

DailyRewardModel Row(std::int32_t day, RewardType type, std::int32_t gems, std::int32_t stars) {
    DailyRewardModel row;
    row.Day = day;
    row.RewardType = type;
    row.GemRewardAmount = gems;
    row.ManagerStarLevel = stars;
    return row;
}

} // namespace

const std::array<DailyRewardModel, 10>& TenDayRewards::AllRewards() {
    using enum RewardType;
    // Built on the first call and kept until the program ends, so references to a row stay valid.
    // Day 8, for example, is rows[7].
    static const std::array<DailyRewardModel, 10> rows = {
        Row(1, GemReward, 25, 0),         Row(2, GemReward, 30, 0),         Row(3, ManagerCardReward, 0, 1),
        Row(4, GemReward, 40, 0),         Row(5, ManagerCardReward, 0, 2),  Row(6, GemReward, 25, 0),
        Row(7, GemReward, 30, 0),         Row(8, ManagerCardReward, 0, 1),  Row(9, GemReward, 40, 0),
        Row(10, ManagerCardReward, 0, 3),
    };
    return rows;
}

const DailyRewardModel& TenDayRewards::DayOne() { return AllRewards()[0]; }
const DailyRewardModel& TenDayRewards::DayTwo() { return AllRewards()[1]; }
const DailyRewardModel& TenDayRewards::DayThree() { return AllRewards()[2]; }
const DailyRewardModel& TenDayRewards::DayFour() { return AllRewards()[3]; }
const DailyRewardModel& TenDayRewards::DayFive() { return AllRewards()[4]; }
const DailyRewardModel& TenDayRewards::DaySix() { return AllRewards()[5]; }
const DailyRewardModel& TenDayRewards::DaySeven() { return AllRewards()[6]; }
const DailyRewardModel& TenDayRewards::DayEight() { return AllRewards()[7]; }
const DailyRewardModel& TenDayRewards::DayNine() { return AllRewards()[8]; }
const DailyRewardModel& TenDayRewards::DayTen() { return AllRewards()[9]; }

} // namespace game
