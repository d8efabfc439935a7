#pragma once

// What the backend keeps, behind one interface, so a server database can take
// SQLite's place for a title that outgrows one machine. The calls are whole
// operations (find-or-create a login, apply one data write), not statements:
// each implementation makes each of them atomic and durable before it
// returns, which is what lets the HTTP layer answer "OK" for a write.
//
// Does: players and their device / custom-id logins, e-mail accounts (only
// salted hashes), sessions (only hashes of the ticket and token), per-player
// data with its DataVersion, title data, the recovery-mail outbox.
// Does not: validate requests or check limits beyond what it is told (the
// calls do), or know anything of HTTP.
//
// Every method may be called from any worker thread at once.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

// Seconds since the Unix epoch, UTC: the clock every record is stamped with.
using UnixSeconds = std::int64_t;

struct Player {
    std::string playFabId;
    std::string entityId; // the title player account entity
    std::optional<std::string> displayName;
    UnixSeconds created = 0;
    std::optional<UnixSeconds> lastLogin;
};

// How a player can log in without a password; the value is the stored kind.
enum class LoginKind { CustomId, AndroidDevice, IOSDevice };

struct LoginOutcome {
    Player player; // lastLogin is the login before this one
    bool newlyCreated = false;
};

struct Session {
    std::string ticketHash;      // hashes only: a copy of the database opens no session
    std::string entityTokenHash;
    std::string playFabId;
    UnixSeconds expires = 0;
};

struct EmailAccount {
    std::string playFabId;
    std::string email;
    std::string username;
    std::string saltHex;
    std::string hashHex;
    int iterations = 0;
};

enum class AddEmailStatus { Added, EmailTaken, UsernameTaken, AlreadyHasAccount };

struct UserDataRecord {
    std::string value;
    UnixSeconds lastUpdated = 0;
    std::string permission; // "Private" or "Public"
};

struct UserData {
    std::map<std::string, UserDataRecord> records;
    std::int64_t dataVersion = 0;
};

// One UpdateUserData: keys to set (value present) or remove (absent).
struct UserDataWrite {
    std::map<std::string, std::optional<std::string>> changes;
    std::string permission = "Private";
};

struct UserDataLimits {
    std::size_t maxKeysPerPlayer = 0;
};

enum class UserDataWriteStatus { Written, TooManyKeys, NoSuchPlayer };

struct UserDataWriteResult {
    UserDataWriteStatus status = UserDataWriteStatus::Written;
    std::int64_t dataVersion = 0;
};

// A store that cannot do what it was asked (disk full, a damaged file): the
// call answers InternalServerError and nothing is half-written.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Storage {
public:
    virtual ~Storage() = default;

    // Finds the player of a login, or with create makes a new player holding
    // that login; the login time is recorded either way. Absent when not found
    // and not to be created.
    virtual std::optional<LoginOutcome> Login(LoginKind kind, const std::string& loginId, bool create,
                                              UnixSeconds now)
        = 0;
    // Records a login of a known player (the e-mail login); answers the
    // player as it was before, absent when there is no such player.
    virtual std::optional<Player> StampLogin(const std::string& playFabId, UnixSeconds now) = 0;
    virtual std::optional<Player> FindPlayer(const std::string& playFabId) = 0;
    virtual std::vector<Player> Players() = 0;

    // Sessions past their expiry are never found, and are swept on save.
    virtual void SaveSession(const Session& session, UnixSeconds now) = 0;
    virtual std::optional<Session> FindSessionByTicket(const std::string& ticketHash, UnixSeconds now) = 0;
    virtual std::optional<Session> FindSessionByEntityToken(const std::string& entityTokenHash, UnixSeconds now) = 0;

    // Reads the given keys (all when absent).
    virtual UserData ReadUserData(const std::string& playFabId,
                                  const std::optional<std::vector<std::string>>& keys)
        = 0;
    // Applies the whole write or nothing, and raises DataVersion by one.
    virtual UserDataWriteResult WriteUserData(const std::string& playFabId, const UserDataWrite& write,
                                              const UserDataLimits& limits, UnixSeconds now)
        = 0;

    virtual std::map<std::string, std::string> ReadTitleData(
        const std::optional<std::vector<std::string>>& keys)
        = 0;
    virtual void SetTitleData(const std::string& key, const std::string& value) = 0;

    // E-mail addresses are compared as given: the calls lower-case them.
    virtual AddEmailStatus AddEmailAccount(const EmailAccount& account) = 0;
    virtual std::optional<EmailAccount> FindEmailAccount(const std::string& email) = 0;
    virtual void QueueRecoveryMail(const std::string& email, const std::string& playFabId, UnixSeconds now) = 0;
    virtual std::vector<std::string> RecoveryOutbox() = 0; // the addresses, oldest first
};

} // namespace backend
