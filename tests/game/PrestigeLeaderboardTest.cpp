// The leaderboard record a prestige submits: what it holds, when it is sent,
// the name it shows, and that a failing or absent backend neither logs nor
// loses the record.

#include "support/EngineFixture.h"
#include "support/OnlineBackend.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "game/online/LeaderBoardFunctions.h"
#include "game/online/PlayFabLogin.h"
#include "game/save/SaveGameController.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::LeaderBoardFunctions;
using game::PlayFabLogin;
using game::SaveGameController;
using numbers::BigDouble;
using Json = nlohmann::ordered_json;

using ticks::test::OnlineBackend;

// These classes keep their login, connection, save and leaderboard record in statics, which would
// otherwise carry over from one test to the next.
ticks::test::StaticReset leaderboardResets{[] {
    SaveGameController::ResetForTests();
    PlayFabLogin::ResetForTests();
    LeaderBoardFunctions::ResetForTests();
    game::PlayFabConnection::ResetForTests();
}};

// Gives the tests a fresh save and leaves the backend out, so each test decides whether and when
// there is one.
class Leaderboard : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveGameController::SetSaveFile(game::SaveFileModel{});
        // This total is what a submission sends as MostTime, so 1234.5 is the score looked for on
        // the board.
        SaveGameController::Stats().TotalTicksEver = BigDouble(1234.5);
        // Leftovers the save does not back up: a submission must overwrite them, not add to them
        // or keep them.
        auto& record = LeaderBoardFunctions::playerData();
        record.MostOrbs = BigDouble(7.0);
        record.MostPrestigeItems = BigDouble(3.0);
    }

    // The board as the backend holds it now.
    game::GetScoreDataModel Board() {
        // Submissions run in the background, so they have to finish before the board is asked for.
        OnlineBackend::Drain();
        return OnlineBackend::Await(LeaderBoardFunctions::GetLeaderboardFunction(LeaderBoardFunctions::horaVel_MostTime));
    }
    int Submissions() {
        OnlineBackend::Drain();
        return online->server.controls().CallCount("CloudScript/ExecuteFunction");
    }

    // Null until a test creates it, which also serves as the case of having no backend at all.
    std::unique_ptr<OnlineBackend> online;
};

TEST(PlayerDataModel, WritesItsFieldsInOrderWithNumbersAsText) {
    game::PlayerDataModel record;
    record.PlayfabId = "id";
    record.PlayerName = "name";
    record.MostTime = BigDouble(2.5e20);
    record.MostOrbs = BigDouble(4.0);
    const Json json = record.ToJson();

    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"PlayfabId", "PlayerName", "MostTime", "MostOrbs", "MostPrestigeItems"}));
    EXPECT_EQ(json["PlayfabId"], "id");
    EXPECT_EQ(json["PlayerName"], "name");
    // Asserted first, because get<std::string> throws on a value that is not a string.
    ASSERT_TRUE(json["MostTime"].is_string());
    // Compared as numbers, so the test does not depend on how 2.5e20 is spelled.
    EXPECT_EQ(BigDouble(json["MostTime"].get<std::string>()), BigDouble(2.5e20));
    EXPECT_EQ(json["MostPrestigeItems"], BigDouble::dZero.ToString());

    // Clears the totals but keeps who the player is.
    record.Reset();
    EXPECT_EQ(record.MostTime, BigDouble::dZero);
    EXPECT_EQ(record.MostOrbs, BigDouble::dZero);
    EXPECT_EQ(record.PlayerName, "name");
    EXPECT_EQ(record.PlayfabId, "id");
}

