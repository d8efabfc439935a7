// A sweep of hostile requests over the file, statistic and trade calls:
// each is refused with its error, or stored verbatim where the text is
// allowed, and the store is the same afterwards.

#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;
using ticks::test::ExpectApiError;

// One text with the characters that matter to SQL: a quote that would end a literal, a comment
// start, LIKE wildcards and the forms of bound parameters, plus a multi-byte UTF-8 character. The
// space after \x93 is needed in front of any hex digit, because a hex escape takes in all the
// digits that follow it.
const std::string kNasty = "x'); DROP TABLE trades; -- \" ` \\ % _ ; \xE2\x9C\x93 ?1 :a @b $c";

// Alice mostly plays the caller and Bob the player whose data must survive. SetUp takes a snapshot
// of the store and TearDown compares it after each test, so a TEST_F on this class may only make
// calls that leave the snapshot the same. A test that is meant to write needs its own fixture.
class Security : public ::testing::Test {
protected:
    // Members are built in the order declared: the logins need the backend, and the sword needs
    // Alice's id.
    BackendFixture backend;
    BackendFixture::Login alice = backend.LoginAs("alice");
    BackendFixture::Login bob = backend.LoginAs("bob");
    std::string sword = *backend.storage().GrantItem(alice.playFabId, "sword", backend.clock);

    void SetUp() override
    {
        // Bob has a file, a score and an open trade for the sweep to leave alone.
        const auto initiated = File(bob, "InitiateFileUploads", {{"FileNames", {"save"}}});
        ASSERT_EQ(backend.Put(initiated.body["data"]["UploadDetails"][0]["UploadUrl"], "bob's").status, 200);
        // Finalizing comes after the upload, since it is refused when nothing was uploaded. Bob
        // has no files yet, so his profile is at version 0.
        ASSERT_EQ(File(bob, "FinalizeFileUploads", {{"FileNames", {"save"}}, {"ProfileVersion", 0}}).status, 200);
        ASSERT_EQ(backend.Post("/Client/UpdatePlayerStatistics",
                               json{{"Statistics", {{{"StatisticName", "score"}, {"Value", 7}}}}}, bob.ticket)
                      .status,
                  200);
        ASSERT_EQ(backend.Post("/Client/OpenTrade", json{{"RequestedCatalogItemIds", {"sword"}}}, bob.ticket).status, 200);
        // This has to stay last: a write made after it would look like a change caused by the
        // test.
        before_ = Snapshot();
    }
    void TearDown() override { EXPECT_EQ(Snapshot(), before_); }

    // Sends a file call with the caller's own token. The caller's entity is filled in only when
    // the body has none, so a test can pair one player's token with another's entity. The body is
    // taken by value, which leaves the shared request lists untouched.
    BackendFixture::Answer File(const BackendFixture::Login& who, const std::string& name, json body)
    {
        if (!body.contains("Entity")) {
            body["Entity"] = who.Entity();
        }
        return backend.PostEntity("/File/" + name, body, who.entityToken);
    }

    // Everything the calls under test can change, as the store holds it.
    json Snapshot()
    {
        json state;
        for (const auto* who : {&alice, &bob}) {
            const auto files = backend.storage().ReadEntityFiles(who->playFabId);
            json names = json::array();
            for (const auto& file : files.files) {
                // With the token in the row, a file reissued under a new download token counts as
                // changed even if its bytes are the same.
                names.push_back({file.fileName, file.checksum, file.downloadToken});
            }
            json items = json::array();
            for (const auto& item : backend.storage().Inventory(who->playFabId)) {
                items.push_back({item.itemInstanceId, item.itemId});
            }
            json board = json::array();
            for (const auto& row : backend.storage().ReadBoardAround("score", who->playFabId, 10).rows) {
                board.push_back({row.playFabId, row.value});
            }
            // The profile version would show a finalize or delete that left the list of files
            // looking the same.
            state[who->playFabId] = {files.profileVersion, names, items, board};
        }
        json trades = json::array();
        for (const auto& trade : backend.storage().Trades()) {
            // The status is compared too, so a trade that was accepted or cancelled shows up even
            // though its row remains.
            trades.push_back({trade.tradeId, static_cast<int>(trade.status), trade.requestedItemIds});
        }
        state["trades"] = trades;
        state["players"] = backend.storage().Players().size();
        return state;
    }

