#pragma once

// The main scene's screens: the header, the six panels, the footer and the
// popups' looks. The program and the tests put them into the main scene
// after the economy:
//
//   setup.mainSceneContent.push_back([economy](engine::Scene& scene) { game::BuildEconomy(scene, *economy); });
//   setup.mainSceneContent.push_back(game::BuildMainScreen);

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class FooterPrefab;
class HeaderPrefab;

struct MainScreenParts {
    HeaderPrefab* header = nullptr;
    FooterPrefab* footer = nullptr;
};

MainScreenParts BuildMainScreen(engine::Scene& scene);

}  // namespace game
