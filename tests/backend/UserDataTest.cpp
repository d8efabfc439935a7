// Per-player data: what a player writes it reads back verbatim, with
// DataVersion raised by every write, only ever for the player of the ticket.

#include "support/BackendFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;

// Each test gets its own backend and a ticket for player-a. The members are built in declaration
// order, so backend must stay above ticket, whose initializer already logs in through it.
class UserData : public ::testing::Test {
protected:
    BackendFixture backend;
    std::string ticket = backend.TicketFor("player-a");

    // An empty who means player-a, and a second player's ticket is passed to act as that player.
    // In the bodies, nlohmann turns a braced list of pairs led by strings into an object and other
    // lists into arrays, so {{"Keys", {"Log File", "accountCreated"}}} is an object holding an
    // array of two names.
    BackendFixture::Answer Get(const json& body, const std::string& who = "")
    {
        return backend.Post("/Client/GetUserData", body, who.empty() ? ticket : who);
    }
    BackendFixture::Answer Update(const json& body, const std::string& who = "")
    {
        return backend.Post("/Client/UpdateUserData", body, who.empty() ? ticket : who);
    }
};

TEST_F(UserData, RoundTripRaisesTheVersionOnEveryWrite)
{
    const auto empty = Get(json::object());
    ASSERT_EQ(empty.status, 200) << empty.body;
    EXPECT_EQ(empty.body["data"]["Data"], json::object());
    EXPECT_EQ(empty.body["data"]["DataVersion"], 0);

    // Two keys in one request count as one write, so the version goes from 0 to 1 and not to 2.
    auto written = Update({{"Data", {{"Cloud Save", "{\"Gems\":100.0}"}, {"Log File", "[]"}}}});
    ASSERT_EQ(written.status, 200) << written.body;
    EXPECT_EQ(written.body["data"]["DataVersion"], 1);

    // The backend reads its time from this field, so moving it by 5 seconds makes the two writes
    // tell apart in LastUpdated: 14:13:20 for the first, 14:13:25 for the second.
    backend.clock += 5;
    // Log File is left out of this write. An update merges into the stored keys, so the old record
    // has to survive below with its first value and its first time.
    written = Update({{"Data", {{"Cloud Save", "{\"Gems\":7.0}"}}}});
    EXPECT_EQ(written.body["data"]["DataVersion"], 2);

    const auto read = Get(json::object());
    // This is a reference into read, which therefore has to outlive the checks that use it.
    const json& data = read.body["data"]["Data"];
    EXPECT_EQ(read.body["data"]["DataVersion"], 2);
    EXPECT_EQ(data["Cloud Save"]["Value"], "{\"Gems\":7.0}");
    EXPECT_EQ(data["Cloud Save"]["LastUpdated"], "2026-09-21T14:13:25Z");
    EXPECT_EQ(data["Cloud Save"]["Permission"], "Private");
    EXPECT_EQ(data["Log File"]["Value"], "[]");
    EXPECT_EQ(data["Log File"]["LastUpdated"], "2026-09-21T14:13:20Z");

    // Keys picks; a key never written is simply missing.
    const auto some = Get({{"Keys", {"Log File", "accountCreated"}}});
    EXPECT_EQ(some.body["data"]["Data"].size(), 1u);
    EXPECT_TRUE(some.body["data"]["Data"].contains("Log File"));

    // Unchanged since the version the caller has: no records, same version.
    EXPECT_EQ(Get({{"IfChangedFromDataVersion", 2}}).body["data"]["Data"], json::object());
    // Both records come back, although Log File has not changed since version 1. The version
    // belongs to the player as a whole and does not filter single records.
    EXPECT_EQ(Get({{"IfChangedFromDataVersion", 1}}).body["data"]["Data"].size(), 2u);
}

TEST_F(UserData, NullValuesAndKeysToRemoveDelete)
{
    Update({{"Data", {{"a", "1"}, {"b", "2"}, {"c", "3"}}}});
    // Both ways to delete are used in one request: a null value for a, the list for b. A name that
    // was never stored is no error, and the whole request raises the version once, from 1 to 2.
    const auto removed = Update({{"Data", {{"a", nullptr}}}, {"KeysToRemove", {"b", "never-there"}}});
    ASSERT_EQ(removed.status, 200) << removed.body;
    EXPECT_EQ(removed.body["data"]["DataVersion"], 2);
    // Data is copied here because the answer is a temporary that is gone at the end of the
    // statement; a reference into it would dangle.
    const json data = Get(json::object()).body["data"]["Data"];
    EXPECT_EQ(data.size(), 1u);
    EXPECT_EQ(data["c"]["Value"], "3");
}

