#pragma once

// The service screens on the main screen: the leaderboard, the settings with
// the account, cloud-load, reset, name and deletion popups it opens, and the
// debug tools, the consent step, the update check and the local
// notifications. The program calls this once the main screen is built.

namespace engine {
class Scene;
}

namespace game {

void InstallServiceScreens(engine::Scene& mainScene);

} // namespace game
