// The password-less logins: a first login with CreateAccount makes the
// player, every later one finds the same player, and the answer carries a
// working session.

#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <tuple>
#include <vector>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;

// One row of the parameterized suite: the route to post to and the JSON key that carries the id on
// that route. Both members point at string literals, so a copied row stays valid.
struct LoginCase {
    const char* path;
    const char* idField;
};

class DeviceLogin : public ::testing::TestWithParam<LoginCase> {};

// Runs once for each row given to the suite below, so the three routes are held to one contract.
// The id "device-1" can repeat because each run builds its own fixture.
TEST_P(DeviceLogin, CreatesThenFindsTheSamePlayer)
{
    BackendFixture backend;
    const auto& login = GetParam();
    const json request = {{"TitleId", "T1CK5"}, {login.idField, "device-1"}, {"CreateAccount", true}};

    const auto first = backend.Post(login.path, request);
    ASSERT_EQ(first.status, 200) << first.body;
    // A reference into `first.body`, so `first` has to outlive it. The body is const here, and
    // operator[] on a const json needs the key to exist, which is why the status is asserted
    // before the lookup.
    const json& created = first.body["data"];
    EXPECT_TRUE(created["NewlyCreated"].get<bool>());
    // The field holds the time of the login before this one, so a brand-new player has none.
    EXPECT_FALSE(created.contains("LastLoginTime"));
    EXPECT_EQ(created["EntityToken"]["Entity"]["Type"], "title_player_account");

    // The minute keeps the two logins apart: the first is at 14:13:20 and the second at 14:14:20,
    // so an answer giving the current login's time would fail below.
    backend.clock += 60;
    const auto second = backend.Post(login.path, request);
    ASSERT_EQ(second.status, 200) << second.body;
    const json& found = second.body["data"];
    EXPECT_FALSE(found["NewlyCreated"].get<bool>());
    EXPECT_EQ(found["PlayFabId"], created["PlayFabId"]);
    EXPECT_EQ(found["EntityToken"]["Entity"]["Id"], created["EntityToken"]["Entity"]["Id"]);
    EXPECT_EQ(found["LastLoginTime"], "2026-09-21T14:13:20Z"); // the first login's time
    // A new session each time, each one good.
    EXPECT_NE(found["SessionTicket"], created["SessionTicket"]);
    // Both tickets are tried after the second login, so a new login must not end the session of
    // the earlier one.
    for (const json* data : {&created, &found}) {
        EXPECT_EQ(backend.Post("/Client/GetTime", json::object(), (*data)["SessionTicket"].get<std::string>()).status,
                  200);
    }
    // Asks the store itself: two logins, one player.
    EXPECT_EQ(backend.storage().Players().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DeviceLogin,
                         ::testing::Values(LoginCase{"/Client/LoginWithCustomID", "CustomId"},
                                           LoginCase{"/Client/LoginWithAndroidDeviceID", "AndroidDeviceId"},
                                           LoginCase{"/Client/LoginWithIOSDeviceID", "DeviceId"}));

// Four creating logins share one database, and each must end up with a player of its own.
TEST(Login, KindsOfLoginAreApartAndIdsAreExact)
{
    BackendFixture backend;
    std::set<std::string> players;
    // The second row differs from the first only by the kind of login, the third only by a capital
    // letter, the fourth only by a trailing space. A server that trimmed ids would find the first
    // player again for the last row and leave three ids in the set.
    for (const auto& [path, field, id] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"/Client/LoginWithCustomID", "CustomId", "same"},
             {"/Client/LoginWithAndroidDeviceID", "AndroidDeviceId", "same"},
             {"/Client/LoginWithCustomID", "CustomId", "Same"},
             {"/Client/LoginWithCustomID", "CustomId", "same "}}) {
        const auto answer = backend.Post(path, json{{"TitleId", "T1CK5"}, {field, id}, {"CreateAccount", true}});
        ASSERT_EQ(answer.status, 200) << answer.body;
        players.insert(answer.body["data"]["PlayFabId"].get<std::string>());
    }
    EXPECT_EQ(players.size(), 4u);
}

