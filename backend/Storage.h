#pragma once

// What the backend keeps, behind one interface, so a server database can take
// SQLite's place for a title that outgrows one machine. The calls are whole
// operations (find-or-create a login, apply one data write), not statements:
// each implementation makes each of them atomic and durable before it
// returns, which is what lets the HTTP layer answer "OK" for a write.
//
// Does: players and their device / custom-id logins, e-mail accounts (only
// salted hashes), sessions (only hashes of the ticket and token), per-player
// data with its DataVersion, title data, the recovery-mail outbox, entity
// files with their ProfileVersion, statistics, item instances and trades.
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

enum class LinkStatus { Linked, AlreadyLinked, ClaimedByOther, NoSuchPlayer };

struct LoginFailures {
    std::int64_t count = 0;
    UnixSeconds oldest = 0; // of those counted
};

// A score as the board orders it: a non-negative number written as
// 10^10^...^magnitude with `layer` powers, so (layer, magnitude) sorts by
// size; `text` is what players are shown.
struct BoardScore {
    std::int64_t layer = 0;
    double magnitude = 0;
    std::string text;
};

struct BoardEntry {
    std::int64_t rank = 0; // from 1
    std::string playFabId;
    std::string name;      // the display name when set, else the submitted one
    std::string scoreText;
};

struct BoardPage {
    std::int64_t playerCount = 0;
    std::vector<BoardEntry> entries;
};

struct PushMessage {
    std::int64_t id = 0;
    std::string json;
    UnixSeconds created = 0;
    bool delivered = false;
};

// ---------------------------------------------------------------------
// Entity files, statistics, inventory and trades
// ---------------------------------------------------------------------

// A finished file of a player's entity. The download token is kept as it is
// (not hashed): GetFiles hands the same URL out again, and whoever reads the
// store reads the bytes anyway.
struct EntityFile {
    std::string fileName;
    std::string checksum; // hex SHA-256 of the bytes
    std::int64_t size = 0;
    UnixSeconds lastModified = 0;
    std::string downloadToken;
};

struct EntityFiles {
    std::int64_t profileVersion = 0;
    std::vector<EntityFile> files; // by name
};

// Why a file write was refused; `fileName` names the file at fault.
enum class FileWriteStatus { Done, NoSuchPlayer, VersionMismatch, NotUploaded, TooManyFiles };

struct FileWriteResult {
    FileWriteStatus status = FileWriteStatus::Done;
    std::int64_t profileVersion = 0;
    std::string fileName;
};

struct PendingUpload {
    std::string fileName;
    std::string tokenHash; // the upload URL's token, hashed like a ticket
};

struct FinishedUpload {
    std::string fileName;
    std::string downloadToken;
};

struct StatisticUpdate {
    std::string name;
    std::int32_t value = 0;
};

struct BoardRow {
    std::string playFabId;
    std::optional<std::string> displayName;
    std::int64_t position = 0; // 0 is the top
    std::int32_t value = 0;
};

struct StatisticBoard {
    bool playerHasValue = false; // false: `rows` start at the top of the board
    std::int64_t version = 0;
    std::vector<BoardRow> rows;
};

struct ItemInstance {
    std::string itemInstanceId;
    std::string itemId; // the catalog id
};

enum class TradeStatus { Open, Filled, Cancelled };

struct Trade {
    std::string tradeId;
    TradeStatus status = TradeStatus::Open;
    std::string offeringPlayerId;
    std::vector<ItemInstance> offered;
    std::vector<std::string> requestedItemIds;
    std::vector<std::string> allowedPlayerIds; // empty: anyone but the offerer
    std::optional<std::string> acceptedPlayerId;
    std::vector<ItemInstance> accepted;
    UnixSeconds openedAt = 0;
    std::optional<UnixSeconds> filledAt;
    std::optional<UnixSeconds> cancelledAt;
};

struct TradeOffer {
    std::string offeringPlayerId;
    std::vector<std::string> offeredInstanceIds;
    std::vector<std::string> requestedItemIds;
    std::vector<std::string> allowedPlayerIds;
};

// Why a trade step was refused; `detail` names the item or player at fault.
enum class TradeStepStatus {
    Done,
    NoSuchTrade,
    NotOpen,
    NotYourItem,      // not in the player's inventory (or no such instance)
    ItemInOpenTrade,  // already offered in an open trade
    NoSuchPlayer,     // an allowed player that does not exist
    NotAllowed,       // the accepter is not on the allowed list
    OwnTrade,         // the offerer accepting their own trade
    NotOfferer,       // a cancel by someone else
    ItemsDoNotMatch,  // the accepted items are not the requested ones
};

struct TradeStep {
    TradeStepStatus status = TradeStepStatus::Done;
    std::string detail;
    std::optional<Trade> trade; // when Done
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

    // ---------------------------------------------------------------------
    // Links, failed logins, the board, name changes, deletion, pushes
    // ---------------------------------------------------------------------

    // Gives a login to a player. A login another player holds moves only
    // with force, and each move is recorded (MovedLogin asks for it).
    virtual LinkStatus LinkLogin(LoginKind kind, const std::string& loginId, const std::string& playFabId,
                                 bool force, UnixSeconds now)
        = 0;
    // True when a link once moved a login from `from` to `to`.
    virtual bool MovedLogin(const std::string& from, const std::string& to) = 0;

