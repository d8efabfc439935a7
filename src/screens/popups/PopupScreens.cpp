/*
 * Builds four widget trees and puts each behind a pool template that the matching component class
 * can spawn from. Each builder makes the whole tree first, then adds the component to its root and
 * stores pointers to the labels, buttons and sliders in it. Labels left empty here are filled at
 * run time. The template functions wrap the builders, and InstallPopupScreens passes their
 * addresses to the component classes, so it has to run before the first spawn that should use
 * these trees. UninstallPopupScreens takes the same four pointers back.
 */
#include "screens/popups/PopupScreens.h"

#include "game/base/PoolExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/frame/LoadNoticeBanner.h"
#include "game/frame/services/BetaNotice.h"
#include "game/frame/services/SetInitVolumePrefab.h"
#include "game/offline/WelcomeBackPrefab.h"
#include "screens/look/Look.h"
#include "screens/popups/PopupControls.h"

namespace game {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// The title is built empty because its label is handed over as youWereOffline: the headline is
// text written at run time.
GameObject& BuildWelcomeBack(GameObject* parent) {
    // The time away is the headline; the cap and the gains stand under it.
    look::PopupParts popup = look::Popup("WelcomeBackPrefab", parent, "");
    GameObject& body = *popup.body;
    engine::Label& cap = look::Text(body, "MaxOffline", "", look::kSmallSize, TextAnchor::MiddleLeft, look::kFaintText);
    // Gains may be far-layer numbers: they shrink rather than overflow.
    const auto gain = [&body](const char* name) -> engine::Label* {
        return &look::Value(body, name, "", look::kHeadingSize);
    };
    // The order of these calls is the order of the lines in the body, below the cap added first.
    engine::Label* ticks = gain("TicksIncrease");
    engine::Label* gears = gain("GearIncrease");
    engine::Label* shards = gain("TimeShardIncrease");
    engine::Label* orbs = gain("EnhancementOrbIncrease");
    engine::Label* items = gain("PrestigeItemIncrease");

    auto& prefab = popup.root->AddComponent<WelcomeBackPrefab>();
    prefab.youWereOffline = popup.title;
    prefab.maxOffline = &cap;
    prefab.ticksIncrease = ticks;
    prefab.gearIncrease = gears;
    prefab.timeShardIncrease = shards;
    prefab.enhancementOrbIncrease = orbs;
    prefab.prestigeItemIncrease = items;
    prefab.closeButton = popup.close;
    return *popup.root;
}

GameObject& BuildBetaNotice(GameObject* parent) {
    look::PopupParts popup = look::Popup("BetaNotice", parent, "Beta version");
    GameObject& body = *popup.body;
    look::Paragraph(body, "Body",
                    "Thanks for playing this early version. Things may still change, and progress may be reset. "
                    "Tell us what you find in our chat.",
                    look::kBodySize);
    engine::Button& link = look::TextButton(body, "DiscordLink", "Join the chat", look::ButtonStyle::Secondary);
    engine::Toggle& box = popups::CheckBox(body, "DontShowAgain", "Don't show again");

    auto& notice = popup.root->AddComponent<BetaNotice>();
    notice.closeButton = popup.close;
    notice.discordLink = &link;
    notice.dontShowAgain = &box;
    return *popup.root;
}

GameObject& BuildSetInitVolume(GameObject* parent) {
    look::PopupParts popup = look::Popup("SetInitVolumePrefab", parent, "Volume");
    GameObject& body = *popup.body;
    // Both rows get the same caption width, 90, so the two sliders start at the same x. The row
    // height of 40 holds the knob, which is the default slider height 28 plus 6, so 34.
    engine::Slider& sound = popups::SliderRow(body, "Sound", "Sound", "SoundSlider", 90.0f, 40.0f);
    engine::Slider& music = popups::SliderRow(body, "Music", "Music", "MusicSlider", 90.0f, 40.0f);
    engine::Label& version =
        look::Text(body, "Version", "", look::kSmallSize, TextAnchor::MiddleRight, look::kFaintText);

    auto& panel = popup.root->AddComponent<SetInitVolumePrefab>();
    panel.closeButton = popup.close;
    panel.soundSlider = &sound;
    panel.musicSlider = &music;
    panel.version = &version;
    return *popup.root;
}

GameObject& BuildLoadNoticeBanner(GameObject* parent) {
    // The parent is dereferenced here, so this builder must be given one.
    GameObject& banner = look::Card("LoadNoticeBanner", *parent, look::kAccent, {16, 10, 10, 10});
    engine::RectTransform& rect = engine::RectOf(banner);
    // Anchored along the parent's top edge from left to right, with the pivot on the strip's own
    // top edge, so a taller message grows downwards.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -10.0f});
    // The width is relative to the stretched anchors: a parent 1000 wide gives 1000 - 20 = 980,
    // centred by the pivot, which leaves 10 at each side to match the 10 above.
    rect.SetSizeDelta({-20.0f, 0.0f});
    // Nothing under the strip reacts to a tap on it.
    banner.GetComponent<engine::Image>()->SetRaycastTarget(true);

    GameObject& line = look::Row("Line", banner, 12.0f);
    engine::Label& message =
        look::Paragraph(line, "Message", "", look::kBodySize, TextAnchor::MiddleLeft, look::kBackground);
    // The notice is shown as it is, never read as markup.
    message.SetRichText(false);
    // Width and height are equal so that the circle sprite set below stays round.
    engine::Button& close = look::TextButton(line, "CloseButton", "X", look::ButtonStyle::Plain, 44.0f, 44.0f, 22.0f);
    close.image()->SetSprite("circle");

    // Last: it reads the notice into its message when it wakes.
    auto& component = banner.AddComponent<LoadNoticeBanner>();
    component.message = &message;
    component.closeButton = &close;
    return banner;
}

}  // namespace

namespace {

}  // namespace

const engine::PoolTemplate& WelcomeBackPopupTemplate() { return TemplateOf<BuildWelcomeBack>("WelcomeBackPrefab"); }
const engine::PoolTemplate& BetaNoticePopupTemplate() { return TemplateOf<BuildBetaNotice>("BetaNotice"); }
const engine::PoolTemplate& SetInitVolumePopupTemplate() {
    return TemplateOf<BuildSetInitVolume>("SetInitVolumePrefab");
}
const engine::PoolTemplate& LoadNoticeBannerTemplate() {
    return TemplateOf<BuildLoadNoticeBanner>("LoadNoticeBanner");
}

// Pointers are passed, not copies, so each template function has to return a reference to a
// lasting object.
void InstallPopupScreens() {
    WelcomeBackPrefab::SetTemplate(&WelcomeBackPopupTemplate());
    BetaNotice::SetTemplate(&BetaNoticePopupTemplate());
    SetInitVolumePrefab::SetTemplate(&SetInitVolumePopupTemplate());
    LoadNoticeBanner::SetTemplate(&LoadNoticeBannerTemplate());
}

// Must name the same classes as InstallPopupScreens: one left out would keep its template from
// here.
void UninstallPopupScreens() {
    WelcomeBackPrefab::SetTemplate(nullptr);
    BetaNotice::SetTemplate(nullptr);
    SetInitVolumePrefab::SetTemplate(nullptr);
    LoadNoticeBanner::SetTemplate(nullptr);
}

}  // namespace game
