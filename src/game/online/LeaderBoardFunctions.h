#pragma once

// LeaderBoardFunctions: the game's side of the most-time leaderboard. Each
// prestige submits the player's record (the total ticks ever produced and the
// name to show) through the backend's "SubmitPlayerData" cloud function,
// without waiting for it; errors are dropped and never reach the economy, and
// the record then keeps its values. The board around the player comes from
// the "MostTime_LeaderboardAroundPlayer" function; a query that fails in any
// way answers the shared empty board.

#include "engine/async/Task.h"
#include "numbers/BigDouble.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct PlayerDataModel {
    std::string PlayfabId;
    std::string PlayerName;
    numbers::BigDouble MostTime = numbers::BigDouble::dZero;
    numbers::BigDouble MostOrbs = numbers::BigDouble::dZero;
    numbers::BigDouble MostPrestigeItems = numbers::BigDouble::dZero;

    // The totals to zero; the texts stay.
    void Reset();
    nlohmann::ordered_json ToJson() const;
};

struct ScoreModel {
    int Rank = 0;
    std::string PlayfabId;
    // Absent when the player has no name on the board.
    std::optional<std::string> PlayerName;
    numbers::BigDouble Score = numbers::BigDouble::dZero;
};

struct GetScoreDataModel {
    int PlayerCount = 0;
    std::vector<ScoreModel> ScoreData;
};

class LeaderBoardFunctions {
public:
    static constexpr const char* submitPlayerData = "SubmitPlayerData";
    static constexpr const char* horaVel_MostTime = "MostTime_LeaderboardAroundPlayer";

    // The one empty board every failed query answers.
    static const GetScoreDataModel& emptyList();

    // The one record every submission reuses; the orb and prestige-item
    // gains of the run add to it.
    static PlayerDataModel& playerData();

    // Fills the record at once, then sends it in the background.
    static void SubmitPlayerData();

    // The board the named function answers; never fails.
    static engine::Task<GetScoreDataModel> GetLeaderboardFunction(std::string funcName);
    // Reads a board leniently: a score as text or number, missing members
    // at their defaults. Throws for JSON that is not a board at all.
    static GetScoreDataModel ParseBoard(const nlohmann::ordered_json& json);

    static void ResetForTests();
};

} // namespace game
