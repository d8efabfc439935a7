/*
 * Builds the widget trees of the settings window and of the cloud save and full reset popups, and
 * hooks the window into the main scene's header. Each builder makes its widgets first, then adds
 * the popup's component to the root and stores pointers to those widgets in it; what a button does
 * is left to that component. The builders are wrapped in pool templates kept in function-local
 * statics, so the addresses handed out stay valid. InstallSettings gives the header the window's
 * template and a callback that sets up the window it is passed.
 */
#include "services/settings/SettingsScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetBuilders.h"
#include "screens/frame/HeaderPrefab.h"
#include "screens/look/Look.h"
#include "screens/popups/PopupControls.h"
#include "services/settings/CloudSavePopups.h"
#include "services/settings/SettingsPrefab.h"
#include "services/toast/InGameNotificationController.h"

namespace game {

using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr float kRowHeight = 40.0f;

// A caption and the read-only id field beside it; selecting the field copies.
engine::InputField& IdRow(GameObject& body) {
    GameObject& row = look::Row("IdRow", body, 12.0f);
    look::Size(row, -1.0f, kRowHeight);
    engine::Label& caption = look::Text(row, "Caption", "Player ID", look::kBodySize);
    // BuildSettings passes the same 110 to its slider rows, so change the figures together.
    look::Size(caption.gameObject(), 110.0f, -1.0f);
    GameObject& field = GameObject::CreateUI("PlayfabId", &row);
    look::Size(field, -1.0f, kRowHeight, 1.0f);
    engine::Image& well = engine::AddImage(field, look::kInsetColor, "round");
    GameObject& textObject = engine::CreateStretched("Text", field, 10, 10, 4, 4);
    engine::Label& text =
        engine::AddLabel(textObject, "", look::kSmallSize, look::kText, TextAnchor::MiddleLeft);
    auto& input = field.AddComponent<engine::InputField>();
    input.SetTargetGraphic(&well);
    input.SetTextComponent(&text);
    // An input field is used so that the id can be selected; read-only keeps the player from
    // typing over it.
    input.SetReadOnly(true);
    return input;
}

// Two buttons side by side, sharing the row.
GameObject& ButtonRow(GameObject& body, const char* name) {
    GameObject& row = look::Row(name, body);
    look::Size(row, -1.0f, look::kSmallButtonHeight);
    return row;
}

// Uses the same kSmallButtonHeight that ButtonRow gives its row, so change both together.
engine::Button& Button(GameObject& row, const char* name, const char* caption, look::ButtonStyle style) {
    return look::TextButton(row, name, caption, style, -1.0f, look::kSmallButtonHeight, look::kSmallSize);
}

// Adds the rows in the order of the calls, from the id row down to the danger row. Each button is
// made whatever popup templates exist, as hiding those without one is left to
// SettingsPrefab::SetPopups.
GameObject& BuildSettings(GameObject* parent) {
    using look::ButtonStyle;
    look::PopupParts popup = look::Popup("SettingsPrefab", parent, "Settings", 480.0f);
    GameObject& body = *popup.body;
    engine::InputField& id = IdRow(body);
    engine::Label& version = look::Text(body, "Version", "", look::kSmallSize, TextAnchor::MiddleRight, look::kFaintText);
    engine::Slider& sound = popups::SliderRow(body, "Sound", "Sound", "SoundSlider", 110.0f, kRowHeight);
    engine::Slider& music = popups::SliderRow(body, "Music", "Music", "MusicSlider", 110.0f, kRowHeight);
    engine::Toggle& battery = popups::CheckBox(body, "BatterySaver", "Battery saver (30 FPS)");
    engine::Toggle& awake = popups::CheckBox(body, "KeepScreenAwake", "Keep screen awake");

    GameObject& account = ButtonRow(body, "AccountRow");
    engine::Button& cloud = Button(account, "LoadCloudSaveButton", "Load Cloud Save", ButtonStyle::Secondary);
    engine::Button& login = Button(account, "LoginButton", "Log In", ButtonStyle::Primary);
    GameObject& players = ButtonRow(body, "PlayersRow");
    engine::Button& boards = Button(players, "LeaderBoardButton", "Leaderboards", ButtonStyle::Secondary);
    engine::Button& name = Button(players, "ChangeNameButton", "Change Name", ButtonStyle::Secondary);
    GameObject& contact = ButtonRow(body, "ContactRow");
    engine::Button& support = Button(contact, "SupportButton", "Support", ButtonStyle::Secondary);
    engine::Button& chat = Button(contact, "DiscordButton", "Chat", ButtonStyle::Secondary);
    GameObject& news = ButtonRow(body, "NewsRow");
    engine::Button& changeLog = Button(news, "ChangeLogButon", "Change Log", ButtonStyle::Secondary);
    engine::Button& reddit = Button(news, "RedditButton", "Community", ButtonStyle::Secondary);
    // SetupOutSideRound takes Quit Round away, so outside a round this row holds at most the
    // privacy button.
    GameObject& more = ButtonRow(body, "MoreRow");
    engine::Button& consent = Button(more, "ConsentButton", "Privacy", ButtonStyle::Secondary);
    engine::Button& quit = Button(more, "QuitRoundButton", "Quit Round", ButtonStyle::Danger);
    GameObject& danger = ButtonRow(body, "DangerRow");
    engine::Button& reset = Button(danger, "FullResetButton", "Full Reset", ButtonStyle::Danger);
    engine::Button& remove = Button(danger, "DeleteAccountButton", "Delete Account", ButtonStyle::Danger);

    // The component is wired last, when the widgets exist to be pointed at. The locals are
    // references, so &id is the address of the widget itself and not of a local that ends with
    // this function. A new widget needs both a line above and an assignment here.
    auto& settings = popup.root->AddComponent<SettingsPrefab>();
    settings.playfabId = &id;
    settings.versionText = &version;
    settings.loadCloudSaveButton = &cloud;
    settings.loginButton = &login;
    settings.supportButton = &support;
    settings.discordButton = &chat;
    settings.redditButton = &reddit;
    settings.fullResetButton = &reset;
    settings.consentButton = &consent;
    settings.leaderBoardButton = &boards;
    settings.quitRoundButton = &quit;
    settings.changeNameButton = &name;
    settings.batterySaverToggle = &battery;
    settings.keepScreenAwakeToggle = &awake;
    settings.changeLogButon = &changeLog;
    settings.deleteAccountButton = &remove;
    settings.closeButton = popup.close;
    settings.soundSlider = &sound;
    settings.musicSlider = &music;
    return *popup.root;
}

GameObject& BuildLoadCloudSave(GameObject* parent) {
    using look::ButtonStyle;
    look::PopupParts popup = look::Popup("LoadCloudSavePrefab", parent, "Cloud Save");
    GameObject& body = *popup.body;
    look::Paragraph(body, "Explain", "Compare the time played on this device with the copy in your account.",
                    look::kBodySize, TextAnchor::UpperLeft, look::kFaintText);
    // Makes one row of caption and time and returns the time's label. The return type is spelled
    // out because a lambda without it would return a Label by value, not a reference to the one in
    // the row.
    const auto timeRow = [&body](const char* name, const char* caption) -> engine::Label& {
        GameObject& row = look::Row(name, body, 12.0f);
        look::Size(row, -1.0f, kRowHeight);
        engine::Label& label = look::Text(row, "Caption", caption, look::kBodySize);
        look::Size(label.gameObject(), 150.0f, -1.0f);
        return look::Value(row, "Time", "", look::kHeadingSize, TextAnchor::MiddleRight, look::kAccent);
    };
    engine::Label& local = timeRow("LocalTime", "This device");
    engine::Label& cloud = timeRow("CloudTime", "Cloud copy");
    GameObject& row = look::Row("Choice", body);
    look::Size(row, -1.0f, look::kButtonHeight);
    engine::Button& keep = look::TextButton(row, "LoadLocalSave", "Keep Local", ButtonStyle::Secondary);
    engine::Button& load = look::TextButton(row, "LoadCloudSave", "Load Cloud", ButtonStyle::Primary);

    auto& prefab = popup.root->AddComponent<LoadCloudSavePrefab>();
    prefab.localTime = &local;
    prefab.cloudTime = &cloud;
    // The button captioned Keep Local is loadLocalSave, and Load Cloud is loadCloudSave. Swapping
    // them would still compile, as both are Button pointers, and would turn the player's choice
    // round.
    prefab.loadCloudSave = &load;
    prefab.loadLocalSave = &keep;
    prefab.close = popup.close;
    return *popup.root;
}

// Builds the confirmation only. The backup its text promises is not made here, so keep the wording
// in step with what the reset does.
GameObject& BuildFullReset(GameObject* parent) {
    using look::ButtonStyle;
    look::PopupParts popup = look::Popup("FullResetPrefab", parent, "Full Reset");
    GameObject& body = *popup.body;
    look::Paragraph(body, "Explain",
                    "Start the whole game over from nothing. A backup of your progress is kept in your account.",
                    look::kBodySize);
    GameObject& row = look::Row("Choice", body);
    look::Size(row, -1.0f, look::kButtonHeight);
    engine::Button& cancel = look::TextButton(row, "Cancel", "Cancel", ButtonStyle::Secondary);
    engine::Button& reset = look::TextButton(row, "Reset", "Reset", ButtonStyle::Danger);

    auto& prefab = popup.root->AddComponent<FullResetPrefab>();
    prefab.reset = &reset;
    prefab.cancel = &cancel;
    prefab.close = popup.close;
    return *popup.root;
}

} // namespace

