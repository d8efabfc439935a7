// The device login, the connect sequence of the loading scene, the task
// convention's refusals without a login, and the periodic login refresh.

#include "OnlineFixture.h"

#include "engine/core/Time.h"
#include "game/online/PlayFabFiles.h"
#include "game/online/PlayFabFunctions.h"
#include "numbers/clock/TimeController.h"

#include <chrono>
#include <functional>
#include <vector>

namespace {

using game::PlayFabLogin;
using game::PlayfabConnectionStateEnum;
using ticks::test::OnlineBackend;

// Adds no login of its own, so a test starts unconnected and decides itself when, and whether, to
// connect.
class OnlineConnect : public ticks::test::OnlineFixture {};

// Covers three layers of refusal: the failed connect itself, tasks that fail without a request,
// and a call without a waiter, whose failure can show up only in the log.
TEST_F(OnlineConnect, WithoutNetworkTheConnectFailsAndEveryCheckedCallFailsAtOnce) {
    online->server.controls().SetOffline(true);
    EXPECT_EQ(Connect(), PlayfabConnectionStateEnum::ConnectionFailed);
    EXPECT_FALSE(PlayFabLogin::IsConnectedToPlayfab());
    EXPECT_EQ(PlayFabLogin::playfabId(), "");
    // The network is back before the calls below, so their failures come from the missing login
    // and not from the connection.
    online->server.controls().SetOffline(false);

    // Each fails before it is sent: complete the moment it is called.
    const std::vector<std::pair<const char*, std::function<std::exception_ptr()>>> checked = {
        {"GetPlayerTitleData", [] { return game::PlayFabPlayerData::GetPlayerTitleData({"k"}).Error(); }},
        {"SetPlayerTitleData", [] { return game::PlayFabPlayerData::SetPlayerTitleData({{"k", "v"}}).Error(); }},
        {"DeletePlayerTitleData", [] { return game::PlayFabPlayerData::DeletePlayerTitleData({"k"}).Error(); }},
        {"ExcecuteAzureFunction",
         [] { return game::PlayFabFunctions::ExcecuteAzureFunction(game::PlayFabFunctions::GetExecuteFunctionRequest()).Error(); }},
        {"CreateMasterAccount", [] { return PlayFabLogin::CreateMasterAccount("", "a@b.cd", "secret1").Error(); }},
        {"LoginMasterAccount", [] { return PlayFabLogin::LoginMasterAccount("a@b.cd", "secret1").Error(); }},
        {"LinkToAndroidDeviceID", [] { return PlayFabLogin::LinkToAndroidDeviceID().Error(); }},
        {"SendForgotPasswordEmail", [] { return PlayFabLogin::SendForgotPasswordEmail("a@b.cd").Error(); }},
        {"IsLoggedIntoPlayfabAccount", [] { return PlayFabLogin::IsLoggedIntoPlayfabAccount().Error(); }},
        {"LoadExistingLogFiles", [] { return game::PlayFabLogging::LoadExistingLogFiles().Error(); }},
        {"GetCloudSave", [] { return game::PlayfabCloudSave::GetCloudSave().Error(); }},
        {"SaveFile", [] { return game::PlayFabFiles::SaveFileText("{}", "a.json").Error(); }},
        {"LoadFile", [] { return game::PlayFabFiles::LoadFileText("a.json").Error(); }},
        {"DeleteFiles", [] { return game::PlayFabFiles::DeleteFiles({"a.json"}).Error(); }},
    };
    // Error() is read straight from the returned task, with no Await or frame step between, so the
    // failure must already be there when the call returns.
    for (const auto& [name, call] : checked) {
        SCOPED_TRACE(name);
        const std::exception_ptr error = call();
        // Has to be an ASSERT: rethrowing a null exception_ptr is undefined behaviour.
        ASSERT_TRUE(error);
        // Rethrowing is the way to check the type. Any other exception passes this handler and
        // fails the test through the test framework.
        try {
            std::rethrow_exception(error);
        } catch (const game::NotConnectedToPlayfab& e) {
            EXPECT_STREQ(e.what(), "Not connected to Playfab");
        }
    }
    // The one login counted here is the attempt made while offline; the fourteen calls above add
    // nothing to it.
    EXPECT_EQ(Calls("Client/LoginWithAndroidDeviceID"), 1) << "the failed login was the only request";
    EXPECT_EQ(Calls("Client/GetUserData") + Calls("Client/UpdateUserData") + Calls("CloudScript/ExecuteFunction"), 0);

    // A cloud copy nobody waits for ends in the log; nothing is sent.
    engine::Log::ClearRecords();
    // The records were cleared just before, so the count of one below belongs to this upload
    // alone.
    game::SaveFileModel record;
    game::PlayfabCloudSave::SaveFileToCloudNoWait(&record);
    // Nothing is returned to await, so the pending work is run to its end here before the log is
    // read.
    OnlineBackend::Drain();
    ASSERT_EQ(engine::Log::Count(engine::LogType::Exception), 1u);
    EXPECT_EQ(engine::Log::Records().back().message, "Not connected to Playfab");
}

// Prepares a player on the server behind the client's back, connects, and checks what the connect
// took over. The order of its steps matters: if the flag were written before the stored log was
// restored, that write would replace the two earlier records with this run's single one.
TEST_F(OnlineConnect, TheConnectLogsInRestoresTheErrorLogAndRewritesTheFlagAfterIt) {
    // A player who made an e-mail account on this device in an earlier run.
    const auto first = online->server.Post("/Client/LoginWithAndroidDeviceID",
                                           nlohmann::json{{"TitleId", OnlineBackend::kTitleId},
                                                          {"AndroidDeviceId", "device-1"},
                                                          {"CreateAccount", true}});
    // The id comes from the server's own reply, so the later comparison proves that the connect
    // found this player and did not create another.
    const std::string player = first.body["data"]["PlayFabId"];
    Store(player, "accountCreated", "true");
    Store(player, "Log File",
          game::JsonSerializationFunctions::Serialize(std::vector<game::LogModel>{Record("earlier 1"), Record("earlier 2")}));
    // Logged before the login, so it exists only in local memory until a write carries it to the
    // server.
    game::PlayFabLogging::SaveToLocalLogNoStack("this run", engine::LogType::Error);

    EXPECT_EQ(Connect(), PlayfabConnectionStateEnum::ConnectionSuccess);
    EXPECT_EQ(PlayFabLogin::playfabId(), player);
    EXPECT_EQ(PlayFabLogin::entityType(), std::optional<std::string>("title_player_account"));
    EXPECT_FALSE(PlayFabLogin::UserDisplayName().has_value()) << "the player never chose a name";
    // The server clock counts whole seconds since the epoch and is converted to the client's date
    // type. Despite its name, AccountAge is compared as a moment, the creation time, and not as a
    // duration.
    const auto created = std::chrono::system_clock::from_time_t(online->server.clock.load());
    EXPECT_EQ(PlayFabLogin::AccountAge(), game::DateTime::FromUtc(created));
    EXPECT_TRUE(PlayFabLogin::IsAccountCreated());

    // The flag's write went out after the restore: it carries the merged log.
    const auto log = game::JsonSerializationFunctions::Deserialize<std::vector<game::LogModel>>(Stored("Log File").value());
    // One record of this run and two stored ones make three, this run's first.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Message, "this run");
    EXPECT_EQ(log[1].Message, "earlier 1");
    EXPECT_EQ(Stored("accountCreated"), std::optional<std::string>("true"));
}

// The comparison is case-sensitive: "True" does not count as created.
TEST_F(OnlineConnect, TheFlagReadsTrueOnlyForTheExactText) {
    ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::Login()));
    // "true" stands between two values that read false, so the cached flag is seen to go up and to
    // come down again.
    for (const auto& [stored, expected] : std::vector<std::pair<std::string, bool>>{{"True", false}, {"true", true}, {"false", false}}) {
        SCOPED_TRACE(stored);
        Store(PlayFabLogin::playfabId(), "accountCreated", stored);
        // The awaited call reads the stored value and also refreshes the cached flag, which the
        // next line reads without a request.
        EXPECT_EQ(OnlineBackend::Await(PlayFabLogin::IsLoggedIntoPlayfabAccount()), expected);
        EXPECT_EQ(PlayFabLogin::IsAccountCreated(), expected);
    }
}

