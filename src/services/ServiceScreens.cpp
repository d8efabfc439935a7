/*
 * Installs the service screens on the main scene, one installer after another, and routes the
 * player's consent choice to the analytics module. The account popups' templates are gathered
 * first, because the settings installer takes them all in one struct.
 */
#include "services/ServiceScreens.h"

#include "engine/core/Log.h"
#include "services/accounts/AccountScreens.h"
#include "services/calendar/CalendarScreens.h"
#include "services/consent/ConsentController.h"
#include "services/consent/ConsentScreens.h"
#include "services/debug/DebugScreens.h"
#include "services/leaderboard/LeaderboardScreens.h"
#include "services/offers/OfferScreens.h"
#include "services/platform/PlatformServices.h"
#include "services/push/FirebaseAnalyticsModule.h"
#include "services/push/FirebasePushNotification.h"
#include "services/settings/SettingsScreens.h"
#include "services/tutorial/TutorialScreens.h"

namespace game {

void ConnectConsentToAnalytics() {
    ConsentController::SetAnalyticsConsentSink([](bool consent) {
        // Looked up when a choice arrives, not when the sink is set, so the sink can be connected
        // before the module exists. With no module at that moment the choice is only logged here,
        // not kept for later.
        if (FirebaseAnalyticsModule* analytics = FirebaseAnalyticsModule::Instance()) {
            analytics->SetConsent(consent);
        } else {
            engine::Log::Warning("Consent: no analytics module to tell the player's choice");
        }
    });
}

void InstallServiceScreens(engine::Scene& mainScene) {
    InstallLeaderboard(mainScene);
    SettingsPopups popups;
    popups.loadCloudSave = &LoadCloudSavePopupTemplate();
    popups.loginToAccount = &LoginToAccountPopupTemplate();
    popups.fullReset = &FullResetPopupTemplate();
    popups.leaderBoardSelect = &LeaderBoardSelectPopupTemplate();
    popups.changeNameRequest = &ChangeNameRequestPopupTemplate();
    popups.deleteAccount = &DeleteAccountPopupTemplate();
    InstallSettings(mainScene, popups);
    InstallDebugTools(mainScene);
    // The sink goes in before the consent step, so a choice reported while that step is being
    // installed already has a receiver.
    ConnectConsentToAnalytics();
    InstallConsent(mainScene);
    InstallPlatformServices(mainScene);
    // A new player's welcome lies under every popup; the calendar opens
    // behind whatever is open when its server time comes in.
    InstallTutorial(mainScene);
    InstallDailyReward(mainScene);
    InstallOffers(mainScene);
    InstallPush();
}

} // namespace game
