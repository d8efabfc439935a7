#pragma once

// PlayFabLogin: the login facts of the backend session and every login and
// account operation of the game. The player never sees a login screen for
// the device login: the game logs in with the device's identity, creating
// the backend account on first use; an e-mail account (a "master account")
// can be added to it, logged into on another device and bound to it.
//
// Every operation is one task (see PlayFabConnection): a request is sent at
// once and its answer completes the task on the main thread. Operations that
// need a login fail at once with NotConnectedToPlayfab, sending nothing.
//
// The test login by a built-in custom id is not built: a shared identity in
// every copy of the game, taken over by whoever links it, is nobody's to
// hand out.

#include "engine/async/Task.h"
#include "game/save/DateTime.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace platform {
struct LoginResult;
struct GetPlayerCombinedInfoRequestParams;
} // namespace platform

namespace game {

class NotConnectedToPlayfab : public std::runtime_error {
public:
    NotConnectedToPlayfab() : std::runtime_error("Not connected to Playfab") {}
};

// The four ways a player may be logged in; nothing fills it yet.
struct AccountModel {
    bool IsLoggedInGooglePlay = false;
    bool IsLoggedInSteam = false;
    bool IsLoggedInIos = false;
    bool IsLoggedInUsernamePassword = false;
};

class PlayFabLogin {
public:
    // The player-data key mirroring whether an e-mail account exists.
    static constexpr const char* accountCreated = "accountCreated";

    // -- Login facts ----------------------------------------------------------
    // Set only by a successful login.
    static const std::optional<std::string>& entityId();
    static const std::optional<std::string>& entityType();
    // Absent when the player never set one; empty when the login returned no
    // profile.
    static const std::optional<std::string>& UserDisplayName();
    // Empty before the first login.
    static const std::string& playfabId();
    static DateTime AccountAge();
    static void SetEntityId(std::optional<std::string> value);
    static void SetPlayfabId(std::string value);

    // The profile every device login asks for: creation time and name.
    static const platform::GetPlayerCombinedInfoRequestParams& requestParams();

    // -- Device login and connection -------------------------------------------
    // The device login; false when the backend refused or was unreachable,
    // leaving the login facts as they were.
    static engine::Task<bool> Login();
    static engine::Task<bool> LoginWithAndroidDeviceId();
    static engine::Task<bool> LoginWithIosDeviceID();
    // Stores a login result in the facts.
    static void Login(const platform::LoginResult& result);
    // True when entityId is neither absent, empty nor white space.
    static bool IsConnectedToPlayfab();
    // Throws NotConnectedToPlayfab unless connected.
    static void RequireConnection();
    // Binds this device's id to the logged-in account, taking it from any
    // other; raises AccountLinked on success.
    static engine::Task<bool> LinkWithIosDeviceId();
    static engine::Task<bool> LinkToAndroidDeviceID();

    // -- E-mail accounts ---------------------------------------------------------
    // Adds an e-mail login to the current account; an empty username becomes
    // the player id.
    static engine::Task<bool> CreateMasterAccount(std::string username, std::string email, std::string password);
    // Logs into the e-mail account and binds this device to it.
    static engine::Task<bool> LoginMasterAccount(std::string email, std::string password);
    // The login screen's login: the e-mail login, then the account this
    // device played on is migrated into it. A failed migration fails the task
    // after the login itself took place; a retry migrates the same account.
    static engine::Task<bool> LoginMasterAccountAndMigrate(std::string email, std::string password);
    static engine::Task<bool> SendForgotPasswordEmail(std::string email);
    // Reads the stored flag into the cached one.
    static engine::Task<bool> IsLoggedIntoPlayfabAccount();
    // Writes the flag without waiting; the cached flag follows when the
    // write has completed.
    static void SetAccountCreated(bool state);
    static bool IsAccountCreated();

    // -- Login refresh -------------------------------------------------------------
    // The refresh of the login object: the device login, or, while an e-mail
    // login still waits for its device link, that link again (a device login
    // then would quietly return to the device's old account).
    static engine::Task<bool> Refresh();
    static bool DeviceLinkPending();

    static void ResetForTests();
};

} // namespace game
