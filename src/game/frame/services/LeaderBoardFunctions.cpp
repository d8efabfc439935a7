#include "game/frame/services/LeaderBoardFunctions.h"

#include "game/frame/services/PlayFabLogin.h"
#include "game/json/BigDoubleConverter.h"
#include "game/save/SaveGameController.h"

#include <utility>

namespace game {

using numbers::BigDouble;

// -- PlayerDataModel -------------------------------------------------------------

void PlayerDataModel::Reset() {
    MostTime = BigDouble::dZero;
    MostOrbs = BigDouble::dZero;
    MostPrestigeItems = BigDouble::dZero;
}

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

LeaderBoardFunctions::FunctionCaller& functionCaller() {
    static LeaderBoardFunctions::FunctionCaller caller;
    return caller;
}

// The board is a courtesy: whatever goes wrong on the way stays here, and
// the record then keeps its values for the next submission.
engine::Task<void> Send(LeaderBoardFunctions::FunctionCaller caller, nlohmann::ordered_json parameter) {
    try {
        (void)co_await caller(LeaderBoardFunctions::submitPlayerData, std::move(parameter));
        LeaderBoardFunctions::playerData().Reset();
    } catch (...) {
    }
}

} // namespace

PlayerDataModel& LeaderBoardFunctions::playerData() {
    static PlayerDataModel record;
    return record;
}

void LeaderBoardFunctions::SubmitPlayerData() {
    PlayerDataModel& record = playerData();
    // The desktop has no platform social name and the backend no display
    // name yet, so the board shows the player id.
    record.PlayerName = PlayFabLogin::playfabId();
    record.PlayfabId = PlayFabLogin::playfabId();
    record.MostTime = SaveGameController::Stats().TotalTicksEver;
    record.MostPrestigeItems = BigDouble::dZero;
    record.MostOrbs = BigDouble::dZero;

    const FunctionCaller& caller = functionCaller();
    if (!caller || !PlayFabLogin::IsConnectedToPlayfab()) return;
    // The parameter is taken now, before the caller goes on; nobody waits
    // for the answer.
    (void)Send(caller, record.ToJson());
}

void LeaderBoardFunctions::SetFunctionCaller(FunctionCaller caller) { functionCaller() = std::move(caller); }

void LeaderBoardFunctions::ResetForTests() {
    functionCaller() = nullptr;
    playerData() = PlayerDataModel{};
}

} // namespace game
