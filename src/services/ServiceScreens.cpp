#include "services/ServiceScreens.h"

#include "services/accounts/AccountScreens.h"
#include "services/debug/DebugScreens.h"
#include "services/leaderboard/LeaderboardScreens.h"
#include "services/push/FirebasePushNotification.h"
#include "services/settings/SettingsScreens.h"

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
    InstallPush();
}

} // namespace game
