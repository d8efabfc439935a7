/*
 * Connects the game to the backend and repeats the login on a countdown. Awake fills the timer,
 * Update runs it down and starts a refresh that is not awaited; StartAndConnect is run separately
 * by its caller.
 */
#include "game/online/PlayfabIntegrationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/online/PlayFabLogging.h"
#include "game/online/PlayFabLogin.h"

namespace game {

void PlayfabIntegrationController::Awake() {
    instance_ = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    currentloginExpirationTimer = loginExpirationTimer;
}

void PlayfabIntegrationController::Update() {
    currentloginExpirationTimer -= static_cast<float>(engine::Time::Instance().deltaTime());
    if (currentloginExpirationTimer < 0.0f) {
        // Refilled in full before the refresh starts, dropping any overshoot, so a refresh that
        // fails is not retried until a whole interval has passed.
        currentloginExpirationTimer = loginExpirationTimer;
        RefreshLogin();
    }
}

void PlayfabIntegrationController::OnDestroy() {
    // Nobody may reach a destroyed controller through Instance.
    if (instance_ == this) instance_ = nullptr;
}

engine::Task<PlayfabConnectionStateEnum> PlayfabIntegrationController::StartAndConnect() {
    (void)co_await PlayFabLogin::Login();
    // The login facts decide, not Login's own answer: a refused login leaves them untouched, so an
    // earlier entityId still counts as connected.
    if (!PlayFabLogin::IsConnectedToPlayfab()) co_return PlayfabConnectionStateEnum::ConnectionFailed;
    const bool accountCreated = co_await PlayFabLogin::IsLoggedIntoPlayfabAccount();
    (void)co_await PlayFabLogging::LoadExistingLogFiles();
    // Only now: every player-data write carries the error log, which the
    // restore above had to read first.
    if (accountCreated) PlayFabLogin::SetAccountCreated(true);
    co_return PlayfabConnectionStateEnum::ConnectionSuccess;
}

namespace {
engine::Task<void> Refresh() { (void)co_await PlayFabLogin::Refresh(); }
} // namespace

void PlayfabIntegrationController::RefreshLogin() { (void)Refresh(); }

} // namespace game
