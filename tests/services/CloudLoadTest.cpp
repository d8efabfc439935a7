/*
 * Drives the cloud-copy popup and the full-reset popup from the settings screen, with an
 * in-process backend that can hold requests back. Gem amounts tell which record is live: the local
 * record and each stored copy carry different numbers, so one comparison shows whether a load or a
 * reset took place. The tests hold a request, press or close while it waits, then release it and
 * check what the late answer changed. They also follow the protection of the account's copy, which
 * ends when the player chooses after seeing the answer and stays when the popup was closed before
 * that.
 */
#include "SettingsFixture.h"

#include "game/frame/SceneController.h"
#include "services/settings/CloudSavePopups.h"

#include <gtest/gtest.h>

namespace ticks::test {
namespace {

using game::LoadCloudSavePrefab;
using game::PlayfabCloudSave;
using game::SaveGameController;

class CloudLoad : public SettingsFixture {
protected:
    // Logged in (the account's copy protected, as an e-mail login leaves
    // it), a local record of 125 s with 500 gems, the settings open.
    void SetUp() override {
        SettingsFixture::SetUp();
        LogIn();
        PlayfabCloudSave::ProtectAccountCopy();
        game::SaveFileModel local = NewRecord();
        local.TotalTimePlayed = 125.0f;
        local.Resources.Gems = 500.0;
        SaveGameController::SetSaveFile(local);
        StartScreen();
        OpenSettings();
    }
    // Starts from a new record, so two copies differ in nothing but the play time and the gems.
    static game::SaveFileModel Copy(float played, double gems) {
        game::SaveFileModel copy = NewRecord();
        copy.TotalTimePlayed = played;
        copy.Resources.Gems = gems;
        return copy;
    }
    // Returns without settling, so the copy may not have arrived yet. A test that needs the answer
    // calls Settle or ReleaseHeld afterwards.
    LoadCloudSavePrefab& OpenPopup() {
        Click("SettingsPrefab/LoadCloudSaveButton");
        return Find<LoadCloudSavePrefab>("LoadCloudSavePrefab");
    }
    // Call before OpenPopup: opening sends the request, and a hold set later could miss it.
    void Hold() { online->server.controls().Hold("Client/GetUserData"); }
    // Waits until the request has reached the server, since a release before that would have
    // nothing to let go. Settle then brings the answer to the popup.
    void ReleaseHeld() {
        ASSERT_TRUE(online->server.controls().WaitForHeld("Client/GetUserData", 1));
        online->server.controls().Release();
        Settle();
    }
};

TEST_F(CloudLoad, ComparesTheTwoCopiesAndLoadsTheCloudOneOnThePress) {
    StoreCloudCopy(Copy(90061.0f, 3.0));
    LoadCloudSavePrefab& popup = OpenPopup();
    Settle();
    // 125 s is 2 * 60 + 5, and the leading zero units are left out. 90061 s is 86400 + 3600 + 60 +
    // 1, one of each unit.
    EXPECT_EQ(popup.localTime->text(), "2m:5s");
    EXPECT_EQ(popup.cloudTime->text(), "1d:1h:1m:1s");
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 500.0) << "nothing loads before the press";
    EXPECT_TRUE(PlayfabCloudSave::AccountCopyProtected());

    Click(*popup.loadCloudSave);
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 3.0);
    EXPECT_FLOAT_EQ(SaveGameController::TotalTimePlayed(), 90061.0f);
    EXPECT_FALSE(PlayfabCloudSave::AccountCopyProtected()) << "the player chose";
    StepFrames(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), game::SceneController::mainGameScene);
}

TEST_F(CloudLoad, AnOlderCopyIsShownButLoadsOnlyAfterItArrivedAndWasPressed) {
    StoreCloudCopy(Copy(60.0f, 7.0));
    Hold();
    LoadCloudSavePrefab& popup = OpenPopup();
    EXPECT_EQ(popup.cloudTime->text(), "");
    popup.loadCloudSave->Press();
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 500.0) << "not arrived yet: the press does nothing";
    ReleaseHeld();

    // 60 s gives one minute, and the zero seconds are still written.
    EXPECT_EQ(popup.cloudTime->text(), "1m:0s");
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 500.0) << "an older copy is never loaded unasked";
    Click(*popup.loadCloudSave);
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 7.0);
}

