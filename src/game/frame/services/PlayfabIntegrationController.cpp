#include "game/frame/services/PlayfabIntegrationController.h"

#include "engine/core/GameObject.h"
#include "game/frame/services/PlayFabLogin.h"

namespace game {

void PlayfabIntegrationController::Awake() {
    instance_ = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void PlayfabIntegrationController::OnDestroy() {
    // Nobody may reach a destroyed controller through Instance.
    if (instance_ == this) instance_ = nullptr;
}

engine::Task<PlayfabConnectionStateEnum> PlayfabIntegrationController::StartAndConnect() {
    (void)co_await PlayFabLogin::Login();
    if (!PlayFabLogin::IsConnectedToPlayfab()) co_return PlayfabConnectionStateEnum::ConnectionFailed;
    // The account flag and the restore of the stored error log join here
    // with the account layer.
    co_return PlayfabConnectionStateEnum::ConnectionSuccess;
}

} // namespace game
