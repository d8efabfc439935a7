// ExecuteFunction and the functions behind it: the answer's shape, who a
// function may act for, and each function's main path and refusals.

#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;

// Runs the server functions through ExecuteFunction and checks both their answers and what they
// change. A test logs players in, calls a function with a player's entity token, then looks at the
// effect through the client routes, the leaderboard or the storage. Migration, the board and
// deletion have fixtures with the calls they repeat, while the other tests build their backend
// directly, two of them with settings of their own. Time is the fixture's clock, so a delay passes
// by adding to it. The SQL texts are sent as ids and names, which must be treated as plain text.
const std::string kSqlText = "x'); DROP TABLE players;--";
// Exactly 25 characters, so it has to come back whole; kSqlText has 26 and would be cut.
const std::string kSqlName = "'); DROP TABLE players;--"; // within the 25 of a board name

// "p" + std::to_string(i) trips a false -Wrestrict of GCC 12.
std::string Numbered(const char* prefix, std::size_t i)
{
    std::string text = prefix;
    text += std::to_string(i);
    return text;
}

// Unwraps what the function returned. An answer without FunctionResult gives a null json, which
// equals neither false nor a board, so the caller's comparison fails. The status check is an
// EXPECT because ASSERT can't be used in a function that returns a value.
json ResultOf(const BackendFixture::Answer& answer)
{
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.body["data"].value("FunctionResult", json());
}

TEST(ExecuteFunction, AnswersTheResultAndRefusesWhatItCannotRun)
{
    BackendFixture backend;
    const auto caller = backend.LoginAs("caller");
    const auto other = backend.LoginAs("other");

    const auto status = backend.ExecuteFunction(caller.entityToken, "GetDisplayNameChangeStatus");
    ASSERT_EQ(status.status, 200) << status.body;
    const json& data = status.body["data"];
    EXPECT_EQ(data["FunctionName"], "GetDisplayNameChangeStatus");
    EXPECT_EQ(data["FunctionResult"], false);
    // The size is that of the result as JSON text: false has 5 characters.
    EXPECT_EQ(data["FunctionResultSize"], 5);
    EXPECT_EQ(data["FunctionResultTooLarge"], false);
    EXPECT_TRUE(data["ExecutionTimeMilliseconds"].is_number_integer());

    // A function that returns nothing has no FunctionResult.
    const auto none = backend.ExecuteFunction(caller.entityToken, "MigrateAccount", caller.playFabId);
    ASSERT_EQ(none.status, 200) << none.body;
    EXPECT_FALSE(none.body["data"].contains("FunctionResult"));
    EXPECT_EQ(none.body["data"]["FunctionResultSize"], 0);

    // The caller's own entity is accepted.
    const json own = {{"FunctionName", "GetDisplayNameChangeStatus"},
                      {"Entity", {{"Id", caller.entityId}, {"Type", "title_player_account"}}}};
    EXPECT_EQ(backend.PostWith("/CloudScript/ExecuteFunction", own.dump(), "X-EntityToken", caller.entityToken).status,
              200);

    struct Refused {
        const char* name;
        json body;
        std::string token;
        int status;
        const char* error;
    };
    // The entity cases ask for a deletion on purpose: if their check were skipped, an account
    // would really go and the GetTime calls at the end would fail. The case with another type
    // keeps the caller's own id, so comparing ids alone would not catch it. The last case sends a
    // valid session ticket where an entity token belongs.
    const std::vector<Refused> cases = {
        {"unknown function", {{"FunctionName", kSqlText}}, caller.entityToken, 400, "CloudScriptNotFound"},
        {"no name", {{"FunctionParameter", 1}}, caller.entityToken, 400, "InvalidParams"},
        {"another entity",
         {{"FunctionName", "DeletePlayerAccount"}, {"Entity", {{"Id", other.entityId}, {"Type", "title_player_account"}}}},
         caller.entityToken, 403, "NotAuthorized"},
        {"another type",
         {{"FunctionName", "DeletePlayerAccount"}, {"Entity", {{"Id", caller.entityId}, {"Type", "master_player_account"}}}},
         caller.entityToken, 403, "NotAuthorized"},
        {"entity not an object", {{"FunctionName", "DeletePlayerAccount"}, {"Entity", "me"}}, caller.entityToken, 400,
         "InvalidParams"},
        {"session ticket for a token", {{"FunctionName", "DeletePlayerAccount"}}, caller.ticket, 401,
         "EntityTokenInvalid"},
    };
    for (const auto& refused : cases) {
        const auto answer
            = backend.PostWith("/CloudScript/ExecuteFunction", refused.body.dump(), "X-EntityToken", refused.token);
        EXPECT_EQ(answer.status, refused.status) << refused.name << ": " << answer.body;
        EXPECT_EQ(answer.body["error"], refused.error) << refused.name;
    }
    // Nothing was deleted by the refused calls.
    EXPECT_EQ(backend.Post("/Client/GetTime", json::object(), caller.ticket).status, 200);
    EXPECT_EQ(backend.Post("/Client/GetTime", json::object(), other.ticket).status, 200);
}

