// The operator's command line: title data set there is what players read,
// the player list, and clear refusals of bad arguments.

#include "backend/Commands.h"
#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;

// Commands run inside the test process through backend::RunCommand, with string streams in place
// of the console, and their effects are then checked from the other side. RunTool gathers the exit
// code and both streams of one call into a Run. Where a BackendFixture is present, the command
// works on the fixture's own database file, so a write must show up in later requests or storage
// reads without a reopen. Tests of serving, bad arguments and a store that cannot open use a bare
// temporary folder instead, since there the command itself must create the store or leave it
// alone.
struct Run {
    int exitCode;
    std::string out;
    std::string err;
};

// Both streams are new for each call, so the returned text belongs to one command only. The
// default wait returns at once, which means a command that does reach serving ends instead of
// hanging the test.
Run RunTool(const std::vector<std::string>& args, const std::function<void()>& waitForStop = [] {})
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = backend::RunCommand(args, out, err, waitForStop);
    return {code, out.str(), err.str()};
}

TEST(Commands, TitleDataSetByTheOperatorIsReadByAPlayer)
{
    BackendFixture backend;
    const std::string db = backend.databaseFile().string();
    ASSERT_EQ(RunTool({"title-data", "set", "NotificationText", "{\"Title\":\"Hi\"}", "--db", db}).exitCode, 0);
    // The option stands between the command words and the operands here and after them elsewhere,
    // so both orders must parse.
    ASSERT_EQ(RunTool({"title-data", "set", "--db", db, "Other", "1"}).exitCode, 0);
    ASSERT_EQ(RunTool({"title-data", "set", "Other", "2", "--db", db}).exitCode, 0); // replaces

    const std::string ticket = backend.TicketFor("p");
    const auto one = backend.Post("/Client/GetTitleData", json{{"Keys", {"NotificationText", "Missing"}}}, ticket);
    ASSERT_EQ(one.status, 200) << one.body;
    // A requested key that was never set is left out of the answer, not returned as null. The
    // value comes back as the same text the operator typed, a JSON string and not a parsed object.
    EXPECT_EQ(one.body["data"]["Data"], json({{"NotificationText", "{\"Title\":\"Hi\"}"}}));
    const auto all = backend.Post("/Client/GetTitleData", json::object(), ticket);
    EXPECT_EQ(all.body["data"]["Data"], json({{"NotificationText", "{\"Title\":\"Hi\"}"}, {"Other", "2"}}));
}

TEST(Commands, PlayersListsOnePlayerALine)
{
    BackendFixture backend;
    const std::string a = backend.LoginCustom("a").body["data"]["PlayFabId"];
    // Sets the two logins apart in time, as the check at the end expects the players in the order
    // a, then b.
    backend.clock += 1;
    const std::string b = backend.LoginCustom("b").body["data"]["PlayFabId"];
    const auto run = RunTool({"players", "--db", backend.databaseFile().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string> ids;
    while (std::getline(lines, line)) {
        // The id is the text before the first tab. A line without a tab would be taken whole, so a
        // heading or stray line makes the comparison fail.
        ids.push_back(line.substr(0, line.find('\t')));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{a, b}));
}

TEST(Commands, ServePrintsItsPortAndServesUntilStopped)
{
    ticks::test::TempFolder folder;
    const std::string db = (folder.path() / "served.db").string();
    std::ostringstream out;
    std::ostringstream err;
    int answered = 0;
    // RunCommand is called directly because the callback has to read the output while the command
    // is still running. Port 0 lets the system choose a free port, so the printed number is the
    // only way to find it.
    const int code = backend::RunCommand({"serve", "--db", db, "--port", "0"}, out, err, [&] {
        // Called once the server listens: it answers on the port it printed.
        httplib::Client client("127.0.0.1", std::stoi(out.str()));
        const auto answer = client.Post("/Client/LoginWithCustomID",
                                        R"({"TitleId":"T1CK5","CustomId":"c","CreateAccount":true})",
                                        "application/json");
        // A failed connection gives an empty result, which is turned into 0 so that the status
        // check fails instead of a null result being read.
        answered = answer ? answer->status : 0;
    });
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(answered, 200);
    // Opened after the command has returned, so the account must have reached the file and not
    // just the served answer.
    EXPECT_EQ(backend::SqliteStorage(db).Players().size(), 1u);
}

TEST(Commands, BadArgumentsAreUsageErrors)
{
    ticks::test::TempFolder folder;
    const std::string db = (folder.path() / "x.db").string();
    // The cases cover missing, repeated, surplus and misplaced arguments, then values out of
    // range: 70000 is above the highest port, 65535. The last three pushes are an array, JSON cut
    // short and a bare string, because a message must be a JSON object.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"launch", "--db", db},
        {"players"},
        {"players", "--db"},
        {"players", "--db", db, "--db", db},
        {"players", "--db", db, "--port", "1"},
        {"players", "extra", "--db", db},
        {"title-data", "set", "k", "--db", db},
        {"title-data", "get", "k", "v", "--db", db},
        {"title-data", "set", "", "v", "--db", db},
        {"serve", "--db", db, "--port", "http"},
        {"serve", "--db", db, "--port", "70000"},
        {"serve", "--db", db, "--port", "-1"},
        {"player", "debug", "P", "maybe", "--db", db},
        {"player", "debug", "P", "--db", db},
        {"player", "kick", "P", "on", "--db", db},
        {"push", "P", "--db", db},
        {"push", "P", "[1]", "--db", db},
        {"push", "P", "{\"a\":", "--db", db},
        {"push", "P", "\"text\"", "--db", db},
    };
    for (const auto& args : cases) {
        const auto run = RunTool(args, [] { ADD_FAILURE() << "a bad command line must not serve"; });
        EXPECT_EQ(run.exitCode, backend::kExitUsage) << ::testing::PrintToString(args);
        EXPECT_NE(run.err.find("usage: ticks-backend"), std::string::npos);
    }
    // One path serves all the cases, so this single check shows that arguments are refused before
    // the store is opened.
    EXPECT_FALSE(std::filesystem::exists(db)); // nothing was created on the way
}

