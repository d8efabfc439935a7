// The operator's command line: title data set there is what players read,
// the player list, and clear refusals of bad arguments.

#include "backend/Commands.h"
#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;

struct Run {
    int exitCode;
    std::string out;
    std::string err;
};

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
    ASSERT_EQ(RunTool({"title-data", "set", "--db", db, "Other", "1"}).exitCode, 0);
    ASSERT_EQ(RunTool({"title-data", "set", "Other", "2", "--db", db}).exitCode, 0); // replaces

    const std::string ticket = backend.TicketFor("p");
    const auto one = backend.Post("/Client/GetTitleData", json{{"Keys", {"NotificationText", "Missing"}}}, ticket);
    ASSERT_EQ(one.status, 200) << one.body;
    EXPECT_EQ(one.body["data"]["Data"], json({{"NotificationText", "{\"Title\":\"Hi\"}"}}));
    const auto all = backend.Post("/Client/GetTitleData", json::object(), ticket);
    EXPECT_EQ(all.body["data"]["Data"], json({{"NotificationText", "{\"Title\":\"Hi\"}"}, {"Other", "2"}}));
}

TEST(Commands, PlayersListsOnePlayerALine)
{
    BackendFixture backend;
    const std::string a = backend.LoginCustom("a").body["data"]["PlayFabId"];
    backend.clock += 1;
    const std::string b = backend.LoginCustom("b").body["data"]["PlayFabId"];
    const auto run = RunTool({"players", "--db", backend.databaseFile().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string> ids;
    while (std::getline(lines, line)) {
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
    const int code = backend::RunCommand({"serve", "--db", db, "--port", "0"}, out, err, [&] {
        // Called once the server listens: it answers on the port it printed.
        httplib::Client client("127.0.0.1", std::stoi(out.str()));
        const auto answer = client.Post("/Client/LoginWithCustomID",
                                        R"({"TitleId":"T1CK5","CustomId":"c","CreateAccount":true})",
                                        "application/json");
        answered = answer ? answer->status : 0;
    });
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(answered, 200);
    EXPECT_EQ(backend::SqliteStorage(db).Players().size(), 1u);
}

TEST(Commands, BadArgumentsAreUsageErrors)
{
    ticks::test::TempFolder folder;
    const std::string db = (folder.path() / "x.db").string();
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
    };
    for (const auto& args : cases) {
        const auto run = RunTool(args, [] { ADD_FAILURE() << "a bad command line must not serve"; });
        EXPECT_EQ(run.exitCode, backend::kExitUsage) << ::testing::PrintToString(args);
        EXPECT_NE(run.err.find("usage: ticks-backend"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(db)); // nothing was created on the way
}

TEST(Commands, AStoreThatCannotOpenFails)
{
    ticks::test::TempFolder folder;
    const auto run = RunTool({"players", "--db", (folder.path() / "no" / "such" / "dir.db").string()});
    EXPECT_EQ(run.exitCode, backend::kExitFailed);
    EXPECT_NE(run.err.find("cannot open"), std::string::npos) << run.err;
}

} // namespace
