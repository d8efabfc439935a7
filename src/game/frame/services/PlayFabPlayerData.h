#pragma once

// PlayFabPlayerData: the player's key-value data on the backend, as far as
// the save system writes it. A write needs a login and carries the error log
// as "Log File". The backend client hands in its writer with SetWriter; with
// none, a connected write fails with NoBackendClient.

#include "engine/async/Task.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace game {

class NoBackendClient : public std::runtime_error {
public:
    NoBackendClient() : std::runtime_error("No backend client") {}
};

class PlayFabPlayerData {
public:
    using TitleData = std::map<std::string, std::string>;
    // Sends the data; true when the backend took it, false when it refused.
    using Writer = std::function<engine::Task<bool>(TitleData)>;

    // Fails with NotConnectedToPlayfab before sending anything while no
    // login exists. The error log is taken as it stands at the call.
    static engine::Task<bool> SetPlayerTitleData(TitleData data);

    static void SetWriter(Writer writer);
    static void ResetForTests();
};

} // namespace game
