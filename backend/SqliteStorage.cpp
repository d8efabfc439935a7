#include "backend/SqliteStorage.h"

#include "backend/Secrets.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace backend {

namespace {

// Append-only: a released database has run every step up to its
// user_version, so a step is never edited, only followed by a new one.
constexpr std::array<std::string_view, 1> kMigrations = {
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
};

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
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
            Fail("prepare");
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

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

    // True while a row is there to read.
    bool Step()
    {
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
        if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_CONSTRAINT) {
            return false;
        }
        Fail("step");
        return false;
    }
    void Reset()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    std::string Text(int column) const
    {
        const auto* text = sqlite3_column_text(stmt_, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
    }
    std::optional<std::string> OptionalText(int column) const
    {
        if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) {
            return std::nullopt;
        }
        return Text(column);
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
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
    [[noreturn]] void Fail(const char* what)
    {
        throw StorageError(std::string("storage ") + what + " failed: " + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void Execute(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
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
        Execute(db_, "BEGIN IMMEDIATE");
    }
    ~Transaction()
    {
        if (!done_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit()
    {
        Execute(db_, "COMMIT");
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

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
    std::string id = RandomHex(8);
    std::transform(id.begin(), id.end(), id.begin(), [](char c) { return c >= 'a' && c <= 'f' ? char(c - 32) : c; });
    return id;
}

} // namespace

int SqliteStorage::SchemaVersion() { return static_cast<int>(kMigrations.size()); }

SqliteStorage::SqliteStorage(const std::filesystem::path& file)
{
    const int rc = sqlite3_open_v2(file.string().c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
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
        if (have > SchemaVersion()) {
            throw StorageError(file.string() + " was written by a newer ticks-backend (schema "
                               + std::to_string(have) + ")");
        }
        for (auto step = static_cast<std::size_t>(have); step < kMigrations.size(); ++step) {
            Transaction transaction(db_);
            Execute(db_, std::string(kMigrations[step]).c_str());
            Execute(db_, ("PRAGMA user_version=" + std::to_string(step + 1)).c_str());
            transaction.Commit();
        }
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteStorage::~SqliteStorage() { sqlite3_close(db_); }

std::optional<LoginOutcome> SqliteStorage::Login(LoginKind kind, const std::string& loginId, bool create,
                                                 UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    LoginOutcome outcome;

    Statement find(db_, "SELECT play_fab_id FROM logins WHERE kind = ?1 AND login_id = ?2");
    find.Bind(1, KindName(kind)).Bind(2, loginId);
    if (find.Step()) {
        auto player = FindPlayerLocked(find.Text(0));
        if (!player) {
            throw StorageError("a login names a missing player");
        }
        outcome.player = *player;
    } else if (!create) {
        return std::nullopt;
    } else {
        // Ids are random; a clash (one in 2^64 per pair) just draws again.
        Statement insert(db_, "INSERT INTO players (play_fab_id, entity_id, created) VALUES (?1, ?2, ?3)");
        for (int attempt = 0;; ++attempt) {
            outcome.player.playFabId = NewId();
            outcome.player.entityId = NewId();
            insert.Bind(1, outcome.player.playFabId).Bind(2, outcome.player.entityId).Bind(3, now);
            if (insert.StepUnlessConflict()) {
                break;
            }
            if (attempt == 8) {
                throw StorageError("cannot draw a free player id");
            }
            insert.Reset();
        }
        outcome.player.created = now;
        outcome.newlyCreated = true;
        Statement link(db_, "INSERT INTO logins (kind, login_id, play_fab_id) VALUES (?1, ?2, ?3)");
        link.Bind(1, KindName(kind)).Bind(2, loginId).Bind(3, outcome.player.playFabId).Step();
    }

    StampLoginLocked(outcome.player.playFabId, now);
    transaction.Commit();
    return outcome;
}

void SqliteStorage::StampLoginLocked(const std::string& playFabId, UnixSeconds now)
{
    Statement stamp(db_, "UPDATE players SET last_login = ?1 WHERE play_fab_id = ?2");
    stamp.Bind(1, now).Bind(2, playFabId).Step();
}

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

UserData SqliteStorage::ReadUserData(const std::string& playFabId,
                                     const std::optional<std::vector<std::string>>& keys)
{
    std::lock_guard lock(mutex_);
    UserData data;
    Statement version(db_, "SELECT data_version FROM players WHERE play_fab_id = ?1");
    version.Bind(1, playFabId);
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
        one.Reset();
    }
    return data;
}

UserDataWriteResult SqliteStorage::WriteUserData(const std::string& playFabId, const UserDataWrite& write,
                                                 const UserDataLimits& limits, UnixSeconds now)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    UserDataWriteResult result;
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
    if (static_cast<std::size_t>(count.Int(0)) > limits.maxKeysPerPlayer) {
        result.status = UserDataWriteStatus::TooManyKeys;
        return result;
    }

    Statement bump(db_, "UPDATE players SET data_version = data_version + 1 WHERE play_fab_id = ?1");
    bump.Bind(1, playFabId).Step();
    Statement version(db_, "SELECT data_version FROM players WHERE play_fab_id = ?1");
    version.Bind(1, playFabId).Step();
    result.dataVersion = version.Int(0);
    transaction.Commit();
    return result;
}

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
    const std::string* values[] = {&account.playFabId, &account.email, &account.username};
    for (std::size_t i = 0; i < std::size(checks); ++i) {
        Statement taken(db_, checks[i].first);
        taken.Bind(1, *values[i]);
        if (taken.Step()) {
            return checks[i].second;
        }
    }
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

} // namespace backend
