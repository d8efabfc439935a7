// What every call shares: the envelope, the session ticket, and bad requests
// answered with the error envelope instead of a crash or a hang.

#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;

// Checks the full error envelope. `what` labels each failure, since callers run this in loops. The
// ASSERT leaves only this helper, not the calling test; it is there because the lookups after it
// need an object.
void ExpectError(const BackendFixture::Answer& answer, int status, const char* error, int errorCode,
                 const std::string& what)
{
    EXPECT_EQ(answer.status, status) << what;
    ASSERT_TRUE(answer.body.is_object()) << what;
    EXPECT_EQ(answer.body["code"], status) << what;
    EXPECT_TRUE(answer.body["status"].is_string()) << what;
    EXPECT_EQ(answer.body["error"], error) << what << ": " << answer.body;
    EXPECT_EQ(answer.body["errorCode"], errorCode) << what;
    EXPECT_TRUE(answer.body["errorMessage"].is_string()) << what;
    // An error must leave the key out altogether; even a null "data" would fail.
    EXPECT_FALSE(answer.body.contains("data")) << what;
}

// Walks the server's own table of operations, so a call added there is tested here without a new
// case. Each call that needs a session is tried first without the right credential and then with
// it, using an empty body.
TEST(Requests, EveryCallAnswersTheEnvelope)
{
    BackendFixture backend;
    const auto login = backend.LoginAs("walker");
    for (const auto& operation : backend::Operations()) {
        std::string route = "/";
        route += operation.path;
        if (!operation.needsSession) {
            // The calls without a session name their title, and refuse a
            // request without the id they log in or write for.
            const auto answer = backend.Post(route, json{{"TitleId", "T1CK5"}});
            ExpectError(answer, 400, "InvalidParams", 1000, route);
            // The title is supplied, so exactly one field may be reported as missing.
            EXPECT_EQ(answer.body["errorDetails"].size(), 1u) << route;
            continue;
        }
        // The file calls take the entity token, every other call the ticket.
        const bool byEntity = operation.path.rfind("File/", 0) == 0 || operation.path.rfind("CloudScript/", 0) == 0;
        BackendFixture::Answer answer;
        // rfind with position 0 can match only at the very start, so `byEntity` is a prefix test
        // on the path.
        if (byEntity) {
            // A valid session ticket does not stand in for the entity token. The answer is
            // "missing", not "invalid", because no entity token was sent.
            ExpectError(backend.Post(route, json::object(), login.ticket), 401, "EntityTokenMissing", 1334, route);
            answer = backend.PostEntity(route, json::object(), login.entityToken);
        } else {
            ExpectError(backend.Post(route, json::object()), 401, "NotAuthenticated", 1074, route);
            answer = backend.Post(route, json::object(), login.ticket);
        }
        // An empty body is a whole request for the calls whose fields are
        // all optional; the others name the field they miss.
        if (answer.status == 400) {
            ExpectError(answer, 400, "InvalidParams", 1000, route);
            EXPECT_EQ(answer.body["errorDetails"].size(), 1u) << route;
            continue;
        }
        // Past the 400 branch only a full success will do, so a 500 or a 404 fails here.
        EXPECT_EQ(answer.status, 200) << route << ": " << answer.body;
        EXPECT_EQ(answer.body["code"], 200) << route;
        EXPECT_EQ(answer.body["status"], "OK") << route;
        EXPECT_TRUE(answer.body["data"].is_object()) << route;
    }
}

TEST(Requests, AForgedOrExpiredTicketIsRefused)
{
    BackendFixture backend;
    const std::string ticket = backend.TicketFor("p");
    std::string forged = ticket;
    // Swaps the last character: a final '0' becomes '1' and anything else becomes '0'. The result
    // has the right length but always differs from the real ticket.
    forged.back() = forged.back() == '0' ? '1' : '0';
    // In turn: right length but wrong, too short, a good ticket with one character added, and very
    // long. The third fails if only the beginning of a ticket is compared.
    for (const auto& bad : {forged, std::string("0000"), ticket + "x", std::string(5000, 'a')}) {
        ExpectError(backend.Post("/Client/UpdateUserData", json{{"Data", {{"k", "v"}}}}, bad), 401,
                    "InvalidSessionTicket", 1100, bad.substr(0, 40));
    }

    // A ticket lasts 86400 seconds with the end excluded: it works at 86399 and is refused at
    // 86400. The call made one second before the end must not extend it.
    backend.clock += 24 * 3600 - 1;
    EXPECT_EQ(backend.Post("/Client/GetTime", json::object(), ticket).status, 200);
    backend.clock += 1;
    ExpectError(backend.Post("/Client/UpdateUserData", json{{"Data", {{"k", "v"}}}}, ticket), 401,
                "InvalidSessionTicket", 1100, "expired");

    // Nothing of the refused writes reached the player.
    const auto fresh = backend.TicketFor("p");
    // The old ticket has expired, so a new login is needed to look. Version 0 means no write was
    // ever applied.
    EXPECT_EQ(backend.Post("/Client/GetUserData", json::object(), fresh).body["data"]["DataVersion"], 0);
}