TEST_F(CloudLoad, WithoutACopyThereIsNoCloudTimeAndNothingToLoad) {
    LoadCloudSavePrefab& popup = OpenPopup();
    Settle();
    EXPECT_EQ(popup.localTime->text(), "2m:5s");
    EXPECT_EQ(popup.cloudTime->text(), "");
    EXPECT_FALSE(popup.loadCloudSave->IsInteractable()) << "nothing to load: the button is grey";
    popup.loadCloudSave->Press();
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 500.0);
    EXPECT_TRUE(popup.gameObject().activeInHierarchy());

    // Keeping the local record after the answer is the player's choice.
    Click(*popup.loadLocalSave);
    // The same button as in the next test, but here the answer (no copy) had arrived, so closing
    // counts as a choice and lifts the protection.
    EXPECT_FALSE(popup.gameObject().activeInHierarchy());
    EXPECT_FALSE(PlayfabCloudSave::AccountCopyProtected());
}

TEST_F(CloudLoad, AnAnswerForAClosedOpeningIsDroppedAndReopeningFetchesAgain) {
    StoreCloudCopy(Copy(90061.0f, 3.0));
    Hold();
    LoadCloudSavePrefab& popup = OpenPopup();
    // Closed before the copy was seen: no choice was made.
    Click(*popup.loadLocalSave);
    EXPECT_TRUE(PlayfabCloudSave::AccountCopyProtected());
    ReleaseHeld();
    // The late answer must leave no trace in the popup: neither the copy nor its time is filled
    // in.
    EXPECT_FALSE(popup.cloudSave.has_value());
    EXPECT_EQ(popup.cloudTime->text(), "");
    // Counted after the first answer came in, so the one extra call below belongs to the
    // reopening.
    const int fetches = Calls("Client/GetUserData");

    LoadCloudSavePrefab& again = OpenPopup();
    Settle();
    // Both openings use the same popup object, which is why a stale answer could land in the new
    // one if it were not dropped.
    EXPECT_EQ(&again, &popup);
    EXPECT_EQ(Calls("Client/GetUserData"), fetches + 1);
    EXPECT_EQ(again.cloudTime->text(), "1d:1h:1m:1s");
    Click(*again.loadCloudSave);
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 3.0);
}

class FullReset : public SettingsFixture {
protected:
    // Does not log in; a test that needs a login does so first.
    void StartWithGems(double gems) {
        game::SaveFileModel local = NewRecord();
        local.Resources.Gems = gems;
        SaveGameController::SetSaveFile(local);
        StartScreen();
        OpenSettings();
        Click("SettingsPrefab/FullResetButton");
    }
    static game::FullResetPrefab& Popup() { return Find<game::FullResetPrefab>("FullResetPrefab"); }
};

TEST_F(FullReset, WithALoginTheBackupIsStoredBeforeTheNewRecordOnce) {
    LogIn();
    StartWithGems(55.0);
    // Taken after the login and the start, so that writes from those steps are not counted as
    // backups.
    const int writes = Calls("Client/UpdateUserData");
    online->server.controls().Hold("Client/UpdateUserData");
    game::FullResetPrefab& popup = Popup();
    Click(*popup.reset);
    ASSERT_TRUE(online->server.controls().WaitForHeld("Client/UpdateUserData", 1));
    Click(*popup.reset);  // a second press while the backup is on its way
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 55.0) << "nothing replaced before the backup was stored";
    online->server.controls().Release();
    Settle(6);

    EXPECT_EQ(Calls("Client/UpdateUserData"), writes + 1) << "one backup";
    const auto backup = Stored(std::string(PlayfabCloudSave::cloudSaveDeleteBackup));
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(game::JsonSerializationFunctions::Deserialize<game::SaveFileModel>(*backup).Resources.Gems, 55.0);
    // A new record holds 100 gems, so 55 in the backup and 100 here prove that the old record was
    // stored and then replaced.
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 100.0) << "a new record";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), game::SceneController::mainGameScene);
}

// The reset depends on the backup: with no login none can be stored, so the record stays and no
// write is sent.
TEST_F(FullReset, WithoutALoginNothingIsReplaced) {
    StartWithGems(55.0);
    Click(*Popup().reset);
    Settle();
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 55.0);
    EXPECT_EQ(Calls("Client/UpdateUserData"), 0);
}

TEST_F(FullReset, CancelAndCloseLeaveTheRecord) {
    // A closed popup is still found by name; it is just inactive, so Popup() works after each
    // closing.
    StartWithGems(55.0);
    Click(*Popup().cancel);
    EXPECT_FALSE(Popup().gameObject().activeInHierarchy());
    Click("SettingsPrefab/FullResetButton");
    Click(*Popup().close);
    EXPECT_FALSE(Popup().gameObject().activeInHierarchy());
    Settle();
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 55.0);
}

} // namespace
} // namespace ticks::test
