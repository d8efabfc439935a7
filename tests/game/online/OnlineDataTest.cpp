// Player data, server time, title content, cloud functions, the cloud copy
// of the save and the remote error log, against the backend.

#include "OnlineFixture.h"

#include "engine/core/Log.h"
#include "game/online/PlayFabFunctions.h"
#include "game/online/PlayFabGetPlayerContent.h"
#include "game/online/PlayfabGeneralCalls.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using game::JsonSerializationFunctions;
using game::LogModel;
using game::PlayFabLogging;
using game::PlayFabLogin;
using game::PlayFabPlayerData;
using game::PlayfabCloudSave;
using game::SaveFileModel;
using ticks::test::OnlineBackend;

// Starts its tests with a logged-in client, because the calls here refuse to send without one.
class OnlineData : public ticks::test::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a missing login.
        ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::Login()));
    }
    // Numbers the records from 0, so Records(20, "stored ") ends with "stored 19"; the restore
    // test relies on that to check the order.
    static std::vector<LogModel> Records(std::size_t count, const std::string& prefix) {
        std::vector<LogModel> records;
        for (std::size_t i = 0; i < count; ++i) records.push_back(Record(prefix + std::to_string(i)));
        return records;
    }
};

// Player data has one reserved key, "Log File": a write fills it with the local error log whatever
// the caller passed for it.
TEST_F(OnlineData, EveryWriteCarriesTheErrorLogAndReadsDropWhatIsNotThere) {
    PlayFabLogging::SaveToLocalLogNoStack("kept", engine::LogType::Warning);
    // The caller's own "Log File" value is sent along to show that it loses against the local log.
    ASSERT_TRUE(OnlineBackend::Await(PlayFabPlayerData::SetPlayerTitleData({{"a", "1"}, {"Log File", "replaced"}})));
    const auto log = JsonSerializationFunctions::Deserialize<std::vector<LogModel>>(Stored("Log File").value());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Message, "kept");
    EXPECT_EQ(Stored("a"), std::optional<std::string>("1"));

    const auto read = OnlineBackend::Await(PlayFabPlayerData::GetPlayerTitleData({"a", "never written"}));
    // A key that was never written is left out of the answer; it does not come back with an empty
    // value.
    EXPECT_EQ(read, (PlayFabPlayerData::TitleData{{"a", "1"}}));

    // A failed request does not throw here: a read answers an empty map, which looks the same as
    // nothing stored, and a write answers false.
    FailNext("Client/GetUserData");
    EXPECT_TRUE(OnlineBackend::Await(PlayFabPlayerData::GetPlayerTitleData({"a"})).empty());
    FailNext("Client/UpdateUserData");
    EXPECT_FALSE(OnlineBackend::Await(PlayFabPlayerData::SetPlayerTitleData({})));

    // A removal sends no error log with it.
    ASSERT_TRUE(OnlineBackend::Await(PlayFabPlayerData::DeletePlayerTitleData({"a"})));
    EXPECT_FALSE(Stored("a").has_value());
    // The stored log survives the removal because only the named key is deleted.
    EXPECT_TRUE(Stored("Log File").has_value());
}

// A caller cannot learn of a failure from an exception here, only from the default DateTime, so
// that value has to be checked for before it is used as a time.
TEST_F(OnlineData, ServerTimeIsTheBackendsClockAndAFailureLogsAndAnswersTheMinimum) {
    const auto now = std::chrono::system_clock::from_time_t(online->server.clock.load());
    EXPECT_EQ(OnlineBackend::Await(game::PlayfabGeneralCalls::GetServerTime()), game::DateTime::FromUtc(now));

    // A request that was sent and failed leaves one record, typed as an exception but without a
    // stack trace.
    FailNext("Client/GetTime");
    EXPECT_EQ(OnlineBackend::Await(game::PlayfabGeneralCalls::GetServerTime()), game::DateTime{});
    ASSERT_EQ(PlayFabLogging::GetLog().size(), 1u);
    const LogModel& record = PlayFabLogging::GetLog()[0];
    EXPECT_EQ(record.Message, "Get Server Time Errror: Scripted failure");
    EXPECT_EQ(record.LogTypeName, "Exception");
    EXPECT_FALSE(record.StackTrace.has_value());

    // A client without a login refuses to send; nothing is logged, not even
    // as an error of a task nobody awaits.
    std::vector<std::string> engineErrors;
    // Collects errors that reach the engine log by another way than the awaited result. It
    // captures the local vector by reference, so it must be removed before the vector goes out of
    // scope.
    const int hook = engine::Log::AddCallback([&](const std::string& message, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Exception || type == engine::LogType::Error) engineErrors.push_back(message);
    });
    // Switching the device gives a client that has not logged in.
    online->UseDevice("device-2");
    EXPECT_EQ(OnlineBackend::Await(game::PlayfabGeneralCalls::GetServerTime()), game::DateTime{});
    // Lets leftover tasks finish while the hook is still listening; otherwise a late error would
    // be missed.
    OnlineBackend::Drain();
    engine::Log::RemoveCallback(hook);
    EXPECT_EQ(PlayFabLogging::GetLog().size(), 1u);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(engineErrors.empty()) << engineErrors.front();
}

