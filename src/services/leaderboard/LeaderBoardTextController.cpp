/*
 * Composes the leaderboard's titles and count lines. Board names are compared with a known
 * constant, and numbers go through AppendLineSingleText into a template text. The most-time
 * caption has a static string of its own, so unlike the composed texts it outlasts later calls.
 */
#include "services/leaderboard/LeaderBoardTextController.h"

#include "game/online/LeaderBoardFunctions.h"
#include "game/text/ResultBuilder.h"
#include "game/text/TextController.h"
#include "numbers/notation/NumberFormatExtensions.h"

namespace game {

namespace {

ResultBuilder& Builder() {
    static ResultBuilder builder(LeaderBoardTextController::builderCapacity);
    return builder;
}

} // namespace

std::string_view LeaderBoardTextController::leaderBoard_mostTime() {
    // Static because the function returns a view: a local string would be gone before the caller
    // read it.
    static const std::string text = "Most " + std::string(TextController::TimeSymbol);
    return text;
}

std::string& LeaderBoardTextController::GetLeaderBoardName(std::string_view name) {
    return Builder().Assign(name == LeaderBoardFunctions::horaVel_MostTime ? leaderBoard_mostTime()
                                                                            : std::string_view{});
}

std::string& LeaderBoardTextController::AppendLineSingleText(std::string_view text, int number) {
    // The number's text lives in the notation's own builder: copy it before
    // composing.
    const std::string count = numbers::NumberFormatExtensions::GetStringBuilderCache(number);
    return Builder().Compose(text, {count});
}

std::string& LeaderBoardTextController::GetTotalPlayersText(int count) {
    // A count of 7 fills the {0} and gives "Total Players: 7".
    return AppendLineSingleText(totalPlayers, count);
}

void LeaderBoardTextController::ResetForTests() { Builder().Clear(); }

} // namespace game