    // Failed logins counted under keys (an account, an address); those at
    // or before `since` no longer count.
    virtual void RecordLoginFailure(const std::vector<std::string>& keys, UnixSeconds now) = 0;
    virtual LoginFailures CountLoginFailures(const std::string& key, UnixSeconds since) = 0;
    virtual void ClearLoginFailures(const std::string& key) = 0;

    // Keeps the larger of the stored and the given score; the name is
    // replaced either way.
    virtual void SubmitScore(const std::string& playFabId, const BoardScore& score, const std::string& name,
                             UnixSeconds now)
        = 0;
    // `count` entries from `above` places over the player (shifted at the
    // ends), or the top when the player is not on the board.
    virtual BoardPage ReadBoardAround(const std::string& playFabId, int above, int count) = 0;
    // Copies into `to` the data keys it lacks (never operator keys, "!...")
    // and moves the board entry over, keeping the larger score; answers the
    // number of keys copied.
    virtual std::size_t CopyMissingPlayerData(const std::string& from, const std::string& to, UnixSeconds now) = 0;

    // False when a change is already pending.
    virtual bool RequestDisplayName(const std::string& playFabId, const std::string& name, UnixSeconds due) = 0;
    // Applies a pending change whose time has come; answers whether one is
    // still pending afterwards.
    virtual bool SettleDisplayName(const std::string& playFabId, UnixSeconds now) = 0;

    // Removes the title player and everything of it; with the master
    // account, its e-mail login and mails too. A player that keeps its
    // e-mail login gets a new, empty title player behind it.
    virtual void DeletePlayer(const std::string& playFabId, bool withMasterAccount, UnixSeconds now) = 0;

    // False when there is no such player.
    virtual bool QueuePushMessage(const std::string& playFabId, const std::string& json, UnixSeconds now) = 0;
    virtual std::vector<PushMessage> PushMessages(const std::string& playFabId) = 0; // oldest first
    // The player's undelivered messages, oldest first (at most `limit`),
    // marked delivered in the same transaction: each is handed out once.
    virtual std::vector<PushMessage> TakePushMessages(const std::string& playFabId, std::size_t limit) = 0;

    // --- Entity files: every write checks `expectedVersion` (when given)
    // against the profile version inside its transaction.
    virtual EntityFiles ReadEntityFiles(const std::string& playFabId) = 0;
    // Opens one pending upload per name (a name's older pending upload is
    // replaced) and drops the player's expired ones; refused when files and
    // pending uploads together would name more than maxFiles.
    virtual FileWriteResult InitiateUploads(const std::string& playFabId, const std::vector<PendingUpload>& uploads,
                                            std::optional<std::int64_t> expectedVersion, UnixSeconds expires,
                                            std::size_t maxFiles, UnixSeconds now)
        = 0;
    // The bytes of a live pending upload; false when the token names none.
    virtual bool StoreUpload(const std::string& tokenHash, const std::string& bytes, const std::string& checksum,
                             UnixSeconds now)
        = 0;
    // Makes each uploaded pending file the entity's file and raises the
    // profile version by one; all or nothing.
    virtual FileWriteResult FinalizeUploads(const std::string& playFabId, const std::vector<FinishedUpload>& files,
                                            std::int64_t expectedVersion, std::size_t maxFiles, UnixSeconds now)
        = 0;
    virtual FileWriteResult AbortUploads(const std::string& playFabId, const std::vector<std::string>& fileNames,
                                         std::optional<std::int64_t> expectedVersion)
        = 0;
    // Names without a file are passed over; the version rises when a file went.
    virtual FileWriteResult DeleteFiles(const std::string& playFabId, const std::vector<std::string>& fileNames,
                                        std::optional<std::int64_t> expectedVersion)
        = 0;
    virtual std::optional<std::string> ReadFileContent(const std::string& downloadToken) = 0;

    // --- Statistics: the last value written counts; ties rank the player
    // who reached the value first higher.
    virtual void WriteStatistics(const std::string& playFabId, const std::vector<StatisticUpdate>& updates,
                                 UnixSeconds now)
        = 0;
    // `count` rows around the player (or from the top when the player has
    // no value), fewer when the board is shorter.
    virtual StatisticBoard ReadBoardAround(const std::string& statisticName, const std::string& playFabId,
                                           std::size_t count)
        = 0;

    // --- Inventory and trades
    // Answers the new instance id, absent when there is no such player.
    virtual std::optional<std::string> GrantItem(const std::string& playFabId, const std::string& itemId,
                                                 UnixSeconds now)
        = 0;
    virtual std::vector<ItemInstance> Inventory(const std::string& playFabId) = 0;
    virtual TradeStep OpenTrade(const TradeOffer& offer, UnixSeconds now) = 0;
    // Moves both sides' items in one transaction.
    virtual TradeStep AcceptTrade(const std::string& tradeId, const std::string& offeringPlayerId,
                                  const std::string& accepterId, const std::vector<std::string>& acceptedInstanceIds,
                                  UnixSeconds now)
        = 0;
    virtual TradeStep CancelTrade(const std::string& tradeId, const std::string& callerId, UnixSeconds now) = 0;
    virtual std::vector<Trade> Trades() = 0; // every trade, oldest first
};

} // namespace backend
