/*
 * Keeps the session's ids and the login function in one process-wide struct. Being connected is
 * not a flag of its own but is worked out from entityId at each call, so clearing that id
 * disconnects the game at once.
 */
#include "game/frame/services/PlayFabLogin.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
struct LoginFacts {
    std::optional<std::string> entityId;
    std::string playfabId;
    PlayFabLogin::DeviceLogin deviceLogin;
};
LoginFacts& Facts() {
    static LoginFacts facts;
    return facts;
}
} // namespace

const std::optional<std::string>& PlayFabLogin::entityId() { return Facts().entityId; }
void PlayFabLogin::SetEntityId(std::optional<std::string> value) { Facts().entityId = std::move(value); }
const std::string& PlayFabLogin::playfabId() { return Facts().playfabId; }
void PlayFabLogin::SetPlayfabId(std::string value) { Facts().playfabId = std::move(value); }

bool PlayFabLogin::IsConnectedToPlayfab() {
    const auto& id = Facts().entityId;
    if (!id) return false;
    // One character that is not white space is enough: "  " gives false, " a" gives true. The
    // unsigned char matters, as isspace is undefined for negative values other than EOF.
    return std::any_of(id->begin(), id->end(), [](unsigned char c) { return std::isspace(c) == 0; });
}

void PlayFabLogin::RequireConnection() {
    if (!IsConnectedToPlayfab()) throw NotConnectedToPlayfab();
}

// Callers can await the result with or without a login function. The ids are not set here.
engine::Task<bool> PlayFabLogin::Login() {
    const DeviceLogin login = Facts().deviceLogin;
    if (!login) return engine::Task<bool>::FromResult(false);
    return login();
}

void PlayFabLogin::SetDeviceLogin(DeviceLogin login) { Facts().deviceLogin = std::move(login); }

void PlayFabLogin::ResetForTests() { Facts() = {}; }

} // namespace game
