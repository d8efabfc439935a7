#include "game/frame/FrameScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetBuilders.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/base/PopupWidgets.h"
#include "game/frame/CanvasController.h"
#include "game/frame/GameController.h"
#include "game/frame/LoadNoticeBanner.h"
#include "game/frame/LoadingScene.h"
#include "game/frame/ReloadGameScene.h"
#include "game/frame/SceneController.h"
#include "game/frame/services/BetaNotice.h"
#include "game/frame/services/FirebaseController.h"
#include "game/frame/services/PlayfabIntegrationController.h"
#include "game/frame/services/SetInitVolumePrefab.h"
#include "game/save/SaveGameController.h"
#include "game/save/SaveGameControllerLoader.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace game {

using engine::GameObject;

namespace {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::AddImage;
using engine::AddLabel;
using engine::CreateStretched;
using engine::CreateTopLeft;
using engine::RectOf;

// The frame's own widgets beside the shared popup look.
using popup::AddButton;
using popup::Card;
using popup::CardCloseButton;
using popup::CardTitle;
using popup::kFaintTextColor;
using popup::kLinkColor;
using popup::kRounded;
using popup::kTextColor;
constexpr Color kTrackColor{0.25f, 0.28f, 0.35f};
constexpr Color kFillColor{0.30f, 0.78f, 0.45f};
constexpr Color kBoxColor{0.93f, 0.94f, 0.97f};
constexpr Color kCheckColor{0.20f, 0.62f, 0.30f};
constexpr Color kBannerColor{0.96f, 0.72f, 0.28f, 0.98f};
constexpr Color kBannerTextColor{0.14f, 0.11f, 0.06f};

// Track, fill and round handle; 0..1.
engine::Slider& AddSlider(const char* name, GameObject& parent, float x, float y, float w, float h) {
    GameObject& o = CreateTopLeft(name, parent, x, y, w, h);
    AddImage(o, kTrackColor, kRounded);
    GameObject& fillArea = CreateStretched("Fill Area", o);
    GameObject& fill = CreateStretched("Fill", fillArea);
    AddImage(fill, kFillColor, kRounded).SetRaycastTarget(false);
    GameObject& handleArea = CreateStretched("Handle Area", o);
    GameObject& handle = GameObject::CreateUI("Handle", &handleArea);
    RectOf(handle).SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f}); // the slider moves it along x
    RectOf(handle).SetSizeDelta({h + 6.0f, 6.0f});
    AddImage(handle, Color::white(), "circle").SetRaycastTarget(false);
    auto& slider = o.AddComponent<engine::Slider>();
    slider.SetFillRect(&RectOf(fill));
    slider.SetHandleRect(&RectOf(handle));
    return slider;
}

engine::PoolTemplate SetInitVolumeTemplate() {
    return engine::PoolTemplate::Make("SetInitVolumePrefab", [](GameObject* parent) -> GameObject& {
        constexpr float kWidth = 460.0f;
        GameObject& root = Card("SetInitVolumePrefab", parent, kWidth, 270.0f, 200.0f);
        CardTitle(root, "Volume");
        engine::Button& close = CardCloseButton(root, kWidth);
        AddLabel(CreateTopLeft("SoundCaption", root, 24, 84, 120, 40), "Sound", 26, kTextColor);
        engine::Slider& sound = AddSlider("SoundSlider", root, 150, 90, 280, 28);
        AddLabel(CreateTopLeft("MusicCaption", root, 24, 146, 120, 40), "Music", 26, kTextColor);
        engine::Slider& music = AddSlider("MusicSlider", root, 150, 152, 280, 28);
        auto& version = AddLabel(CreateTopLeft("Version", root, 24, 214, kWidth - 48, 36), "", 22, kFaintTextColor,
                                 TextAnchor::MiddleRight);

        auto& panel = root.AddComponent<SetInitVolumePrefab>();
        panel.closeButton = &close;
        panel.soundSlider = &sound;
        panel.musicSlider = &music;
        panel.version = &version;
        return root;
    });
}

engine::PoolTemplate BetaNoticeTemplate(const FrameLinkSettings& links, std::shared_ptr<engine::IUrlOpener> opener) {
    return engine::PoolTemplate::Make(
        "BetaNotice", [invite = links.discordInvite, opener = std::move(opener)](GameObject* parent) -> GameObject& {
            constexpr float kWidth = 460.0f;
            GameObject& root = Card("BetaNotice", parent, kWidth, 330.0f, -190.0f);
            CardTitle(root, "Beta version");
            engine::Button& close = CardCloseButton(root, kWidth);
            auto& body = AddLabel(CreateTopLeft("Body", root, 24, 70, kWidth - 48, 100),
                                  "Thanks for playing this early version. Things may still change, and "
                                  "progress may be reset. Tell us what you find in our chat.",
                                  22, kTextColor, TextAnchor::UpperLeft);
            body.SetWordWrap(true);
            engine::Button& link =
                AddButton(CreateTopLeft("DiscordLink", root, 24, 184, kWidth - 48, 56), kLinkColor, kRounded,
                          "Join the chat", 26);

            GameObject& toggleObject = CreateTopLeft("DontShowAgain", root, 24, 262, 300, 44);
            GameObject& box = CreateTopLeft("Box", toggleObject, 0, 2, 40, 40);
            auto& boxImage = AddImage(box, kBoxColor, kRounded);
            auto& check = AddImage(CreateStretched("Check", box, 6, 6, 6, 6), kCheckColor, "check");
            check.SetRaycastTarget(false);
            AddLabel(CreateTopLeft("Caption", toggleObject, 54, 0, 246, 44), "Don't show again", 24, kTextColor);
            auto& toggle = toggleObject.AddComponent<engine::Toggle>();
            toggle.SetTargetGraphic(&boxImage);
            toggle.SetGraphic(&check);

            auto& panel = root.AddComponent<BetaNotice>();
            panel.closeButton = &close;
            panel.discordLink = &link;
            panel.dontShowAgain = &toggle;
            panel.discordInviteUrl = invite;
            panel.urlOpener = opener;
            return root;
        });
}

