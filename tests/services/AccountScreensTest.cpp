// The e-mail account popups through their widgets, against an in-process
// backend: the local checks, creating an account, logging in on a second
// device with the progress migrated, the recovery mail, masked and cleared
// passwords, and presses while a request is on its way.

#include "AccountScreensFixture.h"

#include "game/online/PlayFabPlayerData.h"
#include "services/accounts/AccountInfoValidation.h"
#include "services/accounts/AccountPopups.h"

namespace ticks::test {
namespace {

using game::SettingsTextController;

constexpr const char* kEmail = "ada@example.com";
constexpr const char* kPassword = "correct horse";

class AccountScreens : public AccountScreensFixture {
protected:
    // The create popup, opened from the login popup as the player does.
    void OpenCreate() {
        Open(game::LoginToAccountPopupTemplate());
        Click("LoginToAccountPrefab/CreateAccount");
        ASSERT_TRUE(Shown("CreateAccountPrefab"));
        ASSERT_TRUE(Shown("LoginToAccountPrefab")) << "the login popup stays beneath";
    }
    void FillCreate(std::string_view email, std::string_view password) {
        Type("CreateAccountPrefab/Email", email);
        Type("CreateAccountPrefab/Password", password);
    }
};

struct BadInput {
    const char* email;
    const char* password;
    std::string_view warning;
};

TEST_F(AccountScreens, BadInputShowsItsTextAndSendsNothing) {
    StartOnline();
    OpenCreate();
    const BadInput cases[] = {
        {"ab", "secret1", SettingsTextController::emailTooShort},
        {"   ", "secret1", SettingsTextController::emailNull},
        {"", "secret1", SettingsTextController::emailNull},
        {"abc", "      ", SettingsTextController::passwordNull},
        {"abc", "12345", SettingsTextController::passwordTooShort},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(std::string(bad.email) + " / " + bad.password);
        FillCreate(bad.email, bad.password);
        Click("CreateAccountPrefab/CreateAccount");
        Answer();
        EXPECT_EQ(TextOf("CreateAccountPrefab/WarningMessage"), bad.warning);
        EXPECT_TRUE(Shown("CreateAccountPrefab"));
    }
    EXPECT_EQ(CallCount("Client/AddUsernamePassword"), 0);

    // The checks run while the player types, too.
    Type("CreateAccountPrefab/Email", "a");
    EXPECT_EQ(TextOf("CreateAccountPrefab/WarningMessage"), SettingsTextController::emailTooShort);
    Type("CreateAccountPrefab/Email", "abc");
    EXPECT_EQ(TextOf("CreateAccountPrefab/WarningMessage"), "");
    // Three characters pass the local check: the address itself is the
    // backend's to judge.
    Type("CreateAccountPrefab/Password", "secret1");
    Click("CreateAccountPrefab/CreateAccount");
    EXPECT_EQ(CallCount("Client/AddUsernamePassword"), 1);
    // A character beyond the basic plane counts two, as the length rule means.
    EXPECT_EQ(game::AccountInfoValidation::ValidateEmail("a\xF0\x9F\x98\x80"), game::ValidationStatus::Valid);
    EXPECT_EQ(game::AccountInfoValidation::ValidateEmail(std::nullopt), game::ValidationStatus::Empty);
}

TEST_F(AccountScreens, CreatingAnAccountRaisesAccountCreatedAndLeavesNoPasswordBehind) {
    StartOnline();
    OpenCreate();
    auto& password = Find<engine::InputField>("CreateAccountPrefab/Password");
    EXPECT_EQ(password.contentType(), engine::InputField::ContentType::Password);
    FillCreate(kEmail, kPassword);
    EXPECT_EQ(password.displayText().find(kPassword), std::string::npos) << "masked";

    // A second press while the first is on its way sends nothing more.
    Click("CreateAccountPrefab/CreateAccount");
    Click("CreateAccountPrefab/CreateAccount");
    Answer();
    EXPECT_EQ(CallCount("Client/AddUsernamePassword"), 1);
    EXPECT_EQ(accountCreatedRaised, 1);
    EXPECT_FALSE(Shown("CreateAccountPrefab"));
    EXPECT_TRUE(Shown("LoginToAccountPrefab")) << "closing the create popup leaves the login popup";
    EXPECT_TRUE(online->server.storage().FindEmailAccount(kEmail).has_value());

    // The pooled popup opens again without the password.
    Click("LoginToAccountPrefab/CreateAccount");
    EXPECT_EQ(FieldText("CreateAccountPrefab/Password"), "");
    EXPECT_EQ(TextOf("CreateAccountPrefab/WarningMessage"), "");
}

TEST_F(AccountScreens, ARefusedCreateShowsItsTextAndCanBeRetried) {
    StartOnline();
    OpenCreate();
    FillCreate(kEmail, kPassword);
    FailNext("Client/AddUsernamePassword");
    Click("CreateAccountPrefab/CreateAccount");
    Answer();
    EXPECT_EQ(TextOf("CreateAccountPrefab/WarningMessage"), SettingsTextController::failedToCreateAccount);
    EXPECT_EQ(accountCreatedRaised, 0);
    Click("CreateAccountPrefab/CreateAccount");
    Answer();
    EXPECT_EQ(accountCreatedRaised, 1);
    EXPECT_FALSE(Shown("CreateAccountPrefab"));
}

// The answer of a closed popup's request must not reach the popup opened
// again in its place.
TEST_F(AccountScreens, AnAnswerAfterThePopupClosedTouchesNothing) {
    StartOnline();
    OpenCreate();
    FillCreate(kEmail, kPassword);
    FailNext("Client/AddUsernamePassword");
    Click("CreateAccountPrefab/CreateAccount");
    Click("CreateAccountPrefab/CloseButton");
    Click("LoginToAccountPrefab/CreateAccount");
    Type("CreateAccountPrefab/Email", kEmail);
    Answer();
    EXPECT_EQ(TextOf("CreateAccountPrefab/WarningMessage"), "") << "the stale refusal is not shown";
    EXPECT_TRUE(Shown("CreateAccountPrefab"));

    // And the new opening may send at once.
    Type("CreateAccountPrefab/Password", kPassword);
    Click("CreateAccountPrefab/CreateAccount");
    Answer();
    EXPECT_EQ(CallCount("Client/AddUsernamePassword"), 2);
    EXPECT_FALSE(Shown("CreateAccountPrefab"));
}

TEST_F(AccountScreens, LoggingInOnASecondDeviceMigratesItsProgressIntoTheAccount) {
    StartOnline();
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::CreateMasterAccount("", kEmail, kPassword)));
    Answer();
    const std::string account = game::PlayFabLogin::playfabId();

