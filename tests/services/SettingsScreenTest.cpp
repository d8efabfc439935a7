/*
 * Exercises the settings window as a player meets it, opened from the main screen, and compares
 * its controls with the save record, the clipboard, the opened links and the spawned popups. A
 * test prepares the record, the popups or the login first, then calls StartScreen() and
 * OpenSettings(), because the window reads its state as it opens. Closing matters as much as
 * opening: the same object is used again, so it must stop writing and listening while closed and
 * read everything afresh afterwards.
 */
#include "SettingsFixture.h"

#include "engine/app/AppInfo.h"
#include "engine/app/DeviceInfo.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "numbers/clock/TimeController.h"

#include <gtest/gtest.h>

namespace ticks::test {
namespace {

using game::SaveGameController;
using game::SettingsPrefab;

class SettingsScreen : public SettingsFixture {
protected:
    // Collected anew on each call. Toasts return to a pool when they expire, so a pointer from an
    // earlier call may belong to a toast that has gone or been reused.
    static std::vector<game::ToolBarNotificationPrefab*> ActiveToasts() {
        std::vector<game::ToolBarNotificationPrefab*> alive;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            for (auto* toast : root->GetComponentsInChildren<game::ToolBarNotificationPrefab>())
                alive.push_back(toast);
        return alive;
    }
};

TEST_F(SettingsScreen, ControlsShowTheRecordAndWriteWhatThePlayerSets) {
    // The two volumes differ and the two switches are opposite, so controls wired to the wrong
    // field would show. 0.25 and 0.75 are exact in binary, which lets the stored float be compared
    // exactly with the slider's double. 0.1 is not, hence the float comparison further down.
    game::SaveFileModel record = NewRecord();
    record.SoundVolume = 0.25f;
    record.MusicVolume = 0.75f;
    record.BatterySaver = true;
    record.KeepScreenAwake = false;
    SaveGameController::SetSaveFile(record);
    StartScreen();
    SettingsPrefab& settings = OpenSettings();

    // Shown as stored, and showing them wrote nothing back.
    EXPECT_DOUBLE_EQ(settings.soundSlider->value(), 0.25);
    EXPECT_DOUBLE_EQ(settings.musicSlider->value(), 0.75);
    EXPECT_TRUE(settings.batterySaverToggle->isOn());
    EXPECT_FALSE(settings.keepScreenAwakeToggle->isOn());
    EXPECT_EQ(settings.versionText->text(), game::SettingsTextController::GetVersion());

    settings.soundSlider->SetValue(0.5);
    settings.musicSlider->SetValue(0.1);
    EXPECT_FLOAT_EQ(SaveGameController::SoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SaveGameController::MusicVolume(), 0.1f);

    // The record has the saver on, so it is switched off first to make both calls real changes:
    // off gives 60 frames a second, on gives 30.
    settings.batterySaverToggle->SetIsOn(false);
    EXPECT_FALSE(SaveGameController::BatterySaver());
    EXPECT_EQ(engine::Time::Instance().targetFrameRate(), 60);
    settings.batterySaverToggle->SetIsOn(true);
    EXPECT_EQ(engine::Time::Instance().targetFrameRate(), 30);

    settings.keepScreenAwakeToggle->SetIsOn(true);
    EXPECT_TRUE(SaveGameController::KeepScreenAwake());
    EXPECT_EQ(engine::Time::Instance().sleepTimeout(), engine::SleepTimeout::NeverSleep);

    // Closed, the switches drop to off without touching the record, and the
    // controls no longer write.
    Click(*settings.closeButton);
    // The switch shows off while the record still says on, so the window must detach its handlers
    // before it resets the controls. The other way round, closing would save `false`.
    EXPECT_FALSE(settings.batterySaverToggle->isOn());
    EXPECT_TRUE(SaveGameController::BatterySaver());
    // With the handlers gone 0.9 reaches nobody, and the record keeps the 0.5 set earlier.
    settings.soundSlider->SetValue(0.9);
    EXPECT_FLOAT_EQ(SaveGameController::SoundVolume(), 0.5f);

    // Reopened, the same object shows the record again.
    SettingsPrefab& again = OpenSettings();
    EXPECT_EQ(&again, &settings);
    EXPECT_TRUE(again.batterySaverToggle->isOn());
    EXPECT_TRUE(again.keepScreenAwakeToggle->isOn());
}

TEST_F(SettingsScreen, SelectingTheIdCopiesItAndToastsForAsLongAsRealTimeSays) {
    StartScreen();
    SettingsPrefab& before = OpenSettings();
    // Before the login the id is empty, and that is what is copied.
    before.playfabId->OnSelect();
    EXPECT_EQ(clipboard->GetText(), "");
    ASSERT_EQ(ActiveToasts().size(), 1u);
    EXPECT_EQ(ActiveToasts().front()->displayText->text(), "ID Copied : ");
    Click(*before.closeButton);

    LogIn();
    const std::string id = game::PlayFabLogin::playfabId();
    ASSERT_FALSE(id.empty());
    // The login happened while the window was closed, so the id appears because opening reads it.
    SettingsPrefab& settings = OpenSettings();
    EXPECT_EQ(settings.playfabId->text(), id);
    settings.playfabId->OnSelect();
    EXPECT_EQ(clipboard->GetText(), id);

    // A paused game does not keep the toasts: they go after 2.5 s of real time.
    numbers::TimeController::FreezeSpeed();
    StepFrames(1);
    ASSERT_EQ(ActiveToasts().size(), 2u) << "each copy has a toast of its own";
    // Both toasts are alive at 2.3 s and gone at 2.6 s, on either side of the 2.5 s lifetime. The
    // first is only a few frames older, too little to end it before the first check.
    StepSeconds(2.3);
    EXPECT_EQ(ActiveToasts().size(), 2u);
    StepSeconds(0.3);
    EXPECT_TRUE(ActiveToasts().empty());
    numbers::TimeController::NormalSpeed();

    // Back from the pool, a toast starts its life afresh.
    settings.playfabId->OnSelect();
    // The lifetime and the pulse have run down by now. If they were not set back on reuse, the
    // toast would vanish as soon as it appeared.
    ASSERT_EQ(ActiveToasts().size(), 1u);
    game::ToolBarNotificationPrefab& toast = *ActiveToasts().front();
    EXPECT_FLOAT_EQ(toast.timeToLive, game::ToolBarNotificationPrefab::kTimeToLive);
    EXPECT_EQ(toast.pulse->remainingPulses, 1);
    EXPECT_FLOAT_EQ(toast.pulse->remainingTime, 0.5f);
    EXPECT_EQ(toast.displayText->text(), "ID Copied : " + id);
}

TEST_F(SettingsScreen, TheSupportMailCarriesTheExactEscapedText) {
    // The model holds both a space and a plus sign, the two characters that form encoding and
    // percent encoding treat differently: here they must come out as %20 and %2B.
    auto device = std::make_shared<engine::HeadlessDeviceInfo>();
    device->model = "Desk Top+1";
    device->system = "Linux 6.1";
    game::PlayFabConnection::Set(online->client, device);
    StartScreen();
    SettingsPrefab& settings = OpenSettings();

    Click(*settings.supportButton);
    ASSERT_EQ(opener->opened().size(), 1u);
    const std::string& link = opener->opened().front();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(link.rfind("mailto:support%40quorvane-ticks.example?subject=Horavel%20Support%20Email&body=", 0), 0u)
        << link;
    EXPECT_NE(link.find("Device%3A%20Desk%20Top%2B1%2C"), std::string::npos) << link;
    EXPECT_EQ(link.find('+'), std::string::npos) << "a space is never a plus sign";
    // Before the login the id is the empty text.
    EXPECT_NE(link.find("Playfab%20ID%3A%20%20UTC%20Time%3A%20"), std::string::npos) << link;

    // The whole body, with the time taken out.
    const std::string expected = SettingsPrefab::SupportMailLink(std::chrono::system_clock::time_point{});
    // A default time point is the Unix epoch, which makes the stamp a known constant. The same
    // value went into `expected`, so the whole link can be compared without reading the real
    // clock.
    const std::string stamp = SettingsPrefab::EscapeUrl(SettingsPrefab::GeneralDateTime({}));
    EXPECT_EQ(stamp, "1970-01-01%2000%3A00%3A00");
    // The version comes from AppInfo, so a new build number does not break the text. The empty id
    // leaves two spaces in a row before "UTC", and line ends are written as %0D%0A.
    const std::string body = "App%20Name%3A%20Horavel%2C%20App%20Version%3A%20" +
                             SettingsPrefab::EscapeUrl(engine::AppInfo::version()) +
                             "%2C%20Playfab%20ID%3A%20%20UTC%20Time%3A%20" + stamp +
                             "%2C%20Device%3A%20Desk%20Top%2B1%2C%20Operating%20System%3A%20Linux%206.1%20%0D%0A%20"
                             "%0D%0A%20*Please%20write%20your%20message%20here.%20If%20you%20are%20reporting%20a%20"
                             "bug%2C%20please%20explain%20your%20issue%20as%20best%20you%20can.*";
    EXPECT_EQ(expected, "mailto:support%40quorvane-ticks.example?subject=Horavel%20Support%20Email&body=" + body);

    LogIn();
    // With an id present it sits between those two spaces, so a single space follows it.
    EXPECT_NE(SettingsPrefab::SupportMailLink({}).find("Playfab%20ID%3A%20" + game::PlayFabLogin::playfabId() +
                                                       "%20UTC"),
              std::string::npos);
}

TEST_F(SettingsScreen, LinksOpenTheBuildsPagesAndTheCommunityButtonIsOff) {
    StartScreen();
    SettingsPrefab& settings = OpenSettings();
    Click(*settings.discordButton);
    Click(*settings.changeLogButon);
    ASSERT_EQ(opener->opened().size(), 2u);
    EXPECT_EQ(opener->opened()[0], "https://quorvane-ticks.example/chat");
    EXPECT_EQ(opener->opened()[1], "https://quorvane-ticks.example/changelog");
    // Visible and usable are separate states: this button keeps its place in the window but takes
    // no press, while the consent button is not shown at all.
    EXPECT_TRUE(Shown(settings.redditButton));
    EXPECT_FALSE(settings.redditButton->IsInteractable());
    EXPECT_FALSE(Shown(settings.consentButton));
}

TEST_F(SettingsScreen, OutsideARoundTheButtonsWithAPopupShowAndOpenIt) {
    StartScreen();
    SettingsPrefab& settings = OpenSettings();
    EXPECT_FALSE(Shown(settings.quitRoundButton));
    const std::pair<engine::Button*, const char*> opens[] = {
        {settings.loginButton, "LoginStand"},          {settings.leaderBoardButton, "BoardsStand"},
        {settings.changeNameButton, "NameStand"},      {settings.deleteAccountButton, "DeleteStand"},
        {settings.loadCloudSaveButton, "LoadCloudSavePrefab"}, {settings.fullResetButton, "FullResetPrefab"},
    };
    // Nothing closes a popup between rounds, so earlier ones may still be there and each is looked
    // up by its own name.
    for (const auto& [button, popup] : opens) {
        SCOPED_TRACE(popup);
        Click(*button);
        engine::GameObject* spawned = FindObject(popup);
        ASSERT_NE(spawned, nullptr);
        EXPECT_TRUE(spawned->activeInHierarchy());
    }
}

TEST_F(SettingsScreen, AButtonWithoutItsPopupStaysHidden) {
    // The popups left unset are what the window goes by when it hides their buttons. The full
    // reset button stays as the counterexample, showing that the window did not simply hide
    // everything.
    game::SettingsPopups popups;
    popups.fullReset = &game::FullResetPopupTemplate();
    StartScreen(popups);
    SettingsPrefab& settings = OpenSettings();
    EXPECT_TRUE(Shown(settings.fullResetButton));
    for (engine::Button* button : {settings.loginButton, settings.leaderBoardButton, settings.changeNameButton,
                                   settings.deleteAccountButton, settings.loadCloudSaveButton})
        EXPECT_FALSE(Shown(button)) << button->gameObject().name();
}

TEST_F(SettingsScreen, TheLoginButtonGoesOnceThereIsAnAccount) {
    // Logging in does not by itself count as having an account, so the login button is still
    // offered.
    LogIn();
    StartScreen();
    SettingsPrefab& settings = OpenSettings();
    EXPECT_TRUE(Shown(settings.loginButton));

    // Made while the window is open: gone at once through the event.
    game::PlayFabLogin::SetAccountCreated(true);
    // Lets the backend finish before the flag is read. The window does not poll that flag, which
    // is why the button is still visible here.
    OnlineBackend::Drain();
    ASSERT_TRUE(game::PlayFabLogin::IsAccountCreated());
    EXPECT_TRUE(Shown(settings.loginButton)) << "nothing told the window yet";
    // An e-mail login from this window makes another player of this device.
    game::PlayFabLogin::SetPlayfabId("E-MAIL-ACCOUNT");
    // The new id and the flag are already in place before the event, because the window reads both
    // while handling it.
    game::SettingsEvents::FireAccountCreated();
    EXPECT_FALSE(Shown(settings.loginButton));
    EXPECT_EQ(settings.playfabId->text(), "E-MAIL-ACCOUNT") << "the window shows the account's id";

    // Closed, the window no longer listens; reopened, it asks again.
    Click(*settings.closeButton);
    // The window object outlives its closing, so a listener left behind would go on changing a
    // hidden window and be added a second time on reopening.
    EXPECT_FALSE(game::SettingsEvents::AccountCreated().HasListeners());
    SettingsPrefab& again = OpenSettings();
    EXPECT_FALSE(Shown(again.loginButton));
}

} // namespace
} // namespace ticks::test