// Only built when the save system left a notice for this start.
void BuildLoadNoticeBanner(GameObject& safeArea) {
    GameObject& banner = GameObject::CreateUI("LoadNoticeBanner", &safeArea);
    RectTransform& rt = RectOf(banner);
    rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt.SetPivot({0.5f, 1.0f});
    rt.SetAnchoredPosition({0.0f, -10.0f});
    rt.SetSizeDelta({-20.0f, 84.0f});
    AddImage(banner, kBannerColor, kRounded);
    auto& message = AddLabel(CreateStretched("Message", banner, 16, 68, 8, 8), "", 20, kBannerTextColor);
    // The notice is shown as it is, never read as markup.
    message.SetRichText(false);
    message.SetWordWrap(true);
    GameObject& closeObject = GameObject::CreateUI("CloseButton", &banner);
    RectTransform& closeRt = RectOf(closeObject);
    closeRt.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    closeRt.SetPivot({1.0f, 0.5f});
    closeRt.SetAnchoredPosition({-14.0f, 0.0f});
    closeRt.SetSizeDelta({44.0f, 44.0f});
    engine::Button& close = AddButton(closeObject, {0.22f, 0.18f, 0.12f}, "circle", "X", 24);

    auto& component = banner.AddComponent<LoadNoticeBanner>();
    component.message = &message;
    component.closeButton = &close;
}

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
    canvas.AddComponent<engine::Canvas>();
    auto& hint = GameObject::CreateUI("Hint", &canvas).AddComponent<engine::Label>();
    canvas.AddComponent<LoadingScene>().hintScreen = &hint;
}

void BuildMainGameScene(const MainSceneParts& parts) {
    GameObject& canvasObject = GameObject::CreateUI(FrameScenes::kCanvasName);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    GameObject& safeArea = GameObject::CreateUI(FrameScenes::kSafeAreaName, &canvasObject);
    safeArea.AddComponent<engine::SafeArea>();
    auto& canvasController = canvasObject.AddComponent<CanvasController>();
    canvasController.popupCanvas = &canvas;
    canvasController.popupSafeArea = &safeArea.transform();

    GameObject& frame = GameObject::Create(FrameScenes::kGameControllerName);
    auto& music = GameObject::Create("GameMusic", &frame).AddComponent<engine::AudioSource>();
    music.SetOutput(parts.setup.mixer, engine::AudioGroup::Music);
    music.SetClip(parts.setup.music);
    music.SetLoop(true);
    auto& game = frame.AddComponent<GameController>();
    game.saveCooldown = parts.setup.saveCooldown;
    game.soundAudioMixer = parts.setup.mixer;
    game.setInitVolumePrefab = parts.setInitVolumePrefab;
    game.setInitVolumeSpawnArea = &safeArea.transform();
    game.gameMusic = &music;
    game.betaNotice = parts.betaNotice;

    if (!SaveGameController::LoadNotice().empty()) BuildLoadNoticeBanner(safeArea);
}

void BuildReloadGameScene(engine::Scene&) {
    GameObject& canvas = GameObject::CreateUI("ReloadCanvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<ReloadGameScene>();
}

} // namespace

void FrameScenes::Register(FrameSceneSetup setup) {
    if (setup.mixer == nullptr) setup.mixer = std::make_shared<engine::AudioMixer>();
    if (setup.urlOpener == nullptr) setup.urlOpener = std::make_shared<engine::DesktopUrlOpener>();
    auto parts = std::make_shared<MainSceneParts>();
    parts->setup = std::move(setup);
    parts->setInitVolumePrefab = SetInitVolumeTemplate();
    parts->betaNotice = BetaNoticeTemplate(parts->setup.links, parts->setup.urlOpener);

    engine::SceneManager::RegisterScene(std::string(SceneController::firstScene), BuildFirstScene);
    engine::SceneManager::RegisterScene(std::string(SceneController::mainGameScene), [parts](engine::Scene& scene) {
        BuildMainGameScene(*parts);
        for (const auto& content : parts->setup.mainSceneContent) content(scene);
    });
    engine::SceneManager::RegisterScene(std::string(SceneController::transitionScene), BuildReloadGameScene);
}

} // namespace game
