#pragma once

// PlayFabPlayerData: the logged-in player's own key-value data on the
// backend (despite "TitleData" in the names, which the game has always used).
// Every operation needs a login and fails at once with
// NotConnectedToPlayfab without one. A write carries the remote error log as
// "Log File", taken as it stands at the call.

#include "engine/async/Task.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class PlayFabPlayerData {
public:
    using TitleData = std::map<std::string, std::string>;

    // Adds "Log File" to the data (replacing one given) and sends it; true
    // when the backend took it, false when it refused.
    static engine::Task<bool> SetPlayerTitleData(TitleData data);
    // The values of the keys the backend holds; keys it does not hold are
    // missing, and a refused read gives an empty map.
    static engine::Task<TitleData> GetPlayerTitleData(std::vector<std::string> keys);
    // Removes the keys; no "Log File" goes with it.
    static engine::Task<bool> DeletePlayerTitleData(std::vector<std::string> keys);
};

} // namespace game