TEST(ExecuteFunction, AResultPastTheLimitIsLeftOut)
{
    backend::ServerSettings settings;
    // Low enough that a board with a single row is already too large.
    settings.maxFunctionResultBytes = 40;
    BackendFixture backend(settings);
    const auto caller = backend.LoginAs("caller");
    ASSERT_EQ(backend.ExecuteFunction(caller.entityToken, "SubmitPlayerData", {{"PlayerName", "A long name"}, {"MostTime", "1"}})
                  .status,
              200);
    const auto board = backend.ExecuteFunction(caller.entityToken, "MostTime_LeaderboardAroundPlayer");
    ASSERT_EQ(board.status, 200) << board.body;
    EXPECT_TRUE(board.body["data"]["FunctionResultTooLarge"].get<bool>());
    EXPECT_FALSE(board.body["data"].contains("FunctionResult"));
    // The size is still that of the result left out, so the caller can see by how much it missed
    // the limit.
    EXPECT_GT(board.body["data"]["FunctionResultSize"].get<int>(), 40);
}

// ---------------------------------------------------------------------
// MigrateAccount
// ---------------------------------------------------------------------

class Migration : public ::testing::Test {
protected:
    // Has to be declared before the two logins, which use it while the fixture is built. In these
    // tests device is the account that data is moved from, and account is the one that calls.
    BackendFixture backend;
    BackendFixture::Login device = backend.LoginAs("device-id");
    BackendFixture::Login account = backend.LoginAs("account-id");

    // Both accounts get a value under the same key, the device account alone gets a second key,
    // and it also has the larger total. That lets the tests tell keeping, copying and merging
    // apart.
    void SetUp() override
    {
        Write(device, {{"Cloud Save", "device save"}, {"Only On Device", "1"}});
        Write(account, {{"Cloud Save", "account save"}});
        Submit(device, "1e10");
        Submit(account, "5");
        // The operator's switch on the device account stays there.
        backend::UserDataWrite write;
        write.changes["!DebugTools"] = "true";
        backend.storage().WriteUserData(device.playFabId, write, {100}, backend.clock);
    }
    // A failed ASSERT returns from this helper only, but it counts as fatal, so when SetUp called
    // it the test body is not run.
    void Write(const BackendFixture::Login& who, const json& data)
    {
        ASSERT_EQ(backend.Post("/Client/UpdateUserData", json{{"Data", data}}, who.ticket).status, 200);
    }
    // The submitted name is the player's own id, so a board row shows whose name was kept after a
    // migration.
    void Submit(const BackendFixture::Login& who, const std::string& mostTime)
    {
        ASSERT_EQ(
            backend.ExecuteFunction(who.entityToken, "SubmitPlayerData", {{"PlayerName", who.playFabId}, {"MostTime", mostTime}})
                .status,
            200);
    }
    // Returns the whole data object with its DataVersion, so comparing two of them also notices a
    // write that left the values as they were.
    json DataOf(const BackendFixture::Login& who)
    {
        return backend.Post("/Client/GetUserData", json::object(), who.ticket).body["data"];
    }
    // The caller is fixed to account; previous is sent as the parameter just as it is, so a test
    // can pass something that is no id.
    BackendFixture::Answer Migrate(const json& previous)
    {
        return backend.ExecuteFunction(account.entityToken, "MigrateAccount", previous);
    }
};