// The ticket decides whose data is written. A PlayFabId in the body has no effect on a write,
// while on a read it selects the player to look at, limited to public records.
TEST_F(UserData, AnotherPlayersIdInABodyIsIgnored)
{
    const std::string otherTicket = backend.TicketFor("player-b");
    // Logging in again with the same custom id reaches the account the ticket above belongs to,
    // which is how the test learns its PlayFabId.
    const std::string otherId = backend.LoginCustom("player-b").body["data"]["PlayFabId"];
    ASSERT_EQ(Update({{"Data", {{"secret", "b's"}}}}, otherTicket).status, 200);

    // The write names player b, but goes to the caller.
    ASSERT_EQ(Update({{"PlayFabId", otherId}, {"Data", {{"secret", "overwritten"}}}}).status, 200);
    const auto bOwn = Get(json::object(), otherTicket);
    EXPECT_EQ(bOwn.body["data"]["Data"]["secret"]["Value"], "b's");
    // Still 1, from player b's own write. A 2 here would mean that the caller's write had touched
    // player b's version even if the value had been spared.
    EXPECT_EQ(bOwn.body["data"]["DataVersion"], 1);
    EXPECT_EQ(Get(json::object()).body["data"]["Data"]["secret"]["Value"], "overwritten");

    // A read of another player sees only what that player made public.
    ASSERT_EQ(Update({{"Data", {{"shown", "hello"}}}, {"Permission", "Public"}}, otherTicket).status, 200);
    const auto peek = Get({{"PlayFabId", otherId}});
    ASSERT_EQ(peek.status, 200) << peek.body;
    // Player b now holds two records, secret and shown. Permission applies to the keys of the
    // write that carries it, so secret stays private and one record is visible.
    EXPECT_EQ(peek.body["data"]["Data"].size(), 1u);
    EXPECT_EQ(peek.body["data"]["Data"]["shown"]["Value"], "hello");

    // An id that belongs to no player is reported as an error, so a caller can tell it from a
    // player who has nothing public.
    EXPECT_EQ(Get({{"PlayFabId", "0000000000000000"}}).body["error"], "AccountNotFound");
}

TEST_F(UserData, SqlMetacharactersInEveryTextFieldStayVerbatim)
{
    // The text mixes what could break out of a statement or be changed on the way: quotes, a
    // statement end, a comment mark, LIKE wildcards, SQLite's parameter forms (?1 :a @b $c), and a
    // backslash, a double quote and a multi-byte UTF-8 character that also have to survive JSON.
    const std::string nasty = "x'); DROP TABLE user_data; -- \" ` \\ % _ ; \xE2\x9C\x93 ?1 :a @b $c";
    // As a login id, a key, a value, and title data.
    const auto login = backend.Post("/Client/LoginWithCustomID",
                                    json{{"TitleId", nasty}, {"CustomId", nasty}, {"CreateAccount", true}});
    ASSERT_EQ(login.status, 200) << login.body;
    const std::string nastyTicket = login.body["data"]["SessionTicket"];
    ASSERT_EQ(Update({{"Data", {{nasty, nasty}}}}, nastyTicket).status, 200);
    // Title data is set directly in the storage and read back through the client call below, so
    // the text passes through both layers.
    backend.storage().SetTitleData(nasty, nasty);

    const auto read = Get({{"Keys", {nasty}}}, nastyTicket);
    EXPECT_EQ(read.body["data"]["Data"][nasty]["Value"], nasty);
    const auto title = backend.Post("/Client/GetTitleData", json{{"Keys", {nasty}}}, nastyTicket);
    EXPECT_EQ(title.body["data"]["Data"][nasty], nasty);
    // The same login finds the same player; nobody else's data was touched.
    EXPECT_EQ(backend.Post("/Client/LoginWithCustomID", json{{"TitleId", "T"}, {"CustomId", nasty}})
                  .body["data"]["PlayFabId"],
              login.body["data"]["PlayFabId"]);
    // The two are player-a, created by the fixture's ticket, and the player with the odd login id.
    // The second login above used another TitleId and still added no account.
    EXPECT_EQ(backend.storage().Players().size(), 2u);
    EXPECT_EQ(Get(json::object()).body["data"]["Data"], json::object());
}

// One row of the table below. The name goes into the failure message, since the rows share the
// same expectations and a line number alone would not tell them apart.
struct RefusedWrite {
    const char* name;
    json body;
    int status;
    const char* error;
};

