/*
 * Registers the builders of the game's three scenes. Register fills in missing services, moves the
 * setup into one shared MainSceneParts and makes the popup templates from it; the scene manager
 * runs a builder when its scene loads. The first scene sets up the save loader and the online
 * services beside a loading canvas. The main scene makes the popup canvas, then the game
 * controller that spawns popups into its safe area, then the content the caller supplied.
 */
#include "game/frame/FrameScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/CanvasController.h"
#include "game/frame/GameController.h"
#include "game/frame/LoadNoticeBanner.h"
#include "game/frame/LoadingScene.h"
#include "game/frame/ReloadGameScene.h"
#include "game/frame/SceneController.h"
#include "game/frame/services/BetaNotice.h"
#include "game/frame/services/FirebaseController.h"
#include "game/online/PlayfabIntegrationController.h"
#include "game/frame/services/SetInitVolumePrefab.h"
#include "game/save/SaveGameController.h"
#include "game/save/SaveGameControllerLoader.h"

#include <memory>
#include <string>
#include <utility>

namespace game {

using engine::GameObject;

namespace {

// The frame's popups take their widget trees from their classes' templates
// (the screens install the laid-out ones) each time an instance is built, so
// it does not matter whether the screens were installed before or after the
// scenes were registered.
engine::PoolTemplate SetInitVolumeTemplate() {
    return engine::PoolTemplate::Make("SetInitVolumePrefab", [](GameObject* parent) -> GameObject& {
        return SetInitVolumePrefab::Template().build(parent);
    });
}

engine::PoolTemplate BetaNoticeTemplate(const FrameLinkSettings& links, std::shared_ptr<engine::IUrlOpener> opener) {
    // The invite and the opener are captured by value, so every notice built later still has them
    // after the arguments here are gone.
    return engine::PoolTemplate::Make(
        "BetaNotice", [invite = links.discordInvite, opener = std::move(opener)](GameObject* parent) -> GameObject& {
            GameObject& root = BetaNotice::Template().build(parent);
            // The fields are set on each new instance, because the installed template knows
            // nothing of the build's links. A template without the component is logged, and its
            // root is still returned so that the spawn has an object.
            if (auto* panel = root.GetComponent<BetaNotice>()) {
                panel->discordInviteUrl = invite;
                panel->urlOpener = opener;
            } else {
                engine::Log::Error("The beta notice template builds no BetaNotice");
            }
            return root;
        });
}

// What a main scene build needs, kept between loads. The builder reads it as const, so each load
// starts from the same values.
struct MainSceneParts {
    FrameSceneSetup setup;
    engine::PoolTemplate setInitVolumePrefab;
    engine::PoolTemplate betaNotice;
};

void BuildFirstScene(engine::Scene&) {
    GameObject::Create("SaveGameControllerLoader").AddComponent<SaveGameControllerLoader>();
    GameObject::Create("PlayfabIntegrationController").AddComponent<PlayfabIntegrationController>();
    GameObject::Create("FirebaseController").AddComponent<FirebaseController>();

    GameObject& canvas = GameObject::CreateUI("LoadingCanvas");
    canvas.AddComponent<engine::Canvas>().SetExpand(true);
    auto& hint = GameObject::CreateUI("Hint", &canvas).AddComponent<engine::Label>();
    // The loading component gets a plain pointer to the label, which lives under the same canvas.
    canvas.AddComponent<LoadingScene>().hintScreen = &hint;
}

// Builds the canvas before the controller, since the controller needs the safe area as its spawn
// parent.
void BuildMainGameScene(const MainSceneParts& parts) {
    GameObject& canvasObject = GameObject::CreateUI(FrameScenes::kCanvasName);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // The game's screens are portrait: a window of another shape gives them
    // more room on one side, never less than the reference on either.
    canvas.SetExpand(true);
    GameObject& safeArea = GameObject::CreateUI(FrameScenes::kSafeAreaName, &canvasObject);
    safeArea.AddComponent<engine::SafeArea>();
    auto& canvasController = canvasObject.AddComponent<CanvasController>();
    canvasController.popupCanvas = &canvas;
    // CanvasController's Awake passes this pointer to the pool, so it must be set before the
    // component wakes; a null one is logged as an error.
    canvasController.popupSafeArea = &safeArea.transform();

    GameObject& frame = GameObject::Create(FrameScenes::kGameControllerName);
    auto& music = GameObject::Create("GameMusic", &frame).AddComponent<engine::AudioSource>();
    // Routed through the Music group of the same mixer that GameController sets the levels on;
    // with a different mixer the music slider would have no effect.
    music.SetOutput(parts.setup.mixer, engine::AudioGroup::Music);
    music.SetClip(parts.setup.music);
    music.SetLoop(true);
    auto& game = frame.AddComponent<GameController>();
    // Awake copies this into the running countdown, so a value set after waking would miss the
    // first autosave.
    game.saveCooldown = parts.setup.saveCooldown;
    game.soundAudioMixer = parts.setup.mixer;
    game.setInitVolumePrefab = parts.setInitVolumePrefab;
    game.setInitVolumeSpawnArea = &safeArea.transform();
    // The source is not started here: GameController plays it from a coroutine after its Start.
    game.gameMusic = &music;
    game.betaNotice = parts.betaNotice;

    // Only built when the save system left a notice for this start.
    if (!SaveGameController::LoadNotice().empty()) LoadNoticeBanner::Template().build(&safeArea);
}

void BuildReloadGameScene(engine::Scene&) {
    GameObject& canvas = GameObject::CreateUI("ReloadCanvas");
    canvas.AddComponent<engine::Canvas>().SetExpand(true);
    canvas.AddComponent<ReloadGameScene>();
}

} // namespace

void FrameScenes::Register(FrameSceneSetup setup) {
    // The default must be in place before the setup is moved, because the music source and the
    // game controller both take the mixer from it.
    if (setup.mixer == nullptr) setup.mixer = std::make_shared<engine::AudioMixer>();
    if (setup.urlOpener == nullptr) setup.urlOpener = std::make_shared<engine::DesktopUrlOpener>();
    auto parts = std::make_shared<MainSceneParts>();
    // From here on the local setup is moved from, so the lines below read parts->setup instead.
    parts->setup = std::move(setup);
    parts->setInitVolumePrefab = SetInitVolumeTemplate();
    parts->betaNotice = BetaNoticeTemplate(parts->setup.links, parts->setup.urlOpener);

    engine::SceneManager::RegisterScene(std::string(SceneController::firstScene), BuildFirstScene);
    // The lambda shares ownership of parts, which keeps the setup and templates alive after
    // Register returns and for every later load of the scene.
    engine::SceneManager::RegisterScene(std::string(SceneController::mainGameScene), [parts](engine::Scene& scene) {
        BuildMainGameScene(*parts);
        // Runs on each load, not once, so whatever a callback captures has to stay valid between
        // loads.
        for (const auto& content : parts->setup.mainSceneContent) content(scene);
    });
    engine::SceneManager::RegisterScene(std::string(SceneController::transitionScene), BuildReloadGameScene);
}

} // namespace game
