#pragma once

// The testers' debug tools in the main scene: the controller that checks the
// player's switch, its corner button (hidden until the switch is found) and
// the grant panel's look.
//
//   setup.mainSceneContent.push_back([](engine::Scene& scene) {
//       game::BuildMainScreen(scene);
//       game::InstallDebugTools(scene);
//   });

#include "engine/pool/Pool.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// Adds the controller and the hidden debug button over the main screen.
void InstallDebugTools(engine::Scene& mainScene);

const engine::PoolTemplate& DebugPanelPopupTemplate();

}  // namespace game
