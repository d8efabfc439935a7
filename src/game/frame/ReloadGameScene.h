#pragma once

// ReloadGameScene: the short scene between two runs of the main scene. It
// loads the main scene held, and lets it in once the load is done and at
// least loadCountdown seconds of game time have passed.

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

#include <memory>

namespace game {

class ReloadGameScene : public engine::Component {
public:
    std::shared_ptr<engine::AsyncOperation> loading;
    float loadCountdown = 1.0f;
    bool loadingIsDone = false;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine LoadMainScene();
};

} // namespace game
