/*
 * Keeps the backend's players, logins, sessions, data, boards, files, items and trades in one
 * SQLite database. The constructor opens the file and brings its schema up to date; after that the
 * public methods share a single connection, taking mutex_ before they touch it. Work that spans
 * several statements runs in a Transaction, which rolls back unless Commit is reached, so an early
 * return or an exception leaves the store as it was. Methods ending in Locked expect the caller to
 * hold mutex_ already. SQLite errors surface as StorageError, while expected refusals come back as
 * status values or empty results.
 */
#include "backend/SqliteStorage.h"

#include "backend/Secrets.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <array>
#include <string_view>
#include <utility>

namespace backend {

namespace {

// Append-only: a released database has run every step up to its
// user_version, so a step is never edited, only followed by a new one.
constexpr std::array<std::string_view, 3> kMigrations = {
    R"sql(
CREATE TABLE players (
    play_fab_id TEXT PRIMARY KEY,
    entity_id TEXT NOT NULL UNIQUE,
    display_name TEXT,
    created INTEGER NOT NULL,
    last_login INTEGER,
    data_version INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE logins (
    kind TEXT NOT NULL,
    login_id TEXT NOT NULL,
    play_fab_id TEXT NOT NULL REFERENCES players (play_fab_id) ON DELETE CASCADE,
    PRIMARY KEY (kind, login_id)
);
CREATE TABLE email_accounts (
    play_fab_id TEXT PRIMARY KEY REFERENCES players (play_fab_id) ON DELETE CASCADE,
    email TEXT NOT NULL UNIQUE,
    username TEXT NOT NULL UNIQUE,
    salt_hex TEXT NOT NULL,
    hash_hex TEXT NOT NULL,
    iterations INTEGER NOT NULL
);
CREATE TABLE sessions (
    ticket_hash TEXT PRIMARY KEY,
    entity_token_hash TEXT NOT NULL UNIQUE,
    play_fab_id TEXT NOT NULL REFERENCES players (play_fab_id) ON DELETE CASCADE,
    expires INTEGER NOT NULL
);
CREATE INDEX sessions_by_expiry ON sessions (expires);
CREATE TABLE user_data (
    play_fab_id TEXT NOT NULL REFERENCES players (play_fab_id) ON DELETE CASCADE,
    data_key TEXT NOT NULL,
    data_value TEXT NOT NULL,
    permission TEXT NOT NULL,
    last_updated INTEGER NOT NULL,
    PRIMARY KEY (play_fab_id, data_key)
);
CREATE TABLE title_data (
    data_key TEXT PRIMARY KEY,
    data_value TEXT NOT NULL
);
CREATE TABLE statistics (
    play_fab_id TEXT NOT NULL REFERENCES players (play_fab_id) ON DELETE CASCADE,
    statistic_name TEXT NOT NULL,
    statistic_value INTEGER NOT NULL,
    statistic_version INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (play_fab_id, statistic_name)
);
CREATE TABLE recovery_outbox (
    id INTEGER PRIMARY KEY,
    email TEXT NOT NULL,
    play_fab_id TEXT,
    created INTEGER NOT NULL
);
)sql",
    // Links that moved a login, failed logins, the most-time board, name
    // changes waiting to apply, messages queued for a player.
    R"sql(
CREATE TABLE login_moves (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,
    login_id TEXT NOT NULL,
    from_player TEXT NOT NULL,
    to_player TEXT NOT NULL,
    moved INTEGER NOT NULL
);
CREATE INDEX login_moves_by_players ON login_moves (from_player, to_player);
CREATE TABLE login_failures (
    failure_key TEXT NOT NULL,
    failed INTEGER NOT NULL
);
CREATE INDEX login_failures_by_key ON login_failures (failure_key, failed);
CREATE TABLE board_scores (
    play_fab_id TEXT PRIMARY KEY REFERENCES players (play_fab_id) ON DELETE CASCADE,
    player_name TEXT NOT NULL,
    score_layer INTEGER NOT NULL,
    score_magnitude REAL NOT NULL,
    score_text TEXT NOT NULL,
    reached INTEGER NOT NULL,
    submitted INTEGER NOT NULL
);
CREATE INDEX board_scores_in_order ON board_scores (score_layer DESC, score_magnitude DESC, reached);
CREATE TABLE display_name_requests (
    play_fab_id TEXT PRIMARY KEY REFERENCES players (play_fab_id) ON DELETE CASCADE,
    display_name TEXT NOT NULL,
    due INTEGER NOT NULL
);
CREATE TABLE push_messages (
    id INTEGER PRIMARY KEY,
    play_fab_id TEXT NOT NULL REFERENCES players (play_fab_id) ON DELETE CASCADE,
    json TEXT NOT NULL,
    created INTEGER NOT NULL,
    delivered INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX push_messages_by_player ON push_messages (play_fab_id, id);
)sql",
    // Entity files, statistic ranking, item instances and trades.
    R"sql(
ALTER TABLE players ADD COLUMN profile_version INTEGER NOT NULL DEFAULT 0;
CREATE TABLE entity_files (
    play_fab_id TEXT NOT NULL REFERENCES players (play_fab_id) ON DELETE CASCADE,
    file_name TEXT NOT NULL,
    content BLOB NOT NULL,
    checksum TEXT NOT NULL,
    last_modified INTEGER NOT NULL,
    download_token TEXT NOT NULL UNIQUE,
    PRIMARY KEY (play_fab_id, file_name)
);
CREATE TABLE file_uploads (
    play_fab_id TEXT NOT NULL REFERENCES players (play_fab_id) ON DELETE CASCADE,
    file_name TEXT NOT NULL,
    token_hash TEXT NOT NULL UNIQUE,
    expires INTEGER NOT NULL,
    content BLOB,
    checksum TEXT,
    PRIMARY KEY (play_fab_id, file_name)
);
ALTER TABLE statistics ADD COLUMN reached INTEGER NOT NULL DEFAULT 0;
CREATE INDEX statistics_by_rank ON statistics (statistic_name, statistic_value DESC, reached, play_fab_id);
CREATE TABLE item_instances (
    item_instance_id TEXT PRIMARY KEY,
    item_id TEXT NOT NULL,
    play_fab_id TEXT NOT NULL REFERENCES players (play_fab_id) ON DELETE CASCADE,
    granted INTEGER NOT NULL
);
CREATE INDEX item_instances_by_owner ON item_instances (play_fab_id);
CREATE TABLE trades (
    trade_id TEXT PRIMARY KEY,
    offering_play_fab_id TEXT NOT NULL REFERENCES players (play_fab_id) ON DELETE CASCADE,
    status TEXT NOT NULL,
    accepted_play_fab_id TEXT,
    opened_at INTEGER NOT NULL,
    filled_at INTEGER,
    cancelled_at INTEGER
);
CREATE TABLE trade_items (
    trade_id TEXT NOT NULL REFERENCES trades (trade_id) ON DELETE CASCADE,
    side TEXT NOT NULL,
    position INTEGER NOT NULL,
    item_instance_id TEXT NOT NULL,
    item_id TEXT NOT NULL,
    PRIMARY KEY (trade_id, side, position)
);
CREATE INDEX trade_items_by_instance ON trade_items (item_instance_id);
CREATE TABLE trade_lists (
    trade_id TEXT NOT NULL REFERENCES trades (trade_id) ON DELETE CASCADE,
    list TEXT NOT NULL,
    position INTEGER NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (trade_id, list, position)
);
)sql",
};

// These words are stored in the kind column and are part of the logins key. Changing one would cut
// existing players off from their logins; the last return covers values outside the enum.
std::string_view KindName(LoginKind kind)
{
    switch (kind) {
    case LoginKind::CustomId: return "custom";
    case LoginKind::AndroidDevice: return "android";
    case LoginKind::IOSDevice: return "ios";
    }
    return "custom";
}

// One prepared statement; parameters are bound, never spliced into the text.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql)
        : db_(db)
    {
        // A failed prepare leaves stmt_ null, so nothing leaks although the destructor does not
        // run for an object whose constructor threw.
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
            Fail("prepare");
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indexes start at 1 and match the ?1, ?2 of the SQL text. SQLITE_TRANSIENT makes SQLite copy
    // the text at once, so a temporary may be bound. The Bind methods return the statement so that
    // calls can be chained up to Step.
    Statement& Bind(int index, std::string_view text)
    {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value)
    {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    Statement& BindNull(int index)
    {
        Check(sqlite3_bind_null(stmt_, index));
        return *this;
    }
    // An empty std::string still has a non-null data pointer, so it is stored as a blob of length
    // zero and not as NULL. FinalizeUploads relies on that difference to tell an empty file from
    // an upload whose bytes have not arrived.
    Statement& BindBlob(int index, std::string_view bytes)
    {
        Check(sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& BindReal(int index, double value)
    {
        Check(sqlite3_bind_double(stmt_, index, value));
        return *this;
    }

    // True while a row is there to read.
    bool Step()
    {
        // Writes run through here too: they finish in this one call and the false they return is
        // ignored, since a failure throws.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            Fail("step");
        }
        return false;
    }
    // Runs a statement that may break a UNIQUE rule: false when it did.
    bool StepUnlessConflict()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
            return true;
        }
        // The low byte of an extended code is its primary code. A UNIQUE failure is 2067 and a
        // primary key failure 1555; both masked with 0xff give 19, SQLITE_CONSTRAINT. Other kinds
        // of constraint failure also return false here, so use this where a clash of keys is the
        // one that can happen.
        if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_CONSTRAINT) {
            return false;
        }
        Fail("step");
        return false;
    }
    // Needed between two runs of the same statement, because SQLite refuses to bind to one that
    // has been stepped and not reset. Clearing the bindings makes a parameter that is not bound
    // again NULL instead of the value of the previous run.
    void Reset()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    std::string Text(int column) const
    {
        // The text is fetched before its length, as SQLite asks, so the length fits the converted
        // form. Using that length instead of a terminator keeps zero bytes inside the value, which
        // matters because ReadFileContent reads blobs through this method.
        const auto* text = sqlite3_column_text(stmt_, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
    }
    std::optional<std::string> OptionalText(int column) const
    {
        // The type is asked before the value is read, since a read may convert the column. This
        // keeps NULL apart from an empty text, which Text alone would merge.
        if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) {
            return std::nullopt;
        }
        return Text(column);
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    double Real(int column) const { return sqlite3_column_double(stmt_, column); }
    std::optional<std::int64_t> OptionalInt(int column) const
    {
        if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) {
            return std::nullopt;
        }
        return Int(column);
    }

private:
    void Check(int rc)
    {
        if (rc != SQLITE_OK) {
            Fail("bind");
        }
    }
    // The message is that of the connection's latest call, so this has to run right after the call
    // that failed, before another one replaces it.
    [[noreturn]] void Fail(const char* what)
    {
        throw StorageError(std::string("storage ") + what + " failed: " + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs SQL text that may hold several statements, as the migration steps do. It has no parameters,
// so use it for text built in the program; outside values belong in a Statement.
void Execute(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite's allocator: it is copied first and freed before the
        // throw, which would otherwise leak it.
        std::string text = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw StorageError("storage failed: " + text);
    }
}

// BEGIN IMMEDIATE takes the write lock up front, so a read-then-write
// transaction never fails half-way on another writer; anything thrown
// before Commit rolls the whole transaction back.
class Transaction {
public:
    explicit Transaction(sqlite3* db)
        : db_(db)
    {
        // SQLite does not nest BEGIN, so a second Transaction on the same connection would throw.
        // That is why the Locked helpers open none and work inside the caller's.
        Execute(db_, "BEGIN IMMEDIATE");
    }
    ~Transaction()
    {
        // The rollback's own result is ignored because a destructor must not throw, least of all
        // while another exception is on its way.
        if (!done_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit()
    {
        Execute(db_, "COMMIT");
        // Set after COMMIT succeeded. When COMMIT throws, done_ is still false and the destructor
        // rolls back, so the connection is not left inside an open transaction.
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// ReadPlayer reads these columns by position. A column added or moved here needs the same change
// there.
constexpr std::string_view kPlayerColumns
    = "SELECT play_fab_id, entity_id, display_name, created, last_login FROM players";

Player ReadPlayer(const Statement& row)
{
    Player player;
    player.playFabId = row.Text(0);
    player.entityId = row.Text(1);
    player.displayName = row.OptionalText(2);
    player.created = row.Int(3);
    player.lastLogin = row.OptionalInt(4);
    return player;
}

// The hosted service's ids are 16 upper-case hex digits; ours look the same.
std::string NewId()
{
    // 8 random bytes give the 16 digits. The letters a to f are shifted by 32 to upper case, such
    // as 'a' (97) to 'A' (65); digits pass unchanged.
    std::string id = RandomHex(8);
    std::transform(id.begin(), id.end(), id.begin(), [](char c) { return c >= 'a' && c <= 'f' ? char(c - 32) : c; });
    return id;
}

} // namespace

// The version is the number of steps, so appending a step to kMigrations raises it without another
// edit.
int SqliteStorage::SchemaVersion() { return static_cast<int>(kMigrations.size()); }

SqliteStorage::SqliteStorage(const std::filesystem::path& file)
{
    // Made by us for the owner alone: it holds every player's data. SQLite
    // gives its journal files the same permissions. An existing file keeps
    // the ones its operator chose.
    if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0) {
        ::close(fd);
    }
    // NOMUTEX turns off SQLite's own locking of the connection. The class's mutex_ takes its
    // place, so a method that used db_ without holding it would race with the others.
    const int rc = sqlite3_open_v2(file.string().c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite hands back a handle even when opening fails, so that the message can be read from
        // it. It still has to be closed; a null handle means there was no memory for one.
        std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open " + file.string() + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db_, 5000);
        // FULL in WAL mode syncs the log on every commit: an answered write
        // survives a crash of the process and of the machine.
        Execute(db_, "PRAGMA journal_mode=WAL");
        Execute(db_, "PRAGMA synchronous=FULL");
        Execute(db_, "PRAGMA foreign_keys=ON");

        Statement version(db_, "PRAGMA user_version");
        version.Step();
        const std::int64_t have = version.Int(0);
        // A newer schema may have tables this program does not know how to keep consistent, so it
        // refuses to start before changing anything in them.
        if (have > SchemaVersion()) {
            throw StorageError(file.string() + " was written by a newer ticks-backend (schema "
                               + std::to_string(have) + ")");
        }
        // user_version is the number of steps already run and so the index of the next one. A file
        // at 1 runs steps 1 and 2 and ends at 3; a new file starts at 0 and runs the whole list.
        for (auto step = static_cast<std::size_t>(have); step < kMigrations.size(); ++step) {
            Transaction transaction(db_);
            Execute(db_, std::string(kMigrations[step]).c_str());
            // Written in the same transaction as the step, so a crash leaves either both or
            // neither, and no step runs twice.
            Execute(db_, ("PRAGMA user_version=" + std::to_string(step + 1)).c_str());
            transaction.Commit();
        }
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        // By now the statements of the try block are finalized, which sqlite3_close requires.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteStorage::~SqliteStorage() { sqlite3_close(db_); }

std::optional<LoginOutcome> SqliteStorage::Login(LoginKind kind, const std::string& loginId, bool create,
                                                 UnixSeconds now)
{
    // Lock, transaction, statements: the writing methods declare them in this order because
    // destruction runs backwards. Statements are finalized first, then an uncommitted transaction
    // is rolled back, and the mutex is let go last.
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    LoginOutcome outcome;

    Statement find(db_, "SELECT play_fab_id FROM logins WHERE kind = ?1 AND login_id = ?2");
    find.Bind(1, KindName(kind)).Bind(2, loginId);
    if (find.Step()) {
        auto player = FindPlayerLocked(find.Text(0));
        if (!player) {
            // The foreign key on logins should rule this out, so a missing player here means a
            // damaged store and not an unknown login.
            throw StorageError("a login names a missing player");
        }
        outcome.player = *player;
    } else if (!create) {
        return std::nullopt;
    } else {
        // The player row must exist before the login row, whose foreign key points at it. Both are
        // in one transaction, so a failure leaves no player without a login.
        outcome.player = InsertPlayerLocked(now);
        outcome.newlyCreated = true;
        Statement link(db_, "INSERT INTO logins (kind, login_id, play_fab_id) VALUES (?1, ?2, ?3)");
        link.Bind(1, KindName(kind)).Bind(2, loginId).Bind(3, outcome.player.playFabId).Step();
    }

    // The stamp goes to the database and not to outcome, so the caller sees the previous login
    // time, or none for a player created just now.
    StampLoginLocked(outcome.player.playFabId, now);
    transaction.Commit();
    return outcome;
}

Player SqliteStorage::InsertPlayerLocked(UnixSeconds now)
{
    // Ids are random; a clash (one in 2^64 per pair) just draws again.
    Player player;
    player.created = now;
    Statement insert(db_, "INSERT INTO players (play_fab_id, entity_id, created) VALUES (?1, ?2, ?3)");
    for (int attempt = 0;; ++attempt) {
        player.playFabId = NewId();
        player.entityId = NewId();
        // Both ids are drawn anew on each attempt, because the failed insert does not say which of
        // the two clashed. The failure undoes just this statement; the caller's transaction stays
        // open.
        insert.Bind(1, player.playFabId).Bind(2, player.entityId).Bind(3, now);
        if (insert.StepUnlessConflict()) {
            return player;
        }
        // Attempts 0 to 8 make nine draws. So many clashes in a row point to a broken generator or
        // store, and giving up beats looping forever while holding the write lock.
        if (attempt == 8) {
            throw StorageError("cannot draw a free player id");
        }
        insert.Reset();
    }
}

void SqliteStorage::StampLoginLocked(const std::string& playFabId, UnixSeconds now)
{
    Statement stamp(db_, "UPDATE players SET last_login = ?1 WHERE play_fab_id = ?2");
    stamp.Bind(1, now).Bind(2, playFabId).Step();
}

// For a login that found its player by another way than the logins table. The player is read
// before the stamp, so lastLogin in the result is the previous one; an unknown id writes nothing
// and returns nothing.
std::optional<Player> SqliteStorage::StampLogin(const std::string& playFabId, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    auto player = FindPlayerLocked(playFabId);
    if (player) {
        StampLoginLocked(playFabId, now);
        transaction.Commit();
    }
    return player;
}

// For callers that already hold mutex_. The public FindPlayer is this plus the lock; calling that
// one from inside another method would lock the mutex twice.
std::optional<Player> SqliteStorage::FindPlayerLocked(const std::string& playFabId)
{
    Statement find(db_, std::string(kPlayerColumns) + " WHERE play_fab_id = ?1");
    find.Bind(1, playFabId);
    if (!find.Step()) {
        return std::nullopt;
    }
    return ReadPlayer(find);
}

std::optional<Player> SqliteStorage::FindPlayer(const std::string& playFabId)
{
    std::lock_guard lock(mutex_);
    return FindPlayerLocked(playFabId);
}

std::vector<Player> SqliteStorage::Players()
{
    std::lock_guard lock(mutex_);
    // The id breaks ties between players created in the same second, so the list comes in the same
    // order on each call.
    Statement all(db_, std::string(kPlayerColumns) + " ORDER BY created, play_fab_id");
    std::vector<Player> players;
    while (all.Step()) {
        players.push_back(ReadPlayer(all));
    }
    return players;
}

void SqliteStorage::SaveSession(const Session& session, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    // There is no separate clean-up job: each new session clears out the expired ones of all
    // players, helped by the index on expires.
    Statement sweep(db_, "DELETE FROM sessions WHERE expires <= ?1");
    sweep.Bind(1, now).Step();
    Statement insert(db_, "INSERT INTO sessions (ticket_hash, entity_token_hash, play_fab_id, expires) "
                          "VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, session.ticketHash)
        .Bind(2, session.entityTokenHash)
        .Bind(3, session.playFabId)
        .Bind(4, session.expires)
        .Step();
    transaction.Commit();
}

// One query serves both kinds of token, which are compared by hash. A session that expires at 1000
// is found at 999 and no longer at 1000, the same border that the sweep in SaveSession uses.
std::optional<Session> SqliteStorage::FindSession(const char* column, const std::string& hash, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    // The column is one of two fixed names, never outside input.
    Statement find(db_, std::string("SELECT ticket_hash, entity_token_hash, play_fab_id, expires FROM sessions "
                                    "WHERE ") + column + " = ?1 AND expires > ?2");
    find.Bind(1, hash).Bind(2, now);
    if (!find.Step()) {
        return std::nullopt;
    }
    return Session{find.Text(0), find.Text(1), find.Text(2), find.Int(3)};
}

std::optional<Session> SqliteStorage::FindSessionByTicket(const std::string& ticketHash, UnixSeconds now)
{
    return FindSession("ticket_hash", ticketHash, now);
}

std::optional<Session> SqliteStorage::FindSessionByEntityToken(const std::string& entityTokenHash, UnixSeconds now)
{
    return FindSession("entity_token_hash", entityTokenHash, now);
}

// Without a key list the whole data of the player is returned. With a list, keys that are not
// stored are missing from the result, and an empty list yields just the version.
UserData SqliteStorage::ReadUserData(const std::string& playFabId,
                                     const std::optional<std::vector<std::string>>& keys)
{
    std::lock_guard lock(mutex_);
    UserData data;
    Statement version(db_, "SELECT data_version FROM players WHERE play_fab_id = ?1");
    version.Bind(1, playFabId);
    // An unknown player is no error here: the version keeps its default and no records are found.
    if (version.Step()) {
        data.dataVersion = version.Int(0);
    }
    auto take = [&](Statement& row) {
        data.records[row.Text(0)] = UserDataRecord{row.Text(1), row.Int(2), row.Text(3)};
    };
    if (!keys) {
        Statement all(db_, "SELECT data_key, data_value, last_updated, permission FROM user_data "
                           "WHERE play_fab_id = ?1");
        all.Bind(1, playFabId);
        while (all.Step()) {
            take(all);
        }
        return data;
    }
    Statement one(db_, "SELECT data_key, data_value, last_updated, permission FROM user_data "
                       "WHERE play_fab_id = ?1 AND data_key = ?2");
    for (const auto& key : *keys) {
        one.Bind(1, playFabId).Bind(2, key);
        if (one.Step()) {
            take(one);
        }
        // Runs whether or not a row was found, as the next key cannot be bound before it.
        one.Reset();
    }
    return data;
}

// Applies a set of changes as one unit: a key with a value is written, a key without one is
// deleted. Either the whole set is stored and the data version rises by one, or nothing changes
// and the status says why.
UserDataWriteResult SqliteStorage::WriteUserData(const std::string& playFabId, const UserDataWrite& write,
                                                 const UserDataLimits& limits, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    UserDataWriteResult result;
    // Checked up front to answer with a status; otherwise an insert would break the foreign key
    // and throw.
    if (!FindPlayerLocked(playFabId)) {
        result.status = UserDataWriteStatus::NoSuchPlayer;
        return result;
    }

    Statement upsert(db_, "INSERT INTO user_data (play_fab_id, data_key, data_value, permission, last_updated) "
                          "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (play_fab_id, data_key) DO UPDATE SET "
                          "data_value = excluded.data_value, permission = excluded.permission, "
                          "last_updated = excluded.last_updated");
    Statement remove(db_, "DELETE FROM user_data WHERE play_fab_id = ?1 AND data_key = ?2");
    for (const auto& [key, value] : write.changes) {
        // Both statements take the player as ?1 and the key as ?2, so these are bound alike; the
        // remaining three exist in the upsert alone. Deleting a key that is not there does
        // nothing.
        Statement& statement = value ? upsert : remove;
        statement.Bind(1, playFabId).Bind(2, key);
        if (value) {
            statement.Bind(3, *value).Bind(4, write.permission).Bind(5, now);
        }
        statement.Step();
        statement.Reset();
    }

    // Counted after the change, inside the transaction: the rollback undoes
    // a write that would pass the limit.
    Statement count(db_, "SELECT COUNT(*) FROM user_data WHERE play_fab_id = ?1");
    count.Bind(1, playFabId).Step();
    // With a limit of 10 and 9 keys stored, two new keys make 11 and are refused, while two new
    // keys and one removal make 10 and pass. Because the final state is counted, the order of the
    // changes does not matter.
    if (static_cast<std::size_t>(count.Int(0)) > limits.maxKeysPerPlayer) {
        result.status = UserDataWriteStatus::TooManyKeys;
        return result;
    }

    // One step per call, however many keys it held, and also when a removed key did not exist. The
    // new value is read back inside the transaction, so no other writer can come between.
    Statement bump(db_, "UPDATE players SET data_version = data_version + 1 WHERE play_fab_id = ?1");
    bump.Bind(1, playFabId).Step();
    Statement version(db_, "SELECT data_version FROM players WHERE play_fab_id = ?1");
    version.Bind(1, playFabId).Step();
    result.dataVersion = version.Int(0);
    transaction.Commit();
    return result;
}

// No list means the whole title data; with a list, a key that is not set is left out of the map
// instead of appearing with an empty value.
std::map<std::string, std::string> SqliteStorage::ReadTitleData(const std::optional<std::vector<std::string>>& keys)
{
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> data;
    if (!keys) {
        Statement all(db_, "SELECT data_key, data_value FROM title_data");
        while (all.Step()) {
            data[all.Text(0)] = all.Text(1);
        }
        return data;
    }
    Statement one(db_, "SELECT data_key, data_value FROM title_data WHERE data_key = ?1");
    for (const auto& key : *keys) {
        one.Bind(1, key);
        if (one.Step()) {
            data[one.Text(0)] = one.Text(1);
        }
        one.Reset();
    }
    return data;
}

void SqliteStorage::SetTitleData(const std::string& key, const std::string& value)
{
    std::lock_guard lock(mutex_);
    // A single statement is atomic on its own in SQLite, so no Transaction is needed. A key that
    // exists has its value replaced.
    Statement upsert(db_, "INSERT INTO title_data (data_key, data_value) VALUES (?1, ?2) "
                          "ON CONFLICT (data_key) DO UPDATE SET data_value = excluded.data_value");
    upsert.Bind(1, key).Bind(2, value).Step();
}

AddEmailStatus SqliteStorage::AddEmailAccount(const EmailAccount& account)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    // Asked one by one inside the transaction, so the answer names what is
    // taken instead of a bare constraint failure.
    const std::pair<const char*, AddEmailStatus> checks[] = {
        {"SELECT 1 FROM email_accounts WHERE play_fab_id = ?1", AddEmailStatus::AlreadyHasAccount},
        {"SELECT 1 FROM email_accounts WHERE email = ?1", AddEmailStatus::EmailTaken},
        {"SELECT 1 FROM email_accounts WHERE username = ?1", AddEmailStatus::UsernameTaken},
    };
    // Runs parallel to checks: entry i is the value bound to query i. Their order also decides the
    // answer when several apply: a player who already has an account hears that first, even if the
    // email is taken too.
    const std::string* values[] = {&account.playFabId, &account.email, &account.username};
    for (std::size_t i = 0; i < std::size(checks); ++i) {
        Statement taken(db_, checks[i].first);
        taken.Bind(1, *values[i]);
        if (taken.Step()) {
            return checks[i].second;
        }
    }
    // The checks above still hold at this point, because the immediate transaction has kept other
    // writers out since before the first of them.
    Statement insert(db_, "INSERT INTO email_accounts (play_fab_id, email, username, salt_hex, hash_hex, iterations) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, account.playFabId)
        .Bind(2, account.email)
        .Bind(3, account.username)
        .Bind(4, account.saltHex)
        .Bind(5, account.hashHex)
        .Bind(6, std::int64_t{account.iterations})
        .Step();
    transaction.Commit();
    return AddEmailStatus::Added;
}

std::optional<EmailAccount> SqliteStorage::FindEmailAccount(const std::string& email)
{
    std::lock_guard lock(mutex_);
    // The match is exact and tells upper from lower case, SQLite's default for text, so the caller
    // must pass the email in the spelling it was stored with.
    Statement find(db_, "SELECT play_fab_id, email, username, salt_hex, hash_hex, iterations FROM email_accounts "
                        "WHERE email = ?1");
    find.Bind(1, email);
    if (!find.Step()) {
        return std::nullopt;
    }
    return EmailAccount{find.Text(0), find.Text(1), find.Text(2), find.Text(3), find.Text(4),
                        static_cast<int>(find.Int(5))};
}

void SqliteStorage::QueueRecoveryMail(const std::string& email, const std::string& playFabId, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT INTO recovery_outbox (email, play_fab_id, created) VALUES (?1, ?2, ?3)");
    insert.Bind(1, email);
    // An empty id is stored as NULL, meaning that no player is known for the address.
    if (playFabId.empty()) {
        insert.BindNull(2);
    } else {
        insert.Bind(2, playFabId);
    }
    insert.Bind(3, now).Step();
}

std::vector<std::string> SqliteStorage::RecoveryOutbox()
{
    std::lock_guard lock(mutex_);
    Statement all(db_, "SELECT email FROM recovery_outbox ORDER BY id");
    std::vector<std::string> mails;
    while (all.Step()) {
        mails.push_back(all.Text(0));
    }
    return mails;
}

// =====================================================================
// Links, failed logins, the board, name changes, deletion, pushes
// =====================================================================

LinkStatus SqliteStorage::LinkLogin(LoginKind kind, const std::string& loginId, const std::string& playFabId,
                                    bool force, UnixSeconds now)
{
    // Gives a login to a player. A free login is simply added; one held by somebody else moves
    // when force is set. Linked is returned in both cases, and the other statuses leave the table
    // as it was.
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    if (!FindPlayerLocked(playFabId)) {
        return LinkStatus::NoSuchPlayer;
    }
    Statement find(db_, "SELECT play_fab_id FROM logins WHERE kind = ?1 AND login_id = ?2");
    find.Bind(1, KindName(kind)).Bind(2, loginId);
    if (!find.Step()) {
        Statement link(db_, "INSERT INTO logins (kind, login_id, play_fab_id) VALUES (?1, ?2, ?3)");
        link.Bind(1, KindName(kind)).Bind(2, loginId).Bind(3, playFabId).Step();
        transaction.Commit();
        return LinkStatus::Linked;
    }
    // The current holder is copied now because the record of the move needs it after the row has
    // been changed.
    const std::string holder = find.Text(0);
    if (holder == playFabId) {
        return LinkStatus::AlreadyLinked;
    }
    if (!force) {
        return LinkStatus::ClaimedByOther;
    }
    // Move and record are committed together, so MovedLogin can rely on a record for each login
    // that was taken over by force.
    Statement move(db_, "UPDATE logins SET play_fab_id = ?3 WHERE kind = ?1 AND login_id = ?2");
    move.Bind(1, KindName(kind)).Bind(2, loginId).Bind(3, playFabId).Step();
    Statement record(db_, "INSERT INTO login_moves (kind, login_id, from_player, to_player, moved) "
                          "VALUES (?1, ?2, ?3, ?4, ?5)");
    record.Bind(1, KindName(kind)).Bind(2, loginId).Bind(3, holder).Bind(4, playFabId).Bind(5, now).Step();
    transaction.Commit();
    return LinkStatus::Linked;
}

// Direction matters: a move from A to B does not answer for B to A. Logins that were free when
// linked leave no record, and records last until one of the two players is deleted.
bool SqliteStorage::MovedLogin(const std::string& from, const std::string& to)
{
    std::lock_guard lock(mutex_);
    Statement find(db_, "SELECT 1 FROM login_moves WHERE from_player = ?1 AND to_player = ?2 LIMIT 1");
    find.Bind(1, from).Bind(2, to);
    return find.Step();
}

void SqliteStorage::RecordLoginFailure(const std::vector<std::string>& keys, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    Statement insert(db_, "INSERT INTO login_failures (failure_key, failed) VALUES (?1, ?2)");
    // One failure is counted under several keys at the same time, and the transaction makes sure
    // that it counts for the whole list or for none.
    for (const auto& key : keys) {
        insert.Bind(1, key).Bind(2, now).Step();
        insert.Reset();
    }
    transaction.Commit();
}

// Returns how many failures are newer than since and when the oldest of them was. With since 100,
// a failure at 100 is deleted and one at 101 counts. Deleting first keeps the table small and lets
// the count do without a time condition.
LoginFailures SqliteStorage::CountLoginFailures(const std::string& key, UnixSeconds since)
{
    std::lock_guard lock(mutex_);
    // Failures older than the window are never asked for again.
    Statement forget(db_, "DELETE FROM login_failures WHERE failure_key = ?1 AND failed <= ?2");
    forget.Bind(1, key).Bind(2, since).Step();
    Statement count(db_, "SELECT COUNT(*), MIN(failed) FROM login_failures WHERE failure_key = ?1");
    count.Bind(1, key).Step();
    // MIN over no rows is NULL, so a count of 0 comes with the time 0. Look at the count before
    // using the time.
    return LoginFailures{count.Int(0), count.OptionalInt(1).value_or(0)};
}

void SqliteStorage::ClearLoginFailures(const std::string& key)
{
    std::lock_guard lock(mutex_);
    Statement clear(db_, "DELETE FROM login_failures WHERE failure_key = ?1");
    clear.Bind(1, key).Step();
}

std::optional<SqliteStorage::StoredScore> SqliteStorage::FindScoreLocked(const std::string& playFabId)
{
    Statement find(db_, "SELECT score_layer, score_magnitude, score_text, player_name, reached FROM board_scores "
                        "WHERE play_fab_id = ?1");
    find.Bind(1, playFabId);
    if (!find.Step()) {
        return std::nullopt;
    }
    return StoredScore{BoardScore{find.Int(0), find.Real(1), find.Text(2)}, find.Text(3), find.Int(4)};
}

// Overwrites the player's row without comparing. Whether the new score deserves the place is
// decided before by the callers, through Larger.
void SqliteStorage::SaveScoreLocked(const std::string& playFabId, const StoredScore& stored, UnixSeconds now)
{
    Statement upsert(db_, "INSERT INTO board_scores (play_fab_id, player_name, score_layer, score_magnitude, "
                          "score_text, reached, submitted) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
                          "ON CONFLICT (play_fab_id) DO UPDATE SET player_name = excluded.player_name, "
                          "score_layer = excluded.score_layer, score_magnitude = excluded.score_magnitude, "
                          "score_text = excluded.score_text, reached = excluded.reached, "
                          "submitted = excluded.submitted");
    upsert.Bind(1, playFabId)
        .Bind(2, stored.name)
        .Bind(3, stored.score.layer)
        .BindReal(4, stored.score.magnitude)
        .Bind(5, stored.score.text)
        .Bind(6, stored.reached)
        .Bind(7, now)
        .Step();
}

namespace {

bool Larger(const BoardScore& a, const BoardScore& b)
{
    // The layer decides and the magnitude counts only within the same layer: layer 2 with
    // magnitude 1.5 beats layer 1 with 9000. Equal scores give false, so a tie does not replace
    // the earlier one.
    return a.layer != b.layer ? a.layer > b.layer : a.magnitude > b.magnitude;
}

} // namespace

void SqliteStorage::SubmitScore(const std::string& playFabId, const BoardScore& score, const std::string& name,
                                UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    auto stored = FindScoreLocked(playFabId);
    // A score that is equal or lower keeps the stored score and its reached number, and so the
    // player's place. The name and the time of submission are still updated below.
    if (!stored || Larger(score, stored->score)) {
        // The order of reaching a score: of two equal scores the earlier ranks higher.
        Statement next(db_, "SELECT COALESCE(MAX(reached), 0) + 1 FROM board_scores");
        // reached is a running number and not a time, so scores from the same second still have an
        // order. On an empty board it is 1; with 41 as the highest it is 42.
        next.Step();
        stored = StoredScore{score, name, next.Int(0)};
    }
    stored->name = name;
    SaveScoreLocked(playFabId, *stored, now);
    transaction.Commit();
}

// Returns up to count entries with about above of them ranked over the player. A player without a
// score gets the top of the board.
BoardPage SqliteStorage::ReadBoardAround(const std::string& playFabId, int above, int count)
{
    std::lock_guard lock(mutex_);
    BoardPage page;
    Statement total(db_, "SELECT COUNT(*) FROM board_scores");
    total.Step();
    page.playerCount = total.Int(0);

    std::int64_t first = 0; // zero-based place of the first entry
    if (const auto own = FindScoreLocked(playFabId)) {
        // Counts the scores that rank before the player's, which is the player's zero-based place.
        // The conditions mirror the ORDER BY of the query below; if one changes without the other,
        // the page no longer lines up with the player.
        Statement ahead(db_, "SELECT COUNT(*) FROM board_scores WHERE score_layer > ?1 OR (score_layer = ?1 AND "
                             "(score_magnitude > ?2 OR (score_magnitude = ?2 AND reached < ?3)))");
        ahead.Bind(1, own->score.layer).BindReal(2, own->score.magnitude).Bind(3, own->reached).Step();
        // The window slides back inside the board at either end. With 10 players ahead, above 3,
        // count 7 and 12 on the board, min(10 - 3, 12 - 7) is 5, so ranks 6 to 12 are shown. On a
        // board shorter than count the difference is negative and max makes it 0.
        first = std::max<std::int64_t>(0, std::min<std::int64_t>(ahead.Int(0) - above, page.playerCount - count));
    }
    Statement rows(db_, "SELECT b.play_fab_id, COALESCE(p.display_name, b.player_name), b.score_text "
                        "FROM board_scores b JOIN players p ON p.play_fab_id = b.play_fab_id "
                        "ORDER BY b.score_layer DESC, b.score_magnitude DESC, b.reached LIMIT ?1 OFFSET ?2");
    // The name comes from the player's current display name; the one sent with the score fills in
    // for players who have none.
    rows.Bind(1, std::int64_t{count}).Bind(2, first);
    while (rows.Step()) {
        // Ranks start at 1: with first 5, the first entry is read while the list is empty and gets
        // 5 + 0 + 1 = 6.
        const auto rank = first + static_cast<std::int64_t>(page.entries.size()) + 1;
        page.entries.push_back(BoardEntry{rank, rows.Text(0), rows.Text(1), rows.Text(2)});
    }
    return page;
}

std::size_t SqliteStorage::CopyMissingPlayerData(const std::string& from, const std::string& to, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    // Operator keys stay with their player: a migration must not hand the
    // operator's switches to another account.
    Statement copy(db_, "INSERT OR IGNORE INTO user_data (play_fab_id, data_key, data_value, permission, "
                        "last_updated) SELECT ?2, data_key, data_value, permission, last_updated FROM user_data "
                        "WHERE play_fab_id = ?1 AND substr(data_key, 1, 1) <> '!'");
    // INSERT OR IGNORE skips a key that the target already has, so the target's own values win and
    // the source keeps its rows.
    copy.Bind(1, from).Bind(2, to).Step();
    // Must be read before the next write on the connection, which would overwrite the count.
    // Ignored rows are not in it.
    const auto copied = static_cast<std::size_t>(sqlite3_changes(db_));
    // The version tells a client that its data changed, so it stays put when no key was copied.
    if (copied > 0) {
        Statement bump(db_, "UPDATE players SET data_version = data_version + 1 WHERE play_fab_id = ?1");
        bump.Bind(1, to).Step();
    }
    if (const auto previous = FindScoreLocked(from)) {
        auto own = FindScoreLocked(to);
        if (!own || Larger(previous->score, own->score)) {
            // The better score moves with its reached number, so it keeps its rank among equal
            // scores. The target's name stays if it had an entry of its own.
            StoredScore taken = *previous;
            if (own) {
                taken.name = own->name;
            }
            SaveScoreLocked(to, taken, now);
        }
        // One person, one place on the board.
        Statement moved(db_, "DELETE FROM board_scores WHERE play_fab_id = ?1");
        moved.Bind(1, from).Step();
    }
    transaction.Commit();
    return copied;
}

// One name request can wait per player. A second one is ignored: it changes neither name nor due
// time, and false tells the caller so.
bool SqliteStorage::RequestDisplayName(const std::string& playFabId, const std::string& name, UnixSeconds due)
{
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT INTO display_name_requests (play_fab_id, display_name, due) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT (play_fab_id) DO NOTHING");
    insert.Bind(1, playFabId).Bind(2, name).Bind(3, due).Step();
    // DO NOTHING leaves the count of changed rows at 0, which is how a request that was already
    // waiting shows.
    return sqlite3_changes(db_) == 1;
}

// Applies a waiting name once its time has come. True means that a request is still waiting; false
// means that there is none, or that it has just been applied.
bool SqliteStorage::SettleDisplayName(const std::string& playFabId, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    Statement find(db_, "SELECT display_name, due FROM display_name_requests WHERE play_fab_id = ?1");
    find.Bind(1, playFabId);
    if (!find.Step()) {
        return false;
    }
    // A request due at 500 still waits at 499 and is applied at 500. Nothing runs by itself at
    // that time: the name changes with the first call after it.
    if (find.Int(1) > now) {
        return true;
    }
    Statement apply(db_, "UPDATE players SET display_name = ?2 WHERE play_fab_id = ?1");
    // The name is read from the row on which find still stands, so this comes before the request
    // is deleted.
    apply.Bind(1, playFabId).Bind(2, find.Text(0)).Step();
    Statement done(db_, "DELETE FROM display_name_requests WHERE play_fab_id = ?1");
    done.Bind(1, playFabId).Step();
    transaction.Commit();
    return false;
}

// Deletes a player and what belongs to them. Without withMasterAccount the email account survives,
// attached to a new empty player, so that the same email and password can be used again.
void SqliteStorage::DeletePlayer(const std::string& playFabId, bool withMasterAccount, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    Statement findEmail(db_, "SELECT email, username, salt_hex, hash_hex, iterations FROM email_accounts "
                             "WHERE play_fab_id = ?1");
    // Read before the delete, because the cascade from players removes the email account as well.
    findEmail.Bind(1, playFabId);
    std::optional<EmailAccount> email;
    if (findEmail.Step()) {
        // The player id is left blank, since the old one is about to vanish; it is filled in if
        // the account is kept.
        email = EmailAccount{"", findEmail.Text(0), findEmail.Text(1), findEmail.Text(2), findEmail.Text(3),
                             static_cast<int>(findEmail.Int(4))};
    }
    if (withMasterAccount) {
        // recovery_outbox has no foreign key, so the cascade does not reach it. Mails are matched
        // by address too, as one may have been queued without a player id.
        Statement mails(db_, "DELETE FROM recovery_outbox WHERE play_fab_id = ?1 OR email = ?2");
        mails.Bind(1, playFabId).Bind(2, email ? email->email : std::string()).Step();
    }
    // login_moves has no foreign key to players either, so the records are removed by hand, on
    // whichever side the player stands.
    Statement moves(db_, "DELETE FROM login_moves WHERE from_player = ?1 OR to_player = ?1");
    moves.Bind(1, playFabId).Step();
    // Logins, sessions, data, scores, name requests and messages go with
    // the player (ON DELETE CASCADE).
    Statement remove(db_, "DELETE FROM players WHERE play_fab_id = ?1");
    remove.Bind(1, playFabId).Step();
    if (email && !withMasterAccount) {
        // This must follow the delete: email and username are UNIQUE, and inserting them while the
        // old row existed would fail. The shared transaction keeps a crash in between from losing
        // the account.
        email->playFabId = InsertPlayerLocked(now).playFabId;
        Statement keep(db_, "INSERT INTO email_accounts (play_fab_id, email, username, salt_hex, hash_hex, "
                            "iterations) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        keep.Bind(1, email->playFabId)
            .Bind(2, email->email)
            .Bind(3, email->username)
            .Bind(4, email->saltHex)
            .Bind(5, email->hashHex)
            .Bind(6, std::int64_t{email->iterations})
            .Step();
    }
    transaction.Commit();
}

bool SqliteStorage::QueuePushMessage(const std::string& playFabId, const std::string& json, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    // Lets an unknown player be answered with false; the insert alone would break the foreign key
    // and throw.
    if (!FindPlayerLocked(playFabId)) {
        return false;
    }
    Statement insert(db_, "INSERT INTO push_messages (play_fab_id, json, created) VALUES (?1, ?2, ?3)");
    insert.Bind(1, playFabId).Bind(2, json).Bind(3, now).Step();
    return true;
}

// Lists the player's messages, delivered ones included, without marking them; TakePushMessages is
// the one that hands them out.
std::vector<PushMessage> SqliteStorage::PushMessages(const std::string& playFabId)
{
    std::lock_guard lock(mutex_);
    Statement all(db_, "SELECT id, json, created, delivered FROM push_messages WHERE play_fab_id = ?1 ORDER BY id");
    all.Bind(1, playFabId);
    std::vector<PushMessage> messages;
    while (all.Step()) {
        messages.push_back(PushMessage{all.Int(0), all.Text(1), all.Int(2), all.Int(3) != 0});
    }
    return messages;
}

// Hands out the oldest waiting messages, up to limit, and marks them delivered. The marks are
// committed before the list is returned, so a message is given out at most once, even if the
// answer is then lost on its way.
std::vector<PushMessage> SqliteStorage::TakePushMessages(const std::string& playFabId, std::size_t limit)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    Statement pending(db_, "SELECT id, json, created FROM push_messages WHERE play_fab_id = ?1 AND delivered = 0 "
                           "ORDER BY id LIMIT ?2");
    pending.Bind(1, playFabId).Bind(2, static_cast<std::int64_t>(limit));
    std::vector<PushMessage> messages;
    while (pending.Step()) {
        messages.push_back(PushMessage{pending.Int(0), pending.Text(1), pending.Int(2), true});
    }
    // Marking starts after the reading loop has ended, so the table is not changed under a running
    // query. The returned copies already say delivered.
    for (const PushMessage& message : messages) {
        Statement mark(db_, "UPDATE push_messages SET delivered = 1 WHERE id = ?1");
        mark.Bind(1, message.id).Step();
    }
    transaction.Commit();
    return messages;
}

// =====================================================================
// Entity files
// =====================================================================

namespace {

// Builds the results with status Done as well as the refusals. fileName is filled for the refusals
// that concern one file.
FileWriteResult FileRefusal(FileWriteStatus status, std::int64_t version, std::string fileName = {})
{
    return FileWriteResult{status, version, std::move(fileName)};
}

} // namespace

// No value means that the player does not exist; 0 is a real version, that of a player whose files
// have not changed yet.
std::optional<std::int64_t> SqliteStorage::ProfileVersionLocked(const std::string& playFabId)
{
    Statement version(db_, "SELECT profile_version FROM players WHERE play_fab_id = ?1");
    version.Bind(1, playFabId);
    if (!version.Step()) {
        return std::nullopt;
    }
    return version.Int(0);
}

EntityFiles SqliteStorage::ReadEntityFiles(const std::string& playFabId)
{
    std::lock_guard lock(mutex_);
    EntityFiles files;
    files.profileVersion = ProfileVersionLocked(playFabId).value_or(0);
    // length of a blob is its size in bytes, so the list can give sizes without loading the
    // contents into memory.
    Statement all(db_, "SELECT file_name, checksum, length(content), last_modified, download_token FROM entity_files "
                       "WHERE play_fab_id = ?1 ORDER BY file_name");
    all.Bind(1, playFabId);
    while (all.Step()) {
        files.files.push_back(EntityFile{all.Text(0), all.Text(1), all.Int(2), all.Int(3), all.Text(4)});
    }
    return files;
}

FileWriteResult SqliteStorage::InitiateUploads(const std::string& playFabId, const std::vector<PendingUpload>& uploads,
                                               std::optional<std::int64_t> expectedVersion, UnixSeconds expires,
                                               std::size_t maxFiles, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    // Returning here without Commit drops the transaction. The write lock taken at its start means
    // that the version cannot change between this check and the commit.
    const FileWriteResult checked = CheckProfileVersionLocked(playFabId, expectedVersion);
    if (checked.status != FileWriteStatus::Done) {
        return checked;
    }
    const std::int64_t version = checked.profileVersion;
    // Expired uploads are removed before the count below, or abandoned ones would use up the
    // player's file limit.
    Statement sweep(db_, "DELETE FROM file_uploads WHERE play_fab_id = ?1 AND expires <= ?2");
    sweep.Bind(1, playFabId).Bind(2, now).Step();

    Statement upsert(db_, "INSERT INTO file_uploads (play_fab_id, file_name, token_hash, expires) VALUES (?1, ?2, ?3, ?4) "
                          "ON CONFLICT (play_fab_id, file_name) DO UPDATE SET token_hash = excluded.token_hash, "
                          "expires = excluded.expires, content = NULL, checksum = NULL");
    // Starting an upload again for the same name replaces its token and discards bytes already
    // sent, so the older URL stops working. The finished file of that name is not touched until
    // Finalize.
    for (const auto& upload : uploads) {
        upsert.Bind(1, playFabId).Bind(2, upload.fileName).Bind(3, upload.tokenHash).Bind(4, expires).Step();
        upsert.Reset();
    }
    // Pending uploads count: each may become a file, and holds its bytes
    // until then. Counted after the change; the rollback undoes it.
    Statement count(db_, "SELECT COUNT(*) FROM (SELECT file_name FROM entity_files WHERE play_fab_id = ?1 "
                         "UNION SELECT file_name FROM file_uploads WHERE play_fab_id = ?1)");
    // UNION drops duplicates, so an upload that will replace a file counts once: files a and b
    // with uploads b and c make 3. The profile version stays the same, as no file has changed yet.
    count.Bind(1, playFabId).Step();
    if (static_cast<std::size_t>(count.Int(0)) > maxFiles) {
        return FileRefusal(FileWriteStatus::TooManyFiles, version);
    }
    transaction.Commit();
    return FileRefusal(FileWriteStatus::Done, version);
}

// Puts the bytes into the pending row that holds this token hash. While the token lives the upload
// may be repeated, and the last bytes win. An unknown, replaced or expired token matches no row,
// so nothing is changed and false is returned.
bool SqliteStorage::StoreUpload(const std::string& tokenHash, const std::string& bytes, const std::string& checksum,
                                UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Statement store(db_, "UPDATE file_uploads SET content = ?1, checksum = ?2 WHERE token_hash = ?3 AND expires > ?4");
    store.BindBlob(1, bytes).Bind(2, checksum).Bind(3, tokenHash).Bind(4, now).Step();
    return sqlite3_changes(db_) == 1;
}

// Turns pending uploads into files, all of the named ones or none. The version must match, and it
// rises by one for the whole batch.
FileWriteResult SqliteStorage::FinalizeUploads(const std::string& playFabId, const std::vector<FinishedUpload>& files,
                                               std::int64_t expectedVersion, std::size_t maxFiles, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    const FileWriteResult checked = CheckProfileVersionLocked(playFabId, expectedVersion);
    if (checked.status != FileWriteStatus::Done) {
        return checked;
    }
    const std::int64_t version = checked.profileVersion;
    Statement pending(db_, "SELECT 1 FROM file_uploads WHERE play_fab_id = ?1 AND file_name = ?2 AND expires > ?3 "
                           "AND content IS NOT NULL");
    Statement move(db_, "INSERT INTO entity_files (play_fab_id, file_name, content, checksum, last_modified, "
                        "download_token) SELECT play_fab_id, file_name, content, checksum, ?3, ?4 FROM file_uploads "
                        "WHERE play_fab_id = ?1 AND file_name = ?2 ON CONFLICT (play_fab_id, file_name) DO UPDATE SET "
                        "content = excluded.content, checksum = excluded.checksum, "
                        "last_modified = excluded.last_modified, download_token = excluded.download_token");
    Statement drop(db_, "DELETE FROM file_uploads WHERE play_fab_id = ?1 AND file_name = ?2");
    for (const auto& file : files) {
        // The upload must be unexpired and must have received its bytes; an empty file passes,
        // because its content is a zero-length blob and not NULL.
        pending.Bind(1, playFabId).Bind(2, file.fileName).Bind(3, now);
        if (!pending.Step()) {
            // Files moved earlier in the loop are undone by the rollback, so the client can send
            // the missing bytes and finalize the same list again.
            return FileRefusal(FileWriteStatus::NotUploaded, version, file.fileName);
        }
        pending.Reset();
        // An existing file of that name is overwritten together with its download token, so a URL
        // for the old content finds nothing afterwards.
        move.Bind(1, playFabId).Bind(2, file.fileName).Bind(3, now).Bind(4, file.downloadToken).Step();
        move.Reset();
        // Removing the row ends the upload URL and frees the second copy of the bytes.
        drop.Bind(1, playFabId).Bind(2, file.fileName).Step();
        drop.Reset();
    }
    Statement count(db_, "SELECT COUNT(*) FROM entity_files WHERE play_fab_id = ?1");
    count.Bind(1, playFabId).Step();
    // Counted after the moves, so replacing a file does not add to the number.
    if (static_cast<std::size_t>(count.Int(0)) > maxFiles) {
        return FileRefusal(FileWriteStatus::TooManyFiles, version);
    }
    RaiseProfileVersionLocked(playFabId);
    transaction.Commit();
    // The new version is known without reading it again, since the transaction has kept other
    // writers out since the check.
    return FileRefusal(FileWriteStatus::Done, version + 1);
}

// A call that names no version accepts the current one, whatever it is. On a mismatch the current
// version is returned, so the client can be told what it missed.
FileWriteResult SqliteStorage::CheckProfileVersionLocked(const std::string& playFabId,
                                                         std::optional<std::int64_t> expectedVersion)
{
    const auto version = ProfileVersionLocked(playFabId);
    if (!version) {
        return FileRefusal(FileWriteStatus::NoSuchPlayer, 0);
    }
    if (expectedVersion && *expectedVersion != *version) {
        return FileRefusal(FileWriteStatus::VersionMismatch, *version);
    }
    return FileRefusal(FileWriteStatus::Done, *version);
}

void SqliteStorage::RaiseProfileVersionLocked(const std::string& playFabId)
{
    Statement bump(db_, "UPDATE players SET profile_version = profile_version + 1 WHERE play_fab_id = ?1");
    bump.Bind(1, playFabId).Step();
}

// Shared by AbortUploads and DeleteFiles. deleteSql must take the player as ?1 and the file name
// as ?2, and comes from those two callers as fixed text.
FileWriteResult SqliteStorage::RemoveFiles(const char* deleteSql, bool raisesVersion, const std::string& playFabId,
                                           const std::vector<std::string>& fileNames,
                                           std::optional<std::int64_t> expectedVersion)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    FileWriteResult result = CheckProfileVersionLocked(playFabId, expectedVersion);
    if (result.status != FileWriteStatus::Done) {
        return result;
    }
    Statement drop(db_, deleteSql);
    int removed = 0;
    for (const auto& name : fileNames) {
        drop.Bind(1, playFabId).Bind(2, name).Step();
        // Adds 1 for a name that existed and 0 for one that did not; unknown names are passed over
        // and are no error.
        removed += sqlite3_changes(db_);
        drop.Reset();
    }
    // One step for the whole call: deleting three files of which two exist takes version 4 to 5,
    // and deleting none leaves it at 4.
    if (raisesVersion && removed > 0) {
        RaiseProfileVersionLocked(playFabId);
        ++result.profileVersion;
    }
    transaction.Commit();
    return result;
}

FileWriteResult SqliteStorage::AbortUploads(const std::string& playFabId, const std::vector<std::string>& fileNames,
                                            std::optional<std::int64_t> expectedVersion)
{
    // Pending uploads are not yet part of the profile, so dropping them leaves its version alone.
    return RemoveFiles("DELETE FROM file_uploads WHERE play_fab_id = ?1 AND file_name = ?2", false, playFabId,
                       fileNames, expectedVersion);
}

FileWriteResult SqliteStorage::DeleteFiles(const std::string& playFabId, const std::vector<std::string>& fileNames,
                                           std::optional<std::int64_t> expectedVersion)
{
    return RemoveFiles("DELETE FROM entity_files WHERE play_fab_id = ?1 AND file_name = ?2", true, playFabId,
                       fileNames, expectedVersion);
}

std::optional<std::string> SqliteStorage::ReadFileContent(const std::string& downloadToken)
{
    std::lock_guard lock(mutex_);
    Statement find(db_, "SELECT content FROM entity_files WHERE download_token = ?1");
    find.Bind(1, downloadToken);
    if (!find.Step()) {
        return std::nullopt;
    }
    // Read by length and not up to a terminator, so binary content with zero bytes comes back
    // whole. An empty file gives an empty string, not the empty optional that stands for an
    // unknown token.
    return find.Text(0);
}

// =====================================================================
// Statistics
// =====================================================================

void SqliteStorage::WriteStatistics(const std::string& playFabId, const std::vector<StatisticUpdate>& updates,
                                    UnixSeconds now)
{
    // The updates are stored together or not at all. An unknown player breaks the foreign key,
    // which throws and rolls the batch back.
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    // `reached` moves only when the value does: the tie-break is who got
    // to the value first, and writing the same value again keeps the place.
    Statement upsert(db_, "INSERT INTO statistics (play_fab_id, statistic_name, statistic_value, reached) "
                          "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (play_fab_id, statistic_name) DO UPDATE SET "
                          "reached = CASE WHEN statistic_value = excluded.statistic_value THEN reached "
                          "ELSE excluded.reached END, statistic_value = excluded.statistic_value");
    // Bare column names in the upsert's SET mean the row as it was before the update. With 50
    // stored at time 10, writing 50 at time 20 keeps reached at 10, and writing 60 at time 30 sets
    // it to 30. A lower value replaces a higher one and moves reached as well.
    for (const auto& update : updates) {
        upsert.Bind(1, playFabId).Bind(2, update.name).Bind(3, std::int64_t{update.value}).Bind(4, now).Step();
        upsert.Reset();
    }
    transaction.Commit();
}

StatisticBoard SqliteStorage::ReadBoardAround(const std::string& statisticName, const std::string& playFabId,
                                              std::size_t count)
{
    std::lock_guard lock(mutex_);
    StatisticBoard board;
    // MAX over no rows is NULL, so COALESCE gives a statistic that nobody has yet the version 0.
    Statement total(db_, "SELECT COUNT(*), COALESCE(MAX(statistic_version), 0) FROM statistics "
                         "WHERE statistic_name = ?1");
    total.Bind(1, statisticName).Step();
    const std::int64_t rows = total.Int(0);
    board.version = total.Int(1);

    // The player's place: everyone ranked above them in the board's order.
    std::int64_t start = 0;
    Statement place(db_, "SELECT (SELECT COUNT(*) FROM statistics o WHERE o.statistic_name = s.statistic_name AND "
                         "(o.statistic_value > s.statistic_value OR (o.statistic_value = s.statistic_value AND "
                         "(o.reached < s.reached OR (o.reached = s.reached AND o.play_fab_id < s.play_fab_id))))) "
                         "FROM statistics s WHERE s.statistic_name = ?1 AND s.play_fab_id = ?2");
    // The inner count ranks by value, then by who reached it first, then by player id. The id
    // makes the order complete, so the place found here agrees with the row offsets of the window
    // query, which sorts the same way.
    place.Bind(1, statisticName).Bind(2, playFabId);
    const auto wanted = static_cast<std::int64_t>(count);
    // With 10 players ahead, count 5 and 12 rows, min(10 - 2, 12 - 5) is 7, so places 7 to 11 are
    // read and the player at 10 is among them. A player without a value gets the top of the board
    // from place 0.
    if (place.Step()) {
        board.playerHasValue = true;
        // Centred on the player, slid back inside the board at either end.
        start = std::max<std::int64_t>(0, std::min(place.Int(0) - wanted / 2, rows - wanted));
    }
    Statement window(db_, "SELECT s.play_fab_id, p.display_name, s.statistic_value FROM statistics s "
                          "JOIN players p ON p.play_fab_id = s.play_fab_id WHERE s.statistic_name = ?1 "
                          "ORDER BY s.statistic_value DESC, s.reached, s.play_fab_id LIMIT ?2 OFFSET ?3");
    window.Bind(1, statisticName).Bind(2, wanted).Bind(3, start);
    // Positions start at 0 here, unlike the ranks of the other ReadBoardAround, which start at 1.
    for (std::int64_t position = start; window.Step(); ++position) {
        board.rows.push_back(
            BoardRow{window.Text(0), window.OptionalText(1), position, static_cast<std::int32_t>(window.Int(2))});
    }
    return board;
}

// =====================================================================
// Inventory and trades
// =====================================================================

namespace {

// Reads the words that OpenTrade, AcceptTrade and CancelTrade write into the status column. They
// must stay the same in those statements, here and in CheckFreeItems, which compares with 'Open'
// in SQL.
TradeStatus TradeStatusOf(const std::string& name)
{
    if (name == "Filled") {
        return TradeStatus::Filled;
    }
    return name == "Cancelled" ? TradeStatus::Cancelled : TradeStatus::Open;
}

TradeStep Refused(TradeStepStatus status, std::string detail = {})
{
    return TradeStep{status, std::move(detail), std::nullopt};
}

// Draws random ids until one is free (a clash is one in 2^64 per pair).
std::string FreeId(sqlite3* db, const char* existsSql)
{
    // existsSql takes the candidate as ?1 and returns a row if it is in use. The id is not
    // reserved, so the caller has to insert it in the same transaction that asked.
    Statement exists(db, existsSql);
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string id = NewId();
        exists.Bind(1, id);
        if (!exists.Step()) {
            return id;
        }
        exists.Reset();
    }
    throw StorageError("cannot draw a free id");
}

// The instances of `ids` that `owner` holds and no open trade offers
// (other than `exceptTrade`), in the order given; a refusal otherwise.
std::optional<TradeStep> CheckFreeItems(sqlite3* db, const std::string& owner, const std::vector<std::string>& ids,
                                        const std::string& exceptTrade, std::vector<ItemInstance>& items)
{
    // Owner and instance are matched together, so an item that does not exist and one that belongs
    // to somebody else get the same refusal.
    Statement find(db, "SELECT item_id FROM item_instances WHERE item_instance_id = ?1 AND play_fab_id = ?2");
    // An item is tied up by being on the offered side of a trade with status Open; there is no
    // lock flag on the item itself. Filling or cancelling the trade therefore frees it without
    // touching the item row.
    Statement offered(db, "SELECT 1 FROM trade_items i JOIN trades t ON t.trade_id = i.trade_id "
                          "WHERE i.item_instance_id = ?1 AND i.side = 'offered' AND t.status = 'Open' "
                          "AND t.trade_id <> ?2");
    for (const auto& id : ids) {
        find.Bind(1, id).Bind(2, owner);
        if (!find.Step()) {
            return Refused(TradeStepStatus::NotYourItem, id);
        }
        // The list grows as the check goes on, so after a refusal it holds just the items before
        // the bad one. Callers return at that point and drop it.
        items.push_back(ItemInstance{id, find.Text(0)});
        find.Reset();
        offered.Bind(1, id).Bind(2, exceptTrade);
        if (offered.Step()) {
            return Refused(TradeStepStatus::ItemInOpenTrade, id);
        }
        offered.Reset();
    }
    return std::nullopt;
}

void SaveTradeItems(sqlite3* db, const std::string& tradeId, const char* side, const std::vector<ItemInstance>& items)
{
    // position records the order of the list, and FindTradeLocked sorts by it to give the items
    // back as they came. The catalog id is copied in, so the trade can be shown without looking
    // the item up.
    Statement insert(db, "INSERT INTO trade_items (trade_id, side, position, item_instance_id, item_id) "
                         "VALUES (?1, ?2, ?3, ?4, ?5)");
    for (std::size_t i = 0; i < items.size(); ++i) {
        insert.Bind(1, tradeId)
            .Bind(2, side)
            .Bind(3, static_cast<std::int64_t>(i))
            .Bind(4, items[i].itemInstanceId)
            .Bind(5, items[i].itemId)
            .Step();
        insert.Reset();
    }
}

void SaveTradeList(sqlite3* db, const std::string& tradeId, const char* list, const std::vector<std::string>& values)
{
    // Used for two lists of plain ids, told apart by the list column: 'requested' for catalog ids
    // and 'allowed' for player ids.
    Statement insert(db, "INSERT INTO trade_lists (trade_id, list, position, value) VALUES (?1, ?2, ?3, ?4)");
    for (std::size_t i = 0; i < values.size(); ++i) {
        insert.Bind(1, tradeId).Bind(2, list).Bind(3, static_cast<std::int64_t>(i)).Bind(4, values[i]).Step();
        insert.Reset();
    }
}

// Changes the owner without asking who holds the item. AcceptTrade has checked that with
// CheckFreeItems in the same transaction, and a new caller has to do the same.
void MoveItems(sqlite3* db, const std::vector<ItemInstance>& items, const std::string& to)
{
    Statement move(db, "UPDATE item_instances SET play_fab_id = ?1 WHERE item_instance_id = ?2");
    for (const auto& item : items) {
        move.Bind(1, to).Bind(2, item.itemInstanceId).Step();
        move.Reset();
    }
}

} // namespace

std::optional<std::string> SqliteStorage::GrantItem(const std::string& playFabId, const std::string& itemId,
                                                    UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    if (!FindPlayerLocked(playFabId)) {
        return std::nullopt;
    }
    // Drawn inside the transaction, so no other writer can take the id between this check and the
    // insert.
    const std::string id = FreeId(db_, "SELECT 1 FROM item_instances WHERE item_instance_id = ?1");
    Statement insert(db_, "INSERT INTO item_instances (item_instance_id, item_id, play_fab_id, granted) "
                          "VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, id).Bind(2, itemId).Bind(3, playFabId).Bind(4, now).Step();
    transaction.Commit();
    return id;
}

std::vector<ItemInstance> SqliteStorage::Inventory(const std::string& playFabId)
{
    std::lock_guard lock(mutex_);
    // Oldest grant first, with the id breaking ties. granted does not change in a trade, so a
    // traded item is sorted by when it was first given out.
    Statement all(db_, "SELECT item_instance_id, item_id FROM item_instances WHERE play_fab_id = ?1 "
                       "ORDER BY granted, item_instance_id");
    all.Bind(1, playFabId);
    std::vector<ItemInstance> items;
    while (all.Step()) {
        items.push_back(ItemInstance{all.Text(0), all.Text(1)});
    }
    return items;
}

// Puts a trade together from its row, its items and its lists. OpenTrade, AcceptTrade and
// CancelTrade also call it just before they commit, and so return what has been stored.
std::optional<Trade> SqliteStorage::FindTradeLocked(const std::string& tradeId)
{
    Statement find(db_, "SELECT trade_id, status, offering_play_fab_id, accepted_play_fab_id, opened_at, filled_at, "
                        "cancelled_at FROM trades WHERE trade_id = ?1");
    find.Bind(1, tradeId);
    if (!find.Step()) {
        return std::nullopt;
    }
    Trade trade;
    trade.tradeId = find.Text(0);
    trade.status = TradeStatusOf(find.Text(1));
    trade.offeringPlayerId = find.Text(2);
    trade.acceptedPlayerId = find.OptionalText(3);
    trade.openedAt = find.Int(4);
    trade.filledAt = find.OptionalInt(5);
    trade.cancelledAt = find.OptionalInt(6);

    Statement items(db_, "SELECT side, item_instance_id, item_id FROM trade_items WHERE trade_id = ?1 "
                         "ORDER BY side, position");
    items.Bind(1, tradeId);
    // The side column holds 'offered' or 'accepted', so a row that is not the first goes to the
    // second list. Accepted items exist once the trade is filled.
    while (items.Step()) {
        (items.Text(0) == "offered" ? trade.offered : trade.accepted)
            .push_back(ItemInstance{items.Text(1), items.Text(2)});
    }
    Statement lists(db_, "SELECT list, value FROM trade_lists WHERE trade_id = ?1 ORDER BY list, position");
    lists.Bind(1, tradeId);
    // Works the same way for 'requested' and 'allowed'; an empty allowed list means that the trade
    // is open to everyone.
    while (lists.Step()) {
        (lists.Text(0) == "requested" ? trade.requestedItemIds : trade.allowedPlayerIds).push_back(lists.Text(1));
    }
    return trade;
}

TradeStep SqliteStorage::OpenTrade(const TradeOffer& offer, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    std::vector<ItemInstance> offered;
    // Checks that the offerer holds the items and that no open trade offers them yet. The items
    // stay in the offerer's inventory; what ties them up is the open trade saved below.
    if (auto refused = CheckFreeItems(db_, offer.offeringPlayerId, offer.offeredInstanceIds, "", offered)) {
        return *refused;
    }
    // The allowed ids sit in trade_lists without a foreign key, so a wrong id would go unnoticed
    // if it were not asked for here.
    for (const auto& allowed : offer.allowedPlayerIds) {
        if (!FindPlayerLocked(allowed)) {
            return Refused(TradeStepStatus::NoSuchPlayer, allowed);
        }
    }
    const std::string tradeId = FreeId(db_, "SELECT 1 FROM trades WHERE trade_id = ?1");
    Statement insert(db_, "INSERT INTO trades (trade_id, offering_play_fab_id, status, opened_at) "
                          "VALUES (?1, ?2, 'Open', ?3)");
    // The trade row goes first, because the item and list rows refer to it by foreign key.
    insert.Bind(1, tradeId).Bind(2, offer.offeringPlayerId).Bind(3, now).Step();
    SaveTradeItems(db_, tradeId, "offered", offered);
    SaveTradeList(db_, tradeId, "requested", offer.requestedItemIds);
    SaveTradeList(db_, tradeId, "allowed", offer.allowedPlayerIds);
    // Read back before the commit, so a failure while reading still undoes the whole trade.
    auto trade = FindTradeLocked(tradeId);
    transaction.Commit();
    return TradeStep{TradeStepStatus::Done, {}, std::move(trade)};
}

TradeStep SqliteStorage::AcceptTrade(const std::string& tradeId, const std::string& offeringPlayerId,
                                     const std::string& accepterId, const std::vector<std::string>& acceptedInstanceIds,
                                     UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    auto trade = FindTradeLocked(tradeId);
    // A trade that belongs to another offerer is answered like one that does not exist, so the
    // caller learns nothing about it.
    if (!trade || trade->offeringPlayerId != offeringPlayerId) {
        return Refused(TradeStepStatus::NoSuchTrade, tradeId);
    }
    // Asked inside the transaction: of two players who accept at the same time, the second sees
    // Filled and is refused.
    if (trade->status != TradeStatus::Open) {
        return Refused(TradeStepStatus::NotOpen, tradeId);
    }
    if (accepterId == trade->offeringPlayerId) {
        return Refused(TradeStepStatus::OwnTrade, tradeId);
    }
    const auto& allowed = trade->allowedPlayerIds;
    // An empty list lets everyone accept; otherwise the accepter has to be on it.
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), accepterId) == allowed.end()) {
        return Refused(TradeStepStatus::NotAllowed, accepterId);
    }
    std::vector<ItemInstance> accepted;
    if (auto refused = CheckFreeItems(db_, accepterId, acceptedInstanceIds, "", accepted)) {
        return *refused;
    }
    // The accepter gives exactly what was asked: the same catalog ids, as
    // many of each.
    std::multiset<std::string> given;
    for (const auto& item : accepted) {
        given.insert(item.itemId);
    }
    // Multisets compare the ids with their numbers and ignore the order. For a request of A, A, B
    // the items B, A, A match, while A, B and A, B, B do not.
    if (given != std::multiset<std::string>(trade->requestedItemIds.begin(), trade->requestedItemIds.end())) {
        return Refused(TradeStepStatus::ItemsDoNotMatch, tradeId);
    }
    // Locked by the open trade, so still the offerer's; asked again so a
    // damaged store never moves an item from someone else.
    std::vector<ItemInstance> offered;
    std::vector<std::string> offeredIds;
    for (const auto& item : trade->offered) {
        offeredIds.push_back(item.itemInstanceId);
    }
    // This trade is still open and offers these very items, so its own id is passed as the
    // exception; without it the check would refuse each trade that offers something.
    if (auto refused = CheckFreeItems(db_, trade->offeringPlayerId, offeredIds, tradeId, offered)) {
        return *refused;
    }

    // Both directions run in one transaction, so there is no moment at which one side has given
    // and the other has not.
    MoveItems(db_, offered, accepterId);
    MoveItems(db_, accepted, trade->offeringPlayerId);
    SaveTradeItems(db_, tradeId, "accepted", accepted);
    Statement fill(db_, "UPDATE trades SET status = 'Filled', accepted_play_fab_id = ?1, filled_at = ?2 "
                        "WHERE trade_id = ?3");
    // The status change also releases the offered items, so the accepter can offer them in a trade
    // of their own from now on.
    fill.Bind(1, accepterId).Bind(2, now).Bind(3, tradeId).Step();
    trade = FindTradeLocked(tradeId);
    transaction.Commit();
    return TradeStep{TradeStepStatus::Done, {}, std::move(trade)};
}

TradeStep SqliteStorage::CancelTrade(const std::string& tradeId, const std::string& callerId, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    auto trade = FindTradeLocked(tradeId);
    if (!trade) {
        return Refused(TradeStepStatus::NoSuchTrade, tradeId);
    }
    // Here, unlike in AcceptTrade, a caller who did not open the trade gets a status of its own,
    // since the lookup goes by trade id alone.
    if (trade->offeringPlayerId != callerId) {
        return Refused(TradeStepStatus::NotOfferer, tradeId);
    }
    // A filled trade cannot be taken back, and a second cancel is refused instead of moving
    // cancelled_at.
    if (trade->status != TradeStatus::Open) {
        return Refused(TradeStepStatus::NotOpen, tradeId);
    }
    Statement cancel(db_, "UPDATE trades SET status = 'Cancelled', cancelled_at = ?1 WHERE trade_id = ?2");
    // No item row needs to change: the offered items never left the inventory, and with the trade
    // no longer open they count as free again.
    cancel.Bind(1, now).Bind(2, tradeId).Step();
    trade = FindTradeLocked(tradeId);
    transaction.Commit();
    return TradeStep{TradeStepStatus::Done, {}, std::move(trade)};
}

std::vector<Trade> SqliteStorage::Trades()
{
    std::lock_guard lock(mutex_);
    Statement all(db_, "SELECT trade_id FROM trades ORDER BY opened_at, trade_id");
    // The ids are collected first and the trades read afterwards, so the outer query has finished
    // before FindTradeLocked runs its three for each trade.
    std::vector<std::string> ids;
    while (all.Step()) {
        ids.push_back(all.Text(0));
    }
    std::vector<Trade> trades;
    for (const auto& id : ids) {
        trades.push_back(*FindTradeLocked(id));
    }
    return trades;
}

} // namespace backend
