#pragma once

// The account calls beyond the logins: linking a device or custom id to the
// player of the session, and the limits on failed e-mail logins.

#include "backend/Call.h"

#include <optional>
#include <string>

namespace backend {

// Client/LinkAndroidDeviceID, LinkIOSDeviceID, LinkCustomID: the id, and
// ForceLink to take it from the player holding it. Answer: {}.
ordered_json LinkAndroidDeviceID(Call& call);
ordered_json LinkIOSDeviceID(Call& call);
ordered_json LinkCustomID(Call& call);

// Failed e-mail logins, counted per address and per remote address within
// a window: past either limit the login is refused (429) before any
// password is hashed.
void CheckLoginLimits(Call& call, const std::string& email);
void RecordFailedLogin(Call& call, const std::string& email);
// A good password clears the account's failures (not the address's).
void ClearFailedLogins(Call& call, const std::string& email);

// The display name a login's profile shows, after applying a name change
// whose time has come.
std::optional<std::string> CurrentDisplayName(Call& call, const Player& player);

} // namespace backend
