#pragma once

// The Storage on one SQLite file.
//
// Does: WAL journal with synchronous=FULL, so a write is on disk before the
// call returns and a killed process loses nothing it acknowledged; bound
// statements only, never SQL made from input; numbered, append-only schema
// migrations applied in order at open (PRAGMA user_version).
// Threads: one connection guarded by one mutex. SQLite writes one transaction
// at a time anyway, and the calls are short, so a pool of connections would
// only add "database is locked" retries for no throughput on one machine.
// SQL: plain tables, ON CONFLICT upserts and TEXT / INTEGER columns only, so
// the same statements run on a server database.

#include "backend/Storage.h"

#include <filesystem>
#include <memory>
#include <mutex>

struct sqlite3;

namespace backend {

class SqliteStorage final : public Storage {
public:
    // Opens or creates the file; throws StorageError when it cannot, or when
    // the file is newer than this program's schema.
    explicit SqliteStorage(const std::filesystem::path& file);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    std::optional<LoginOutcome> Login(LoginKind kind, const std::string& loginId, bool create,
                                      UnixSeconds now) override;
    std::optional<Player> StampLogin(const std::string& playFabId, UnixSeconds now) override;
    std::optional<Player> FindPlayer(const std::string& playFabId) override;
    std::vector<Player> Players() override;

    void SaveSession(const Session& session, UnixSeconds now) override;
    std::optional<Session> FindSessionByTicket(const std::string& ticketHash, UnixSeconds now) override;
    std::optional<Session> FindSessionByEntityToken(const std::string& entityTokenHash, UnixSeconds now) override;

    UserData ReadUserData(const std::string& playFabId,
                          const std::optional<std::vector<std::string>>& keys) override;
    UserDataWriteResult WriteUserData(const std::string& playFabId, const UserDataWrite& write,
                                      const UserDataLimits& limits, UnixSeconds now) override;

    std::map<std::string, std::string> ReadTitleData(const std::optional<std::vector<std::string>>& keys) override;
    void SetTitleData(const std::string& key, const std::string& value) override;

    AddEmailStatus AddEmailAccount(const EmailAccount& account) override;
    std::optional<EmailAccount> FindEmailAccount(const std::string& email) override;
    void QueueRecoveryMail(const std::string& email, const std::string& playFabId, UnixSeconds now) override;
    std::vector<std::string> RecoveryOutbox() override;

    LinkStatus LinkLogin(LoginKind kind, const std::string& loginId, const std::string& playFabId, bool force,
                         UnixSeconds now) override;
    bool MovedLogin(const std::string& from, const std::string& to) override;
    void RecordLoginFailure(const std::vector<std::string>& keys, UnixSeconds now) override;
    LoginFailures CountLoginFailures(const std::string& key, UnixSeconds since) override;
    void ClearLoginFailures(const std::string& key) override;
    void SubmitScore(const std::string& playFabId, const BoardScore& score, const std::string& name,
                     UnixSeconds now) override;
    BoardPage ReadBoardAround(const std::string& playFabId, int above, int count) override;
    std::size_t CopyMissingPlayerData(const std::string& from, const std::string& to, UnixSeconds now) override;
    bool RequestDisplayName(const std::string& playFabId, const std::string& name, UnixSeconds due) override;
    bool SettleDisplayName(const std::string& playFabId, UnixSeconds now) override;
    void DeletePlayer(const std::string& playFabId, bool withMasterAccount, UnixSeconds now) override;
    bool QueuePushMessage(const std::string& playFabId, const std::string& json, UnixSeconds now) override;
    std::vector<PushMessage> PushMessages(const std::string& playFabId) override;
    std::vector<PushMessage> TakePushMessages(const std::string& playFabId, std::size_t limit) override;

    EntityFiles ReadEntityFiles(const std::string& playFabId) override;
    FileWriteResult InitiateUploads(const std::string& playFabId, const std::vector<PendingUpload>& uploads,
                                    std::optional<std::int64_t> expectedVersion, UnixSeconds expires,
                                    std::size_t maxFiles, UnixSeconds now) override;
    bool StoreUpload(const std::string& tokenHash, const std::string& bytes, const std::string& checksum,
                     UnixSeconds now) override;
    FileWriteResult FinalizeUploads(const std::string& playFabId, const std::vector<FinishedUpload>& files,
                                    std::int64_t expectedVersion, std::size_t maxFiles, UnixSeconds now) override;
    FileWriteResult AbortUploads(const std::string& playFabId, const std::vector<std::string>& fileNames,
                                 std::optional<std::int64_t> expectedVersion) override;
    FileWriteResult DeleteFiles(const std::string& playFabId, const std::vector<std::string>& fileNames,
                                std::optional<std::int64_t> expectedVersion) override;
    std::optional<std::string> ReadFileContent(const std::string& downloadToken) override;

    void WriteStatistics(const std::string& playFabId, const std::vector<StatisticUpdate>& updates,
                         UnixSeconds now) override;
    StatisticBoard ReadBoardAround(const std::string& statisticName, const std::string& playFabId,
                                   std::size_t count) override;

    std::optional<std::string> GrantItem(const std::string& playFabId, const std::string& itemId,
                                         UnixSeconds now) override;
    std::vector<ItemInstance> Inventory(const std::string& playFabId) override;
    TradeStep OpenTrade(const TradeOffer& offer, UnixSeconds now) override;
    TradeStep AcceptTrade(const std::string& tradeId, const std::string& offeringPlayerId,
                          const std::string& accepterId, const std::vector<std::string>& acceptedInstanceIds,
                          UnixSeconds now) override;
    TradeStep CancelTrade(const std::string& tradeId, const std::string& callerId, UnixSeconds now) override;
    std::vector<Trade> Trades() override;

    // The schema version this program writes.
    static int SchemaVersion();

private:
    std::optional<Session> FindSession(const char* column, const std::string& hash, UnixSeconds now);
    std::optional<Player> FindPlayerLocked(const std::string& playFabId);
    void StampLoginLocked(const std::string& playFabId, UnixSeconds now);
    Player InsertPlayerLocked(UnixSeconds now);
    struct StoredScore {
        BoardScore score;
        std::string name;
        std::int64_t reached = 0;
    };
    std::optional<StoredScore> FindScoreLocked(const std::string& playFabId);
    void SaveScoreLocked(const std::string& playFabId, const StoredScore& stored, UnixSeconds now);
    // For the file, board and trade calls; mutex_ held.
    std::optional<std::int64_t> ProfileVersionLocked(const std::string& playFabId);
    std::optional<Trade> FindTradeLocked(const std::string& tradeId);
    FileWriteResult CheckProfileVersionLocked(const std::string& playFabId, std::optional<std::int64_t> expectedVersion);
    void RaiseProfileVersionLocked(const std::string& playFabId);
    // Abort and delete: the statement deletes one (player, name) row.
    FileWriteResult RemoveFiles(const char* deleteSql, bool raisesVersion, const std::string& playFabId,
                                const std::vector<std::string>& fileNames, std::optional<std::int64_t> expectedVersion);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

} // namespace backend
