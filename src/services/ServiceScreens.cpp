#include "services/ServiceScreens.h"

#include "services/accounts/AccountScreens.h"
#include "services/consent/ConsentScreens.h"
#include "services/debug/DebugScreens.h"
#include "services/leaderboard/LeaderboardScreens.h"
#include "services/platform/PlatformServices.h"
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
    InstallConsent(mainScene);
    InstallPlatformServices(mainScene);
}

} // namespace game
