#pragma once

// SceneController: the names of the game's scenes and the ways they load.

#include "engine/core/SceneManager.h"

#include <memory>
#include <string_view>

namespace game {

class SceneController {
public:
    // The scene the app opens with.
    static constexpr std::string_view firstScene = "LoadingScene";
    static constexpr std::string_view mainGameScene = "MainGameScene";
    static constexpr std::string_view transitionScene = "ReloadGameScene";

    // Asynchronous; replaces the current scene when it activates.
    static std::shared_ptr<engine::AsyncOperation> LoadScene(std::string_view name);
    static std::shared_ptr<engine::AsyncOperation> LoadMainGameScene();
    // Despawns every pooled object first.
    static std::shared_ptr<engine::AsyncOperation> LoadTransitionScene();
    // Despawns every pooled object, then loads the transition scene at the
    // end of this frame, so the caller finishes its step first.
    static void LoadTransitionSceneNoAsync();
};

} // namespace game
