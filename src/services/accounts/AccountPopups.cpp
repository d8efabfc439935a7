/*
 * Drives the account popups from typing to the backend's answer. Each keystroke refreshes a status
 * and the shared warning label; a press repeats the checks on the current text, begins a single
 * request and awaits it through Finish. Creating an account and logging in share BindAccount and
 * differ in the operation they pass, while the recovery mail has a shorter path without a
 * password. Closing a popup forgets its request, so code after a wait has to look at the reply's
 * live flag before it touches the popup.
 */
#include "services/accounts/AccountPopups.h"

#include "engine/core/Log.h"
#include "game/base/PoolExtensions.h"
#include "game/online/PlayFabLogin.h"
#include "services/settings/SettingsTextController.h"

#include <exception>
#include <utility>

namespace game {

// ---------------------------------------------------------------------------
// Common

void AccountPopup::ValidateEmail(const std::string& text) {
    // This overload writes the warning label itself and accepts a null label.
    emailValid = AccountInfoValidation::ValidateEmail(text, warningMessage);
}

void AccountPopup::ValidatePassword(const std::string& text) {
    passwordValid = AccountInfoValidation::ValidatePassword(text);
    ShowWarning(AccountInfoValidation::PasswordWarning(passwordValid));
}

void AccountPopup::Close() { PoolExtensions::Despawn(*this); }

void AccountPopup::ShowWarning(std::string_view text) {
    if (warningMessage != nullptr) warningMessage->SetText(text);
}

void AccountPopup::ClearPassword() {
    // Without notification, because a change event would run ValidatePassword on the empty text
    // and put up the missing-password warning.
    if (password != nullptr) password->SetTextWithoutNotify("");
}

void AccountPopup::OnEnable() {
    // A pooled popup is enabled once per opening, so every listener added here has its removal in
    // OnDisable; otherwise a reopened popup would handle one press twice.
    if (close != nullptr) close->onClick.Add(this, &AccountPopup::Close);
    if (email != nullptr) email->onValueChanged.Add(this, &AccountPopup::ValidateEmail);
    if (password != nullptr) {
        // Typed in the clear nowhere, not even in a popup built without care.
        password->SetContentType(engine::InputField::ContentType::Password);
        password->onValueChanged.Add(this, &AccountPopup::ValidatePassword);
    }
    // The label may still hold the warning of the previous opening.
    ShowWarning("");
}

void AccountPopup::OnDisable() {
    if (close != nullptr) close->onClick.Remove(this, &AccountPopup::Close);
    if (email != nullptr) email->onValueChanged.Remove(this, &AccountPopup::ValidateEmail);
    if (password != nullptr) password->onValueChanged.Remove(this, &AccountPopup::ValidatePassword);
    // The pooled popup must not open again showing a password.
    ClearPassword();
    // From here on an answer still under way belongs to a past opening, and Finish reports it as
    // not live.
    request_.Forget();
}

engine::Task<AccountPopup::Reply> AccountPopup::Finish(const engine::Task<bool>& call, std::string_view what) {
    // Taken before the wait, so it stands for the opening that sent the request and not for one
    // that began meanwhile.
    const PopupRequest::Ticket ticket = request_.Current();
    // Stays without a value when the call throws, which keeps a failed request apart from a
    // refusal (false).
    std::optional<bool> answer;
    try {
        answer = co_await call;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what(), what);
    }
    // Leaves before End: the popup may have been reopened and have a newer request, which this
    // late answer must not end.
    if (!ticket.Live()) co_return Reply{answer, false};
    request_.End();
    co_return Reply{answer, true};
}

engine::Task<void> AccountPopup::BindAccount(BindOperation operation, std::string_view refused, std::string_view what) {
    // Checked ahead of the validation, so a press during a request does not rewrite the warning.
    if (RequestInFlight()) co_return;
    ValidateEmail(EmailText());
    // Stops before the password check, since both write the same label and a valid password would
    // blank the e-mail's warning.
    if (emailValid != ValidationStatus::Valid) co_return;
    ValidatePassword(PasswordText());
    if (passwordValid != ValidationStatus::Valid) co_return;

    if (!BeginRequest()) co_return;
    // Named before it is awaited: no temporary lives across the wait.
    const engine::Task<bool> call = operation(EmailText(), PasswordText());
    const Reply reply = co_await Finish(call, what);
    // The device is bound to an e-mail account whether or not this popup is
    // still open: an open settings screen hides its login button either way.
    if (reply.answer == true) SettingsEvents::FireAccountCreated();
    // A failed request leaves the popup open with the typed texts in place, so the player can
    // press again. Only an explicit false shows the refusal.
    if (!reply.live || !reply.answer) co_return;
    if (*reply.answer) {
        ClearPassword();
        Close();
    } else {
        ShowWarning(refused);
    }
}

// ---------------------------------------------------------------------------
// Create account

