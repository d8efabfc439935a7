#pragma once

// The ten-day visit calendar of the save record. NextCheckTime is a DateTime
// tick count kept as a plain integer.

#include <cstdint>

namespace game {

struct PlayerDailyReward {
    std::int32_t CurrentDay = 1;
    std::int64_t NextCheckTime = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("CurrentDay", self.CurrentDay);
        visit("NextCheckTime", self.NextCheckTime);
    }
};

} // namespace game