TEST_F(Migration, OnlyAnAccountWhoseDeviceWasTakenOverMigrates)
{
    const json before = DataOf(account);
    // The id of a real player, an SQL text and a made-up id get the same refusal, so the answer
    // doesn't reveal which ids exist.
    const std::vector<json> refused = {device.playFabId, kSqlText, "0000000000000000"};
    for (const auto& previous : refused) {
        const auto answer = Migrate(previous);
        EXPECT_EQ(answer.status, 403) << previous;
        EXPECT_EQ(answer.body["error"], "NotAuthorized") << previous;
    }
    // A number, an empty string, an object and null can't be an id at all, so they count as bad
    // parameters and not as a missing right.
    for (const json& bad : {json(5), json(""), json::object(), json()}) {
        EXPECT_EQ(Migrate(bad).body["error"], "InvalidParams") << bad;
    }
    // A link without force does not take the device, so it gives no right either.
    EXPECT_EQ(backend.Post("/Client/LinkCustomID", json{{"CustomId", "device-id"}}, account.ticket).body["error"],
              "LinkedDeviceAlreadyClaimed");
    EXPECT_EQ(Migrate(device.playFabId).body["error"], "NotAuthorized");
    EXPECT_EQ(DataOf(account), before);
}

TEST_F(Migration, MovesWhatTheCallerLacksOnceEvenWhenRetried)
{
    // The forced link takes the device id away from the device account, and that is what gives the
    // caller the right to migrate. Without this step the call is refused, as the test above shows.
    ASSERT_EQ(backend.Post("/Client/LinkCustomID", json{{"CustomId", "device-id"}, {"ForceLink", true}}, account.ticket)
                  .status,
              200);
    // Read after the link, so that the difference in DataVersion below comes from the migration
    // alone.
    const json start = DataOf(account);
    ASSERT_EQ(Migrate(device.playFabId).status, 200);
    const json migrated = DataOf(account);
    EXPECT_EQ(migrated["Data"]["Cloud Save"]["Value"], "account save"); // the caller's own stays
    EXPECT_EQ(migrated["Data"]["Only On Device"]["Value"], "1");
    EXPECT_FALSE(migrated["Data"].contains("!DebugTools"));
    // One record was copied, and the version rose by one.
    EXPECT_EQ(migrated["DataVersion"], start["DataVersion"].get<int>() + 1);
    // The board entry moved: one place, with the larger best.
    const json board = ResultOf(backend.ExecuteFunction(account.entityToken, "MostTime_LeaderboardAroundPlayer"));
    EXPECT_EQ(board["PlayerCount"], 1);
    EXPECT_EQ(board["ScoreData"][0]["PlayfabId"], account.playFabId);
    // The row keeps the caller's name although its score came from the device account.
    EXPECT_EQ(board["ScoreData"][0]["PlayerName"], account.playFabId);
    EXPECT_EQ(board["ScoreData"][0]["Score"], "1e10");

    // A retry, and the caller's own id (a retry after the id changed): nothing more.
    ASSERT_EQ(Migrate(device.playFabId).status, 200);
    ASSERT_EQ(Migrate(account.playFabId).status, 200);
    // Equal down to DataVersion, so neither of the two calls wrote user data again.
    EXPECT_EQ(DataOf(account), migrated);
    // The previous account keeps its own data.
    EXPECT_EQ(backend.storage().ReadUserData(device.playFabId, std::nullopt).records.size(), 3u);
}

// ---------------------------------------------------------------------
// SubmitPlayerData and MostTime_LeaderboardAroundPlayer
// ---------------------------------------------------------------------

class Board : public ::testing::Test {
protected:
    BackendFixture backend;

