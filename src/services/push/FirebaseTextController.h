#pragma once

// The gift popup's text. The message text comes from outside (the push
// message), so it is never used as a format pattern: only the literal
// "{0}" is replaced by the gem count, every other character (other braces,
// "%s") is shown as it stands.

#include <string>
#include <string_view>

namespace game {

class FirebaseTextController {
public:
    static constexpr const char* rewardTextFallBackGems = "You've received a reward!";

    // An empty text (or none) shows the fallback; {0} = gems in letter-suffix
    // notation with two decimals.
    static std::string GetNotificationRewardText(std::string_view text, double gems);
};

} // namespace game
