#pragma once

// The main screen with the push module installed, the game's analytics
// client writing its events to a file of the test's data folder (collection
// on), the permissions scripted, and the in-process backend of the settings
// fixture. Messages reach the game as the poller hands them over: through
// the client's Deliver.

#include "services/SettingsFixture.h"

#include "game/currency/GemController.h"
#include "game/frame/services/FirebaseController.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/permissions/Permissions.h"
#include "screens/frame/MainScreen.h"
#include "services/push/FirebaseAnalyticsModule.h"
#include "services/push/FirebasePushNotification.h"
#include "services/push/PushMessages.h"
#include "services/push/PushPopups.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ticks::test {

inline StaticReset pushResets{[] {
    game::FirebasePushNotification::ResetForTests();
    game::FirebaseAnalyticsModule::ResetForTests();
    game::PushMessages::ResetForTests();
}};

class PushFixture : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        platform::AnalyticsSettings settings;
        settings.eventLogFile = eventLog();
        analytics = std::make_shared<platform::AnalyticsClient>(std::move(settings));
        analytics->SetAnalyticsCollectionEnabled(true);
        game::FirebaseController::SetClient(analytics);
        permissions = std::make_shared<platform::Permissions>();
        game::FirebasePushNotification::SetPermissions(permissions);
    }

    void Start() {
        BuildInScene([](engine::Scene& scene) {
            game::BuildMainScreen(scene);
            game::InstallPush();
        });
        StartEconomy();
    }

    void Send(const std::string& id, game::PushMessages::Data data) { analytics->Deliver({id, std::move(data)}); }
    static game::FirebasePushNotification& Push() { return *game::FirebasePushNotification::Instance(); }
    static double Gems() { return game::GemController::CurrentGems(); }

    // The gift popup when one is shown.
    static game::PushNotificationFreeGemsPrefab* Gift() {
        engine::GameObject* found = FindObject("PushNotificationFreeGemsPrefab");
        if (found == nullptr || !found->activeInHierarchy()) return nullptr;
        return found->GetComponent<game::PushNotificationFreeGemsPrefab>();
    }
    static game::AllowNotificationsRequestPrefab* Prompt() {
        engine::GameObject* found = FindObject("AllowNotificationsRequestPrefab");
        if (found == nullptr || !found->activeInHierarchy()) return nullptr;
        return found->GetComponent<game::AllowNotificationsRequestPrefab>();
    }

    std::filesystem::path eventLog() const { return dataDir() / "analytics-events.log"; }
    // The event names in the log file, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        std::ifstream file(eventLog());
        for (std::string line; std::getline(file, line);) names.push_back(line.substr(line.find('\t') + 1));
        return names;
    }

    std::shared_ptr<platform::AnalyticsClient> analytics;
    std::shared_ptr<platform::Permissions> permissions;
};

} // namespace ticks::test
