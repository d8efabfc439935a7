#pragma once

// PlayFabLogin: the login facts of the backend session. Until the backend
// client joins, nothing can log in: the device login answers false and every
// operation that needs a login fails with NotConnectedToPlayfab.

#include "engine/async/Task.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace game {

class NotConnectedToPlayfab : public std::runtime_error {
public:
    NotConnectedToPlayfab() : std::runtime_error("Not connected to Playfab") {}
};

class PlayFabLogin {
public:
    // Set only by a successful login.
    static const std::optional<std::string>& entityId();
    static void SetEntityId(std::optional<std::string> value);
    // Empty before the first login.
    static const std::string& playfabId();
    static void SetPlayfabId(std::string value);

    // True when entityId is neither absent, empty nor white space.
    static bool IsConnectedToPlayfab();
    // Throws NotConnectedToPlayfab unless connected.
    static void RequireConnection();

    // The device login, through the backend client's login once one is
    // handed in with SetDeviceLogin. Without one it reaches nobody: false,
    // and the login facts stay as they were.
    static engine::Task<bool> Login();
    using DeviceLogin = std::function<engine::Task<bool>()>;
    static void SetDeviceLogin(DeviceLogin login);

    static void ResetForTests();
};

} // namespace game
