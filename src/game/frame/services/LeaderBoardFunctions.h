#pragma once

// LeaderBoardFunctions: the game's side of the most-time leaderboard, as far
// as a prestige uses it. Each prestige submits the player's record (the total
// ticks ever produced and the name to show) through the backend's
// "SubmitPlayerData" cloud function, without waiting for it; errors are
// dropped and never reach the economy. The backend client hands in its
// function caller with SetFunctionCaller; with none, or while not logged
// in, a submission reaches nobody and the record keeps its values.

#include "engine/async/Task.h"
#include "numbers/BigDouble.h"

#include <functional>
#include <string>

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

class LeaderBoardFunctions {
public:
    static constexpr const char* submitPlayerData = "SubmitPlayerData";

    // The one record every submission reuses; the orb and prestige-item
    // gains of the run add to it.
    static PlayerDataModel& playerData();

    // Fills the record at once, then sends it in the background.
    static void SubmitPlayerData();

    // Calls a backend cloud function by name with a JSON parameter; the task
    // fails when the call does.
    using FunctionCaller = std::function<engine::Task<nlohmann::ordered_json>(std::string, nlohmann::ordered_json)>;
    static void SetFunctionCaller(FunctionCaller caller);

    static void ResetForTests();
};

} // namespace game
