#pragma once

// SettingsPrefab: the settings popup the header opens. It shows the player's
// backend id (selecting it copies the id) and the app version, holds the
// volume sliders and the two display switches (written into the save record
// at once; the next save takes them to disk), and opens the account and
// service popups, the support mail and the game's links.
//
// Each popup template is set by whoever builds the window; a button whose
// template is missing stays hidden. The clipboard and the link opener are
// the program's, handed in once with SetPlatform.

#include "engine/app/Clipboard.h"
#include "engine/app/UrlOpener.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/base/UIPanel.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace game {

struct SettingsPopups;

class SettingsPrefab : public UIPanel<SettingsPrefab> {
public:
    static constexpr std::string_view kCopiedText = "ID Copied : ";
    static constexpr std::string_view kNotLoggedIn = "Not logged in";
    static constexpr std::string_view kMailSubject = "Horavel Support Email";
    static constexpr std::string_view kMailBody =
        "App Name: Horavel, App Version: {0}, Playfab ID: {1} UTC Time: {2}, Device: {3}, Operating System: {4} "
        "\r\n \r\n *Please write your message here. If you are reporting a bug, please explain your issue as best "
        "you can.*";

    engine::InputField* playfabId = nullptr;
    engine::Label* versionText = nullptr;
    engine::Button* loadCloudSaveButton = nullptr;
    engine::Button* loginButton = nullptr;
    engine::Button* supportButton = nullptr;
    engine::Button* discordButton = nullptr;
    engine::Button* redditButton = nullptr;
    engine::Button* fullResetButton = nullptr;
    engine::Button* consentButton = nullptr;
    engine::Button* leaderBoardButton = nullptr;
    engine::Button* quitRoundButton = nullptr;
    engine::Button* changeNameButton = nullptr;
    engine::Toggle* batterySaverToggle = nullptr;
    engine::Toggle* keepScreenAwakeToggle = nullptr;
    engine::Button* changeLogButon = nullptr;
    engine::Button* deleteAccountButton = nullptr;
    // closeButton comes from UIPanel.
    engine::Slider* soundSlider = nullptr;
    engine::Slider* musicSlider = nullptr;

    const engine::PoolTemplate* loadCloudSavePrefab = nullptr;
    const engine::PoolTemplate* loginToAccountPrefab = nullptr;
    const engine::PoolTemplate* fullResetPrefab = nullptr;
    const engine::PoolTemplate* leaderBoardSelectPrefab = nullptr;
    const engine::PoolTemplate* changeNameRequestPrefab = nullptr;
    const engine::PoolTemplate* deleteAccountPrefab = nullptr;

    // Takes the popup templates and shows exactly the buttons that have one.
    void SetPopups(const SettingsPopups& popups);

    void LoadCloudSavePrefab();
    void LoginToAccountPrefab();
    void FullResetPrefab();
    void OpenLeaderBoards();
    void OpenChangeNameRequest();
    void OpenDeleteAccountPrefab();
    void CopyPlayfabID();
    void SendSupportEmail();
    void OpenDiscordInvite();
    void OpenChangeLog();
    void OpenReddit();
    void ShowConsent();
    void QuitRound();
    void ChangeSoundVolume(double volume);
    void ChangeMusicVolume(double volume);
    void BatterySaverChange(bool value);
    void KeepScreenAwakeChange(bool value);

    // Outside a round: no quit button, the reset and delete buttons shown.
    void SetupOutSideRound();
    void SetupInRound();
    // The login button shows while the player has no e-mail account.
    void CheckAccountCreated();

    // Form encoding, then every "+" (a space) as "%20"; a "+" of the text
    // was already "%2B" and stays so.
    static std::string EscapeUrl(std::string_view text);
    // ASCII letters, digits and "*-._" stay, a space is "+", every other
    // byte of the UTF-8 text is "%XX" in upper-case hex.
    static std::string FormEncode(std::string_view text);
    // "yyyy-MM-dd HH:mm:ss" of the UTC time.
    static std::string GeneralDateTime(std::chrono::system_clock::time_point utc);
    // The mailto link of a support mail sent now.
    static std::string SupportMailLink(std::chrono::system_clock::time_point utcNow);

    // The program's clipboard and link opener; none: an in-memory clipboard
    // and the desktop's opener.
    static void SetPlatform(std::shared_ptr<engine::IClipboard> clipboard,
                            std::shared_ptr<engine::IUrlOpener> urlOpener);
    static void ResetForTests();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn(const engine::PoolTemplate* tmpl, const char* what);
    void Open(std::string_view url);
    void ShowButtonsWithTemplates();
};

} // namespace game
