/*
 * Fills the gem amount into the message in one pass, joining the unchanged stretches around each
 * token.
 */
#include "services/push/FirebaseTextController.h"

#include "numbers/notation/NumberFormatExtensions.h"

namespace game {

std::string FirebaseTextController::GetNotificationRewardText(std::string_view text, double gems) {
    if (text.empty()) text = rewardTextFallBackGems;
    constexpr std::string_view kToken = "{0}";
    std::string result;
    result.reserve(100);
    std::size_t at = 0;
    // For "Get {0} gems", found is 4 and at becomes 7; a text without the token skips the loop and
    // is kept whole.
    for (std::size_t found = text.find(kToken); found != std::string_view::npos; found = text.find(kToken, at)) {
        result.append(text.substr(at, found - at));
        result.append(numbers::NumberFormatExtensions::GetStringBuilderCache(gems, 2));
        at = found + kToken.size();
    }
    result.append(text.substr(at));
    return result;
}

} // namespace game