// CreateAccount is left out, not sent as false, so this also fixes the default: no account is
// made.
TEST(Login, WithoutCreateAccountAnUnknownLoginIsNotFound)
{
    BackendFixture backend;
    const auto answer
        = backend.Post("/Client/LoginWithAndroidDeviceID", json{{"TitleId", "T1CK5"}, {"AndroidDeviceId", "new"}});
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.body["error"], "AccountNotFound");
    EXPECT_EQ(answer.body["errorCode"], 1001);
    EXPECT_TRUE(backend.storage().Players().empty());
}

TEST(Login, ProfileIsGivenAsAsked)
{
    BackendFixture backend;
    // The profile has to be asked for, and the constraints name the fields wanted in it.
    const json profileOnly = {{"GetPlayerProfile", true},
                              {"ProfileConstraints", {{"ShowCreated", true}, {"ShowDisplayName", true}}}};
    const auto answer = backend.Post("/Client/LoginWithAndroidDeviceID",
                                     json{{"TitleId", "T1CK5"},
                                          {"AndroidDeviceId", "d"},
                                          {"CreateAccount", true},
                                          {"InfoRequestParameters", profileOnly}});
    ASSERT_EQ(answer.status, 200) << answer.body;
    const json& profile = answer.body["data"]["InfoResultPayload"]["PlayerProfile"];
    EXPECT_EQ(profile["PlayerId"], answer.body["data"]["PlayFabId"]);
    // The clock has not moved, so the creation time is the fixture's starting time.
    EXPECT_EQ(profile["Created"], "2026-09-21T14:13:20Z");
    EXPECT_FALSE(profile.contains("DisplayName")); // never set: absent, not empty

    // Device "d" exists by now, so this login works without CreateAccount. It asks for no extra
    // information and must get no payload, not an empty one.
    const auto bare = backend.Post("/Client/LoginWithAndroidDeviceID",
                                   json{{"TitleId", "T1CK5"}, {"AndroidDeviceId", "d"}});
    EXPECT_FALSE(bare.body["data"].contains("InfoResultPayload"));
}

TEST(Login, TicketsAndTokensAreLongRandomAndNeverStored)
{
    BackendFixture backend;
    const auto answer = backend.LoginCustom("player");
    const std::string ticket = answer.body["data"]["SessionTicket"];
    const std::string token = answer.body["data"]["EntityToken"]["EntityToken"];
    EXPECT_GE(ticket.size(), 32u); // hex: at least 128 bits
    EXPECT_GE(token.size(), 32u);
    EXPECT_NE(ticket, token);
    // One day after the login at 14:13:20 on the 21st.
    EXPECT_EQ(answer.body["data"]["EntityToken"]["TokenExpiration"], "2026-09-22T14:13:20Z");

    backend.Reopen();
    std::ifstream file(backend.databaseFile(), std::ios::binary);
    // The whole database file is searched as raw bytes, so a plain-text copy would be found
    // whichever table held it.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(ticket), std::string::npos);
    EXPECT_EQ(bytes.find(token), std::string::npos);
}

TEST(Login, AConfiguredTitleIdMustMatch)
{
    backend::ServerSettings settings;
    settings.titleId = "T1CK5";
    BackendFixture backend(settings);
    EXPECT_EQ(backend.LoginCustom("a").status, 200);
    // The login just before used the same id "a" and passed, so the title is what gets this one
    // refused.
    const auto other
        = backend.Post("/Client/LoginWithCustomID", json{{"TitleId", "OTHER"}, {"CustomId", "a"}, {"CreateAccount", true}});
    EXPECT_EQ(other.status, 400);
    EXPECT_EQ(other.body["error"], "InvalidTitleId");
}

} // namespace
