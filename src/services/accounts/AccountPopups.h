#pragma once

// The e-mail account popups: the login popup (opened from the settings
// screen), and from it the create-account popup and the recovery-mail popup.
// Each checks the typed e-mail and password while the player types and once
// more before it sends anything, and shows the backend's answer in its
// warning label.
//
// Passwords are typed into masked fields and never outlive the popup: the
// field is emptied when the popup closes and after a successful request, so
// a pooled popup opens again with an empty password. A press while the
// popup's request is on its way starts nothing, and an answer that arrives
// after the popup was closed leaves the popup alone.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "services/accounts/AccountInfoValidation.h"
#include "services/accounts/PopupRequest.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// What the three popups share: the close button, the e-mail field, the
// password field where there is one, the warning label and the last checks.
class AccountPopup : public engine::Component {
public:
    engine::Button* close = nullptr;
    engine::InputField* email = nullptr;
    engine::InputField* password = nullptr;  // none in the recovery popup
    engine::Label* warningMessage = nullptr;
    ValidationStatus emailValid = ValidationStatus::Empty;
    ValidationStatus passwordValid = ValidationStatus::Empty;

    void ValidateEmail(const std::string& text);
    void ValidatePassword(const std::string& text);
    // Back to the pool.
    void Close();

    // True while the popup's request is on its way.
    bool RequestInFlight() const { return request_.InFlight(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::string EmailText() const { return email != nullptr ? email->text() : std::string(); }
    std::string PasswordText() const { return password != nullptr ? password->text() : std::string(); }
    void ShowWarning(std::string_view text);
    void ClearPassword();

    // What a press's backend request came to.
    struct Reply {
        // The backend's answer; none when the press sent nothing (a request
        // was already on its way) or the request failed.
        std::optional<bool> answer;
        // False when the answer belongs to an opening that is gone: then
        // nothing of the popup may be touched.
        bool live = false;
    };
    // Starts the request of a press: false while one is on its way.
    bool BeginRequest() { return request_.TryBegin(*this); }
    // Awaits the request begun. An error ends the press without a message
    // to the player; it is logged once, as an exception of `what`.
    engine::Task<Reply> Finish(const engine::Task<bool>& call, std::string_view what);

    // A press that binds this device to an e-mail account (create or log
    // in): both checks, then `operation` with the e-mail and the password.
    // True raises AccountCreated and closes the popup; false shows
    // `refused`. Both texts must outlive the press (literals).
    using BindOperation = engine::Task<bool> (*)(std::string email, std::string password);
    engine::Task<void> BindAccount(BindOperation operation, std::string_view refused, std::string_view what);

private:
    PopupRequest request_;
};

class CreateAccountPrefab : public AccountPopup {
public:
    engine::Button* createAccount = nullptr;

    // The create button: the checks, then the backend. Completes when the
    // press is over.
    engine::Task<void> CreateAccount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCreateAccount();
};

class SendRecoveryEmailPrefab : public AccountPopup {
public:
    engine::Button* sendRecoveryEmail = nullptr;

    engine::Task<void> SendRecoveryEmail();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSendRecoveryEmail();
};

class LoginToAccountPrefab : public AccountPopup {
public:
    engine::Button* login = nullptr;
    engine::Button* createAccount = nullptr;
    engine::Button* forgotPassword = nullptr;
    const engine::PoolTemplate* sendRecoveryEmailPrefab = nullptr;
    const engine::PoolTemplate* createAccountPrefab = nullptr;

    engine::Task<void> Login();
    // Open over this popup, which stays beneath.
    void CreateAccount();
    void ForgotPassword();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLogin();
    void Open(const engine::PoolTemplate* tmpl, const char* what);
};

} // namespace game
