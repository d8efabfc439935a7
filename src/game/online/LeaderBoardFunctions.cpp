/*
 * Sends the player's record to a cloud function and turns the answer of another into a
 * leaderboard. SubmitPlayerData fills the one shared record from the login, the device and the
 * saved statistics, then passes a JSON copy to a background coroutine. GetLeaderboardFunction
 * awaits its answer and gives it to ParseBoard. Both coroutines catch every exception, so a failed
 * submission leaves the record as it was and a failed query yields an empty board.
 */
#include "game/online/LeaderBoardFunctions.h"

#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabFunctions.h"
#include "game/online/PlayFabLogin.h"
#include "game/json/BigDoubleConverter.h"
#include "game/save/SaveGameController.h"

#include <stdexcept>
#include <utility>

namespace game {

using numbers::BigDouble;

// -- PlayerDataModel -------------------------------------------------------------

void PlayerDataModel::Reset() {
    MostTime = BigDouble::dZero;
    MostOrbs = BigDouble::dZero;
    MostPrestigeItems = BigDouble::dZero;
}

// The result holds its own copies, so changing the record afterwards does not alter a request
// already made from it. The ordered type writes the members in the order they are added here.
nlohmann::ordered_json PlayerDataModel::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["PlayfabId"] = PlayfabId;
    json["PlayerName"] = PlayerName;
    json["MostTime"] = BigDoubleConverter::WriteJson(MostTime);
    json["MostOrbs"] = BigDoubleConverter::WriteJson(MostOrbs);
    json["MostPrestigeItems"] = BigDoubleConverter::WriteJson(MostPrestigeItems);
    return json;
}

// -- Submission ------------------------------------------------------------------

namespace {

// The board is a courtesy: whatever goes wrong on the way stays here, and
// the record then keeps its values for the next submission.
engine::Task<void> Send(platform::ExecuteFunctionRequest request) {
    // The request is a by-value parameter, so it lives in the coroutine's frame and does not
    // depend on SubmitPlayerData still running.
    try {
        (void)co_await PlayFabFunctions::ExcecuteAzureFunction(std::move(request));
        LeaderBoardFunctions::playerData().Reset();
    } catch (...) {
    }
}

} // namespace

PlayerDataModel& LeaderBoardFunctions::playerData() {
    static PlayerDataModel record;
    return record;
}

const GetScoreDataModel& LeaderBoardFunctions::emptyList() {
    static const GetScoreDataModel empty;
    return empty;
}

void LeaderBoardFunctions::SubmitPlayerData() {
    PlayerDataModel& record = playerData();
    std::string social = PlayFabConnection::Device().localUserName();
    // Worked out before the name is moved from below. With no display name and a device name that
    // is blank or still the engine's placeholder, the PlayFab id becomes the shown name.
    const bool hasSocial = social != engine::kUninitializedUserName && !IsBlank(social);
    // A display name counts even when empty (an e-mail login leaves it so).
    if (PlayFabLogin::UserDisplayName()) {
        record.PlayerName = *PlayFabLogin::UserDisplayName();
    } else if (hasSocial) {
        record.PlayerName = std::move(social);
    } else {
        record.PlayerName = PlayFabLogin::playfabId();
    }
    record.PlayfabId = PlayFabLogin::playfabId();
    record.MostTime = SaveGameController::Stats().TotalTicksEver;
    record.MostPrestigeItems = BigDouble::dZero;
    record.MostOrbs = BigDouble::dZero;

    // The parameter is taken now, before the caller goes on; nobody waits
    // for the answer.
    platform::ExecuteFunctionRequest request = PlayFabFunctions::GetExecuteFunctionRequest();
    request.FunctionName = submitPlayerData;
    request.FunctionParameter = record.ToJson();
    (void)Send(std::move(request));
}

GetScoreDataModel LeaderBoardFunctions::ParseBoard(const nlohmann::ordered_json& json) {
    // The only shape refused outright; GetLeaderboardFunction turns this throw into the empty
    // board.
    if (!json.is_object()) throw std::runtime_error("The leaderboard answer is not an object");
    GetScoreDataModel board;
    // The parser treats 12.0 as floating point, not as an integer, so such a count stays 0. Rank
    // follows the same rule.
    if (const auto count = json.find("PlayerCount"); count != json.end() && count->is_number_integer())
        board.PlayerCount = count->get<int>();
    const auto rows = json.find("ScoreData");
    // A board without rows still returns the count read above.
    if (rows == json.end() || !rows->is_array()) return board;
    board.ScoreData.reserve(rows->size());
    for (const auto& row : *rows) {
        // Entries that are not objects are dropped, while an object with nothing in it is kept at
        // the defaults: [{}, 7] gives one row with rank 0, no name and score zero.
        if (!row.is_object()) continue;
        ScoreModel score;
        if (const auto rank = row.find("Rank"); rank != row.end() && rank->is_number_integer())
            score.Rank = rank->get<int>();
        if (const auto id = row.find("PlayfabId"); id != row.end() && id->is_string())
            score.PlayfabId = id->get<std::string>();
        if (const auto name = row.find("PlayerName"); name != row.end() && name->is_string())
            score.PlayerName = name->get<std::string>();
        if (const auto value = row.find("Score"); value != row.end()) {
            // Text goes straight to BigDouble, while a JSON number passes through a double and has
            // only its precision and range. Any other type leaves the score at zero.
            if (value->is_string()) score.Score = BigDouble::fromStringNoCache(value->get<std::string>());
            else if (value->is_number()) score.Score = BigDouble(value->get<double>());
        }
        board.ScoreData.push_back(std::move(score));
    }
    return board;
}

engine::Task<GetScoreDataModel> LeaderBoardFunctions::GetLeaderboardFunction(std::string funcName) {
    try {
        platform::ExecuteFunctionRequest request = PlayFabFunctions::GetExecuteFunctionRequest();
        request.FunctionName = std::move(funcName);
        const auto result = co_await PlayFabFunctions::ExcecuteAzureFunction(std::move(request));
        // The task carries a board by value, so the caller gets a copy and cannot change the
        // shared empty one.
        if (!result.FunctionResult) co_return emptyList();
        // Parsed inside the try, so a malformed answer ends in the same catch as a failed call.
        co_return ParseBoard(*result.FunctionResult);
    } catch (...) {
        co_return emptyList();
    }
}

// Replaces the whole record, including the id and name that Reset keeps.
void LeaderBoardFunctions::ResetForTests() { playerData() = PlayerDataModel{}; }

} // namespace game