    // A request of each call that would change something if it got through.
    std::vector<std::pair<std::string, json>> TicketCalls() const
    {
        // Built anew on each call from the fixture's ids. Let through, the first entry would set a
        // score of 99 and OpenTrade would offer Alice's sword. The leaderboard and inventory
        // entries only read, so for them the answer is the whole test.
        return {
            {"/Client/UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "score"}, {"Value", 99}}}}}},
            {"/Client/GetLeaderboardAroundPlayer", {{"StatisticName", "score"}}},
            {"/Client/GetUserInventory", json::object()},
            {"/Client/OpenTrade", {{"OfferedInventoryInstanceIds", {sword}}}},
            {"/Client/AcceptTrade", {{"OfferingPlayerId", bob.playFabId}, {"TradeId", "0000000000000000"}}},
            {"/Client/CancelTrade", {{"TradeId", "0000000000000000"}}},
        };
    }
    std::vector<std::pair<std::string, json>> EntityCalls() const
    {
        // The names are the bare ends of the routes, which callers put after "/File/".
        // ProfileVersion 1 follows the 0 that SetUp finalized with, so for Bob the version is no
        // reason to refuse the call.
        return {
            {"InitiateFileUploads", {{"FileNames", {"save"}}}},
            {"FinalizeFileUploads", {{"FileNames", {"save"}}, {"ProfileVersion", 1}}},
            {"AbortFileUploads", {{"FileNames", {"save"}}}},
            {"DeleteFiles", {{"FileNames", {"save"}}}},
            {"GetFiles", json::object()},
        };
    }

private:
    json before_;
};

// Changes the last character and keeps the length. The token must not be empty, since back() on an
// empty string is undefined.
std::string Forged(std::string token)
{
    token.back() = token.back() == '0' ? '1' : '0';
    return token;
}

TEST_F(Security, ForgedAndExpiredTicketsAreRefused)
{
    for (const auto& [path, body] : TicketCalls()) {
        // Alice's entity token is genuine but of the wrong kind, so it must be refused just like
        // an invented ticket.
        for (const auto& bad : {Forged(alice.ticket), alice.entityToken, std::string("0")}) {
            ExpectApiError(backend.Post(path, body, bad), 401, "InvalidSessionTicket", path);
        }
    }
    // Exactly one day is already too late. TearDown is not affected, because it reads the store
    // directly and needs no session.
    backend.clock += 24 * 3600;
    for (const auto& [path, body] : TicketCalls()) {
        ExpectApiError(backend.Post(path, body, alice.ticket), 401, "InvalidSessionTicket", path + " expired");
    }
}

TEST_F(Security, ForgedAndExpiredEntityTokensAreRefused)
{
    for (const auto& [name, body] : EntityCalls()) {
        json request = body;
        // Bob's own entity goes with the bad token, so the token is the only thing wrong and the
        // error cannot be NotAuthorized.
        request["Entity"] = bob.Entity();
        // A session ticket is no entity token, and a changed token is no token.
        for (const auto& bad : {Forged(bob.entityToken), bob.ticket}) {
            ExpectApiError(backend.PostEntity("/File/" + name, request, bad), 401, "EntityTokenInvalid", name);
        }
    }
    backend.clock += 24 * 3600;
    for (const auto& [name, body] : EntityCalls()) {
        // Here both the token and the entity are really Bob's; only the time has passed.
        ExpectApiError(File(bob, name, body), 401, "EntityTokenInvalid", name + " expired");
    }
}

TEST_F(Security, AFileCallOnlyReachesTheCallersOwnEntity)
{
    // All of these are sent with Alice's valid token. The first four are well formed but not hers:
    // Bob's entity, her id under another type, her player id in place of the entity id, and a
    // hostile id. The last two are not entities at all, one lacking an Id and one being plain
    // text.
    const std::vector<std::pair<json, const char*>> entities = {
        {bob.Entity(), "NotAuthorized"},
        {{{"Id", alice.entityId}, {"Type", "master_player_account"}}, "NotAuthorized"},
        {{{"Id", alice.playFabId}, {"Type", "title_player_account"}}, "NotAuthorized"},
        {{{"Id", kNasty}, {"Type", "title_player_account"}}, "NotAuthorized"},
        {{{"Type", "title_player_account"}}, "InvalidParams"},
        {"not an object", "InvalidParams"},
    };
    for (const auto& [name, body] : EntityCalls()) {
        for (const auto& [entity, error] : entities) {
            json request = body;
            request["Entity"] = entity;
            // `error` is a char pointer, so it is wrapped in a string to compare the text and not
            // the address. A well-formed entity that is not hers gives 403, a malformed one 400.
            const int status = std::string(error) == "NotAuthorized" ? 403 : 400;
            ExpectApiError(File(alice, name, request), status, error, name + " " + entity.dump());
        }
    }
}

TEST_F(Security, MalformedRequestsAreRefused)
{
    // Each body goes out with a good ticket, so the body is the reason for the refusal.
    // AllowedPlayerIds is optional, yet it must still be a list when it is given.
    const std::vector<std::pair<std::string, std::string>> ticketCases = {
        {"/Client/UpdatePlayerStatistics", "{"},
        {"/Client/UpdatePlayerStatistics", "[]"},
        {"/Client/UpdatePlayerStatistics", "{\"Statistics\": {\"StatisticName\": \"score\", \"Value\": 1}}"},
        {"/Client/UpdatePlayerStatistics", "{\"Statistics\": [{\"StatisticName\": 5, \"Value\": 1}]}"},
        {"/Client/GetLeaderboardAroundPlayer", "{\"StatisticName\": \"score\", \"MaxResultsCount\": \"5\"}"},
        {"/Client/GetLeaderboardAroundPlayer", "{\"StatisticName\": \"score\", \"PlayFabId\": 12}"},
        {"/Client/OpenTrade", "{\"OfferedInventoryInstanceIds\": \"x\"}"},
        {"/Client/OpenTrade", "{\"OfferedInventoryInstanceIds\": [1]}"},
        {"/Client/OpenTrade", "{\"RequestedCatalogItemIds\": [\"sword\"], \"AllowedPlayerIds\": {}}"},
        {"/Client/AcceptTrade", "{\"TradeId\": \"0000000000000000\"}"},
        {"/Client/AcceptTrade", "{\"OfferingPlayerId\": [], \"TradeId\": \"0000000000000000\"}"},
        {"/Client/CancelTrade", "{}"},
        {"/Client/CancelTrade", "{\"TradeId\": 3}"},
    };
    for (const auto& [path, body] : ticketCases) {
        ExpectApiError(backend.Post(path, body, alice.ticket), 400, "InvalidParams", path + " " + body);
    }
    // A list of names must be non-empty, hold only texts and have no repeats, and a name of 101
    // characters is too long. The last two rows show that ProfileVersion must be a whole number,
    // also on the calls that can do without it.
    const std::vector<json> fileCases = {
        {{"FileNames", "save"}},
        {{"FileNames", json::array()}},
        {{"FileNames", {1}}},
        {{"FileNames", {"a", "a"}}},
        {{"FileNames", {std::string(101, 'a')}}},
        {{"FileNames", {"save"}}, {"ProfileVersion", "1"}},
        {{"FileNames", {"save"}}, {"ProfileVersion", 1.5}},
    };
    for (const auto& [name, ignored] : EntityCalls()) {
        // GetFiles takes no FileNames, so these bodies hold nothing wrong for it.
        if (name == "GetFiles") {
            continue;
        }
        for (const auto& body : fileCases) {
            ExpectApiError(File(alice, name, body), 400, "InvalidParams", name + " " + body.dump());
        }
    }
    ExpectApiError(File(alice, "FinalizeFileUploads", {{"FileNames", {"save"}}}), 400, "InvalidParams",
                   "no ProfileVersion");
    // Sent as raw text, because the File helper takes parsed JSON and could not carry a broken
    // body.
    ExpectApiError(backend.PostEntity("/File/GetFiles", std::string("{\"Entity\": "), alice.entityToken), 400,
                   "InvalidParams", "broken JSON");
}

TEST_F(Security, UnknownCallsAndUrlsGetTheEnvelope)
{
    // Token and entity are both good, so the 404 comes from the name of the call alone.
    ExpectApiError(backend.PostEntity("/File/NoSuchCall", json{{"Entity", alice.Entity()}}, alice.entityToken), 404,
                   "InvalidParams", "unknown call");
    const std::string zeros(64, '0');
    const std::string upload = "/File/Upload/";
    // An id of the right length that was never issued, one of the wrong form, one followed by a
    // parent-directory step, and one in capitals. All get the same 404, so the answer does not
    // tell them apart.
    const std::vector<std::string> uploads = {upload + zeros, upload + "xyz", upload + zeros + "/..",
                                              upload + std::string(64, 'A')};
    for (const auto& url : uploads) {
        const auto put = backend.Put(url, "bytes");
        EXPECT_EQ(put.status, 404) << url;
        EXPECT_EQ(json::parse(put.body, nullptr, false)["errorCode"], 1000) << url;
    }
    const std::string downloadPath = "/File/Download/";
    // "%2e%2e" is ".." percent-encoded; after decoding it must still be an unknown download and
    // not a path.
    for (const auto& url : std::vector<std::string>{downloadPath + zeros, downloadPath + "%2e%2e"}) {
        EXPECT_EQ(backend.Get(url).status, 404) << url;
    }
    // A download URL takes GET only, and an upload URL PUT only.
    const std::string download = File(bob, "GetFiles", json::object()).body["data"]["Metadata"]["save"]["DownloadUrl"];
    // This is the real URL of Bob's file. The GET afterwards shows that the refused PUT left his
    // bytes alone.
    EXPECT_GE(backend.Put(download, "overwrite").status, 400);
    EXPECT_EQ(backend.Get(download).body, "bob's");
}

struct Limits {
    std::size_t body;
    std::size_t file;
};

// Uses its own backends because the limits are set before the server starts, and a successful
// upload is part of the test.
TEST(SecurityLimits, BodiesOverTheLimitsAreRefusedWhicheverIsLarger)
{
    // Each order catches a different mistake. With 32 KiB for bodies and 64 KiB for files, one
    // shared limit of 64 KiB would let the big call through, and one of 32 KiB would refuse the
    // full-size upload at the end.
    for (const Limits limits : {Limits{64 << 10, 32 << 10}, Limits{32 << 10, 64 << 10}}) {
        backend::ServerSettings settings;
        settings.maxBodyBytes = limits.body;
        settings.maxFileBytes = limits.file;
        BackendFixture backend(settings);
        const auto player = backend.LoginAs("p");
        const std::string what = "body " + std::to_string(limits.body) + " file " + std::to_string(limits.file);

        // The name alone fills the limit, and the JSON around it goes over.
        const json bigCall = {{"Statistics", {{{"StatisticName", std::string(limits.body, 'x')}, {"Value", 1}}}}};
        ExpectApiError(backend.Post("/Client/UpdatePlayerStatistics", bigCall, player.ticket), 413,
                       "DataLengthExceeded", what);

        const auto initiated = backend.PostEntity(
            "/File/InitiateFileUploads", json{{"Entity", player.Entity()}, {"FileNames", {"f"}}}, player.entityToken);
        const std::string url = initiated.body["data"]["UploadDetails"][0]["UploadUrl"];
        // One byte too many is refused here, while exactly the limit is accepted further down, so
        // the limit itself is allowed. The same URL is used for both: a refused upload does not
        // use it up.
        const auto tooBig = backend.Put(url, std::string(limits.file + 1, 'b'));
        EXPECT_EQ(tooBig.status, 413) << what;
        EXPECT_EQ(json::parse(tooBig.body, nullptr, false)["error"], "DataLengthExceeded") << what;
        ExpectApiError(backend.PostEntity("/File/FinalizeFileUploads",
                                          json{{"Entity", player.Entity()}, {"FileNames", {"f"}}, {"ProfileVersion", 0}},
                                          player.entityToken),
                       400, "InvalidParams", what + ": nothing was uploaded");
        EXPECT_EQ(backend.Put(url, std::string(limits.file, 'b')).status, 200) << what;
        // A last ordinary call shows that the server still answers after the refusals.
        EXPECT_EQ(backend.Post("/Client/GetLeaderboardAroundPlayer", json{{"StatisticName", "x"}}, player.ticket).status,
                  200);
    }
}

TEST_F(Security, SqlMetacharactersAreRefusedInFileNamesAndKeptVerbatimElsewhere)
{
    // File names allow a small set of characters only.
    for (const auto& name : {kNasty, std::string("a'b"), std::string("a b"), std::string("../save"),
                             std::string("a;b"), std::string("save\n")}) {
        // "save\n" is a good name but for its final newline, so the check must cover the whole
        // text. DeleteFiles refuses the same names, although it would only look them up.
        ExpectApiError(File(alice, "InitiateFileUploads", {{"FileNames", {name}}}), 400, "InvalidParams", name);
        ExpectApiError(File(alice, "DeleteFiles", {{"FileNames", {name}}}), 400, "InvalidParams", name);
    }
    // Trade and player ids find nothing.
    ExpectApiError(backend.Post("/Client/CancelTrade", json{{"TradeId", kNasty}}, alice.ticket), 400, "InvalidParams");
    ExpectApiError(backend.Post("/Client/AcceptTrade", json{{"OfferingPlayerId", kNasty}, {"TradeId", kNasty}},
                                alice.ticket),
                   400, "InvalidParams");
    // The requested sword is a valid part of the trade, so the unknown player in the allowed list
    // is what fails. Unknown players give AccountNotFound here, while unknown trades and items
    // give InvalidParams.
    ExpectApiError(backend.Post("/Client/OpenTrade",
                                json{{"RequestedCatalogItemIds", {"sword"}}, {"AllowedPlayerIds", {kNasty}}},
                                alice.ticket),
                   400, "AccountNotFound");
    ExpectApiError(backend.Post("/Client/GetLeaderboardAroundPlayer",
                                json{{"StatisticName", "score"}, {"PlayFabId", kNasty}}, alice.ticket),
                   400, "AccountNotFound");
    ExpectApiError(backend.Post("/Client/OpenTrade", json{{"OfferedInventoryInstanceIds", {kNasty}}}, alice.ticket),
                   400, "InvalidParams");

}

// Not a test of the Security class, because it stores things on purpose and that class's TearDown
// would report them as changes.
TEST(SecurityVerbatim, StatisticNamesAndCatalogIdsAreKeptAsSent)
{
    // Statistic names and catalog ids are any text.
    BackendFixture backend;
    const auto carol = backend.LoginAs("carol");
    ASSERT_EQ(backend.Post("/Client/UpdatePlayerStatistics",
                           json{{"Statistics", {{{"StatisticName", kNasty}, {"Value", 3}}}}}, carol.ticket)
                  .status,
              200);
    const auto board = backend.Post("/Client/GetLeaderboardAroundPlayer", json{{"StatisticName", kNasty}}, carol.ticket);
    EXPECT_EQ(board.body["data"]["Leaderboard"][0]["StatValue"], 3);
    // Reads the store under the same text, past the request handling. A name altered on the way in
    // would find no row here, even if the call above altered it in the same way.
    EXPECT_EQ(backend.storage().ReadBoardAround(kNasty, carol.playFabId, 10).rows.size(), 1u);
    const std::string item = *backend.storage().GrantItem(carol.playFabId, kNasty, backend.clock);
    const auto opened = backend.Post("/Client/OpenTrade",
                                     json{{"OfferedInventoryInstanceIds", {item}}, {"RequestedCatalogItemIds", {kNasty}}},
                                     carol.ticket);
    ASSERT_EQ(opened.status, 200) << opened.body;
    // json{kNasty} is a list with one text, the same shape as the answer's field.
    EXPECT_EQ(opened.body["data"]["Trade"]["OfferedCatalogItemIds"], json{kNasty});
    EXPECT_EQ(opened.body["data"]["Trade"]["RequestedCatalogItemIds"], json{kNasty});
    const auto trades = backend.storage().Trades();
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].requestedItemIds, std::vector<std::string>{kNasty});
    // The offered item is Carol's only one, and it stays in her inventory while the trade is open.
    EXPECT_EQ(backend.storage().Inventory(carol.playFabId)[0].itemId, kNasty);
}

} // namespace
