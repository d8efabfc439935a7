// E-mail accounts: made on one device, logged into on another, the device
// account migrated into it, the recovery mail, and what a failed migration
// or device link leaves behind.

#include "OnlineFixture.h"

namespace {

using game::JsonSerializationFunctions;
using game::PlayFabLogin;
using game::PlayFabPlayerData;
using game::PlayfabCloudSave;
using game::PlayfabConnectionStateEnum;
using game::SaveFileModel;
using ticks::test::OnlineBackend;

constexpr const char* kEmail = "ada@example.com";
constexpr const char* kPassword = "correct horse";

class OnlineAccounts : public ticks::test::OnlineFixture {
protected:
    // Device 1 plays 500 s, then makes an e-mail account; answers its id.
    std::string AccountOnTheFirstDevice() {
        EXPECT_EQ(Connect(), PlayfabConnectionStateEnum::ConnectionSuccess);
        SaveFileModel record;
        record.TotalTimePlayed = 500.0f;
        record.Resources.Gems = 500.0;
        EXPECT_TRUE(OnlineBackend::Await(PlayfabCloudSave::SaveFileToCloud(&record)));
        EXPECT_TRUE(OnlineBackend::Await(PlayFabLogin::CreateMasterAccount("", kEmail, kPassword)));
        OnlineBackend::Drain();
        return PlayFabLogin::playfabId();
    }
    // A second device, a run of its own: a new device player.
    std::string SecondDevice() {
        PlayFabLogin::ResetForTests();
        PlayfabCloudSave::ResetForTests();
        online->UseDevice("device-2");
        EXPECT_EQ(Connect(), PlayfabConnectionStateEnum::ConnectionSuccess);
        EXPECT_FALSE(PlayFabLogin::IsAccountCreated());
        EXPECT_TRUE(OnlineBackend::Await(PlayFabPlayerData::SetPlayerTitleData({{"second device", "kept"}})));
        return PlayFabLogin::playfabId();
    }
};

TEST_F(OnlineAccounts, MadeOnOneDeviceLoggedIntoOnAnotherWithItsProgressMigrated) {
    const std::string account = AccountOnTheFirstDevice();
    EXPECT_TRUE(PlayFabLogin::IsAccountCreated());
    EXPECT_EQ(Stored("accountCreated"), std::optional<std::string>("true"));
    const auto stored = online->server.storage().FindEmailAccount(kEmail);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->username, account) << "an empty user name becomes the player id";
    EXPECT_EQ(stored->hashHex.find(kPassword), std::string::npos);

    const std::string device = SecondDevice();
    ASSERT_NE(device, account);
    EXPECT_FALSE(OnlineBackend::Await(PlayFabLogin::LoginMasterAccountAndMigrate(kEmail, "wrong password")));
    EXPECT_EQ(PlayFabLogin::playfabId(), device);

    int linked = 0;
    const int handler = game::PlayFabEventController::AddAccountLinked([&linked] { ++linked; });
    ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::LoginMasterAccountAndMigrate(kEmail, kPassword)));
    game::PlayFabEventController::RemoveAccountLinked(handler);
    EXPECT_EQ(linked, 1) << "the device link raised the event";
    EXPECT_EQ(PlayFabLogin::playfabId(), account);
    EXPECT_EQ(PlayFabLogin::UserDisplayName(), std::optional<std::string>("")) << "the e-mail login has no profile";
    EXPECT_FALSE(PlayFabLogin::DeviceLinkPending());
    EXPECT_EQ(Stored("second device", account), std::optional<std::string>("kept")) << "migrated";
    OnlineBackend::Drain();
    EXPECT_TRUE(PlayFabLogin::IsAccountCreated());

    // The record in play (a fresh one) does not overwrite the account's copy.
    SaveFileModel fresh;
    fresh.TotalTimePlayed = 10.0f;
    EXPECT_FALSE(OnlineBackend::Await(PlayfabCloudSave::SaveFileToCloud(&fresh)));
    EXPECT_EQ(OnlineBackend::Await(PlayfabCloudSave::GetCloudSave()).value().Resources.Gems, 500.0);

    // This device now logs into the account by itself.
    PlayFabLogin::ResetForTests();
    online->UseDevice("device-2");
    ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::Login()));
    EXPECT_EQ(PlayFabLogin::playfabId(), account);

    EXPECT_TRUE(OnlineBackend::Await(PlayFabLogin::SendForgotPasswordEmail(kEmail)));
    EXPECT_EQ(online->server.storage().RecoveryOutbox(), std::vector<std::string>{kEmail});
}

// The login stands though the migration failed; a retry migrates the device
// account, never the e-mail account into itself.
TEST_F(OnlineAccounts, AFailedMigrationFailsTheLoginAndARetryMigratesTheDeviceAccount) {
    const std::string account = AccountOnTheFirstDevice();
    SecondDevice();
    FailNext("CloudScript/ExecuteFunction");
    const std::string failure = FailureOf(PlayFabLogin::LoginMasterAccountAndMigrate(kEmail, kPassword));
    EXPECT_EQ(failure.rfind("MigrateAccount failed. Error: ", 0), 0u) << failure;
    EXPECT_EQ(PlayFabLogin::playfabId(), account);
    EXPECT_FALSE(Stored("second device", account).has_value());

    ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::LoginMasterAccountAndMigrate(kEmail, kPassword)));
    EXPECT_EQ(Stored("second device", account), std::optional<std::string>("kept"));
}

// A device link that fails does not undo the login; it is logged, and the
// refresh links again instead of logging back into the device account.
TEST_F(OnlineAccounts, AFailedDeviceLinkIsLoggedAndTheRefreshLinksAgain) {
    const std::string account = AccountOnTheFirstDevice();
    const std::string device = SecondDevice();
    FailNext("Client/LinkAndroidDeviceID");
    ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::LoginMasterAccount(kEmail, kPassword)));
    EXPECT_TRUE(PlayFabLogin::DeviceLinkPending());
    const auto& log = game::PlayFabLogging::GetLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().Message, "Linking this device to the e-mail account failed");

    EXPECT_TRUE(OnlineBackend::Await(PlayFabLogin::Refresh()));
    EXPECT_FALSE(PlayFabLogin::DeviceLinkPending());
    EXPECT_EQ(PlayFabLogin::playfabId(), account);
    ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::Login()));
    EXPECT_EQ(PlayFabLogin::playfabId(), account) << "the device is the account's now, not " << device;
}

} // namespace
