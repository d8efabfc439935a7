#include "services/debug/DebugController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/online/PlayFabPlayerData.h"
#include "services/debug/DebugButton.h"

#include <exception>
#include <string>

namespace game {

void DebugController::Start() { StartCoroutine(CheckDebug()); }

engine::Routine DebugController::CheckDebug() {
    co_await engine::WaitForSecondsRealtime(kCheckDelaySeconds);
    PlayFabPlayerData::TitleData answer;
    try {
        answer = co_await PlayFabPlayerData::GetPlayerTitleData(debugString);
    } catch (const std::exception& error) {
        // Not logged in: the mode stays as it was and the button hidden.
        engine::Log::Info(std::string("Debug check skipped: ") + error.what());
        co_return;
    }
    // A refused read answers nothing, which switches the mode off.
    debugEnabled = answer.contains(debugKey);
    // The routine ends with this controller, so the button is still this
    // scene's own.
    if (debugEnabled && debugButton != nullptr) debugButton->gameObject().SetActive(true);
}

} // namespace game