// One good write sets version 1, then a list of bad ones must each be refused with its own error.
// Several bad bodies also carry a valid change to kept, so a write applied in part before the
// refusal would show up in the final read.
TEST_F(UserData, RefusedWritesChangeNothing)
{
    ASSERT_EQ(Update({{"Data", {{"kept", "yes"}}}}).status, 200);
    // Exactly 1048576 characters, the longest value accepted. The same text with one more
    // character is refused in the table, and the text itself is stored at the end, so both sides
    // of the limit are tested.
    const std::string big(1u << 20, 'x');
    json manyKeys = json::object();
    // The keys run from k0 to k20, which is 21 in one request.
    for (int i = 0; i < 21; ++i) {
        std::string key = "k";
        key += std::to_string(i);
        manyKeys[key] = "v";
    }
    const std::vector<RefusedWrite> cases = {
        {"value not text", {{"Data", {{"kept", 5}}}}, 400, "InvalidParams"},
        {"data not an object", {{"Data", "kept"}}, 400, "InvalidParams"},
        {"operator key set", {{"Data", {{"!DebugTools", "true"}}}}, 403, "NotAuthorized"},
        {"operator key removed", {{"KeysToRemove", {"!DebugTools"}}}, 403, "NotAuthorized"},
        {"operator key nulled", {{"Data", {{"!DebugTools", nullptr}}}}, 403, "NotAuthorized"},
        {"empty key", {{"Data", {{"", "v"}}}}, 400, "InvalidParams"},
        {"bad permission", {{"Data", {{"kept", "no"}}}, {"Permission", "Everyone"}}, 400, "InvalidParams"},
        {"remove list of numbers", {{"KeysToRemove", {1, 2}}}, 400, "InvalidParams"},
        {"written and removed", {{"Data", {{"kept", "no"}}}, {"KeysToRemove", {"kept"}}}, 400, "DuplicateKeys"},
        {"value too long", {{"Data", {{"kept", big + "x"}}}}, 400, "DataLengthExceeded"},
        {"too many keys at once", {{"Data", manyKeys}}, 400, "TooManyKeys"},
    };
    for (const auto& refused : cases) {
        const auto answer = Update(refused.body);
        EXPECT_EQ(answer.status, refused.status) << refused.name;
        EXPECT_EQ(answer.body["error"], refused.error) << refused.name;
        // The body repeats the HTTP status as code, so the two have to agree.
        EXPECT_EQ(answer.body["code"], refused.status) << refused.name;
    }
    const auto after = Get(json::object());
    // The version still comes from the first write: a refused request must not use up a version
    // number.
    EXPECT_EQ(after.body["data"]["DataVersion"], 1);
    EXPECT_EQ(after.body["data"]["Data"].size(), 1u);
    EXPECT_EQ(after.body["data"]["Data"]["kept"]["Value"], "yes");

    // The largest value allowed fits.
    EXPECT_EQ(Update({{"Data", {{"kept", big}}}}).status, 200);
}

// The limit has to be set before the backend is built, so this test makes its own fixture object
// with a small limit and does not use UserData.
TEST(UserDataLimits, APlayerHoldsAtMostItsKeysAndAFailedWriteKeepsNothing)
{
    backend::ServerSettings settings;
    settings.maxUserDataKeysPerPlayer = 3;
    BackendFixture backend(settings);
    const std::string ticket = backend.TicketFor("p");
    ASSERT_EQ(backend.Post("/Client/UpdateUserData", json{{"Data", {{"a", "1"}, {"b", "2"}}}}, ticket).status, 200);
    // Two keys are stored and two more would make four, over the limit of three. c alone would
    // still fit, so finding just two keys afterwards shows that the write is taken or refused as a
    // whole.
    const auto over = backend.Post("/Client/UpdateUserData", json{{"Data", {{"c", "3"}, {"d", "4"}}}}, ticket);
    EXPECT_EQ(over.body["error"], "TooManyKeys");
    const auto read = backend.Post("/Client/GetUserData", json::object(), ticket);
    EXPECT_EQ(read.body["data"]["Data"].size(), 2u);
    EXPECT_EQ(read.body["data"]["DataVersion"], 1);
    // Replacing and removing within the limit still works.
    EXPECT_EQ(backend.Post("/Client/UpdateUserData", json{{"Data", {{"c", "3"}, {"a", nullptr}}}}, ticket).status,
              200);
}

TEST(UserDataDurability, AnAcknowledgedWriteSurvivesReopeningTheStore)
{
    BackendFixture backend;
    const std::string ticket = backend.TicketFor("p");
    ASSERT_EQ(backend.Post("/Client/UpdateUserData", json{{"Data", {{"Cloud Save", "{}"}}}}, ticket).status, 200);

    backend.Reopen();
    // The session is stored too: the same ticket still works after a restart.
    const auto read = backend.Post("/Client/GetUserData", json::object(), ticket);
    ASSERT_EQ(read.status, 200) << read.body;
    EXPECT_EQ(read.body["data"]["Data"]["Cloud Save"]["Value"], "{}");
    EXPECT_EQ(read.body["data"]["DataVersion"], 1);
}

