// Push messages: what the operator queues with `push` a player's game fetches,
// each message once, in queue order, and only the caller's own.

#include "backend/Commands.h"
#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;

int Push(const BackendFixture& backend, const std::string& player, const std::string& message, std::string* err = nullptr)
{
    std::ostringstream out;
    std::ostringstream errors;
    const int code = backend::RunCommand({"push", player, message, "--db", backend.databaseFile().string()}, out,
                                         errors, [] {});
    if (err != nullptr) *err = errors.str();
    return code;
}

json Fetch(BackendFixture& backend, const std::string& ticket)
{
    const auto answer = backend.Post("/Client/GetPushMessages", json::object(), ticket);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.body["data"]["Messages"];
}

TEST(PushMessages, EachIsFetchedOnceInQueueOrderByItsPlayerOnly)
{
    BackendFixture backend;
    const auto reader = backend.LoginAs("reader");
    const auto other = backend.LoginAs("other");
    ASSERT_EQ(Push(backend, reader.playFabId, R"({"FreeGems":"50","FreeGemsMessage":"Hi {0}"})"), 0);
    ASSERT_EQ(Push(backend, reader.playFabId, R"({"FreeGems":"5"})"), 0);
    ASSERT_EQ(Push(backend, other.playFabId, R"({"FreeGems":"7"})"), 0);

    // A body naming another player is not read: the call acts for the ticket.
    const auto answer = backend.Post("/Client/GetPushMessages", json{{"PlayFabId", other.playFabId}}, reader.ticket);
    ASSERT_EQ(answer.status, 200) << answer.body;
    const json first = answer.body["data"]["Messages"];
    ASSERT_EQ(first.size(), 2u) << first;
    EXPECT_EQ(first[0]["Data"], json({{"FreeGems", "50"}, {"FreeGemsMessage", "Hi {0}"}}));
    EXPECT_EQ(first[1]["Data"], json({{"FreeGems", "5"}}));
    ASSERT_TRUE(first[0]["Id"].is_string());
    EXPECT_NE(first[0]["Id"], first[1]["Id"]);

    EXPECT_EQ(Fetch(backend, reader.ticket), json::array()) << "delivered once";
    const auto stored = backend.storage().PushMessages(reader.playFabId);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[0].delivered && stored[1].delivered);

    // The other player's message waited for its own player, and survives a restart.
    backend.Reopen();
    const json others = Fetch(backend, other.ticket);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0]["Data"], json({{"FreeGems", "7"}}));

    ASSERT_EQ(Push(backend, reader.playFabId, R"({"FreeGems":"1"})"), 0);
    EXPECT_EQ(Fetch(backend, reader.ticket).size(), 1u) << "a new message after a fetch is fetched next";
}

TEST(PushMessages, NeedsALogin)
{
    BackendFixture backend;
    const auto answer = backend.Post("/Client/GetPushMessages", json::object());
    EXPECT_EQ(answer.status, 401);
    EXPECT_EQ(answer.body["error"], "NotAuthenticated");
}

// A message is texts by name, as a phone's push data is; anything else is
// refused with the reason, and nothing is queued.
TEST(PushMessages, ThePushCommandTakesAnObjectOfTextsOnly)
{
    BackendFixture backend;
    const auto reader = backend.LoginAs("reader");
    for (const char* bad : {R"({"FreeGems":50})", R"({"FreeGems":null})", R"({"a":{"b":"c"}})", R"({"a":["x"]})",
                            R"(["FreeGems","50"])", R"("FreeGems")"}) {
        std::string err;
        EXPECT_EQ(Push(backend, reader.playFabId, bad, &err), backend::kExitUsage) << bad;
        EXPECT_NE(err.find("text"), std::string::npos) << bad << ": " << err;
    }
    std::string err;
    ASSERT_EQ(Push(backend, reader.playFabId, R"({"FreeGems":50})", &err), backend::kExitUsage);
    EXPECT_NE(err.find("\"FreeGems\" must be a text"), std::string::npos) << err;
    EXPECT_TRUE(backend.storage().PushMessages(reader.playFabId).empty());
}

} // namespace