// Steps time around a 600 s period and counts login requests, first running, then paused, then
// with a refresh that fails.
TEST_F(OnlineConnect, TheRefreshRunsOnScaledTimeAndAFailedOneKeepsTheLogin) {
    ASSERT_EQ(Connect(), PlayfabConnectionStateEnum::ConnectionSuccess);
    auto& login = *game::PlayfabIntegrationController::Instance();
    // Both the period and the running timer are set, so the result depends neither on the
    // configured length nor on time already spent connecting.
    login.loginExpirationTimer = 600.0f;
    login.currentloginExpirationTimer = 600.0f;
    // A baseline, since the connect has already made login requests.
    const int logins = Calls("Client/LoginWithAndroidDeviceID");

    StepSeconds(599.0, 0.5);
    EXPECT_EQ(Calls("Client/LoginWithAndroidDeviceID"), logins);
    // 599 s are behind, so these 1.5 s reach 600.5 s and cross the limit once.
    StepSeconds(1.5, 0.5);
    EXPECT_EQ(Calls("Client/LoginWithAndroidDeviceID"), logins + 1);

    engine::Time::Instance().SetTimeScale(0.0);
    // More than two full periods of real time, which would add two requests if the timer ignored
    // the time scale.
    StepSeconds(1300.0, 0.5);
    EXPECT_EQ(Calls("Client/LoginWithAndroidDeviceID"), logins + 1) << "a paused game does not refresh";

    engine::Time::Instance().SetTimeScale(1.0);
    // Remembered before the failure so that the old login can be recognised after it.
    const auto entity = PlayFabLogin::entityId();
    FailNext("Client/LoginWithAndroidDeviceID");
    StepSeconds(601.0, 0.5);
    // The failed request is counted too, which proves that a refresh was really tried before the
    // login is found unchanged.
    EXPECT_EQ(Calls("Client/LoginWithAndroidDeviceID"), logins + 2);
    EXPECT_EQ(PlayFabLogin::entityId(), entity);
    EXPECT_TRUE(PlayFabLogin::IsConnectedToPlayfab());
}

} // namespace