// Reopening in the same process could flush data while closing. This test copies the files while
// the store is still open, so it sees what had reached them when the answer came.
TEST(UserDataDurability, AnAcknowledgedWriteIsOnDiskBeforeTheAnswer)
{
    BackendFixture backend;
    const std::string ticket = backend.TicketFor("p");
    ASSERT_EQ(backend.Post("/Client/UpdateUserData", json{{"Data", {{"Cloud Save", "v1"}}}}, ticket).status, 200);

    // The files as they are while the server runs, as a killed process
    // would leave them: the write-ahead log must already hold the write.
    ticks::test::TempFolder crashed;
    // SQLite looks for the log under the database's name plus "-wal", so both copies must share
    // one base name or the log would be ignored.
    const auto copy = crashed.path() / "backend.db";
    // The shared-memory index is not copied, because SQLite rebuilds it from the log when the
    // database is opened.
    for (const char* suffix : {"", "-wal"}) {
        const std::filesystem::path from = backend.databaseFile().string() + suffix;
        if (std::filesystem::exists(from)) {
            std::filesystem::copy_file(from, copy.string() + suffix);
        }
    }
    // The local variable named backend does not get in the way here: a name in front of :: is
    // looked up among namespaces and types, so this still means the namespace.
    backend::SqliteStorage reopened(copy);
    const auto players = reopened.Players();
    // This must be an ASSERT, since the next statement indexes the first player.
    ASSERT_EQ(players.size(), 1u);
    const auto data = reopened.ReadUserData(players[0].playFabId, std::nullopt);
    EXPECT_EQ(data.dataVersion, 1);
    ASSERT_EQ(data.records.count("Cloud Save"), 1u);
    EXPECT_EQ(data.records.at("Cloud Save").value, "v1");
}

} // namespace

namespace {

// Eight players write fifteen different keys each at the same time. Each value is the writer's own
// number, so a record that landed with the wrong player can be recognised, and a version of 15
// shows that no write was lost or counted twice.
TEST(UserDataConcurrency, PlayersWritingAtOnceEachKeepEveryWrite)
{
    BackendFixture backend;
    constexpr int kPlayers = 8;
    constexpr int kWrites = 15;
    std::vector<std::string> tickets;
    for (int p = 0; p < kPlayers; ++p) {
        tickets.push_back(backend.TicketFor("concurrent-" + std::to_string(p)));
    }
    // Each thread changes just its own element and the vector is never resized while they run, so
    // the counters need no lock. They are read after the joins.
    std::vector<int> acknowledged(kPlayers, 0);
    std::vector<std::thread> threads;
    for (int p = 0; p < kPlayers; ++p) {
        // p is captured by value because the loop changes it while earlier threads are still
        // running.
        threads.emplace_back([&, p] {
            for (int i = 0; i < kWrites; ++i) {
                const json body = {{"Data", {{std::to_string(i), std::to_string(p)}}}};
                if (backend.Post("/Client/UpdateUserData", body, tickets[static_cast<std::size_t>(p)]).status == 200) {
                    ++acknowledged[static_cast<std::size_t>(p)];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (int p = 0; p < kPlayers; ++p) {
        EXPECT_EQ(acknowledged[static_cast<std::size_t>(p)], kWrites);
        const auto read = backend.Post("/Client/GetUserData", json::object(), tickets[static_cast<std::size_t>(p)]);
        EXPECT_EQ(read.body["data"]["DataVersion"], kWrites);
        ASSERT_EQ(read.body["data"]["Data"].size(), static_cast<std::size_t>(kWrites));
        for (const auto& [key, record] : read.body["data"]["Data"].items()) {
            EXPECT_EQ(record["Value"], std::to_string(p)) << key;
        }
    }
}

// The schema number is kept in SQLite's user_version. A file with a higher number than this
// program knows must be rejected on opening instead of being used with a layout it cannot
// understand.
TEST(StorageSchema, AFileFromANewerProgramIsNotOpened)
{
    ticks::test::TempFolder folder;
    const auto file = folder.path() / "newer.db";
    { backend::SqliteStorage created(file); }
    {
        // The file is changed through a plain SQLite connection, after the storage that created it
        // has been closed at the end of its block.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        const std::string pragma = "PRAGMA user_version=" + std::to_string(backend::SqliteStorage::SchemaVersion() + 1);
        EXPECT_EQ(sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_THROW(backend::SqliteStorage reopened(file), backend::StorageError);
}

} // namespace