// Keeps two cases apart: content that does not exist gives a default-built model, while a request
// that fails throws a fixed text.
TEST_F(OnlineData, TitleContentIsParsedAbsentIsTheDefaultAndAFailureHasItsText) {
    // Title data belongs to the title and not to a player, so it is put into the server's storage
    // directly.
    online->server.storage().SetTitleData("Notice", JsonSerializationFunctions::Serialize(Record("from the title")));
    EXPECT_EQ(OnlineBackend::Await(game::PlayFabGetPlayerContent::GetContentData<LogModel>("Notice")).Message,
              "from the title");
    EXPECT_EQ(OnlineBackend::Await(game::PlayFabGetPlayerContent::GetContentData<LogModel>("Missing")).Message, "");
    FailNext("Client/GetTitleData");
    EXPECT_EQ(FailureOf(game::PlayFabGetPlayerContent::GetContentData<LogModel>("Notice")), "Error fetching content data");
}

// The function's name leads the error text, so a log line shows which call failed. The cases are
// an unknown function, a missing result and a result over the size limit.
TEST_F(OnlineData, CloudFunctionFailuresNameTheFunction) {
    auto request = [](const char* name) {
        auto r = game::PlayFabFunctions::GetExecuteFunctionRequest();
        r.FunctionName = name;
        return r;
    };
    const std::string unknown = FailureOf(game::PlayFabFunctions::ExcecuteAzureFunction(request("Nope")));
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // server's own wording free.
    EXPECT_EQ(unknown.rfind("Nope failed. Error: ", 0), 0u) << unknown;
    EXPECT_NE(unknown.find("CloudScriptNotFound"), std::string::npos) << unknown;

    // A real false result, in contrast to the next call, whose missing result is an error and is
    // not read as false.
    EXPECT_FALSE(OnlineBackend::Await(game::PlayFabFunctions::ExcecuteAzureFunctionBool(request("GetDisplayNameChangeStatus"))));
    auto submit = request("SubmitPlayerData");
    submit.FunctionParameter = game::PlayerDataModel{}.ToJson();
    const auto noResult = game::PlayFabFunctions::ExcecuteAzureFunctionBool(submit);
    // Runs the task to its end without taking its value, so the fault can be inspected instead of
    // being thrown.
    OnlineBackend::Settle(noResult);
    EXPECT_TRUE(noResult.IsFaulted()) << "a function without a result fails the boolean call";

    // Eight bytes are too few for the leaderboard answer, so the limit is hit without building a
    // large result.
    backend::ServerSettings small;
    small.maxFunctionResultBytes = 8;
    ticks::test::OnlineBackend tight(small);
    // The second backend knows nothing of the login made in SetUp, so the client logs in again.
    ASSERT_TRUE(OnlineBackend::Await(PlayFabLogin::Login()));
    EXPECT_EQ(FailureOf(game::PlayFabFunctions::ExcecuteAzureFunction(request("MostTime_LeaderboardAroundPlayer"))),
              "MostTime_LeaderboardAroundPlayer failed. FunctionResultTooLarge is true");
}

