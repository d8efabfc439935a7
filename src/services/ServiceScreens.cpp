#include "services/ServiceScreens.h"

#include "services/accounts/AccountScreens.h"
#include "services/calendar/CalendarScreens.h"
#include "services/debug/DebugScreens.h"
#include "services/leaderboard/LeaderboardScreens.h"
#include "services/offers/OfferScreens.h"
#include "services/push/FirebasePushNotification.h"
#include "services/settings/SettingsScreens.h"
#include "services/tutorial/TutorialScreens.h"

namespace game {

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
    // A new player's welcome lies under every popup; the calendar opens
    // behind whatever is open when its server time comes in.
    InstallTutorial(mainScene);
    InstallDailyReward(mainScene);
    InstallOffers(mainScene);
    InstallPush();
}

} // namespace game
