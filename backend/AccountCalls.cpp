/*
 * Links device and custom ids to the player of the session, and limits how many e-mail logins may
 * fail within a window. An e-mail login first takes a LoginAttempt from CheckLoginLimits, which
 * adds the failures in storage to the logins still open in a map shared by the whole process.
 * While it holds that attempt it reports a bad password to RecordFailedLogin or a good one to
 * ClearFailedLogins, and destroying the attempt gives its places back. The map is touched only
 * under its mutex.
 */
#include "backend/AccountCalls.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace backend {

namespace {

ordered_json Link(Call& call, LoginKind kind, const char* idField)
{
    const std::string loginId = call.body.RequiredString(idField);
    if (loginId.size() > 256) {
        throw BadParam(idField, std::string(idField) + " is longer than 256 bytes");
    }
    const bool force = call.body.OptionalBool("ForceLink").value_or(false);
    switch (call.storage.LinkLogin(kind, loginId, call.playFabId, force, call.settings.now())) {
    // Both statuses answer the same empty object, so a client may repeat a link without getting an
    // error.
    case LinkStatus::Linked:
    case LinkStatus::AlreadyLinked: return ordered_json::object();
    case LinkStatus::ClaimedByOther:
        throw ApiError(400, ErrorCode::LinkedDeviceAlreadyClaimed,
                       "This id is linked to another player; ForceLink moves it");
    // Leaves the switch for the throw below it, which also ends the function for a status that no
    // case names.
    case LinkStatus::NoSuchPlayer: break;
    }
    throw ApiError(400, ErrorCode::AccountNotFound, "User not found");
}

// The prefixes keep the two kinds of key apart in the one key space that storage and the attempts
// map share.
std::string AccountKey(const std::string& email) { return "email:" + email; }
std::string AddressKey(const Call& call) { return "address:" + call.remoteAddress; }

} // namespace

ordered_json LinkAndroidDeviceID(Call& call) { return Link(call, LoginKind::AndroidDevice, "AndroidDeviceId"); }
ordered_json LinkIOSDeviceID(Call& call) { return Link(call, LoginKind::IOSDevice, "DeviceId"); }
ordered_json LinkCustomID(Call& call) { return Link(call, LoginKind::CustomId, "CustomId"); }

namespace {

// Logins under way, per store and key; a store is one server's.
std::mutex& AttemptsMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::map<std::pair<const void*, std::string>, int>& Attempts()
{
    static std::map<std::pair<const void*, std::string>, int> attempts;
    return attempts;
}

} // namespace

LoginAttempt::LoginAttempt(const void* store, std::vector<std::string> keys)
    : store_(store), keys_(std::move(keys))
{
}

// Takes the mutex CheckLoginLimits counts under, so it must not run on a thread that already holds
// it. An entry that falls to zero is erased, otherwise the map would keep one for each e-mail ever
// tried.
LoginAttempt::~LoginAttempt()
{
    std::lock_guard lock(AttemptsMutex());
    for (const std::string& key : keys_) {
        const auto at = Attempts().find({store_, key});
        if (at != Attempts().end() && --at->second <= 0) {
            Attempts().erase(at);
        }
    }
}

std::unique_ptr<LoginAttempt> CheckLoginLimits(Call& call, const std::string& email)
{
    const ServerSettings& settings = call.settings;
    const UnixSeconds now = settings.now();
    const UnixSeconds since = now - settings.failedLoginWindowSeconds;
    const std::pair<std::string, int> limits[] = {
        {AccountKey(email), settings.maxFailedLoginsPerAccount},
        {AddressKey(call), settings.maxFailedLoginsPerAddress},
    };
    const void* store = &call.storage;
    // Counted and taken under one lock: no other login slips in between.
    std::lock_guard lock(AttemptsMutex());
    for (const auto& [key, limit] : limits) {
        LoginFailures failures = call.storage.CountLoginFailures(key, since);
        // Storage knows only finished failures, so open logins are added here. With a limit of 5,
        // three stored failures and two open logins make 5 and the next login is refused. If
        // nothing is stored, oldest is 0 and becomes now, which makes the wait one whole window.
        const auto underWay = Attempts().find({store, key});
        if (underWay != Attempts().end()) {
            failures.count += underWay->second;
            if (failures.oldest == 0) failures.oldest = now;
        }
        // Reaching the limit is enough to refuse. With a window of 300 seconds and an oldest
        // failure 100 seconds back, the wait is 200; it is never given as less than 1.
        if (failures.count >= limit) {
            ApiError refused(429, ErrorCode::APIClientRequestRateLimitExceeded,
                             "Too many failed logins; try again later");
            // The oldest failure leaves the window first.
            refused.retryAfterSeconds = std::max<long long>(1, failures.oldest + settings.failedLoginWindowSeconds - now);
            throw refused;
        }
    }
    // Reached only when both keys are under their limits, so a refused login leaves no count
    // behind.
    std::vector<std::string> keys;
    for (const auto& limit : limits) {
        ++Attempts()[{store, limit.first}];
        keys.push_back(limit.first);
    }
    return std::make_unique<LoginAttempt>(store, std::move(keys));
}

void RecordFailedLogin(Call& call, const std::string& email)
{
    call.storage.RecordLoginFailure({AccountKey(email), AddressKey(call)}, call.settings.now());
}

void ClearFailedLogins(Call& call, const std::string& email) { call.storage.ClearLoginFailures(AccountKey(email)); }

std::optional<std::string> CurrentDisplayName(Call& call, const Player& player)
{
    // Settle first, then read again: the caller's Player was loaded before the change and may hold
    // the old name. That copy is used only if the player is no longer found.
    call.storage.SettleDisplayName(player.playFabId, call.settings.now());
    const auto current = call.storage.FindPlayer(player.playFabId);
    return current ? current->displayName : player.displayName;
}

} // namespace backend
