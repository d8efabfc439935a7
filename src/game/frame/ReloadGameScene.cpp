/*
 * Splits the wait in two: a coroutine starts the load and holds its activation, while Update
 * counts the time down, opens the scene and destroys this object.
 */
#include "game/frame/ReloadGameScene.h"

#include "engine/core/GameObject.h"
#include "game/frame/SceneController.h"
#include "numbers/clock/TimeController.h"

namespace game {

void ReloadGameScene::Start() { StartCoroutine(LoadMainScene()); }

engine::Routine ReloadGameScene::LoadMainScene() {
    loading = SceneController::LoadMainGameScene();
    loading->SetAllowSceneActivation(false);
    while (loading->progress() < engine::SceneManager::kHeldProgress) co_await engine::NextFrame{};
}

void ReloadGameScene::Update() {
    loadCountdown -= numbers::TimeController::DeltaTime();
    if (loading == nullptr) return;
    // loadingIsDone is set below, after this test, so the scene opens one Update after the load is
    // first seen held at the earliest, even if the countdown ran out before.
    if (loadCountdown <= 0.0f && loadingIsDone) {
        loading->SetAllowSceneActivation(true);
        engine::GameObject::Destroy(gameObject());
    }
    if (loading->progress() == engine::SceneManager::kHeldProgress) loadingIsDone = true;
}

void ReloadGameScene::OnDisable() { StopAllCoroutines(); }

} // namespace game
