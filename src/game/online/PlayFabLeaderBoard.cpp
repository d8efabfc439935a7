/*
 * Reads the ranking around the player and submits scores, one backend call each. There is no login
 * check here: a refusal the client throws while sending passes through Ask to whoever awaits the
 * task.
 */
#include "game/online/PlayFabLeaderBoard.h"

#include "game/online/PlayFabConnection.h"

#include <stdexcept>

namespace game {

using platform::BackendClient;

const std::vector<std::string>& PlayFabLeaderBoard::GetLeaderboardNames() {
    // Built at the first call and kept for the whole run, so callers may hold the reference.
    static const std::vector<std::string> leaderBoardNames{"Money Made (In Trillions)", "Total Furnace Bonus Percent"};
    return leaderBoardNames;
}

engine::Task<platform::GetLeaderboardAroundPlayerResult> PlayFabLeaderBoard::GetLeaderBoardAroundPlayer(
    std::string leaderBoardName) {
    platform::GetLeaderboardAroundPlayerRequest request;
    request.StatisticName = std::move(leaderBoardName);
    request.MaxResultsCount = 11;
    platform::PlayerProfileViewConstraints constraints;
    // Entries carry profile fields by request, so without this the rows could not be labelled with
    // names.
    constraints.ShowDisplayName = true;
    request.ProfileConstraints = constraints;
    auto answerCall = PlayFabConnection::Ask<platform::GetLeaderboardAroundPlayerResult>([&](auto& client, auto ok, auto error) {
        client.GetLeaderboardAroundPlayer(request, std::move(ok), std::move(error));
    });
    const auto answer = co_await answerCall;
    // A failed read throws, as there is no ranking to return; SubmitScore reports its failure as
    // false.
    if (!answer.ok()) throw std::runtime_error(answer.error->ErrorMessage);
    co_return *answer.result;
}

engine::Task<bool> PlayFabLeaderBoard::SubmitScore(std::string boardName, int value) {
    platform::UpdatePlayerStatisticsRequest request;
    platform::StatisticUpdate update;
    update.StatisticName = std::move(boardName);
    // The score travels as a plain int, so larger values have to be scaled by the caller before
    // they get here.
    update.Value = value;
    request.Statistics.push_back(std::move(update));
    auto answerCall = PlayFabConnection::Ask<platform::UpdatePlayerStatisticsResult>([&](auto& client, auto ok, auto error) {
        client.UpdatePlayerStatistics(request, std::move(ok), std::move(error));
    });
    const auto answer = co_await answerCall;
    co_return answer.ok();
}

} // namespace game