TEST(Commands, TheDebugSwitchIsTheOperatorsAndPlayersOnlyReadIt)
{
    BackendFixture backend;
    const std::string db = backend.databaseFile().string();
    const auto player = backend.LoginAs("tester");
    const auto debugKey = [&] {
        return backend.Post("/Client/GetUserData", json{{"Keys", {"!DebugTools"}}}, player.ticket).body["data"];
    };
    ASSERT_EQ(RunTool({"player", "debug", player.playFabId, "on", "--db", db}).exitCode, 0);
    // The whole answer is kept, so the comparison after the refused writes also catches a change
    // in anything returned beside the value.
    const json on = debugKey();
    EXPECT_EQ(on["Data"]["!DebugTools"]["Value"], "true");

    // The player can neither switch it off nor change it, and tries change nothing.
    for (const json& write : {json{{"Data", {{"!DebugTools", "false"}}}}, json{{"KeysToRemove", {"!DebugTools"}}}}) {
        const auto refused = backend.Post("/Client/UpdateUserData", write, player.ticket);
        EXPECT_EQ(refused.status, 403) << write;
        EXPECT_EQ(refused.body["error"], "NotAuthorized") << write;
    }
    EXPECT_EQ(debugKey(), on);

    ASSERT_EQ(RunTool({"player", "debug", player.playFabId, "off", "--db", db}).exitCode, 0);
    // Switching off removes the key; it does not store "false".
    EXPECT_EQ(debugKey()["Data"], json::object());

    // The arguments are well formed, so this is a failure and not a usage error. The quote and SQL
    // text must be handled as a plain id: it is echoed unchanged and the players table still holds
    // its one row.
    const auto unknown = RunTool({"player", "debug", "x'); DROP TABLE players;--", "on", "--db", db});
    EXPECT_EQ(unknown.exitCode, backend::kExitFailed);
    EXPECT_NE(unknown.err.find("no player x'); DROP TABLE players;--"), std::string::npos) << unknown.err;
    EXPECT_EQ(backend.storage().Players().size(), 1u);
}

TEST(Commands, APushIsQueuedForItsPlayer)
{
    BackendFixture backend;
    const std::string db = backend.databaseFile().string();
    const auto player = backend.LoginAs("reader");
    const std::string message = R"({"Title":"x'); DROP TABLE push_messages;--","Body":"Hi"})";
    ASSERT_EQ(RunTool({"push", player.playFabId, message, "--db", db}).exitCode, 0);
    ASSERT_EQ(RunTool({"push", player.playFabId, "{}", "--db", db}).exitCode, 0);
    const auto queued = backend.storage().PushMessages(player.playFabId);
    ASSERT_EQ(queued.size(), 2u);
    // Parsed before comparing, so spacing and key order in the stored text do not matter.
    EXPECT_EQ(json::parse(queued[0].json), json::parse(message));
    EXPECT_FALSE(queued[0].delivered);
    // Ids rise in the order of queueing, and an empty object is accepted as a message.
    EXPECT_LT(queued[0].id, queued[1].id);

    EXPECT_EQ(RunTool({"push", "NOSUCHPLAYER", "{}", "--db", db}).exitCode, backend::kExitFailed);
    EXPECT_TRUE(backend.storage().PushMessages("NOSUCHPLAYER").empty());
}

TEST(Commands, AStoreThatCannotOpenFails)
{
    ticks::test::TempFolder folder;
    // SQLite can create a missing database file but not the missing folders above it, so the open
    // fails.
    const auto run = RunTool({"players", "--db", (folder.path() / "no" / "such" / "dir.db").string()});
    EXPECT_EQ(run.exitCode, backend::kExitFailed);
    EXPECT_NE(run.err.find("cannot open"), std::string::npos) << run.err;
}

} // namespace