    // The record is passed on unchecked, so a test can leave fields out or send something that is
    // not an object.
    BackendFixture::Answer Submit(const BackendFixture::Login& who, const json& record)
    {
        return backend.ExecuteFunction(who.entityToken, "SubmitPlayerData", record);
    }
    json Around(const BackendFixture::Login& who)
    {
        return ResultOf(backend.ExecuteFunction(who.entityToken, "MostTime_LeaderboardAroundPlayer"));
    }
    // Keeps the order of the rows, so comparing the list checks which ranks are shown and also
    // that they are sorted.
    static std::vector<int> Ranks(const json& board)
    {
        std::vector<int> ranks;
        for (const auto& row : board["ScoreData"]) {
            ranks.push_back(row["Rank"]);
        }
        return ranks;
    }
};

TEST_F(Board, RanksByTheTrueSizeOfTheNumber)
{
    // Submitted in this order; expected place on the board.
    struct Entry {
        json mostTime;
        int rank;
    };
    // Ranks follow the number and not its text: 9e15 would sort above 1e400 as text, yet it is
    // sixth and 1e400 second. 1e400 is also beyond the largest double, about 1.8e308, so comparing
    // plain doubles would not be enough. "1000" and 1000 are equal, and the one submitted first
    // gets the better place, 8 against 9. A total may be a number or a string, and spaces around
    // it don't count.
    const std::vector<Entry> entries = {
        {"5", 11},   {7, 10},     {"1.5e300", 4}, {"2e300", 3}, {"1e400", 2},       {"e1e20", 1},
        {"9e15", 6}, {8.9e15, 7}, {"1000", 8},    {1000, 9},    {"  2.5e299 ", 5},
    };
    // players[i] submits entries[i], so one index leads from a player to the expected rank.
    std::vector<BackendFixture::Login> players;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        players.push_back(backend.LoginAs(Numbered("p", i)));
        const auto answer = Submit(players.back(), {{"PlayerName", Numbered("P", i)}, {"MostTime", entries[i].mostTime}});
        ASSERT_EQ(answer.status, 200) << entries[i].mostTime << answer.body;
        EXPECT_FALSE(answer.body["data"].contains("FunctionResult"));
    }
    // Eleven entries fit into one window of 21, so the lowest player sees the whole board.
    const json board = Around(players[0]);
    ASSERT_EQ(board["PlayerCount"], entries.size());
    ASSERT_EQ(board["ScoreData"].size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Ranks start at 1 and rows at 0.
        const json& row = board["ScoreData"][entries[i].rank - 1];
        EXPECT_EQ(row["Rank"], entries[i].rank) << i;
        EXPECT_EQ(row["PlayfabId"], players[i].playFabId) << entries[i].mostTime;
        EXPECT_EQ(row["PlayerName"], Numbered("P", i));
    }
    EXPECT_EQ(board["ScoreData"][0]["Score"], "e1e20");
    // Stored without the spaces it was sent with.
    EXPECT_EQ(board["ScoreData"][4]["Score"], "2.5e299");
    EXPECT_EQ(board["ScoreData"][8]["Score"], "1000"); // a number comes back as text
    EXPECT_EQ(board["ScoreData"][10]["Score"], "5");

    // A smaller total keeps the best; the name is the newest.
    ASSERT_EQ(Submit(players[5], {{"PlayerName", "Renamed"}, {"MostTime", "1"}}).status, 200);
    const json after = Around(players[5]);
    EXPECT_EQ(after["ScoreData"][0]["Score"], "e1e20");
    EXPECT_EQ(after["ScoreData"][0]["PlayerName"], "Renamed");
}