// Made on the first call and the same object on each later one. InstallSettings stores its address
// in the header, so it must not be a temporary or an ordinary local.
const engine::PoolTemplate& SettingsPopupTemplate() {
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make("SettingsPrefab", BuildSettings);
    return tmpl;
}

const engine::PoolTemplate& LoadCloudSavePopupTemplate() {
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make("LoadCloudSavePrefab", BuildLoadCloudSave);
    return tmpl;
}

const engine::PoolTemplate& FullResetPopupTemplate() {
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make("FullResetPrefab", BuildFullReset);
    return tmpl;
}

void InstallSettings(engine::Scene& mainScene, const SettingsPopups& popups) {
    // Done before the header search, so the controller exists even when the function gives up
    // below.
    InGameNotificationController::Ensure();
    HeaderPrefab* header = nullptr;
    // Stops at the first root with a header; headers under later roots are left as they are.
    for (GameObject* root : mainScene.GetRootGameObjects()) {
        header = root->GetComponentInChildren<HeaderPrefab>(true);
        if (header != nullptr) break;
    }
    if (header == nullptr) {
        engine::Log::Error("InstallSettings: the main scene has no header to open the settings from");
        return;
    }
    header->settingsPrefab = &SettingsPopupTemplate();
    // The header chose its button's visibility when it was enabled, before
    // it had a window to open.
    if (header->settingsButton != nullptr) header->settingsButton->gameObject().SetActive(true);
    // popups is captured by value because the caller's struct may be gone when the header runs
    // this. The copy holds plain pointers, so the templates themselves have to outlive the
    // callback; the ones made in this file do, being statics.
    header->setupSettingsWindow = [popups](GameObject& window) {
        SettingsPrefab* settings = window.GetComponent<SettingsPrefab>();
        if (settings == nullptr) return;
        // Templates first, then the round state, which decides about the quit, reset and delete
        // buttons.
        settings->SetPopups(popups);
        settings->SetupOutSideRound();
    };
}

} // namespace game
