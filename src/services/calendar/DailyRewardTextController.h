#pragma once

// DailyRewardTextController: the visit calendar's texts. Each text operation
// clears one shared result builder, writes its text there and returns it:
// the text is valid until the next call. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class DailyRewardTextController {
public:
    static constexpr std::size_t builderCapacity = 50;
    static constexpr std::string_view dayText = "Day {0}";
    static constexpr std::string_view gemReward = "<color=#B23333><sprite=1 tint></color> {0}";
    static constexpr std::string_view managerReward = "{0}<color=#FFB200><sprite=0 tint></color> Manager";

    static std::string& GetDayText(int day);
    static std::string& GetGemReward(int reward);
    static std::string& GetMangerReward(int starLevel);

    // Empties the builder (tests).
    static void ResetForTests();
};

} // namespace game