TEST_F(Board, TheWindowHoldsTwentyOneAroundTheCallerShiftedAtTheEnds)
{
    std::vector<BackendFixture::Login> players; // players[i] has rank i + 1
    for (int i = 0; i < 30; ++i) {
        players.push_back(backend.LoginAs(Numbered("w", static_cast<std::size_t>(i))));
        // The totals fall from 1000 to 971 as i grows, so the player at rank r has a score of 1001
        // - r, which the check of the first row relies on.
        ASSERT_EQ(Submit(players.back(), {{"PlayerName", "W"}, {"MostTime", std::to_string(1000 - i)}}).status, 200);
    }
    const auto ranks = [](int first, int last) {
        std::vector<int> list;
        for (int rank = first; rank <= last; ++rank) {
            list.push_back(rank);
        }
        return list;
    };
    // Logs in but never submits, so this player has no rank to centre a window on.
    const auto outsider = backend.LoginAs("outsider");
    struct Window {
        // A reference into players for most rows, so that vector must not grow once the table is
        // built.
        const BackendFixture::Login& who;
        int first;
        int last;
    };
    // The window reaches ten places to either side: rank 15 sees 5 to 25, and rank 11 just fits
    // with 1 to 21. At an end it is moved and not shortened: rank 21 would need 11 to 31 and rank
    // 30 would need 20 to 40, and with 30 players both get 10 to 30. A caller without an entry
    // gets the top 21.
    const Window windows[] = {
        {players[0], 1, 21}, {players[10], 1, 21}, {players[14], 5, 25}, {players[20], 10, 30},
        {players[29], 10, 30}, {outsider, 1, 21},
    };
    for (const auto& window : windows) {
        const json board = Around(window.who);
        EXPECT_EQ(board["PlayerCount"], 30);
        EXPECT_EQ(Ranks(board), ranks(window.first, window.last)) << window.who.playFabId;
        EXPECT_EQ(board["ScoreData"][0]["Score"], std::to_string(1001 - window.first));
    }
}

TEST_F(Board, AFewPlayersAllShowAndOnlyTheCallerIsWrittenFor)
{
    const auto a = backend.LoginAs("a");
    const auto b = backend.LoginAs("b");
    // A board with no entries is a valid answer with a count of 0 and an empty list, not an error.
    EXPECT_EQ(Around(a), json({{"PlayerCount", 0}, {"ScoreData", json::array()}}));
    ASSERT_EQ(Submit(b, {{"PlayerName", "Bee"}, {"MostTime", "50"}}).status, 200);
    // a names b in the record: the entry written is a's, b's is untouched.
    ASSERT_EQ(Submit(a, {{"PlayfabId", b.playFabId}, {"PlayerName", "Ay"}, {"MostTime", "10"}, {"MostOrbs", "0"}})
                  .status,
              200);
    // Read by b, who must still have the name and score b sent. The MostOrbs field in a's record
    // did not get it refused.
    const json board = Around(b);
    ASSERT_EQ(board["PlayerCount"], 2);
    // The whole row is compared, so a field added to the answer would fail here too.
    EXPECT_EQ(board["ScoreData"][0], json({{"Rank", 1}, {"PlayfabId", b.playFabId}, {"PlayerName", "Bee"}, {"Score", "50"}}));
    EXPECT_EQ(board["ScoreData"][1], json({{"Rank", 2}, {"PlayfabId", a.playFabId}, {"PlayerName", "Ay"}, {"Score", "10"}}));
}

