// Account deletion through its popups, against an in-process backend: the
// player gone from the server, no cloud copy uploaded afterwards (the
// quit-save included), the app asked to quit; a failure leaves the game
// running with the confirm popup open.

#include "AccountScreensFixture.h"

#include "engine/core/Engine.h"
#include "game/save/SaveGameController.h"
#include "services/accounts/DeletePlayerAccountPrefab.h"

namespace ticks::test {
namespace {

struct Deletion {
    const char* name;
    const char* choice;   // the choice popup's button
    const char* confirm;  // the confirm popup it opens
    const char* logMessage;
    bool emailAccountGoes;
};

class DeleteAccount : public AccountScreensFixture, public ::testing::WithParamInterface<Deletion> {
protected:
    int Uploads() { return CallCount("Client/UpdateUserData"); }
    std::string ConfirmButton() const { return std::string(GetParam().confirm) + "/Confirm"; }
    void OpenConfirm() {
        Open(game::DeleteAccountPopupTemplate());
        Click(std::string("DeletePlayerAccountPrefab/") + GetParam().choice);
        ASSERT_TRUE(Shown(GetParam().confirm));
        ASSERT_TRUE(Shown("DeletePlayerAccountPrefab")) << "the choice stays beneath";
    }
};

TEST_P(DeleteAccount, ADeletionRemovesThePlayerStopsUploadsAndQuits) {
    StartOnline();
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::CreateMasterAccount("", "ada@example.com", "secret1")));
    const std::string player = game::PlayFabLogin::playfabId();
    game::SaveGameController::SaveGame();
    const int uploads = Uploads();
    ASSERT_GT(uploads, 0);

    OpenConfirm();
    const int calls = CallCount("CloudScript/ExecuteFunction");
    Click(ConfirmButton());
    Click(ConfirmButton());
    Answer();
    EXPECT_EQ(CallCount("CloudScript/ExecuteFunction"), calls + 1) << "one deletion for two presses";
    EXPECT_FALSE(online->server.storage().FindPlayer(player).has_value());
    EXPECT_EQ(online->server.storage().FindEmailAccount("ada@example.com").has_value(), !GetParam().emailAccountGoes);
    EXPECT_TRUE(game::PlayfabCloudSave::UploadsStopped());
    StepFrames(1);
    EXPECT_TRUE(engine().isQuitting());

    // Neither the quit-save nor any later save uploads the record again.
    game::SaveGameController::SaveGame();
    EXPECT_EQ(Uploads(), uploads);
    EXPECT_TRUE(game::SaveGameController::HasSaveFile()) << "the local record stays";
}

TEST_P(DeleteAccount, AFailedDeletionIsLoggedOnceAndTheGameGoesOn) {
    StartOnline();
    OpenConfirm();
    online->server.controls().SetOffline(true);
    const std::size_t records = game::PlayFabLogging::GetLog().size();
    const std::size_t exceptions = engine::Log::Count(engine::LogType::Exception);
    Click(ConfirmButton());
    Answer();
    online->server.controls().SetOffline(false);
    EXPECT_TRUE(Shown(GetParam().confirm));
    EXPECT_FALSE(engine().isQuitting());
    EXPECT_FALSE(game::PlayfabCloudSave::UploadsStopped());
    const auto& log = game::PlayFabLogging::GetLog();
    ASSERT_EQ(log.size(), records + 1);
    EXPECT_EQ(log.back().Message, GetParam().logMessage);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Exception), exceptions) << "no second record of the press";

    // Closing the confirm returns to the choice; closing that, to the game.
    Click(std::string(GetParam().confirm) + "/CloseButton");
    EXPECT_FALSE(Shown(GetParam().confirm));
    EXPECT_TRUE(Shown("DeletePlayerAccountPrefab"));
    Click("DeletePlayerAccountPrefab/CloseButton");
    EXPECT_FALSE(Shown("DeletePlayerAccountPrefab"));
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, DeleteAccount,
    ::testing::Values(Deletion{"PlayerAccount", "DeleteAccount", "ConfirmAccountDeletionPrefab",
                               "DeletePlayerAccount Error", false},
                      Deletion{"MasterAccount", "DeleteMasterAccount", "ConfirmMasterAccountDeletionPrefab",
                               "DeleteMasterPlayerAccount Error", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ticks::test
