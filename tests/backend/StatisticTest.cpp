// Statistic boards: 32-bit values written by the player, read as a window
// of the board around any player.

#include "support/BackendFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;
using ticks::test::ExpectApiError;

// Submit and Around both fall back to this name, so a test that names no board writes to and reads
// from the same one.
constexpr const char* kBoard = "Money Made (In Trillions)";

// gtest builds a new object for each test, so every test begins with a backend of its own and no
// values from another test.
class Statistics : public ::testing::Test {
protected:
    BackendFixture backend;

    // The value is json, not int, so that tests can also send strings, fractions and null. The
    // answer comes back unchecked; the caller decides whether a refusal is expected.
    BackendFixture::Answer Submit(const std::string& ticket, const json& value, const char* name = kBoard)
    {
        // The extra braces around the entry make Statistics an array holding one object. With one
        // pair fewer it would be a plain object.
        return backend.Post("/Client/UpdatePlayerStatistics",
                            json{{"Statistics", {{{"StatisticName", name}, {"Value", value}}}}}, ticket);
    }
    // The ticket says who asks. A PlayFabId in the body moves the window to another player;
    // without it the window is around the asker. The body is taken by value, so filling in the
    // board leaves the caller's json alone.
    BackendFixture::Answer Around(const std::string& ticket, json body)
    {
        // The default is filled in only when the key is absent, so a test can still ask for a
        // different board.
        if (!body.contains("StatisticName")) {
            body["StatisticName"] = kBoard;
        }
        return backend.Post("/Client/GetLeaderboardAroundPlayer", body, ticket);
    }
    // Players p0..p{n-1}, p<i> with value i (so p{n-1} is on top).
    std::vector<BackendFixture::Login> Players(int count)
    {
        std::vector<BackendFixture::Login> players;
        for (int i = 0; i < count; ++i) {
            players.push_back(backend.LoginAs(std::string("p").append(std::to_string(i))));
            // An ASSERT cannot stand here, because it returns void from the function and this one
            // returns a vector.
            EXPECT_EQ(Submit(players.back().ticket, i).status, 200);
        }
        return players;
    }
    // The rows keep the order they have in the answer, so comparing the result checks the sorting
    // as well as the choice of rows.
    static std::vector<int> Positions(const BackendFixture::Answer& answer)
    {
        std::vector<int> positions;
        for (const auto& row : answer.body["data"]["Leaderboard"]) {
            positions.push_back(row["Position"]);
        }
        return positions;
    }
};

// The expected windows follow one rule: start at position minus count / 2 in whole numbers, then
// clamp the start to 0 through 20 - count. For p10 and count 5 that is 9 - 2 = 7. For p0 it is 19
// - 2 = 17, clamped to 15, so the window stays full at the edge.
TEST_F(Statistics, TheWindowIsCentredOnThePlayerAndStaysInsideTheBoard)
{
    const auto players = Players(20); // positions: p19 at 0 ... p0 at 19
    struct Case {
        int player;
        int count;
        std::vector<int> positions;
    };
    const std::vector<Case> cases = {
        {10, 5, {7, 8, 9, 10, 11}},   // p10 is at position 9
        {10, 4, {7, 8, 9, 10}},       // an even count has one more above
        {19, 5, {0, 1, 2, 3, 4}},     // the top: slid down
        {0, 5, {15, 16, 17, 18, 19}}, // the bottom: slid up
        {5, 1, {14}},
    };
    for (const auto& c : cases) {
        const auto answer = Around(players[static_cast<std::size_t>(c.player)].ticket, {{"MaxResultsCount", c.count}});
        // Stop here on an error answer, since it would have no Leaderboard to read positions from.
        ASSERT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(Positions(answer), c.positions) << "p" << c.player << " count " << c.count;
    }
    // Default ten, values descending with the positions.
    const auto answer = Around(players[10].ticket, json::object());
    // Position 9 minus 10 / 2 gives a start of 4, the same rule as for an explicit even count.
    EXPECT_EQ(Positions(answer), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // The window starts at position 4, so index 5 is position 9, which is p10's own row.
    EXPECT_EQ(answer.body["data"]["Leaderboard"][5]["PlayFabId"], players[10].playFabId);
    EXPECT_EQ(answer.body["data"]["Leaderboard"][5]["StatValue"], 10);
    EXPECT_EQ(answer.body["data"]["Version"], 0);
}

// With three rows and eleven asked for, the window cannot be filled. The answer is then the whole
// board, without padding rows.
TEST_F(Statistics, ABoardShorterThanAskedAnswersEveryRow)
{
    const auto players = Players(3);
    const auto answer = Around(players[0].ticket, {{"MaxResultsCount", 11}});
    ASSERT_EQ(answer.status, 200) << answer.body;
    const json rows = answer.body["data"]["Leaderboard"];
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]["Position"], i);
        // Values rise with the player's index, so the order is reversed: row 0 is players[2] with
        // value 2, and row 2 is players[0] with value 0.
        EXPECT_EQ(rows[i]["PlayFabId"], players[2 - i].playFabId);
        EXPECT_EQ(rows[i]["StatValue"], 2 - static_cast<int>(i));
    }
}

