#pragma once

// The game's three scenes, built from code and registered with the scene
// manager by name: the first (loading) scene, "MainGameScene" and
// "ReloadGameScene". The program registers them once and then loads
// SceneController::firstScene.
//
//   game::FrameSceneSetup setup;
//   setup.mixer = mixer;                 // the app's mixer (one is made if none)
//   setup.mainSceneContent.push_back(BuildEconomy);
//   game::FrameScenes::Register(std::move(setup));
//   engine::SceneManager::LoadScene(game::SceneController::firstScene);

#include "engine/app/UrlOpener.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class GameController;

// Links of the build the frame's popups open. Empty: that button only logs
// a warning.
struct FrameLinkSettings {
    std::string discordInvite;
};

struct FrameSceneSetup {
    std::shared_ptr<engine::AudioMixer> mixer;
    // Played in a loop through "MusicVolume"; none: the music source stays silent.
    std::shared_ptr<const engine::AudioClip> music;
    float saveCooldown = 60.0f;
    FrameLinkSettings links;
    // Opens the links above; none: the desktop's own opener.
    std::shared_ptr<engine::IUrlOpener> urlOpener;
    // The rest of the main scene (economy, screens), built after the frame's
    // own objects, in this order.
    std::vector<std::function<void(engine::Scene&)>> mainSceneContent;
};

class FrameScenes {
public:
    // Registers (or re-registers) the three scenes.
    static void Register(FrameSceneSetup setup);

    // The main scene's objects, for each build.
    static constexpr const char* kCanvasName = "PopupCanvas";
    static constexpr const char* kSafeAreaName = "PopupSafeArea";
    static constexpr const char* kGameControllerName = "GameController";
};

} // namespace game
