// The client against the real ticks-backend, in-process, for the calls it
// answers today: the records the client writes are the ones the server
// reads, and the other way round.

#include "ClientFixture.h"
#include "support/BackendFixture.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using platform::BackendClient;
using platform::BackendError;
using ticks::test::Await;

// Gives the Result held in the answer, or an empty one after recording the error report as a
// failure, so the checks that follow still run and fail instead of crashing. The reference points
// into the answer, so callers keep the answer in a named local; a temporary would leave it
// dangling.
template <class Result, class Answer>
const Result& Succeeded(const Answer& answer) {
    if (const auto* error = std::get_if<BackendError>(&answer)) ADD_FAILURE() << error->GenerateErrorReport();
    // Static because a reference to it is returned and must outlive the call.
    static const Result none{};
    const auto* result = std::get_if<Result>(&answer);
    return result ? *result : none;
}

class RealBackendTest : public ticks::test::ClientTest {
protected:
    void SetUp() override {
        // The server member is built before SetUp runs, so its port is already known. The emplace
        // comes after the base set-up so that this client, aimed at the in-process server, is the
        // one the tests use.
        ClientTest::SetUp();
        client.emplace(platform::BackendSettings{"http://127.0.0.1:" + std::to_string(server.port()), "T1CK5"});
    }

    platform::LoginResult LogInDevice(const std::string& customId) { return LogInAs({{}, customId, true, {}}); }

    ticks::test::BackendFixture server;
};

TEST_F(RealBackendTest, AnEmailAccountIsAddedRecoveredAndLoggedIntoWithTheSessionSwitched) {
    const platform::LoginResult device = LogInDevice("device-1");
    // Both levels are optional and are dereferenced at the end of the test, so a missing one stops
    // the test here.
    ASSERT_TRUE(device.EntityToken && device.EntityToken->Entity);
    // The name and e-mail go to whichever account is logged in, here that of device-1.
    const auto added = Await(*client, &BackendClient::AddUsernamePassword,
                             platform::AddUsernamePasswordRequest{"ann_1", "ann@example.org", "secret-pass"});
    EXPECT_EQ(Succeeded<platform::AddUsernamePasswordResult>(added).Username, "ann_1");

    const auto mailed = Await(*client, &BackendClient::SendAccountRecoveryEmail,
                              platform::SendAccountRecoveryEmailRequest{{}, "ann@example.org", {}});
    // The result is dropped: the call is made for the failure it records if the answer is an
    // error.
    Succeeded<platform::SendAccountRecoveryEmailResult>(mailed);
    EXPECT_EQ(server.storage().RecoveryOutbox(), std::vector<std::string>{"ann@example.org"});

    // Another device's account, then the e-mail login takes the first one back.
    const platform::LoginResult other = LogInDevice("device-2");
    // If both devices shared an account, the later checks could not tell a switched session from
    // an unchanged one.
    ASSERT_NE(other.PlayFabId, device.PlayFabId);
    const auto refused = Await(*client, &BackendClient::LoginWithEmailAddress,
                               platform::LoginWithEmailAddressRequest{{}, "ann@example.org", "wrong-pass", {}});
    const auto* error = std::get_if<BackendError>(&refused);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GenerateErrorReport(),
              "/Client/LoginWithEmailAddress: InvalidEmailOrPassword (400): Invalid email address or password");
    EXPECT_EQ(client->CurrentEntity()->Id, other.EntityToken->Entity->Id); // a refused login switches nothing

    // The session still belongs to device-2 here, so finding the entity of device-1 afterwards
    // proves that the login replaced it.
    const auto login = Await(*client, &BackendClient::LoginWithEmailAddress,
                             platform::LoginWithEmailAddressRequest{{}, "ann@example.org", "secret-pass", {}});
    EXPECT_EQ(Succeeded<platform::LoginResult>(login).PlayFabId, device.PlayFabId);
    ASSERT_TRUE(client->CurrentEntity());
    EXPECT_EQ(client->CurrentEntity()->Id, device.EntityToken->Entity->Id);
}

TEST_F(RealBackendTest, UserDataKeepsItsMetadataAndKeysAreRemoved) {
    LogInDevice("device-1");
    using Data = std::map<std::string, std::optional<std::string>>;
    // Two keys written in one request raise the version once, from 0 to 1.
    const auto written = Await(*client, &BackendClient::UpdateUserData,
                               platform::UpdateUserDataRequest{Data{{"accountCreated", "true"}, {"old", "x"}}, {},
                                                               platform::UserDataPermission::Public});
    EXPECT_EQ(Succeeded<platform::UpdateUserDataResult>(written).DataVersion, 1u);
    // A removal counts as a write too, taking the version to 2. No permission is given, and the
    // key that stays is expected to remain Public.
    const auto removed = Await(*client, &BackendClient::UpdateUserData,
                               platform::UpdateUserDataRequest{{}, std::vector<std::string>{"old"}, {}});
    EXPECT_EQ(Succeeded<platform::UpdateUserDataResult>(removed).DataVersion, 2u);

    const auto read = Await(*client, &BackendClient::GetUserData, platform::GetUserDataRequest{});
    const auto& data = Succeeded<platform::GetUserDataResult>(read);
    // Stops the test before at() could throw on a missing key.
    ASSERT_EQ(data.Data.size(), 1u);
    const platform::UserDataRecord& record = data.Data.at("accountCreated");
    EXPECT_EQ(record.Value, "true");
    // The fixture's clock counts whole seconds, and the stamp must match it exactly, with no
    // tolerance.
    EXPECT_EQ(record.LastUpdated, platform::BackendTime(std::chrono::seconds(server.clock.load())));
    EXPECT_EQ(record.Permission, platform::UserDataPermission::Public);
    EXPECT_EQ(data.DataVersion, 2u);
}

} // namespace
