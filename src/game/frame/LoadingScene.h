#pragma once

// LoadingScene: the first scene's driver. It applies the display settings,
// hooks the engine log into the remote error log, loads the main scene held
// and connects the online services. The main scene is let in as soon as it
// has loaded; the connection finishes in the background on the persistent
// service objects.
//
// A quit before the main scene is there writes the record as the loader
// left it: the main scene's GameController, which saves on quit, does not
// exist yet, and a new record or one restored from the backup would
// otherwise be lost.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"

#include <memory>

namespace game {

class LoadingScene : public engine::Component {
public:
    // The loading screen's hint; designer text, no code writes it.
    engine::Label* hintScreen = nullptr;
    std::shared_ptr<engine::AsyncOperation> loading;

    // Unhooks the error log from the engine log (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    // Not a routine of this component: it must go on after the main scene
    // has replaced the first one.
    static engine::Task<void> ConnectServices();
};

} // namespace game
