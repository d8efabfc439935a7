#pragma once

// The main screen with the settings and the consent step installed, a
// consent-form client of a chosen region, the preference store of the test's
// data folder and a record of every analytics switch.
//
//   client->HoldInfoUpdates(true);   // before StartConsent: a slow answer
//   StartConsent(platform::ConsentRegion::Required);

#include "SettingsFixture.h"

#include "engine/storage/AppDataFolder.h"
#include "engine/storage/Prefs.h"
#include "game/save/SaveGameController.h"
#include "platform/consent/ConsentClient.h"
#include "services/consent/ConsentController.h"
#include "services/consent/ConsentPrefab.h"
#include "services/consent/ConsentScreens.h"
#include "services/consent/DetermineGDPR.h"
#include "services/consent/RichTextLinkOpener.h"
#include "services/consent/UMPManager.h"
#include "services/platform/GoogleInAppUpdateController.h"
#include "services/platform/LocalNotificationsController.h"
#include "services/platform/PlatformServices.h"
#include "game/frame/services/ReviewController.h"

#include <memory>
#include <optional>
#include <vector>

namespace ticks::test {

inline StaticReset consentResets{[] {
    game::SetPlatformClients({});
    game::UMPManager::ResetForTests();
    game::ConsentController::ResetForTests();
    game::GoogleInAppUpdateController::ResetForTests();
    game::DetermineGDPR::ResetForTests();
    game::ReviewController::ResetForTests();
}};

class ConsentFixture : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        prefs = std::make_shared<engine::Prefs>(engine::AppDataFolder(dataDir()));
        client.reset();
        analytics.clear();
        game::ConsentController::SetAnalyticsConsentSink([this](bool on) { analytics.push_back(on); });
    }

    // The client made (unless a test made one already) and handed in, the
    // main screen built; frames run until the client's first answers arrived.
    void StartConsent(platform::ConsentRegion region, int frames = 3) {
        if (!client) client = platform::ConsentClient::Make(region, prefs);
        client->SetRegion(region);
        game::PlatformClients clients;
        clients.prefs = prefs;
        clients.consent = client;
        clients.urlOpener = opener;
        game::SetPlatformClients(clients);
        game::ConsentController::SetAnalyticsConsentSink([this](bool on) { analytics.push_back(on); });
        BuildInScene([](engine::Scene& scene) {
            game::BuildMainScreen(scene);
            game::InstallSettings(scene, AllPopups());
            game::InstallConsent(scene);
        });
        StartEconomy();
        StepFrames(frames);
    }

    static game::ConsentPrefab* Panel() {
        engine::GameObject* panel = FindObject("ConsentPrefab");
        if (panel == nullptr || !panel->activeInHierarchy()) return nullptr;
        return panel->GetComponent<game::ConsentPrefab>();
    }
    static game::ConsentFormPrefab* Form() {
        engine::GameObject* form = FindObject("ConsentFormPrefab");
        if (form == nullptr || !form->activeInHierarchy()) return nullptr;
        return form->GetComponent<game::ConsentFormPrefab>();
    }

    // The three keys as the file in the data folder has them (-1: absent).
    struct Keys {
        int admob = -1;
        int firebase = -1;
        int set = -1;
        bool operator==(const Keys&) const = default;
    };
    Keys StoredKeys() const {
        const engine::Prefs file(engine::AppDataFolder{dataDir()});
        return Keys{file.GetInt("adMobConsent", -1), file.GetInt("firebaseCosent", -1), file.GetInt("consentSet", -1)};
    }
    static game::UMPManager* UMPManagerInstance() { return game::UMPManager::Instance(); }
    // The manager's information-updated event raised once more.
    static void UMPManagerFire() {
        if (game::UMPManager* manager = game::UMPManager::Instance()) manager->consentInfoUpdated.Fire();
    }
    static std::optional<game::ConsentModel> Stored() { return game::SaveGameController::ConsentModel(); }

    static game::ConsentModel Finished(bool analyticsOn) {
        game::ConsentModel model;
        model.ConsentFinished = true;
        model.FireBaseConsent = analyticsOn;
        model.ConsentDescription = "what the player saw";
        return model;
    }

    std::shared_ptr<engine::Prefs> prefs;
    std::shared_ptr<platform::ConsentClient> client;
    std::vector<bool> analytics;
};

} // namespace ticks::test
