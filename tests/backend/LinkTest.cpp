// Linking a device or custom id to the player of the session: a free id is
// taken, another player's only with ForceLink, and the next login with the
// id reaches its new player.

#include "support/BackendFixture.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;

struct LinkCase {
    const char* linkPath;
    const char* loginPath;
    const char* idField;
};

class Link : public ::testing::TestWithParam<LinkCase> {
protected:
    BackendFixture backend;

    BackendFixture::Answer LinkId(const std::string& ticket, const std::string& id, std::optional<bool> force)
    {
        json body{{GetParam().idField, id}};
        if (force) {
            body["ForceLink"] = *force;
        }
        return backend.Post(GetParam().linkPath, body, ticket);
    }
    std::string PlayerOfLogin(const std::string& id)
    {
        const auto login = backend.Post(GetParam().loginPath, json{{"TitleId", "T1CK5"}, {GetParam().idField, id}});
        return login.status == 200 ? login.body["data"]["PlayFabId"].get<std::string>()
                                   : login.body["error"].get<std::string>();
    }
};

TEST_P(Link, AFreeIdIsTakenAndAClaimedOneMovesOnlyWithForce)
{
    const auto holder = backend.LoginAs("holder");
    const auto caller = backend.LoginAs("caller");
    // Device "x'); DROP TABLE logins;--" is free: linked at once, and again is no change.
    const std::string freeId = "x'); DROP TABLE logins;--";
    const auto linked = LinkId(caller.ticket, freeId, std::nullopt);
    ASSERT_EQ(linked.status, 200) << linked.body;
    EXPECT_EQ(linked.body["data"], json::object());
    EXPECT_EQ(LinkId(caller.ticket, freeId, false).status, 200);
    EXPECT_EQ(PlayerOfLogin(freeId), caller.playFabId);

    // The holder's id: refused without force, whether absent or false.
    ASSERT_EQ(LinkId(holder.ticket, "held", true).status, 200);
    for (const auto force : {std::optional<bool>{}, std::optional<bool>{false}}) {
        const auto refused = LinkId(caller.ticket, "held", force);
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(refused.body["error"], "LinkedDeviceAlreadyClaimed");
    }
    EXPECT_EQ(PlayerOfLogin("held"), holder.playFabId);
    EXPECT_FALSE(backend.storage().MovedLogin(holder.playFabId, caller.playFabId));

    // With force it moves, and the move is on record (from, to), one way only.
    backend.clock += 10;
    ASSERT_EQ(LinkId(caller.ticket, "held", true).status, 200);
    EXPECT_EQ(PlayerOfLogin("held"), caller.playFabId);
    EXPECT_TRUE(backend.storage().MovedLogin(holder.playFabId, caller.playFabId));
    EXPECT_FALSE(backend.storage().MovedLogin(caller.playFabId, holder.playFabId));
}

TEST_P(Link, BadRequestsLinkNothing)
{
    const auto caller = backend.LoginAs("caller");
    const json cases[] = {
        json::object(),
        {{GetParam().idField, ""}},
        {{GetParam().idField, 5}},
        {{GetParam().idField, std::string(257, 'd')}},
        {{GetParam().idField, "d"}, {"ForceLink", "yes"}},
    };
    for (const auto& body : cases) {
        const auto answer = backend.Post(GetParam().linkPath, body, caller.ticket);
        EXPECT_EQ(answer.body["error"], "InvalidParams") << body;
    }
    EXPECT_EQ(backend.Post(GetParam().linkPath, json{{GetParam().idField, "d"}}).body["error"], "NotAuthenticated");
    EXPECT_EQ(PlayerOfLogin("d"), "AccountNotFound");
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, Link,
    ::testing::Values(LinkCase{"/Client/LinkAndroidDeviceID", "/Client/LoginWithAndroidDeviceID", "AndroidDeviceId"},
                      LinkCase{"/Client/LinkIOSDeviceID", "/Client/LoginWithIOSDeviceID", "DeviceId"},
                      LinkCase{"/Client/LinkCustomID", "/Client/LoginWithCustomID", "CustomId"}));

} // namespace
