// The leaderboard record a prestige submits: what it holds, when it is sent,
// and that a failing or absent backend neither logs nor loses the record.

#include "support/EngineFixture.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "game/frame/services/LeaderBoardFunctions.h"
#include "game/frame/services/PlayFabLogin.h"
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

ticks::test::StaticReset leaderboardResets{[] {
    SaveGameController::ResetForTests();
    PlayFabLogin::ResetForTests();
    LeaderBoardFunctions::ResetForTests();
}};

struct Call {
    std::string function;
    Json parameter;
};

class Leaderboard : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveGameController::SetSaveFile(game::SaveFileModel{});
        SaveGameController::Stats().TotalTicksEver = BigDouble(1234.5);
        PlayFabLogin::SetPlayfabId("PF-42");
        auto& record = LeaderBoardFunctions::playerData();
        record.MostOrbs = BigDouble(7.0);
        record.MostPrestigeItems = BigDouble(3.0);
    }

    // Every call is recorded; `answer` decides how it ends.
    void UseCaller(std::function<engine::Task<Json>()> answer) {
        LeaderBoardFunctions::SetFunctionCaller([this, answer](std::string name, Json parameter) {
            calls.push_back({std::move(name), std::move(parameter)});
            return answer();
        });
    }

    static void Connect() { PlayFabLogin::SetEntityId("entity"); }

    std::vector<Call> calls;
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
    ASSERT_TRUE(json["MostTime"].is_string());
    EXPECT_EQ(BigDouble(json["MostTime"].get<std::string>()), BigDouble(2.5e20));
    EXPECT_EQ(json["MostPrestigeItems"], BigDouble::dZero.ToString());

    record.Reset();
    EXPECT_EQ(record.MostTime, BigDouble::dZero);
    EXPECT_EQ(record.MostOrbs, BigDouble::dZero);
    EXPECT_EQ(record.PlayerName, "name");
    EXPECT_EQ(record.PlayfabId, "id");
}

// The record is filled at the call whatever the backend does; only a
// confirmed submission clears its totals, and nothing reaches the log.
TEST_F(Leaderboard, FillsTheRecordAtOnceAndResetsItOnlyOnSuccess) {
    enum class Backend { NoCaller, NotConnected, Fails, ThrowsAtCall, Accepts };
    const struct {
        Backend backend;
        std::size_t calls;
        bool reset;
    } cases[] = {
        {Backend::NoCaller, 0, false}, {Backend::NotConnected, 0, false}, {Backend::Fails, 1, false},
        {Backend::ThrowsAtCall, 1, false}, {Backend::Accepts, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.backend));
        LeaderBoardFunctions::ResetForTests();
        PlayFabLogin::ResetForTests();
        PlayFabLogin::SetPlayfabId("PF-42");
        calls.clear();
        engine::Log::ClearRecords();
        if (c.backend != Backend::NotConnected) Connect();
        switch (c.backend) {
        case Backend::NoCaller: break;
        case Backend::NotConnected:
        case Backend::Accepts: UseCaller([] { return engine::Task<Json>::FromResult(Json::object()); }); break;
        case Backend::Fails:
            UseCaller([] {
                return engine::Task<Json>::FromException(std::make_exception_ptr(std::runtime_error("function failed")));
            });
            break;
        case Backend::ThrowsAtCall: UseCaller([]() -> engine::Task<Json> { throw std::runtime_error("too large"); }); break;
        }
        LeaderBoardFunctions::playerData().MostOrbs = BigDouble(7.0);

        LeaderBoardFunctions::SubmitPlayerData();
        StepFrames(2);

        ASSERT_EQ(calls.size(), c.calls);
        if (c.calls == 1) {
            EXPECT_EQ(calls[0].function, "SubmitPlayerData");
            EXPECT_EQ(calls[0].parameter["PlayfabId"], "PF-42");
            EXPECT_EQ(calls[0].parameter["PlayerName"], "PF-42");
            EXPECT_EQ(BigDouble(calls[0].parameter["MostTime"].get<std::string>()), BigDouble(1234.5));
            EXPECT_EQ(calls[0].parameter["MostOrbs"], BigDouble::dZero.ToString());
        }
        const auto& record = LeaderBoardFunctions::playerData();
        EXPECT_EQ(record.PlayfabId, "PF-42");
        EXPECT_EQ(record.MostTime, c.reset ? BigDouble::dZero : BigDouble(1234.5));
        EXPECT_EQ(record.MostOrbs, BigDouble::dZero);
        EXPECT_EQ(engine::Log::Records().size(), 0u);
    }
}

// Nothing waits: the caller goes on with the record as sent, and a later
// answer (or a backend that goes away) is handled in the background.
TEST_F(Leaderboard, AnswersArriveLaterAndAnAbandonedCallIsSilent) {
    Connect();
    std::optional<engine::TaskCompletionSource<Json>> pending;
    UseCaller([&pending] {
        pending.emplace();
        return pending->task();
    });

    LeaderBoardFunctions::SubmitPlayerData();
    SaveGameController::Stats().TotalTicksEver = BigDouble(9999.0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(BigDouble(calls[0].parameter["MostTime"].get<std::string>()), BigDouble(1234.5));
    EXPECT_EQ(LeaderBoardFunctions::playerData().MostTime, BigDouble(1234.5));
    pending->SetResult(Json::object());
    EXPECT_EQ(LeaderBoardFunctions::playerData().MostTime, BigDouble::dZero);

    engine::Log::ClearRecords();
    LeaderBoardFunctions::SubmitPlayerData();
    pending.reset();
    StepFrames(2);
    EXPECT_EQ(LeaderBoardFunctions::playerData().MostTime, BigDouble(9999.0));
    EXPECT_EQ(engine::Log::Records().size(), 0u);
}

} // namespace