TEST_F(Board, NamesAreCleanedAndBadTotalsRefused)
{
    const auto a = backend.LoginAs(kSqlText);
    struct Name {
        json sent;
        std::string stored;
    };
    // Control characters are dropped, spaces at the ends are trimmed and the rest is cut to 25
    // characters. In the fifth case 24 letters, a space and two accented letters make 27; the cut
    // leaves the space last, and trimming then gives 24. Trimming before the cut alone would leave
    // that space. The literal before Bob is split because \x01B would take the B as a hex digit.
    const std::vector<Name> names = {
        {kSqlName, kSqlName},
        {" \x01" "Bob\x7f\t ", "Bob"},
        {"Zo\xc3\xab\xc2\x85!", "Zo\xc3\xab!"},                       // a C1 control goes, the letter stays
        {std::string(30, 'n'), std::string(25, 'n')},
        {std::string(24, 'n') + " \xc3\xa9\xc3\xa9", std::string(24, 'n')}, // cut, then trimmed
        {json(), ""},
    };
    for (const auto& name : names) {
        json record = {{"MostTime", "1"}};
        // Here null stands for a record with no PlayerName field, not for a field holding null;
        // such a record is accepted and stores an empty name.
        if (!name.sent.is_null()) {
            record["PlayerName"] = name.sent;
        }
        ASSERT_EQ(Submit(a, record).status, 200) << name.sent;
        // The total is 1 each time, so this also shows that the name is replaced when the best
        // doesn't improve.
        EXPECT_EQ(Around(a)["ScoreData"][0]["PlayerName"], name.stored) << name.sent;
    }
    // Negative totals are refused as text and as a number. 1e5x has text left over after a
    // complete number, and 1e lacks its exponent. A record without a total is refused, and so is
    // one with a good total but a name that is not text.
    const std::vector<json> refused = {
        {{"MostTime", "-5"}}, {{"MostTime", -5}},         {{"MostTime", "abc"}}, {{"MostTime", "1e5x"}},
        {{"MostTime", ""}},   {{"MostTime", true}},        {{"PlayerName", "x"}}, {{"MostTime", "1"}, {"PlayerName", 3}},
        {{"MostTime", "1e"}}, {{"MostTime", "(e^x)5"}},
    };
    for (const auto& record : refused) {
        const auto answer = Submit(a, record);
        EXPECT_EQ(answer.status, 400) << record;
        EXPECT_EQ(answer.body["error"], "InvalidParams") << record;
    }
    EXPECT_EQ(Submit(a, json("not a record")).body["error"], "InvalidParams");
    // The refused records left the best from the accepted ones in place.
    EXPECT_EQ(Around(a)["ScoreData"][0]["Score"], "1");
}

// ---------------------------------------------------------------------
// SendDisplayNameChangeRequest and GetDisplayNameChangeStatus
// ---------------------------------------------------------------------

json ProfileOf(BackendFixture& backend, const std::string& customId)
{
    // Reads the profile out of a login answer, so each call is itself a login and applies a name
    // change that has come due.
    const json request = {{"TitleId", "T1CK5"},
                          {"CustomId", customId},
                          {"InfoRequestParameters",
                           {{"GetPlayerProfile", true}, {"ProfileConstraints", {{"ShowDisplayName", true}}}}}};
    return backend.Post("/Client/LoginWithCustomID", request).body["data"]["InfoResultPayload"]["PlayerProfile"];
}

TEST(DisplayName, TheGamesRuleIsKeptAndAChangeWaitsWhilePending)
{
    BackendFixture backend;
    const auto player = backend.LoginAs("namer");
    const auto send = [&](const json& name) {
        return backend.ExecuteFunction(player.entityToken, "SendDisplayNameChangeRequest", name);
    };
    struct Refused {
        json name;
        int status;
        const char* error;
    };
    // Status 400 is for a parameter that is not a string or is empty, 406 for text that breaks the
    // naming rule. Three spaces are not empty, so they get 406. 17 letters are one more than the
    // accepted name below has. "The ADMIN 1" is short enough and uses characters that name also
    // has, so it is the wording that is refused.
    const std::vector<Refused> refused = {
        {"", 400, "InvalidParams"},          {5, 400, "InvalidParams"},          {json(), 400, "InvalidParams"},
        {"   ", 406, "NotAcceptable"},       {std::string(17, 'a'), 406, "NotAcceptable"},
        {"bad-name", 406, "NotAcceptable"},  {"Zo\xc3\xab", 406, "NotAcceptable"}, {"The ADMIN 1", 406, "NotAcceptable"},
        {kSqlText, 406, "NotAcceptable"},
    };
    for (const auto& name : refused) {
        const auto answer = send(name.name);
        EXPECT_EQ(answer.status, name.status) << name.name;
        EXPECT_EQ(answer.body["error"], name.error) << name.name;
        EXPECT_EQ(answer.body["code"], name.status) << name.name;
    }
    // Refusals leave nothing pending.
    EXPECT_EQ(ResultOf(backend.ExecuteFunction(player.entityToken, "GetDisplayNameChangeStatus")), false);

    const std::string good = "Good Name_1.0 xy"; // 16 characters
    ASSERT_EQ(send(good).status, 200);
    // Even without a delay the first change is still pending here: sending a request doesn't apply
    // an earlier one that is due, so the second conflicts until the status call or a login has
    // run.
    const auto again = send("Other");
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body["error"], "Conflict");
    // With no delay, the next call applies it.
    EXPECT_EQ(ResultOf(backend.ExecuteFunction(player.entityToken, "GetDisplayNameChangeStatus")), false);
    EXPECT_EQ(ProfileOf(backend, "namer")["DisplayName"], good);
    // The board shows it in place of the submitted name.
    ASSERT_EQ(backend.ExecuteFunction(player.entityToken, "SubmitPlayerData", {{"PlayerName", "old"}, {"MostTime", "1"}})
                  .status,
              200);
    EXPECT_EQ(ResultOf(backend.ExecuteFunction(player.entityToken, "MostTime_LeaderboardAroundPlayer"))["ScoreData"][0]
                  ["PlayerName"],
              good);
}

