/*
 * A thin layer over the engine's scene manager. Both ways into the transition scene empty the
 * pools before they ask for the load, while the main scene's load leaves the pools alone.
 */
#include "game/frame/SceneController.h"

#include "game/base/PoolExtensions.h"

namespace game {

std::shared_ptr<engine::AsyncOperation> SceneController::LoadScene(std::string_view name) {
    return engine::SceneManager::LoadSceneAsync(name);
}

std::shared_ptr<engine::AsyncOperation> SceneController::LoadMainGameScene() { return LoadScene(mainGameScene); }

std::shared_ptr<engine::AsyncOperation> SceneController::LoadTransitionScene() {
    PoolExtensions::DespawnAll();
    return LoadScene(transitionScene);
}

void SceneController::LoadTransitionSceneNoAsync() {
    PoolExtensions::DespawnAll();
    engine::SceneManager::LoadScene(transitionScene);
}

} // namespace game