    // A second device with progress of its own.
    game::PlayFabLogin::ResetForTests();
    game::PlayfabCloudSave::ResetForTests();
    online->UseDevice("device-2");
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login()));
    const std::string device = game::PlayFabLogin::playfabId();
    ASSERT_NE(device, account);
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabPlayerData::SetPlayerTitleData({{"second device", "kept"}})));

    Open(game::LoginToAccountPopupTemplate());
    EXPECT_EQ(Find<engine::InputField>("LoginToAccountPrefab/Password").contentType(),
              engine::InputField::ContentType::Password);
    Type("LoginToAccountPrefab/Email", kEmail);
    Type("LoginToAccountPrefab/Password", "wrong password");
    Click("LoginToAccountPrefab/Login");
    Answer();
    EXPECT_EQ(TextOf("LoginToAccountPrefab/WarningMessage"), SettingsTextController::loginFailed);
    EXPECT_EQ(game::PlayFabLogin::playfabId(), device);

    Type("LoginToAccountPrefab/Password", kPassword);
    Click("LoginToAccountPrefab/Login");
    Answer();
    EXPECT_FALSE(Shown("LoginToAccountPrefab"));
    EXPECT_EQ(accountCreatedRaised, 1) << "the settings screen hides its login button";
    EXPECT_EQ(game::PlayFabLogin::playfabId(), account);
    const auto data = online->StoredData(account);
    ASSERT_TRUE(data.records.count("second device"));
    EXPECT_EQ(data.records.at("second device").value, "kept") << "migrated";

    // Bound now: the login popup closes at once when opened again.
    ASSERT_TRUE(game::PlayFabLogin::IsAccountCreated());
    Open(game::LoginToAccountPopupTemplate());
    EXPECT_FALSE(Shown("LoginToAccountPrefab"));
    EXPECT_EQ(accountCreatedRaised, 2);
    EXPECT_EQ(FieldText("LoginToAccountPrefab/Password"), "");
}

TEST_F(AccountScreens, TheRecoveryMailGoesToTheOutbox) {
    StartOnline();
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::CreateMasterAccount("", kEmail, kPassword)));
    Answer();
    game::PlayFabLogin::ResetForTests();
    online->UseDevice("device-2");
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login()));

    Open(game::LoginToAccountPopupTemplate());
    Click("LoginToAccountPrefab/ForgotPassword");
    ASSERT_TRUE(Shown("SendRecoveryEmailPrefab"));
    Type("SendRecoveryEmailPrefab/Email", "ad");
    Click("SendRecoveryEmailPrefab/SendRecoveryEmail");
    Answer();
    EXPECT_EQ(TextOf("SendRecoveryEmailPrefab/WarningMessage"), SettingsTextController::emailTooShort);

    Type("SendRecoveryEmailPrefab/Email", kEmail);
    FailNext("Client/SendAccountRecoveryEmail");
    Click("SendRecoveryEmailPrefab/SendRecoveryEmail");
    Answer();
    EXPECT_EQ(TextOf("SendRecoveryEmailPrefab/WarningMessage"), SettingsTextController::recoveryFailed);
    EXPECT_TRUE(online->server.storage().RecoveryOutbox().empty());

    Click("SendRecoveryEmailPrefab/SendRecoveryEmail");
    Click("SendRecoveryEmailPrefab/SendRecoveryEmail");
    Answer();
    EXPECT_EQ(online->server.storage().RecoveryOutbox(), std::vector<std::string>{kEmail}) << "sent once";
    EXPECT_FALSE(Shown("SendRecoveryEmailPrefab"));
    EXPECT_TRUE(Shown("LoginToAccountPrefab"));
}

// Before the device login every account call fails at once: the press ends
// without a message, the popup stays open, and the error is logged once.
TEST_F(AccountScreens, APressWithoutALoginEndsQuietlyAndTheButtonWorksAgain) {
    StartEconomy();
    online = std::make_unique<OnlineBackend>();
    OpenCreate();
    FillCreate(kEmail, kPassword);
    const std::size_t before = engine::Log::Count(engine::LogType::Exception);
    Click("CreateAccountPrefab/CreateAccount");
    Answer();
    EXPECT_EQ(TextOf("CreateAccountPrefab/WarningMessage"), "");
    EXPECT_TRUE(Shown("CreateAccountPrefab"));
    EXPECT_EQ(engine::Log::Count(engine::LogType::Exception), before + 1);

    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login()));
    Click("CreateAccountPrefab/CreateAccount");
    Answer();
    EXPECT_EQ(accountCreatedRaised, 1);
}

} // namespace
} // namespace ticks::test
