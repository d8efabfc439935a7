/*
 * Fills the calendar's text patterns with a number through one shared builder. The getters return
 * the builder's own string, not a copy, so a caller must finish with one text before asking for
 * the next.
 */
#include "services/calendar/DailyRewardTextController.h"

#include "game/text/ResultBuilder.h"
#include "numbers/notation/NumberFormatExtensions.h"

namespace game {

namespace {

ResultBuilder& Builder() {
    static ResultBuilder builder(DailyRewardTextController::builderCapacity);
    return builder;
}

std::string& Compose(std::string_view format, int number) {
    // The number's text lives in the notation's own builder: copy it first.
    const std::string text = numbers::NumberFormatExtensions::GetStringBuilderCache(number);
    // The list holds one entry, so {0} is the only placeholder a pattern can use.
    return Builder().Compose(format, {text});
}

} // namespace

std::string& DailyRewardTextController::GetDayText(int day) { return Compose(dayText, day); }
std::string& DailyRewardTextController::GetGemReward(int reward) { return Compose(gemReward, reward); }
std::string& DailyRewardTextController::GetMangerReward(int starLevel) { return Compose(managerReward, starLevel); }

void DailyRewardTextController::ResetForTests() { Builder().Clear(); }

} // namespace game
