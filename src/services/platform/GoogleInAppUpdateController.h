#pragma once

// GoogleInAppUpdateController: checks once, when it starts, whether the store
// has a newer version of the game, and starts the store's immediate update
// when it has. Failures only reach the remote error log; the game goes on.
// The update client is the program's (SetClient); without one nothing is
// checked.

#include "engine/async/Routine.h"
#include "game/base/Singleton.h"
#include "platform/update/AppUpdateClient.h"

#include <memory>

namespace game {

class GoogleInAppUpdateController : public Singleton<GoogleInAppUpdateController> {
public:
    static constexpr const char* kErrorUnknownText = "CheckForUpdate = AppUpdateErrorCode.ErrorUnknown";

    std::shared_ptr<platform::AppUpdateClient> _appUpdateManager;

    engine::Routine CheckForUpdate();
    engine::Routine StartImmediateUpdate(platform::AppUpdateInfo appUpdateInfo_i,
                                         platform::AppUpdateOptions appUpdateOptions_i);

    static void SetClient(std::shared_ptr<platform::AppUpdateClient> client);
    static void ResetForTests();

protected:
    void Start() override;
};

} // namespace game
