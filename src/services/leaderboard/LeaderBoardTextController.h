#pragma once

// LeaderBoardTextController: the texts of the leaderboard screens. Each text
// operation clears one shared result builder, writes its text there and
// returns it: the text is valid until the next call, so copy it to keep it.
// Main thread only.

#include <string>
#include <string_view>

namespace game {

class LeaderBoardTextController {
public:
    static constexpr std::string_view totalPlayers = "Total Players: {0}";
    static constexpr std::size_t builderCapacity = 50;

    // "Most " and the time symbol.
    static std::string_view leaderBoard_mostTime();

    // The title of the named board; empty for a board the game does not know.
    static std::string& GetLeaderBoardName(std::string_view name);
    // `text` with its one placeholder filled by the integer text of `number`.
    static std::string& AppendLineSingleText(std::string_view text, int number);
    static std::string& GetTotalPlayersText(int count);

    // Empties the builder (tests).
    static void ResetForTests();
};

} // namespace game