TEST_F(OnlineData, TheCloudCopyIsTheRecordAtTheCallAndReadsBack) {
    // A null record is turned down before any request, as the count of zero confirms.
    EXPECT_FALSE(OnlineBackend::Await(PlayfabCloudSave::SaveFileToCloud(nullptr)));
    EXPECT_EQ(Calls("Client/UpdateUserData"), 0);

    // A first start: nothing stored yet.
    EXPECT_FALSE(OnlineBackend::Await(PlayfabCloudSave::GetCloudSave()).has_value());
    // A missing save answers no value but still leaves an error record, even on a first start.
    ASSERT_EQ(PlayFabLogging::GetLog().size(), 1u);
    EXPECT_EQ(PlayFabLogging::GetLog()[0].Message, "Save file was null");
    EXPECT_EQ(PlayFabLogging::GetLog()[0].LogTypeName, "Error");
    EXPECT_FALSE(PlayFabLogging::GetLog()[0].StackTrace.has_value());

    SaveFileModel record;
    record.Resources.Gems = 42.0;
    // Both uploads are under way before either is awaited, one started with 42 gems and one with
    // 7. Reading 7 afterwards means the later write landed last.
    const auto first = PlayfabCloudSave::SaveFileToCloud(&record);
    record.Resources.Gems = 7.0;
    const auto second = PlayfabCloudSave::SaveFileToCloud(&record);
    EXPECT_TRUE(OnlineBackend::Await(first));
    EXPECT_TRUE(OnlineBackend::Await(second));
    EXPECT_EQ(OnlineBackend::Await(PlayfabCloudSave::GetCloudSave()).value().Resources.Gems, 7.0)
        << "one player's writes apply in the order they were made";

    // Damaged text is handled like a missing save, with no value and no exception for the caller,
    // but its record is typed as an exception and carries a stack trace.
    Store(PlayFabLogin::playfabId(), "Cloud Save", "{not json");
    EXPECT_FALSE(OnlineBackend::Await(PlayfabCloudSave::GetCloudSave()).has_value());
    const LogModel& bad = PlayFabLogging::GetLog().back();
    EXPECT_EQ(bad.Message, "GetCloudSave");
    EXPECT_EQ(bad.LogTypeName, "Exception");
    EXPECT_FALSE(bad.StackTrace.value_or("").empty());

    // The backup goes under a key of its own, apart from "Cloud Save".
    OnlineBackend::Await(PlayfabCloudSave::SaveDeletedSaveBackup(record));
    EXPECT_EQ(JsonSerializationFunctions::Deserialize<SaveFileModel>(Stored("Deleted Save Backup").value()).Resources.Gems,
              7.0);
}

// After an e-mail login the account's own copy may be ahead of the record in
// play; it is kept until the player chose. After a deletion nothing is sent.
TEST_F(OnlineData, GuardedCopiesKeepWhatMustNotBeOverwritten) {
    // The account's copy has 500 s of play; the local record is then tried with less time and with
    // more.
    SaveFileModel ahead;
    ahead.TotalTimePlayed = 500.0f;
    ahead.Resources.Gems = 500.0;
    Store(PlayFabLogin::playfabId(), "Cloud Save", JsonSerializationFunctions::Serialize(ahead));
    PlayfabCloudSave::ProtectAccountCopy();

    SaveFileModel local;
    local.TotalTimePlayed = 100.0f;
    // 100 s against the stored 500 s: the upload is refused and the guard stays up for the next
    // attempt.
    EXPECT_FALSE(OnlineBackend::Await(PlayfabCloudSave::SaveFileToCloud(&local)));
    EXPECT_EQ(OnlineBackend::Await(PlayfabCloudSave::GetCloudSave()).value().Resources.Gems, 500.0);
    EXPECT_TRUE(PlayfabCloudSave::AccountCopyProtected());

    // 600 s is more than the stored 500 s, so the upload goes through and also lifts the guard.
    local.TotalTimePlayed = 600.0f;
    EXPECT_TRUE(OnlineBackend::Await(PlayfabCloudSave::SaveFileToCloud(&local)));
    EXPECT_FALSE(PlayfabCloudSave::AccountCopyProtected()) << "nothing newer is left to lose";

    PlayfabCloudSave::StopUploads();
    // The record that was just accepted is refused now, and the unchanged count shows that the
    // refusal happens before sending.
    const int writes = Calls("Client/UpdateUserData");
    EXPECT_FALSE(OnlineBackend::Await(PlayfabCloudSave::SaveFileToCloud(&local)));
    EXPECT_EQ(Calls("Client/UpdateUserData"), writes);
}

