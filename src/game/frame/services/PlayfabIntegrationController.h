#pragma once

// PlayfabIntegrationController: the login object of the first scene. It
// survives scene loads, so the connect sequence the loading scene starts
// finishes in the background after the main scene has taken over.

#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace game {

enum class PlayfabConnectionStateEnum { ConnectionFailed = 0, ConnectionSuccess = 1 };

class PlayfabIntegrationController : public engine::Component {
public:
    static PlayfabIntegrationController* Instance() { return instance_; }

    // Device login; ConnectionFailed when it leaves the game without a login.
    engine::Task<PlayfabConnectionStateEnum> StartAndConnect();

    static void ResetForTests() { instance_ = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static PlayfabIntegrationController* instance_ = nullptr;
};

} // namespace game
