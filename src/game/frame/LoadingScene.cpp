/*
 * Runs the main scene's load and the sign-in to the services side by side. Start sets off both,
 * and Update watches the load alone, so a slow or failed login does not hold the player back. The
 * log hook goes in during Awake, before Start, so that errors from the connection steps already
 * find it.
 */
#include "game/frame/LoadingScene.h"

#include "engine/core/Log.h"
#include "game/frame/GameController.h"
#include "game/frame/SceneController.h"
#include "game/frame/services/FirebaseController.h"
#include "game/online/PlayFabLogging.h"
#include "game/online/PlayfabIntegrationController.h"
#include "game/save/SaveGameController.h"

#include <stdexcept>

namespace game {

namespace {
// The error-log hook stays for the whole run; a second loading scene must
// not record every message twice.
int& LogHook() {
    // Zero stands for no hook, which is how Awake and ResetForTests tell whether there is one to
    // remove.
    static int id = 0;
    return id;
}
} // namespace

void LoadingScene::ResetForTests() {
    if (LogHook() != 0) engine::Log::RemoveCallback(LogHook());
    LogHook() = 0;
}

void LoadingScene::Awake() {
    GameController::CheckBatterySaver();
    GameController::CheckKeepScreenAwake();
    if (LogHook() != 0) engine::Log::RemoveCallback(LogHook());
    LogHook() = engine::Log::AddCallback(&PlayFabLogging::SaveToLocalLog);
}

void LoadingScene::Start() {
    loading = SceneController::LoadMainGameScene();
    loading->SetAllowSceneActivation(false);
    // Nobody waits: an error ends the steps and reaches the engine log.
    (void)ConnectServices();
}

engine::Task<void> LoadingScene::ConnectServices() {
    PlayfabIntegrationController* login = PlayfabIntegrationController::Instance();
    if (login == nullptr) throw std::logic_error("LoadingScene: no PlayfabIntegrationController in the first scene");
    (void)co_await login->StartAndConnect();

    // The login's answer is discarded, so analytics is set up after a login that returned false
    // too; only an exception skips this step.
    FirebaseController* analytics = FirebaseController::Instance();
    if (analytics == nullptr) throw std::logic_error("LoadingScene: no FirebaseController in the first scene");
    co_await analytics->SetupFireBase();
}

void LoadingScene::Update() {
    if (loading != nullptr && loading->progress() > 0.8f) loading->SetAllowSceneActivation(true);
}

void LoadingScene::OnApplicationQuit() {
    if (SaveGameController::HasSaveFile()) SaveGameController::WriteLoadedRecord();
}

} // namespace game