// The asker's missing row is made up for the answer with value 0 and counts towards
// MaxResultsCount. Of the three rows asked for, two are left for the board, so p2 and p1 appear
// and p0 does not.
TEST_F(Statistics, APlayerWithoutTheStatisticSitsAtPositionZero)
{
    const auto players = Players(3);
    const auto newcomer = backend.LoginAs("newcomer");
    auto answer = Around(newcomer.ticket, {{"MaxResultsCount", 3}});
    ASSERT_EQ(answer.status, 200) << answer.body;
    json rows = answer.body["data"]["Leaderboard"];
    ASSERT_EQ(rows.size(), 3u);
    // The whole object is compared, so an additional field, such as an empty DisplayName, would
    // fail here.
    EXPECT_EQ(rows[0], (json{{"PlayFabId", newcomer.playFabId}, {"Position", 0}, {"StatValue", 0}}));
    EXPECT_EQ(rows[1]["PlayFabId"], players[2].playFabId);
    // The leader keeps position 0 although the newcomer's row has it too. The made-up row does not
    // push the real ones down.
    EXPECT_EQ(rows[1]["Position"], 0);
    EXPECT_EQ(rows[2]["Position"], 1);

    // A board nobody has a value on yet is no error.
    answer = Around(newcomer.ticket, {{"StatisticName", "Total Furnace Bonus Percent"}});
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.body["data"]["Leaderboard"].size(), 1u);
    EXPECT_EQ(answer.body["data"]["Leaderboard"][0]["PlayFabId"], newcomer.playFabId);
}

// Two wrong rules would show up here. If the highest value counted, first would lead with 900. If
// repeating a value renewed its time, second would drop behind first.
TEST_F(Statistics, TheLastWriteCountsAndTiesGoToWhoReachedTheValueFirst)
{
    const auto first = backend.LoginAs("first");
    const auto second = backend.LoginAs("second");
    ASSERT_EQ(Submit(second.ticket, 500).status, 200);
    // Ties are settled by time, so each write needs a moment of its own.
    backend.clock += 1;
    ASSERT_EQ(Submit(first.ticket, 900).status, 200);
    backend.clock += 1;
    ASSERT_EQ(Submit(first.ticket, 500).status, 200); // lower than before: the last write counts
    backend.clock += 1;
    ASSERT_EQ(Submit(second.ticket, 500).status, 200); // the same value again keeps its place

    const json rows = Around(first.ticket, json::object()).body["data"]["Leaderboard"];
    ASSERT_EQ(rows.size(), 2u);
    // Second has stood at 500 since the first write, while first came back to 500 two ticks later.
    EXPECT_EQ(rows[0]["PlayFabId"], second.playFabId);
    EXPECT_EQ(rows[1]["PlayFabId"], first.playFabId);
    EXPECT_EQ(rows[1]["StatValue"], 500);
}

// p4 asks about p0, who has value 0 and so is last of five, at position 4. A count of 1 leaves
// just that row, which shows that the window follows PlayFabId and not the ticket.
TEST_F(Statistics, AnotherPlayersPlaceAndProfiles)
{
    const auto players = Players(5);
    {
        // Display names come from the account; set one as a name change would.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(backend.databaseFile().c_str(), &db), SQLITE_OK);
        const std::string sql = "UPDATE players SET display_name = 'Quorv' WHERE play_fab_id = '" + players[0].playFabId + "'";
        // EXPECT lets the test go on after a failure, so the connection is still closed.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const auto answer = Around(players[4].ticket, {{"PlayFabId", players[0].playFabId},
                                                   {"MaxResultsCount", 1},
                                                   {"ProfileConstraints", {{"ShowDisplayName", true}}}});
    ASSERT_EQ(answer.status, 200) << answer.body;
    // The name is expected twice, in the row itself and in the Profile that ShowDisplayName asks
    // for.
    EXPECT_EQ(answer.body["data"]["Leaderboard"][0],
              (json{{"PlayFabId", players[0].playFabId},
                    {"DisplayName", "Quorv"},
                    {"Position", 4},
                    {"StatValue", 0},
                    {"Profile", {{"PlayerId", players[0].playFabId}, {"DisplayName", "Quorv"}}}}));
    // An unknown player is an error, unlike a known player without a value, who gets a row with 0.
    ExpectApiError(Around(players[4].ticket, {{"PlayFabId", "0000000000000000"}}), 400, "AccountNotFound");
}

