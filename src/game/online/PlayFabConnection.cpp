/*
 * Keeps one process-wide record of the backend client, the device facts and the title id, and
 * hands out views of it. Set takes the title id from the client's settings, and Ask looks the
 * client up again for each request, so replacing the client affects the requests that follow.
 */
#include "game/online/PlayFabConnection.h"

namespace game {

namespace {
struct ConnectionState {
    std::shared_ptr<platform::BackendClient> client;
    // Present from the start, and Set ignores a null device, so Device can dereference without a
    // check.
    std::shared_ptr<const engine::IDeviceInfo> device = std::make_shared<engine::HeadlessDeviceInfo>();
    std::string titleId;
};
ConnectionState& State() {
    static ConnectionState state;
    return state;
}
} // namespace

void PlayFabConnection::Set(std::shared_ptr<platform::BackendClient> client,
                            std::shared_ptr<const engine::IDeviceInfo> device) {
    ConnectionState& s = State();
    // Must come before the move below, which leaves client null.
    s.titleId = client ? client->settings().titleId : std::string();
    s.client = std::move(client);
    if (device) s.device = std::move(device);
}

platform::BackendClient* PlayFabConnection::Client() { return State().client.get(); }

const engine::IDeviceInfo& PlayFabConnection::Device() { return *State().device; }

const std::string& PlayFabConnection::TitleId() { return State().titleId; }

platform::BackendError PlayFabConnection::NoBackendClient() {
    platform::BackendError error;
    error.HttpCode = 503;
    error.HttpStatus = "ServiceUnavailable";
    error.ErrorName = "ServiceUnavailable";
    error.ErrorCode = 1123;
    error.ErrorMessage = "No backend client";
    return error;
}

void PlayFabConnection::ResetForTests() { State() = ConnectionState{}; }

} // namespace game
