#pragma once

// PlayFabLeaderBoard: the backend's own statistic leaderboards, whole numbers
// per player and statistic. The game's most-time board goes through its
// cloud functions instead (LeaderBoardFunctions), since its scores are far
// past what a statistic holds.

#include "engine/async/Task.h"
#include "platform/backend/BackendModels.h"

#include <string>
#include <vector>

namespace game {

class PlayFabLeaderBoard {
public:
    static const std::vector<std::string>& GetLeaderboardNames();
    // Eleven entries around the player, with display names; fails with the
    // backend's error message.
    static engine::Task<platform::GetLeaderboardAroundPlayerResult> GetLeaderBoardAroundPlayer(std::string leaderBoardName);
    static engine::Task<bool> SubmitScore(std::string boardName, int value);
};

} // namespace game
