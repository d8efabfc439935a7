// Files kept with the player's entity, the backend's statistic boards and
// trades between players.

#include "OnlineFixture.h"

#include "game/online/PlayFabFiles.h"
#include "game/online/PlayFabLeaderBoard.h"
#include "game/online/PlayfabTrade.h"

#include <algorithm>

namespace {

using game::PlayFabFiles;
using game::PlayFabLogin;
using game::SaveFileModel;
using ticks::test::OnlineBackend;

// Each test starts with the player of "device-1" logged in. The backend lives for the whole test,
// so a player reached through SwitchTo sees what an earlier one stored, submitted or offered.
class OnlineWrappers : public ticks::test::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The id and session that the wrappers need come from this login. A fatal failure in SetUp
        // keeps the test body from running, so no test goes on without a player.
        ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::Login()));
    }
    // Logs in as another device's player; answers its id.
    std::string SwitchTo(const std::string& deviceId) {
        // The device must change before the login, because the login picks the player by device.
        // Going back to "device-1" gives the first player again.
        online->UseDevice(deviceId);
        EXPECT_TRUE(OnlineBackend::Await(PlayFabLogin::Login()));
        return PlayFabLogin::playfabId();
    }
};

TEST_F(OnlineWrappers, AFileRoundTripsAndAMissingOneIsTheDefault) {
    SaveFileModel record;
    record.Resources.Gems = 77.0;
    ASSERT_TRUE(OnlineBackend::Await(PlayFabFiles::SaveFile(record, "save.json")));
    EXPECT_EQ(OnlineBackend::Await(PlayFabFiles::LoadFile<SaveFileModel>("save.json")).Resources.Gems, 77.0);
    // A file that was never saved is no error: the load answers a default-built model, so the
    // expectation is taken from SaveFileModel{} and not from a fixed number.
    EXPECT_EQ(OnlineBackend::Await(PlayFabFiles::LoadFile<SaveFileModel>("other.json")).Resources.Gems,
              SaveFileModel{}.Resources.Gems);

    ASSERT_TRUE(OnlineBackend::Await(PlayFabFiles::DeleteFiles({"save.json"})));
    EXPECT_EQ(OnlineBackend::Await(PlayFabFiles::LoadFile<SaveFileModel>("save.json")).Resources.Gems,
              SaveFileModel{}.Resources.Gems);

    // A failed request must not look like a missing file. The file is already deleted here, yet
    // the load fails with an error instead of answering the default, which a caller could mistake
    // for a fresh save.
    FailNext("File/GetFiles");
    EXPECT_EQ(FailureOf(PlayFabFiles::LoadFile<SaveFileModel>("save.json")), "Load Cloud Save Failed");
}

TEST_F(OnlineWrappers, ARefusedUploadIsAbortedAndAFailedTransferAnswersFalse) {
    FailNext("File/InitiateFileUploads");
    EXPECT_FALSE(OnlineBackend::Await(PlayFabFiles::SaveFileText("{}", "a.json")));
    EXPECT_EQ(Calls("File/AbortFileUploads"), 1);

    // This time the upload is granted and the transfer itself fails. Finalize must then not be
    // called. The count covers the whole test, so 0 also holds for the refused upload above.
    FailNext("File/Upload");
    EXPECT_FALSE(OnlineBackend::Await(PlayFabFiles::SaveFileText("{}", "a.json")));
    EXPECT_EQ(Calls("File/FinalizeFileUploads"), 0);
}

TEST_F(OnlineWrappers, StatisticBoardsRankEveryPlayerWhoSubmitted) {
    const std::string board = game::PlayFabLeaderBoard::GetLeaderboardNames().front();
    EXPECT_EQ(board, "Money Made (In Trillions)");
    const std::string first = PlayFabLogin::playfabId();
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLeaderBoard::SubmitScore(board, 5)));
    const std::string second = SwitchTo("device-2");
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLeaderBoard::SubmitScore(board, 7)));

    const auto around = OnlineBackend::Await(game::PlayFabLeaderBoard::GetLeaderBoardAroundPlayer(board));
    // The higher score ranks first although it was submitted last: 7 from device-2, then 5 from
    // device-1.
    ASSERT_EQ(around.Leaderboard.size(), 2u);
    EXPECT_EQ(around.Leaderboard[0].PlayFabId, second);
    EXPECT_EQ(around.Leaderboard[0].StatValue, 7);
    EXPECT_EQ(around.Leaderboard[1].PlayFabId, first);

    FailNext("Client/GetLeaderboardAroundPlayer");
    EXPECT_EQ(FailureOf(game::PlayFabLeaderBoard::GetLeaderBoardAroundPlayer(board)), "Scripted failure");
}

TEST_F(OnlineWrappers, ATradeMovesTheItemAndAFinishedTradeCannotBeCancelled) {
    const std::string seller = PlayFabLogin::playfabId();
    const auto sword = online->server.storage().GrantItem(seller, "sword", online->server.clock.load());
    ASSERT_TRUE(sword.has_value());
    const platform::TradeInfo trade = OnlineBackend::Await(game::PlayfabTrade::OpenTrade({*sword}));
    EXPECT_EQ(trade.Status, std::optional<std::string>("Open"));
    EXPECT_EQ(trade.OfferingPlayerId, std::optional<std::string>(seller));

    const std::string buyer = SwitchTo("device-2");
    // The sword still belongs to the seller while the trade is open, so the second player's offer
    // of it is refused.
    EXPECT_EQ(FailureOf(game::PlayfabTrade::OpenTrade({*sword})), "OpenTrade failed, no trade open")
        << "not the buyer's to offer";
    ASSERT_TRUE(OnlineBackend::Await(game::PlayfabTrade::FinishTrade(trade)));
    const auto owned = online->server.storage().Inventory(buyer);
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].itemInstanceId, *sword);
    // A trade can be finished once. The const trade still says "Open", so the refusal cannot come
    // from its own Status field.
    EXPECT_EQ(FailureOf(game::PlayfabTrade::FinishTrade(trade)), "FinishTrade failed, items may not be moved");

    // The cancel is tried by the player who made the offer, so it fails because the trade is
    // finished and not because a stranger asks.
    SwitchTo("device-1");
    EXPECT_EQ(FailureOf(game::PlayfabTrade::CancelTrade(trade)), "CancelTrade failed, trade may still be open");
}

} // namespace
