/*
 * Start copies the program's client into _appUpdateManager, CheckForUpdate awaits the store's
 * answer, and StartImmediateUpdate awaits the update when one is available. The two Request
 * helpers turn the client's callbacks into tasks, so the routines can wait for them in line.
 * SetClient has to come before Start, which reads the shared client once and does not look again.
 */
#include "services/platform/GoogleInAppUpdateController.h"

#include "engine/core/Log.h"
#include "game/online/PlayFabLogging.h"

namespace game {

namespace {

std::shared_ptr<platform::AppUpdateClient>& Client() {
    static std::shared_ptr<platform::AppUpdateClient> client;
    return client;
}

// The callback carries its own copy of the completion source, which shares its state with the
// returned task, so an answer that comes after this function has returned still completes the
// task.
engine::Task<platform::AppUpdateInfoResult> RequestInfo(platform::AppUpdateClient& client) {
    engine::TaskCompletionSource<platform::AppUpdateInfoResult> done;
    client.GetAppUpdateInfo([done](platform::AppUpdateInfoResult result) mutable { done.TrySetResult(result); });
    return done.task();
}

engine::Task<void> RequestUpdate(platform::AppUpdateClient& client, const platform::AppUpdateInfo& info,
                                 const platform::AppUpdateOptions& options) {
    engine::TaskCompletionSource<void> done;
    client.StartUpdate(info, options, [done]() mutable { done.TrySetResult(); });
    return done.task();
}

} // namespace

void GoogleInAppUpdateController::SetClient(std::shared_ptr<platform::AppUpdateClient> client) {
    Client() = std::move(client);
}

void GoogleInAppUpdateController::ResetForTests() {
    Client().reset();
    Singleton<GoogleInAppUpdateController>::ResetForTests();
}

void GoogleInAppUpdateController::Start() {
    _appUpdateManager = Client();
    if (!_appUpdateManager) {
        engine::Log::Info("GoogleInAppUpdateController: no update client; no update check");
        return;
    }
    StartCoroutine(CheckForUpdate());
}

// The routine belongs to this component: a scene reload while the store is
// asked drops it.
engine::Routine GoogleInAppUpdateController::CheckForUpdate() {
    // The routine holds its own reference, so the client outlives the await even if
    // _appUpdateManager changes meanwhile.
    std::shared_ptr<platform::AppUpdateClient> manager = _appUpdateManager;
    engine::Task<platform::AppUpdateInfoResult> request = RequestInfo(*manager);
    const platform::AppUpdateInfoResult result = co_await request;
    if (result.error == platform::AppUpdateErrorCode::ErrorUnknown)
        PlayFabLogging::SaveToLocalLogNoStack(kErrorUnknownText, engine::LogType::Error);
    if (result.succeeded()) {
        if (result.info.availability == platform::UpdateAvailability::UpdateAvailable) {
            const platform::AppUpdateOptions options = platform::AppUpdateOptions::ImmediateAppUpdateOptions(false);
            StartCoroutine(StartImmediateUpdate(result.info, options));
        }
        // A successful answer ends here with or without an update; an unsuccessful one goes on to
        // the log below.
        co_return;
    }
    PlayFabLogging::SaveToLocalLogNoStack("CheckForUpdate = " + platform::AppUpdateErrorCodeName(result.error),
                                          engine::LogType::Error);
}

// Info and options come by value because this routine can still need them after CheckForUpdate,
// which holds the originals, has finished.
engine::Routine GoogleInAppUpdateController::StartImmediateUpdate(platform::AppUpdateInfo appUpdateInfo_i,
                                                                  platform::AppUpdateOptions appUpdateOptions_i) {
    std::shared_ptr<platform::AppUpdateClient> manager = _appUpdateManager;
    if (!manager) co_return;
    engine::Task<void> request = RequestUpdate(*manager, appUpdateInfo_i, appUpdateOptions_i);
    co_await request;
}

} // namespace game
