/*
 * Runs the settings panel: it shows the save record's values, passes changes on and opens the
 * other popups, links and the support mail. OnEnable wires the controls and OnDisable unwires
 * them, so the panel listens only while it is open. Button visibility follows from the popup
 * templates given to SetPopups, the login state, the consent rule and whether a round is on. The
 * round state has no field of its own and is read from the quit button. Clipboard and link opener
 * are shared by all panels and can be replaced through SetPlatform.
 */
#include "services/settings/SettingsPrefab.h"

#include "engine/app/AppInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "game/frame/GameController.h"
#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabLogin.h"
#include "game/save/SaveGameController.h"
#include "services/consent/ConsentController.h"
#include "services/settings/ServiceLinks.h"
#include "services/settings/SettingsScreens.h"
#include "services/settings/SettingsTextController.h"
#include "services/toast/InGameNotificationController.h"

#include <cstdio>
#include <ctime>
#include <initializer_list>

namespace game {

namespace {

// A null pointer means that no choice was made yet; Clipboard and UrlOpener then create their
// default on first use and keep it here.
struct Platform {
    std::shared_ptr<engine::IClipboard> clipboard;
    std::shared_ptr<engine::IUrlOpener> urlOpener;
};

Platform& ThePlatform() {
    static Platform platform;
    return platform;
}

engine::IClipboard& Clipboard() {
    Platform& platform = ThePlatform();
    // Without a clipboard from SetPlatform, the text goes to the headless one.
    if (!platform.clipboard) platform.clipboard = std::make_shared<engine::HeadlessClipboard>();
    return *platform.clipboard;
}

engine::IUrlOpener& UrlOpener() {
    Platform& platform = ThePlatform();
    if (!platform.urlOpener) platform.urlOpener = std::make_shared<engine::DesktopUrlOpener>();
    return *platform.urlOpener;
}

// `text` with each "{N}" replaced by values[N] in one pass, so a value that
// itself holds "{1}" is not filled in again.
std::string FillSlots(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With five values, "{1}" matches: values[1] is appended and i moves on by 2, with the
        // loop's own step passing the closing brace. "{7}" fails the size test and is copied as it
        // stands, character by character. The test on i + 2 keeps both look-aheads inside the
        // text.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            static_cast<std::size_t>(text[i + 1] - '0') < values.size()) {
            out += values.begin()[text[i + 1] - '0'];
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

void Show(engine::Button* button, bool shown) {
    if (button != nullptr) button->gameObject().SetActive(shown);
}

void Click(engine::Button* button, SettingsPrefab* prefab, void (SettingsPrefab::*action)()) {
    // The handler keeps a plain pointer to the panel, so every button wired through here must also
    // be in OnDisable's list.
    if (button != nullptr) ButtonExtensions::SetClick(*button, [prefab, action] { (prefab->*action)(); });
}

void Unclick(engine::Button* button) {
    if (button != nullptr) ButtonExtensions::ClearClick(*button);
}

} // namespace

void SettingsPrefab::SetPlatform(std::shared_ptr<engine::IClipboard> clipboard,
                                 std::shared_ptr<engine::IUrlOpener> urlOpener) {
    // Both are replaced together; passing null for one brings its default back at the next use.
    ThePlatform() = Platform{std::move(clipboard), std::move(urlOpener)};
}

void SettingsPrefab::ResetForTests() { ThePlatform() = Platform{}; }

// ---------------------------------------------------------------------------
// Lifecycle

void SettingsPrefab::Start() {
    // Once is enough, since OnDisable leaves this label alone.
    if (versionText != nullptr) versionText->SetText(SettingsTextController::GetVersion());
}

void SettingsPrefab::OnEnable() {
    UIPanel::OnEnable();
    // Lets the login button and the shown id change while the panel is open, when the account is
    // made from a popup above it.
    SettingsEvents::AccountCreated().Add(this, &SettingsPrefab::CheckAccountCreated);

    // The quit button is missing here on purpose of order: SetupInRound wires it, and the consent
    // button is wired further down under its own condition.
    Click(loadCloudSaveButton, this, &SettingsPrefab::LoadCloudSavePrefab);
    Click(loginButton, this, &SettingsPrefab::LoginToAccountPrefab);
    Click(supportButton, this, &SettingsPrefab::SendSupportEmail);
    Click(discordButton, this, &SettingsPrefab::OpenDiscordInvite);
    Click(fullResetButton, this, &SettingsPrefab::FullResetPrefab);
    Click(leaderBoardButton, this, &SettingsPrefab::OpenLeaderBoards);
    Click(changeNameButton, this, &SettingsPrefab::OpenChangeNameRequest);
    Click(changeLogButon, this, &SettingsPrefab::OpenChangeLog);
    Click(redditButton, this, &SettingsPrefab::OpenReddit);
    Click(deleteAccountButton, this, &SettingsPrefab::OpenDeleteAccountPrefab);

    // The controls show the record's values before they listen, so showing
    // them writes nothing back.
    const SaveFileModel* record = SaveGameController::GetSaveFile();
    // The panel still opens: the controls keep the values they have, and their handlers are added
    // all the same.
    if (record == nullptr) engine::Log::Warning("SettingsPrefab: no save record to show");
    if (soundSlider != nullptr) {
        if (record != nullptr) soundSlider->SetValueWithoutNotify(record->SoundVolume);
        soundSlider->onValueChanged.Add(this, &SettingsPrefab::ChangeSoundVolume);
    }
    if (musicSlider != nullptr) {
        if (record != nullptr) musicSlider->SetValueWithoutNotify(record->MusicVolume);
        musicSlider->onValueChanged.Add(this, &SettingsPrefab::ChangeMusicVolume);
    }
    if (batterySaverToggle != nullptr) {
        if (record != nullptr) batterySaverToggle->SetIsOnWithoutNotify(record->BatterySaver);
        batterySaverToggle->onValueChanged.Add(this, &SettingsPrefab::BatterySaverChange);
    }
    if (keepScreenAwakeToggle != nullptr) {
        if (record != nullptr) keepScreenAwakeToggle->SetIsOnWithoutNotify(record->KeepScreenAwake);
        keepScreenAwakeToggle->onValueChanged.Add(this, &SettingsPrefab::KeepScreenAwakeChange);
    }
    if (playfabId != nullptr) {
        playfabId->SetTextWithoutNotify(PlayFabLogin::playfabId());
        // A lambda cannot be named again for removal, so OnDisable clears the whole event; a
        // handler added to it elsewhere would be lost as well.
        playfabId->onSelect.Add([this](const std::string&) { CopyPlayfabID(); });
    }

    ShowButtonsWithTemplates();
    CheckAccountCreated();
    // The player reopens the consent panel only where consent is asked for.
    if (ConsentController::ConsentRequired()) {
        Show(consentButton, true);
        Click(consentButton, this, &SettingsPrefab::ShowConsent);
    } else {
        Show(consentButton, false);
        // Consent may have been required at an earlier opening, so the click is taken off along
        // with the button.
        Unclick(consentButton);
    }
    // The click is wired above like the others, but the link is empty, so the button is kept from
    // being pressed.
    if (redditButton != nullptr) redditButton->SetInteractable(false);
}

void SettingsPrefab::OnDisable() {
    // Includes the quit and consent buttons, which are wired only in some cases; clearing them
    // here covers those cases too.
    for (engine::Button* button :
         {loadCloudSaveButton, loginButton, supportButton, discordButton, redditButton, fullResetButton, consentButton,
          leaderBoardButton, quitRoundButton, changeNameButton, changeLogButon, deleteAccountButton}) {
        Unclick(button);
    }
    if (soundSlider != nullptr) soundSlider->onValueChanged.Remove(this, &SettingsPrefab::ChangeSoundVolume);
    if (musicSlider != nullptr) musicSlider->onValueChanged.Remove(this, &SettingsPrefab::ChangeMusicVolume);
    if (batterySaverToggle != nullptr) {
        batterySaverToggle->onValueChanged.Remove(this, &SettingsPrefab::BatterySaverChange);
        // Reset after the handler is gone and without notice, so that false reaches neither the
        // record nor the game. The next OnEnable shows the record's value again.
        batterySaverToggle->SetIsOnWithoutNotify(false);
    }
    if (keepScreenAwakeToggle != nullptr) {
        keepScreenAwakeToggle->onValueChanged.Remove(this, &SettingsPrefab::KeepScreenAwakeChange);
        keepScreenAwakeToggle->SetIsOnWithoutNotify(false);
    }
    if (playfabId != nullptr) playfabId->onSelect.Clear();
    SettingsEvents::AccountCreated().Remove(this, &SettingsPrefab::CheckAccountCreated);
    UIPanel::OnDisable();
}

// ---------------------------------------------------------------------------
// Which buttons show

void SettingsPrefab::SetPopups(const SettingsPopups& popups) {
    // Only pointers are kept, so the templates must live as long as the panel can spawn from them.
    // A null one hides its button.
    loadCloudSavePrefab = popups.loadCloudSave;
    loginToAccountPrefab = popups.loginToAccount;
    fullResetPrefab = popups.fullReset;
    leaderBoardSelectPrefab = popups.leaderBoardSelect;
    changeNameRequestPrefab = popups.changeNameRequest;
    deleteAccountPrefab = popups.deleteAccount;
    // The templates may arrive after OnEnable has already chosen the buttons, so the choice is
    // made again.
    ShowButtonsWithTemplates();
    CheckAccountCreated();
}

void SettingsPrefab::ShowButtonsWithTemplates() {
    Show(loadCloudSaveButton, loadCloudSavePrefab != nullptr);
    Show(leaderBoardButton, leaderBoardSelectPrefab != nullptr);
    Show(changeNameButton, changeNameRequestPrefab != nullptr);
    // The reset and delete buttons show outside a round only.
    if (quitRoundButton == nullptr || !quitRoundButton->gameObject().activeSelf()) {
        Show(fullResetButton, fullResetPrefab != nullptr);
        Show(deleteAccountButton, deleteAccountPrefab != nullptr);
    }
}

void SettingsPrefab::SetupOutSideRound() {
    // Hidden first, because ShowButtonsWithTemplates takes a shown quit button as the sign of a
    // round.
    Show(quitRoundButton, false);
    Unclick(quitRoundButton);
    Show(deleteAccountButton, deleteAccountPrefab != nullptr);
    Show(fullResetButton, fullResetPrefab != nullptr);
}

void SettingsPrefab::SetupInRound() {
    Show(quitRoundButton, true);
    // OnDisable clears this click and OnEnable does not set it, so a panel opened in a round needs
    // this call after each enabling.
    Click(quitRoundButton, this, &SettingsPrefab::QuitRound);
    Show(deleteAccountButton, false);
    Show(fullResetButton, false);
}

void SettingsPrefab::CheckAccountCreated() {
    // Two conditions must hold: there is a login popup to open, and the player has no account yet.
    Show(loginButton, loginToAccountPrefab != nullptr && !PlayFabLogin::IsAccountCreated());
    // An e-mail login made from this window changes the player: show the
    // account's id, not the device's.
    if (playfabId != nullptr) playfabId->SetTextWithoutNotify(PlayFabLogin::playfabId());
}

// ---------------------------------------------------------------------------
// Popups

void SettingsPrefab::Spawn(const engine::PoolTemplate* tmpl, const char* what) {
    // The buttons of absent templates are hidden, so this mainly catches calls made from code; the
    // name completes the log line, as in "no template for the login".
    if (tmpl == nullptr) {
        engine::Log::Warning(std::string("SettingsPrefab: no template for the ") + what);
        return;
    }
    PoolExtensions::SpawnHere(*tmpl, true);
}

// Inside this class the name means this method and hides the popup class of the same name; the
// template is the member that starts with a small letter. The same holds for FullResetPrefab.
void SettingsPrefab::LoadCloudSavePrefab() { Spawn(loadCloudSavePrefab, "cloud load"); }
void SettingsPrefab::LoginToAccountPrefab() { Spawn(loginToAccountPrefab, "login"); }
void SettingsPrefab::FullResetPrefab() { Spawn(fullResetPrefab, "full reset"); }
void SettingsPrefab::OpenLeaderBoards() { Spawn(leaderBoardSelectPrefab, "leaderboards"); }
void SettingsPrefab::OpenChangeNameRequest() { Spawn(changeNameRequestPrefab, "name change"); }
void SettingsPrefab::OpenDeleteAccountPrefab() { Spawn(deleteAccountPrefab, "account deletion"); }

void SettingsPrefab::ShowConsent() {
    ConsentController* consent = ConsentController::Instance();
    if (consent == nullptr) {
        engine::Log::Warning("SettingsPrefab: no consent step to show");
        return;
    }
    consent->ShowConsent();
}

void SettingsPrefab::QuitRound() { Close(); }

// ---------------------------------------------------------------------------
// Settings

void SettingsPrefab::ChangeSoundVolume(double volume) {
    GameController* game = GameController::Instance();
    if (game == nullptr) {
        engine::Log::Error("SettingsPrefab: no game controller to take the sound volume");
        return;
    }
    // The slider reports a double and the controller takes a float. The panel itself writes no
    // volume to the record, unlike the two toggles below.
    game->ChangeSoundVolume(static_cast<float>(volume));
}

void SettingsPrefab::ChangeMusicVolume(double volume) {
    GameController* game = GameController::Instance();
    if (game == nullptr) {
        engine::Log::Error("SettingsPrefab: no game controller to take the music volume");
        return;
    }
    game->ChangeMusicVolume(static_cast<float>(volume));
}

void SettingsPrefab::BatterySaverChange(bool value) {
    if (!SaveGameController::HasSaveFile()) {
        engine::Log::Error("SettingsPrefab: no save record to keep the battery saver");
        return;
    }
    // Stored before the check: the check is passed no value, so the new setting has to be in place
    // when it runs.
    SaveGameController::SetBatterySaver(value);
    GameController::CheckBatterySaver();
}

void SettingsPrefab::KeepScreenAwakeChange(bool value) {
    if (!SaveGameController::HasSaveFile()) {
        engine::Log::Error("SettingsPrefab: no save record to keep the screen setting");
        return;
    }
    // The same order as for the battery saver: store first, then let the game apply it.
    SaveGameController::SetKeepScreenAwake(value);
    GameController::CheckKeepScreenAwake();
}

// ---------------------------------------------------------------------------
// Id, mail and links

void SettingsPrefab::CopyPlayfabID() {
    const std::string& id = PlayFabLogin::playfabId();
    // Copied before the controller is looked up, so without a controller only the confirmation is
    // lost.
    Clipboard().SetText(id);
    InGameNotificationController* notes = InGameNotificationController::Instance();
    if (notes == nullptr) {
        engine::Log::Warning("SettingsPrefab: no notification controller to confirm the copy");
        return;
    }
    notes->ShowToolBarNotification(std::string(kCopiedText) + id);
}

void SettingsPrefab::Open(std::string_view url) {
    const engine::UrlOpenResult result = UrlOpener().OpenURL(url);
    // A link that fails to open is only logged; the player gets no message.
    if (!result) engine::Log::Warning("SettingsPrefab: " + result.error);
}

// The time is taken at the press, so the mail carries the moment it was started and not that of
// the panel's opening.
void SettingsPrefab::SendSupportEmail() { Open(SupportMailLink(std::chrono::system_clock::now())); }
void SettingsPrefab::OpenDiscordInvite() { Open(links::kChatInviteUrl); }
void SettingsPrefab::OpenChangeLog() { Open(links::kChangeLogUrl); }
void SettingsPrefab::OpenReddit() { Open(links::kRedditUrl); }

std::string SettingsPrefab::FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Room for the worst case, in which each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // A plain char may be signed, and a byte above 127 would then give a negative index into
        // kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' || byte == '_';
        if (plain) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high half comes first: "@" is 0x40, which gives 4 and 0, so "%40". A letter
            // outside ASCII is written byte by byte, one escape for each byte of its encoding.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string SettingsPrefab::EscapeUrl(std::string_view text) {
    std::string encoded = FormEncode(text);
    std::string out;
    out.reserve(encoded.size());
    for (const char c : encoded) {
        // A plus typed in the text is already "%2B" by now, so each "+" met here stands for a
        // space. "a b+c" becomes "a+b%2Bc" and then "a%20b%2Bc". Mail links need this, because a
        // mail program may show "+" as a plus.
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

std::string SettingsPrefab::GeneralDateTime(std::chrono::system_clock::time_point utc) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm parts{};
    // Gives UTC whatever the device's time zone, and writes into the caller's own struct instead
    // of a shared one.
    gmtime_r(&seconds, &parts);
    char text[80];
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as 2000 and 01. A four-digit
    // year makes 19 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

std::string SettingsPrefab::SupportMailLink(std::chrono::system_clock::time_point utcNow) {
    // The id is empty before the first login and is sent so; only a missing
    // one would read "Not logged in", and the login always keeps a text.
    const std::string& id = PlayFabLogin::playfabId();
    const engine::IDeviceInfo& device = PlayFabConnection::Device();
    // The position decides the slot: version is {0}, id {1}, time {2}, model {3} and system {4},
    // so the list and kMailBody must change together. The time is a temporary that lives until
    // this statement ends, by which point FillSlots has copied it.
    const std::string body = FillSlots(kMailBody, {engine::AppInfo::version(), id, GeneralDateTime(utcNow),
                                                   device.deviceModel(), device.operatingSystem()});
    // Each part is escaped on its own, so an "&" or "=" inside the subject or body cannot be taken
    // for a separator. The slots are filled before this step, since escaping turns "{" into "%7B"
    // and they would no longer be found.
    return "mailto:" + EscapeUrl(links::kSupportAddress) + "?subject=" + EscapeUrl(kMailSubject) +
           "&body=" + EscapeUrl(body);
}

} // namespace game