TEST_F(Statistics, ValuesAreThirtyTwoBitWholeNumbers)
{
    const auto player = backend.LoginAs("p");
    // The first two are the ends of the range and the next two lie one step outside. The lowest
    // value is written as a subtraction because 2147483648 is no int before the minus applies. The
    // parsed number is the largest unsigned 64-bit one; a careless cast to signed would turn it
    // into -1, which fits.
    const std::vector<std::pair<json, bool>> cases = {
        {2147483647, true},
        {-2147483647 - 1, true},
        {2147483648LL, false},
        {-2147483649LL, false},
        {json::parse("18446744073709551615"), false},
        {1.5, false},
        {"3", false},
        {nullptr, false},
    };
    for (const auto& [value, fits] : cases) {
        const auto answer = Submit(player.ticket, value);
        if (fits) {
            EXPECT_EQ(answer.status, 200) << value;
            // An accepted value is read back, so a wrapped or clamped number would not pass.
            EXPECT_EQ(Around(player.ticket, json::object()).body["data"]["Leaderboard"][0]["StatValue"], value);
        } else {
            ExpectApiError(answer, 400, "InvalidParams", value.dump());
        }
    }
    // The six refused values came after the lowest one was stored, and none of them replaced it.
    EXPECT_EQ(Around(player.ticket, json::object()).body["data"]["Leaderboard"][0]["StatValue"], -2147483647 - 1);
}

TEST_F(Statistics, RefusedRequestsWriteNothing)
{
    const auto player = backend.LoginAs("p");
    // The bodies cover missing, empty and wrongly typed fields, a name of 129 characters, a
    // Version that does not match, the same name twice in one write, and counts of 0 and 101.
    const std::vector<std::pair<std::string, json>> refused = {
        {"/Client/UpdatePlayerStatistics", json::object()},
        {"/Client/UpdatePlayerStatistics", {{"Statistics", json::array()}}},
        {"/Client/UpdatePlayerStatistics", {{"Statistics", {1}}}},
        {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"Value", 1}}}}}},
        {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "a"}}}}}},
        {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", std::string(129, 'a')}, {"Value", 1}}}}}},
        {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "a"}, {"Value", 1}, {"Version", 3}}}}}},
        // One bad entry refuses the whole write.
        {"/Client/UpdatePlayerStatistics",
         {{"Statistics", {{{"StatisticName", "a"}, {"Value", 1}}, {{"StatisticName", "a"}, {"Value", 2}}}}}},
        {"/Client/UpdatePlayerStatistics",
         {{"Statistics", {{{"StatisticName", "a"}, {"Value", 1}}, {{"StatisticName", "b"}, {"Value", "x"}}}}}},
        {"/Client/GetLeaderboardAroundPlayer", json::object()},
        {"/Client/GetLeaderboardAroundPlayer", {{"StatisticName", "a"}, {"MaxResultsCount", 0}}},
        {"/Client/GetLeaderboardAroundPlayer", {{"StatisticName", "a"}, {"MaxResultsCount", 101}}},
        {"/Client/GetLeaderboardAroundPlayer", {{"StatisticName", "a"}, {"ProfileConstraints", true}}},
    };
    for (const auto& [path, body] : refused) {
        // Every case expects the same error, so the path and body are passed along to tell which
        // one failed.
        ExpectApiError(backend.Post(path, body, player.ticket), 400, "InvalidParams", path + " " + body.dump());
    }
    // The refused entries for "a" that had a value carried 1 or 2, so a 0 here means that not even
    // the good half of a mixed write was kept.
    const json rows = Around(player.ticket, {{"StatisticName", "a"}}).body["data"]["Leaderboard"];
    EXPECT_EQ(rows, (json{{{"PlayFabId", player.playFabId}, {"Position", 0}, {"StatValue", 0}}}));
}

// A plain TEST is used because the setting has to be in place before the backend is constructed,
// and the Statistics fixture builds its backend with defaults.
TEST(StatisticWrites, AreRefusedWhenTheTitleDoesNotAllowClients)
{
    backend::ServerSettings settings;
    settings.clientStatisticWrites = false;
    BackendFixture backend(settings);
    const auto player = backend.LoginAs("p");
    ExpectApiError(backend.Post("/Client/UpdatePlayerStatistics",
                                json{{"Statistics", {{{"StatisticName", kBoard}, {"Value", 5}}}}}, player.ticket),
                   403, "NotAuthorized");
    // Reading stays allowed. The refused value was 5, so 0 shows that it was not stored.
    const auto board = backend.Post("/Client/GetLeaderboardAroundPlayer", json{{"StatisticName", kBoard}}, player.ticket);
    EXPECT_EQ(board.body["data"]["Leaderboard"][0]["StatValue"], 0);
}

} // namespace