// The limit applies to the merged total: 20 + 5 = 25 is kept whole, while 21 + 5 = 26 empties the
// list instead of trimming it. With no stored key, this run's three records are dropped as well.
TEST_F(OnlineData, TheRestoreMergesStoredRecordsAndEmptiesPastTwentyFive) {
    const struct {
        const char* name;
        std::optional<std::size_t> stored; // absent: no "Log File" key
        std::size_t thisRun;
        std::size_t after;
    } cases[] = {
        {"TwentyStoredFiveNew", 20, 5, 25},
        {"TwentyOneStoredFiveNew", 21, 5, 0},
        {"NothingStored", std::nullopt, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player and one static list, so both the local records and the stored
        // key are cleared first.
        PlayFabLogging::ResetForTests();
        (void)OnlineBackend::Await(PlayFabPlayerData::DeletePlayerTitleData({"Log File"}));
        if (c.stored) Store(PlayFabLogin::playfabId(), "Log File", JsonSerializationFunctions::Serialize(Records(*c.stored, "stored ")));
        // Added after the removal request and before the restore, so they count as this run's
        // records.
        for (std::size_t i = 0; i < c.thisRun; ++i) PlayFabLogging::SaveToLocalLog("run " + std::to_string(i), "at", engine::LogType::Error);

        // The restore succeeds even when it leaves the list empty; the result alone does not tell
        // that records were kept.
        EXPECT_TRUE(OnlineBackend::Await(PlayFabLogging::LoadExistingLogFiles()));
        const auto& log = PlayFabLogging::GetLog();
        ASSERT_EQ(log.size(), c.after);
        if (c.after > 0) {
            EXPECT_EQ(log.front().Message, "run 0") << "this run's records first";
            // Reading c.stored is allowed here because the row without a stored value expects an
            // empty list and never gets this far.
            EXPECT_EQ(log.back().Message, "stored " + std::to_string(*c.stored - 1));
        }
    }

    // A stored value that is no list of records fails the restore and
    // leaves the list as it was.
    PlayFabLogging::ResetForTests();
    PlayFabLogging::SaveToLocalLog("run", "at", engine::LogType::Warning);
    // Valid JSON of the wrong shape, a single object where a list is expected.
    Store(PlayFabLogin::playfabId(), "Log File", R"({"Message":"not a list"})");
    EXPECT_FALSE(FailureOf(PlayFabLogging::LoadExistingLogFiles()).empty());
    ASSERT_EQ(PlayFabLogging::GetLog().size(), 1u);
    EXPECT_EQ(PlayFabLogging::GetLog()[0].Message, "run");
}

// The filter keeps errors, warnings and exceptions; the list keeps the newest
// records and cuts long texts, so it always fits in a write beside the save.
TEST(OnlineErrorLog, TheFilterAndTheBoundsOfTheList) {
    // A plain TEST has no fixture to clean up, so the static list is reset by hand here and again
    // at the end.
    PlayFabLogging::ResetForTests();
    PlayFabLogging::SaveToLocalLog("an assert", "s", engine::LogType::Assert);
    PlayFabLogging::SaveToLocalLog("a log", "s", engine::LogType::Log);
    PlayFabLogging::SaveToLocalLogNoStack("a log without stack", engine::LogType::Log);
    PlayFabLogging::SaveToLocalLog("a warning", "trace", engine::LogType::Warning);
    // The assert and the plain log are filtered out. The variant without a stack does not filter
    // by type, so its plain log stays and two records remain.
    ASSERT_EQ(PlayFabLogging::GetLog().size(), 2u);
    EXPECT_EQ(PlayFabLogging::GetLog()[0].Message, "a log without stack");
    EXPECT_EQ(PlayFabLogging::GetLog()[1].LogTypeName, "Warning");
    EXPECT_EQ(PlayFabLogging::GetLog()[1].StackTrace, std::optional<std::string>("trace"));

    // With the two records from above this makes 152. The oldest 52 go, which are those two and
    // warnings 0 to 49, so "warning 50" comes first and 100 remain.
    for (int i = 0; i < 150; ++i) PlayFabLogging::SaveToLocalLog("warning " + std::to_string(i), "", engine::LogType::Warning);
    ASSERT_EQ(PlayFabLogging::GetLog().size(), PlayFabLogging::kMaxRecords);
    EXPECT_EQ(PlayFabLogging::GetLog().front().Message, "warning 50");
    EXPECT_EQ(PlayFabLogging::GetLog().back().Message, "warning 149");

    PlayFabLogging::SaveToLocalLog(std::string(5000, 'x'), std::string(5000, 'y'), engine::LogType::Error);
    // A shortened text may run three characters past the limit, so code that sizes a write has to
    // count with kMaxTextLength + 3.
    EXPECT_LE(PlayFabLogging::GetLog().back().Message.size(), PlayFabLogging::kMaxTextLength + 3);
    EXPECT_LE(PlayFabLogging::GetLog().back().StackTrace->size(), PlayFabLogging::kMaxTextLength + 3);
    PlayFabLogging::ResetForTests();
}

} // namespace
