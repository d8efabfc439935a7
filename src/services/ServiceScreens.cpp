#include "services/ServiceScreens.h"

#include "services/debug/DebugScreens.h"
#include "services/leaderboard/LeaderboardScreens.h"

namespace game {

void InstallServiceScreens(engine::Scene& mainScene) {
    InstallLeaderboard(mainScene);
    InstallDebugTools(mainScene);
}

} // namespace game