TEST(Requests, MalformedBodiesGetInvalidParams)
{
    BackendFixture backend;
    const std::string ticket = backend.TicketFor("p");
    // Besides broken JSON and wrongly typed fields, 1e400 is beyond the range of a double, the
    // thousand brackets test nesting depth, and \xff is never valid in UTF-8. An empty CustomId
    // counts as bad input, not as an id.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/Client/GetUserData", ""},
        {"/Client/GetUserData", "{"},
        {"/Client/GetUserData", "[1, 2]"},
        {"/Client/GetUserData", "\"text\""},
        {"/Client/GetUserData", "{\"Keys\": \"Cloud Save\"}"},
        {"/Client/GetUserData", "{\"Keys\": [1]}"},
        {"/Client/GetUserData", "{\"IfChangedFromDataVersion\": \"3\"}"},
        {"/Client/GetUserData", "{\"a\": 1e400}"},
        {"/Client/GetUserData", std::string(1000, '[') + std::string(1000, ']')},
        {"/Client/GetUserData", "{\"Keys\": [\"\xff\"]}"},
        {"/Client/UpdateUserData", "{\"Data\": [\"k\", \"v\"]}"},
        {"/Client/LoginWithCustomID", "{\"TitleId\": 5, \"CustomId\": \"a\"}"},
        {"/Client/LoginWithCustomID", "{\"TitleId\": \"T\", \"CustomId\": \"a\", \"CreateAccount\": \"yes\"}"},
        {"/Client/LoginWithCustomID", "{\"CustomId\": \"a\", \"CreateAccount\": true}"},
        {"/Client/LoginWithCustomID", "{\"TitleId\": \"T\", \"CustomId\": \"\", \"CreateAccount\": true}"},
        {"/Client/LoginWithCustomID", "{\"TitleId\": \"T\", \"CustomId\": \"a\", \"InfoRequestParameters\": 3}"},
        {"/Client/LoginWithCustomID",
         "{\"TitleId\": \"T\", \"CustomId\": \"a\", \"CreateAccount\": true, \"InfoRequestParameters\": "
         "{\"GetPlayerProfile\": true, \"ProfileConstraints\": {\"ShowCreated\": 1}}}"},
    };
    for (const auto& [path, body] : cases) {
        ExpectError(backend.Post(path, body, ticket), 400, "InvalidParams", 1000, path + " " + body.substr(0, 60));
    }
    // Only "p", made for the ticket, may exist. Several refused logins ask for CreateAccount, the
    // last with its single flaw deep inside ProfileConstraints, so the whole request has to be
    // checked before an account is made.
    EXPECT_EQ(backend.storage().Players().size(), 1u);
}

TEST(Requests, UnknownCallsAndOtherMethodsGetTheEnvelope)
{
    BackendFixture backend;
    ExpectError(backend.Post("/Client/NoSuchCall", json::object()), 404, "InvalidParams", 1000, "unknown call");
    ExpectError(backend.Post("/Server/GetUserData", json::object()), 404, "InvalidParams", 1000, "server api");

    // The fixture's Post cannot send a GET, so a plain client is used. Its result is false when no
    // response came at all, which has to be ruled out before the result is dereferenced.
    httplib::Client client("127.0.0.1", backend.port());
    const auto get = client.Get("/Client/GetTime");
    ASSERT_TRUE(get);
    EXPECT_GE(get->status, 400);
    EXPECT_EQ(json::parse(get->body)["errorCode"], 1000);
}

TEST(Requests, ABodyOverTheLimitIsRefusedAndTheServerGoesOn)
{
    backend::ServerSettings settings;
    settings.maxBodyBytes = 64 * 1024;
    BackendFixture backend(settings);
    const std::string ticket = backend.TicketFor("p");
    // The value alone is as long as the limit, so the JSON around it takes the body over.
    const json huge = {{"Data", {{"k", std::string(64 * 1024, 'x')}}}};
    ExpectError(backend.Post("/Client/UpdateUserData", huge, ticket), 413, "DataLengthExceeded", 1146, "huge body");

    // The same ticket still works, and version 0 shows that no part of the refused body was
    // stored.
    EXPECT_EQ(backend.Post("/Client/GetUserData", json::object(), ticket).body["data"]["DataVersion"], 0);
    EXPECT_EQ(backend.Post("/Client/UpdateUserData", json{{"Data", {{"k", "small"}}}}, ticket).status, 200);
}

TEST(Requests, OneConnectionCarriesManyCalls)
{
    BackendFixture backend;
    const std::string ticket = backend.TicketFor("p");
    httplib::Client client("127.0.0.1", backend.port());
    // Without keep-alive the client would open a connection per call, and the test would no longer
    // cover reuse.
    client.set_keep_alive(true);
    // Turns off Nagle's algorithm, which can hold back small writes and slow these back-and-forth
    // calls.
    client.set_tcp_nodelay(true);
    for (int i = 0; i < 20; ++i) {
        const json body = {{"Data", {{"n", std::to_string(i)}}}};
        const auto answer = client.Post("/Client/UpdateUserData", {{"X-Authorization", ticket}}, body.dump(),
                                        "application/json");
        ASSERT_TRUE(answer);
        // The version starts at 0 and rises by one per update, so i = 0 gives 1 and i = 19 gives
        // 20. A lost or repeated call would shift the numbers.
        EXPECT_EQ(json::parse(answer->body)["data"]["DataVersion"], i + 1);
    }
}

TEST(Requests, GetTimeAnswersTheServersUtcTime)
{
    BackendFixture backend;
    const auto answer = backend.Post("/Client/GetTime", json::object(), backend.TicketFor("p"));
    // This is the fixture's clock, not the machine's, so the exact text can be compared.
    EXPECT_EQ(answer.body["data"]["Time"], "2026-09-21T14:13:20Z");
}

} // namespace
