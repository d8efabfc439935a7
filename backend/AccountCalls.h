#pragma once

// The account calls beyond the logins: linking a device or custom id to the
// player of the session, and the limits on failed e-mail logins.

#include "backend/Call.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// Client/LinkAndroidDeviceID, LinkIOSDeviceID, LinkCustomID: the id, and
// ForceLink to take it from the player holding it. Answer: {}.
ordered_json LinkAndroidDeviceID(Call& call);
ordered_json LinkIOSDeviceID(Call& call);
ordered_json LinkCustomID(Call& call);

// Failed e-mail logins, counted per address and per remote address within
// a window: past either limit the login is refused (429) before any
// password is hashed. A login let through holds its place until it ends:
// logins still under way count as failures would, so a burst of parallel
// guesses cannot all pass the check before the first failure is recorded.
class LoginAttempt {
public:
    LoginAttempt(const void* store, std::vector<std::string> keys);
    ~LoginAttempt();
    LoginAttempt(const LoginAttempt&) = delete;
    LoginAttempt& operator=(const LoginAttempt&) = delete;

private:
    const void* store_;
    std::vector<std::string> keys_;
};
[[nodiscard]] std::unique_ptr<LoginAttempt> CheckLoginLimits(Call& call, const std::string& email);
void RecordFailedLogin(Call& call, const std::string& email);
// A good password clears the account's failures (not the address's).
void ClearFailedLogins(Call& call, const std::string& email);

// The display name a login's profile shows, after applying a name change
// whose time has come.
std::optional<std::string> CurrentDisplayName(Call& call, const Player& player);

} // namespace backend
