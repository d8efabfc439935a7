#pragma once

// The service screens on the main screen: the leaderboard, the settings with
// the account, cloud-load, reset, name and deletion popups it opens, the
// debug tools, the consent step, the update check, the local notifications,
// the visit calendar, the tutorial, the offers and the push module (gift and
// permission popups). The program calls this once the main screen is built.

namespace engine {
class Scene;
}

namespace game {

void InstallServiceScreens(engine::Scene& mainScene);

// The consent step's choice switches the analytics module's collection.
void ConnectConsentToAnalytics();

} // namespace game