TEST(DisplayName, WithADelayItIsPendingUntilItsTime)
{
    backend::ServerSettings settings;
    // Sixty seconds on the fixture's clock, which stands still unless the test moves it.
    settings.displayNameDelaySeconds = 60;
    BackendFixture backend(settings);
    const auto player = backend.LoginAs("namer");
    const auto pending = [&] {
        return ResultOf(backend.ExecuteFunction(player.entityToken, "GetDisplayNameChangeStatus"));
    };
    ASSERT_EQ(backend.ExecuteFunction(player.entityToken, "SendDisplayNameChangeRequest", "Later").status, 200);
    EXPECT_EQ(pending(), true);
    // 59 seconds after the request the name still waits. One more second makes 60, and the change
    // is due at exactly that time, not a second later.
    backend.clock += 59;
    EXPECT_EQ(pending(), true);
    // This is a login too, but it comes before the time and so must not apply the name.
    EXPECT_FALSE(ProfileOf(backend, "namer").contains("DisplayName"));
    backend.clock += 1;
    EXPECT_EQ(ProfileOf(backend, "namer")["DisplayName"], "Later"); // a login applies it too
    EXPECT_EQ(pending(), false);
    // With the first change applied nothing is pending, so a new request is accepted instead of
    // ending in a conflict.
    EXPECT_EQ(backend.ExecuteFunction(player.entityToken, "SendDisplayNameChangeRequest", "Again").status, 200);
}

// ---------------------------------------------------------------------
// DeletePlayerAccount and DeleteMasterPlayerAccount
// ---------------------------------------------------------------------

class Deletion : public ::testing::Test {
protected:
    BackendFixture backend;
    BackendFixture::Login player = backend.LoginAs("doomed");
    BackendFixture::Login bystander = backend.LoginAs("bystander");