void CreateAccountPrefab::OnEnable() {
    // The base connects first and disconnects last; the other popups keep the same order.
    AccountPopup::OnEnable();
    if (createAccount != nullptr) createAccount->onClick.Add(this, &CreateAccountPrefab::OnCreateAccount);
}

void CreateAccountPrefab::OnDisable() {
    if (createAccount != nullptr) createAccount->onClick.Remove(this, &CreateAccountPrefab::OnCreateAccount);
    AccountPopup::OnDisable();
}

// A click handler returns nothing, so the task is not awaited here. Code that needs to know when
// the press is over calls CreateAccount itself.
void CreateAccountPrefab::OnCreateAccount() { CreateAccount(); }

namespace {

// An empty user name: the backend takes the player id.
engine::Task<bool> CreateWithPlayerIdAsName(std::string email, std::string password) {
    // Gives the three-argument backend call the two-argument shape BindOperation requires.
    return PlayFabLogin::CreateMasterAccount("", std::move(email), std::move(password));
}

} // namespace

engine::Task<void> CreateAccountPrefab::CreateAccount() {
    return BindAccount(&CreateWithPlayerIdAsName, SettingsTextController::failedToCreateAccount,
                       "CreateAccountPrefab.CreateAccount");
}

// ---------------------------------------------------------------------------
// Recovery mail

void SendRecoveryEmailPrefab::OnEnable() {
    AccountPopup::OnEnable();
    if (sendRecoveryEmail != nullptr)
        sendRecoveryEmail->onClick.Add(this, &SendRecoveryEmailPrefab::OnSendRecoveryEmail);
}

void SendRecoveryEmailPrefab::OnDisable() {
    if (sendRecoveryEmail != nullptr)
        sendRecoveryEmail->onClick.Remove(this, &SendRecoveryEmailPrefab::OnSendRecoveryEmail);
    AccountPopup::OnDisable();
}

void SendRecoveryEmailPrefab::OnSendRecoveryEmail() { SendRecoveryEmail(); }

engine::Task<void> SendRecoveryEmailPrefab::SendRecoveryEmail() {
    // The same sequence as BindAccount without the password. A sent mail binds nothing, so no
    // account event is raised.
    if (RequestInFlight()) co_return;
    ValidateEmail(EmailText());
    if (emailValid != ValidationStatus::Valid) co_return;

    if (!BeginRequest()) co_return;
    const engine::Task<bool> call = PlayFabLogin::SendForgotPasswordEmail(EmailText());
    const Reply reply = co_await Finish(call, "SendRecoveryEmailPrefab.SendRecoveryEmail");
    if (!reply.live || !reply.answer) co_return;
    if (*reply.answer)
        Close();
    else
        ShowWarning(SettingsTextController::recoveryFailed);
}

// ---------------------------------------------------------------------------
// Login

void LoginToAccountPrefab::OnEnable() {
    AccountPopup::OnEnable();
    // Comes after the base setup and returns before this popup's own buttons are connected.
    if (PlayFabLogin::IsAccountCreated()) {
        // Nothing to log into: the device is bound already.
        SettingsEvents::FireAccountCreated();
        Close();
        return;
    }
    if (login != nullptr) login->onClick.Add(this, &LoginToAccountPrefab::OnLogin);
    if (createAccount != nullptr) createAccount->onClick.Add(this, &LoginToAccountPrefab::CreateAccount);
    if (forgotPassword != nullptr) forgotPassword->onClick.Add(this, &LoginToAccountPrefab::ForgotPassword);
}

void LoginToAccountPrefab::OnDisable() {
    if (login != nullptr) login->onClick.Remove(this, &LoginToAccountPrefab::OnLogin);
    if (createAccount != nullptr) createAccount->onClick.Remove(this, &LoginToAccountPrefab::CreateAccount);
    if (forgotPassword != nullptr) forgotPassword->onClick.Remove(this, &LoginToAccountPrefab::ForgotPassword);
    AccountPopup::OnDisable();
}

void LoginToAccountPrefab::OnLogin() { Login(); }

engine::Task<void> LoginToAccountPrefab::Login() {
    return BindAccount(&PlayFabLogin::LoginMasterAccountAndMigrate, SettingsTextController::loginFailed,
                       "LoginToAccountPrefab.Login");
}

void LoginToAccountPrefab::Open(const engine::PoolTemplate* tmpl, const char* what) {
    // A template left unset costs only the press: it is logged, with `what` completing the
    // message, as in "has no recovery-mail popup".
    if (tmpl == nullptr) {
        engine::Log::Error(std::string("LoginToAccountPrefab has no ") + what + " popup");
        return;
    }
    PoolExtensions::SpawnHere(*tmpl);
}

void LoginToAccountPrefab::CreateAccount() { Open(createAccountPrefab, "create-account"); }

void LoginToAccountPrefab::ForgotPassword() { Open(sendRecoveryEmailPrefab, "recovery-mail"); }

} // namespace game