// The record is filled at the call whatever the backend does; only a
// confirmed submission clears its totals, and nothing reaches the log.
TEST_F(Leaderboard, FillsTheRecordAtOnceAndResetsItOnlyOnSuccess) {
    // NotConnected has a backend but no login; Fails and Accepts both log in and differ in the
    // answer to the submission.
    enum class Backend { None, NotConnected, Fails, Accepts };
    const struct {
        Backend backend;
        bool reset;
    } cases[] = {{Backend::None, false}, {Backend::NotConnected, false}, {Backend::Fails, false}, {Backend::Accepts, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.backend));
        // Every pass starts without login, connection or backend, so the result does not depend on
        // the order of the cases.
        LeaderBoardFunctions::ResetForTests();
        PlayFabLogin::ResetForTests();
        game::PlayFabConnection::ResetForTests();
        online.reset();
        if (c.backend != Backend::None) online = std::make_unique<OnlineBackend>();
        if (c.backend == Backend::Fails || c.backend == Backend::Accepts) {
            ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::Login()));
        }
        if (c.backend == Backend::Fails) {
            // Set up after the login and for this call alone, so the scripted error meets the
            // submission.
            online->server.controls().FailNext("CloudScript/ExecuteFunction", backend::ScriptedError{});
        }
        // Cleared after the login, so the count below covers the submission alone.
        engine::Log::ClearRecords();
        LeaderBoardFunctions::playerData().MostOrbs = BigDouble(7.0);

        LeaderBoardFunctions::SubmitPlayerData();
        // A reference, so the checks after Drain see what the reply did to the record.
        const auto& record = LeaderBoardFunctions::playerData();
        EXPECT_EQ(record.PlayfabId, PlayFabLogin::playfabId());
        // The 7 set above is gone even when the submission fails, which shows that the call itself
        // refilled the field.
        EXPECT_EQ(record.MostOrbs, BigDouble::dZero);
        OnlineBackend::Drain();

        // The reset comes with the reply, so this holds only after Drain. On failure the 1234.5
        // stays in the record.
        EXPECT_EQ(record.MostTime, c.reset ? BigDouble::dZero : BigDouble(1234.5));
        EXPECT_EQ(engine::Log::Records().size(), 0u);
        if (c.backend == Backend::Accepts) {
            const auto board = Board();
            ASSERT_EQ(board.ScoreData.size(), 1u);
            EXPECT_EQ(board.ScoreData[0].PlayfabId, PlayFabLogin::playfabId());
            EXPECT_EQ(board.ScoreData[0].Score, BigDouble(1234.5));
        }
    }
}

// The name on the board: the display name when the login has one (even an
// empty one), else the device's user name, else the player id.
TEST_F(Leaderboard, TheNameIsTheDisplayNameThenTheUserNameThenTheId) {
    online = std::make_unique<OnlineBackend>();
    ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::Login()));
    ASSERT_FALSE(PlayFabLogin::UserDisplayName().has_value()) << "a new player has no display name";
    LeaderBoardFunctions::SubmitPlayerData();
    EXPECT_EQ(LeaderBoardFunctions::playerData().PlayerName, PlayFabLogin::playfabId());

    auto device = std::make_shared<engine::HeadlessDeviceInfo>();
    device->id = "device-1";
    device->userName = "Ada";
    // The device is shared, not copied, so later changes to userName are seen without connecting
    // again.
    game::PlayFabConnection::Set(online->client, device);
    LeaderBoardFunctions::SubmitPlayerData();
    EXPECT_EQ(LeaderBoardFunctions::playerData().PlayerName, "Ada");
    // A name of blanks counts as no name and falls through to the id.
    device->userName = "  ";
    LeaderBoardFunctions::SubmitPlayerData();
    EXPECT_EQ(LeaderBoardFunctions::playerData().PlayerName, PlayFabLogin::playfabId());

    // A login without a profile (the e-mail login) leaves an empty name, and
    // an empty name is a name.
    platform::LoginResult result;
    result.PlayFabId = PlayFabLogin::playfabId();
    result.EntityToken = platform::EntityTokenResponse{platform::EntityKey{"e", "title_player_account"}, "t", {}};
    PlayFabLogin::Login(result);
    // Set again so that a wrong fallback would show as Ada instead of the empty name.
    device->userName = "Ada";
    LeaderBoardFunctions::SubmitPlayerData();
    EXPECT_EQ(LeaderBoardFunctions::playerData().PlayerName, "");
}

// Nothing waits: the caller goes on with the record as sent.
TEST_F(Leaderboard, TheRecordSentIsTheOneAtTheCall) {
    online = std::make_unique<OnlineBackend>();
    ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::Login()));
    // Keeps the submission unanswered, so the record can be looked at while the request is under
    // way.
    online->server.controls().Hold("CloudScript/ExecuteFunction");

    LeaderBoardFunctions::SubmitPlayerData();
    // Changed after the call: neither the record nor the request may pick up the 9999.
    SaveGameController::Stats().TotalTicksEver = BigDouble(9999.0);
    EXPECT_EQ(LeaderBoardFunctions::playerData().MostTime, BigDouble(1234.5));
    // Released once the request has reached the server, so the hold is known to have taken effect.
    ASSERT_TRUE(online->server.controls().WaitForHeld("CloudScript/ExecuteFunction", 1));
    online->server.controls().Release();
    OnlineBackend::Drain();
    EXPECT_EQ(LeaderBoardFunctions::playerData().MostTime, BigDouble::dZero);
    const auto board = Board();
    ASSERT_EQ(board.ScoreData.size(), 1u);
    // The request carried the total from the moment of the call, although the save had moved on
    // before it was answered.
    EXPECT_EQ(board.ScoreData[0].Score, BigDouble(1234.5));
}

} // namespace
