#pragma once

// The leaderboard screens: the chooser, the window and its rows, laid out
// with the screens' look, and their installation into the main scene.
//
//   setup.mainSceneContent.push_back(game::BuildMainScreen);
//   setup.mainSceneContent.push_back(game::InstallLeaderboard);   // after the header exists
//
// Each template is one object for the run, so the pool reuses its instances.

#include "engine/pool/Pool.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// Adds the persistent leaderboard controller (a copy that already survives
// from an earlier scene is kept and the new one removes itself) and gives
// the scene's header the chooser, showing its leaderboard button.
void InstallLeaderboard(engine::Scene& mainScene);

// The board chooser; the header and the settings screen open it as a popup.
const engine::PoolTemplate& LeaderBoardSelectPopupTemplate();
// The most-time board's window and its rows.
const engine::PoolTemplate& LeaderboardPopupTemplate();
const engine::PoolTemplate& LeaderboardLineItemTemplate();

}  // namespace game