    // Leaves a trace of the player in each place a deletion is checked against: user data, a
    // second device login, an e-mail login, a queued mail, a board entry and a requested name. The
    // address has to be added before the recovery mail, which is refused for an unknown one. The
    // bystander gets a board entry so that a deletion that clears too much shows up.
    void SetUp() override
    {
        ASSERT_EQ(backend.Post("/Client/UpdateUserData", json{{"Data", {{"Cloud Save", "x"}}}}, player.ticket).status, 200);
        ASSERT_EQ(backend.Post("/Client/LinkAndroidDeviceID", json{{"AndroidDeviceId", "phone"}}, player.ticket).status,
                  200);
        ASSERT_EQ(backend.Post("/Client/AddUsernamePassword",
                               json{{"Username", "doomed"}, {"Email", "doomed@example.org"}, {"Password", "secret1"}},
                               player.ticket)
                      .status,
                  200);
        ASSERT_EQ(backend.Post("/Client/SendAccountRecoveryEmail",
                               json{{"TitleId", "T1CK5"}, {"Email", "doomed@example.org"}})
                      .status,
                  200);
        ASSERT_EQ(backend.ExecuteFunction(player.entityToken, "SubmitPlayerData", {{"MostTime", "9"}}).status, 200);
        ASSERT_EQ(backend.ExecuteFunction(bystander.entityToken, "SubmitPlayerData", {{"MostTime", "1"}}).status, 200);
        ASSERT_EQ(backend.ExecuteFunction(player.entityToken, "SendDisplayNameChangeRequest", "Doomed").status, 200);
    }
    BackendFixture::Answer EmailLogin()
    {
        return backend.Post("/Client/LoginWithEmailAddress",
                            json{{"TitleId", "T1CK5"}, {"Email", "doomed@example.org"}, {"Password", "secret1"}});
    }
    // Shared by both deletion tests and called after the deletion. It is not read-only: the logins
    // with CreateAccount make new players under the old device ids, so a test that counts players
    // or expects those ids to be free must do so before.
    void ExpectTitlePlayerGone()
    {
        EXPECT_EQ(backend.Post("/Client/GetTime", json::object(), player.ticket).body["error"], "InvalidSessionTicket");
        EXPECT_EQ(backend.ExecuteFunction(player.entityToken, "GetDisplayNameChangeStatus").body["error"],
                  "EntityTokenInvalid");
        EXPECT_FALSE(backend.storage().FindPlayer(player.playFabId));
        for (const char* path : {"/Client/LoginWithCustomID", "/Client/LoginWithAndroidDeviceID"}) {
            // One body serves both routes, as it carries the id field of each. Both logins must
            // create a player, which also shows that the two ids no longer lead to a common one.
            const json request = {{"TitleId", "T1CK5"}, {"CustomId", "doomed"}, {"AndroidDeviceId", "phone"},
                                  {"CreateAccount", true}};
            const json fresh = backend.Post(path, request).body["data"];
            EXPECT_TRUE(fresh["NewlyCreated"].get<bool>()) << path;
            EXPECT_NE(fresh["PlayFabId"], player.playFabId) << path;
        }
        const json board = ResultOf(backend.ExecuteFunction(bystander.entityToken, "MostTime_LeaderboardAroundPlayer"));
        // The player's 9 stood above the bystander's 1. Now only the bystander's row is left, and
        // the players just created have no entry.
        EXPECT_EQ(board["PlayerCount"], 1);
        EXPECT_EQ(board["ScoreData"][0]["PlayfabId"], bystander.playFabId);
        EXPECT_EQ(backend.Post("/Client/GetTime", json::object(), bystander.ticket).status, 200);
    }
};

TEST_F(Deletion, ThePlayerAccountGoesAndTheEmailLoginReachesANewPlayer)
{
    const auto deleted = backend.ExecuteFunction(player.entityToken, "DeletePlayerAccount");
    ASSERT_EQ(deleted.status, 200) << deleted.body;
    ExpectTitlePlayerGone();
    // The address and password outlive the player account. Since their player is gone, logging in
    // with them leads to a new one, with a new id and no data.
    const auto login = EmailLogin();
    ASSERT_EQ(login.status, 200) << login.body;
    const std::string next = login.body["data"]["PlayFabId"];
    EXPECT_NE(next, player.playFabId);
    const json data = backend.Post("/Client/GetUserData", json::object(), login.body["data"]["SessionTicket"]).body;
    EXPECT_EQ(data["data"]["Data"], json::object());
    EXPECT_FALSE(backend.storage().FindPlayer(next)->displayName); // the pending name went too
    // The mail queued in SetUp stays as well; it goes only with the master account.
    EXPECT_EQ(backend.storage().RecoveryOutbox().size(), 1u);
}

TEST_F(Deletion, TheMasterAccountTakesTheEmailLoginAndMailsWithIt)
{
    ASSERT_EQ(backend.ExecuteFunction(player.entityToken, "DeleteMasterPlayerAccount").status, 200);
    ExpectTitlePlayerGone();
    // The same refusal as for an address that was never added, where DeletePlayerAccount had left
    // this login working.
    EXPECT_EQ(EmailLogin().body["error"], "InvalidEmailOrPassword");
    EXPECT_TRUE(backend.storage().RecoveryOutbox().empty());
}

} // namespace
