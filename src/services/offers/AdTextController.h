#pragma once

// The offer widgets' texts. Each text clears the one shared builder and
// returns it: valid until the next text of this class.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class AdTextController {
public:
    static constexpr std::size_t builderCapacity = 50;

    static constexpr std::string_view plusText = "+{0}";
    static constexpr std::string_view fastForwardText = "Warp {0} minutes in time!";
    static constexpr std::string_view watchAdText = "Watch Ad";
    // "+{0} " and the gem symbol.
    static std::string_view getGemsText();

    // "+25 <sprite=6>": the amount in the letter-suffix notation of integers.
    static std::string& GetGemsText(int gems);
    // "+5m:0s": the seconds as a duration text.
    static std::string& GetTimeSkipText(int seconds);
    static std::string& GetFastForwardText(int minutes);
    static std::string& GetWatchAdText();

    static void ResetForTests();
};

}  // namespace game
