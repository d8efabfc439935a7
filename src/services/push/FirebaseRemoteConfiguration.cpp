/*
 * Brings the remote flags into the save record and reads single values straight from the client's
 * remote configuration. FetchData sets the defaults, fetches and activates, waiting for each step
 * before the next, and only then copies the values into the record. The record's written flag ends
 * later calls at once, while the two getters bypass the record and ask the client on each call.
 */
#include "services/push/FirebaseRemoteConfiguration.h"

#include "game/frame/services/FirebaseController.h"
#include "game/save/SaveGameController.h"

#include <memory>

namespace game {

const std::map<std::string, std::string>& FirebaseRemoteConfiguration::defaultData() {
    static const std::map<std::string, std::string> data = {{"UnlockAllAfterTutorial", "false"},
                                                            {"SkipTutorial", "false"}};
    return data;
}

engine::Task<void> FirebaseRemoteConfiguration::FetchData() {
    if (SaveGameController::FirebaseDataModel().HasWrittenRemoteConfig) co_return;
    // Held across the waits: the client stays while this runs.
    const std::shared_ptr<platform::AnalyticsClient> client = FirebaseController::SharedClient();
    platform::RemoteConfig& remote = client->remoteConfig();
    engine::Task<void> defaults = remote.SetDefaults(defaultData());
    co_await defaults;
    engine::Task<void> fetch = remote.Fetch();
    co_await fetch;
    engine::Task<bool> activate = remote.Activate();
    (void)co_await activate;
    // Read live: a cloud load meanwhile replaced the record, and this one counts.
    game::FirebaseDataModel& data = SaveGameController::FirebaseDataModel();
    data.RemoteConfig_UnlockAllAfterTutorial = remote.GetValue("UnlockAllAfterTutorial").Bool();
    data.RemoteConfig_SkipTutorial = remote.GetValue("SkipTutorial").Bool();
    // Set last, so a step that throws before this leaves the flag unset and a later call tries
    // again.
    data.HasWrittenRemoteConfig = true;
}

bool FirebaseRemoteConfiguration::GetDataBool(const std::string& key) {
    return FirebaseController::Client().remoteConfig().GetValue(key).Bool();
}

double FirebaseRemoteConfiguration::GetDataDouble(const std::string& key) {
    return FirebaseController::Client().remoteConfig().GetValue(key).Double();
}

} // namespace game
