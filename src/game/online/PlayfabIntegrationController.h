#pragma once

// PlayfabIntegrationController: the login object of the first scene. It
// survives scene loads, so the connect sequence the loading scene starts
// finishes in the background after the main scene has taken over, and the
// login refresh runs in every scene.

#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace game {

enum class PlayfabConnectionStateEnum { ConnectionFailed = 0, ConnectionSuccess = 1 };

class PlayfabIntegrationController : public engine::Component {
public:
    static PlayfabIntegrationController* Instance() { return instance_; }

    // The device login, then the account flag and the stored error log.
    // ConnectionFailed when it leaves the game without a login.
    engine::Task<PlayfabConnectionStateEnum> StartAndConnect();
    // Logs in again without waiting; a failure changes nothing.
    void RefreshLogin();

    // Seconds of scaled game time between two refreshes.
    float loginExpirationTimer = 36000.0f;
    float currentloginExpirationTimer = 0.0f;

    static void ResetForTests() { instance_ = nullptr; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    inline static PlayfabIntegrationController* instance_ = nullptr;
};

} // namespace game
