// The analytics and push client: the event log file, messages once per id,
// remote values, the permission answers, and the poller that brings the
// backend's messages.

#include "support/BackendFixture.h"
#include "support/EngineFixture.h"

#include "backend/Commands.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/PushMessagePoller.h"
#include "platform/backend/BackendClient.h"
#include "platform/permissions/Permissions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

using platform::AnalyticsClient;
using platform::PushMessage;

platform::AnalyticsSettings WritingTo(std::filesystem::path file) {
    platform::AnalyticsSettings settings;
    settings.eventLogFile = std::move(file);
    return settings;
}

// A file that cannot be opened gives an empty list. Because getline splits at newlines, a raw
// newline in an event name would show up as an extra line.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class Analytics : public EngineFixture {};

TEST_F(Analytics, EventsGoToTheFileOneLineEachOnlyWhileCollectionIsOn) {
    // The test does not create the events folder itself; logging has to work without that.
    const auto file = dataDir() / "events" / "analytics.log";
    AnalyticsClient client(WritingTo(file));
    EXPECT_FALSE(client.IsCollectionEnabled()) << "off until the consent step says otherwise";
    EXPECT_FALSE(client.LogEvent("Before"));
    client.SetAnalyticsCollectionEnabled(true);
    EXPECT_TRUE(client.LogEvent("Notification_Granted"));
    // The newline and the tab would break the one-line, tab-separated format, so each is written
    // as '?', as checked below.
    EXPECT_TRUE(client.LogEvent("Two\nlines\tand a tab"));
    client.SetAnalyticsCollectionEnabled(false);
    EXPECT_FALSE(client.LogEvent("After"));

    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    // The stamp takes 20 characters and the tab one, so the name starts at index 21. Asking for
    // more than 21 characters makes the indexing valid and rules out an empty name.
    for (const std::string& line : lines) {
        // 2026-12-28T03:30:43Z<tab>name
        ASSERT_GT(line.size(), 21u) << line;
        EXPECT_EQ(line[4], '-');
        EXPECT_EQ(line[10], 'T');
        EXPECT_EQ(line[19], 'Z');
        EXPECT_EQ(line[20], '\t');
    }
    EXPECT_EQ(lines[0].substr(21), "Notification_Granted");
    EXPECT_EQ(lines[1].substr(21), "Two?lines?and a tab");
    // The two events refused while collection was off are not counted.
    EXPECT_EQ(client.eventCount(), 2u);
}

TEST_F(Analytics, AnUnwritableFileIsSaidOnceAndNothingBreaks) {
    // A plain file where the folder should be makes the path unusable without relying on file
    // permissions. The temporary stream closes at the end of the statement.
    std::ofstream(dataDir() / "blocker") << "a file where a folder should be";
    AnalyticsClient client(WritingTo(dataDir() / "blocker" / "analytics.log"));
    client.SetAnalyticsCollectionEnabled(true);
    // Counted as a difference, so warnings logged earlier do not matter.
    const std::size_t warnings = LogCount(engine::LogType::Warning);
    EXPECT_FALSE(client.LogEvent("A"));
    EXPECT_FALSE(client.LogEvent("B"));
    EXPECT_EQ(LogCount(engine::LogType::Warning) - warnings, 1u);
}

TEST_F(Analytics, AMessageIsRaisedOncePerId) {
    AnalyticsClient client;
    std::vector<std::string> heard;
    client.MessageReceived.Add([&](const PushMessage& message) { heard.push_back(message.id + ":" + message.data.at("k")); });
    EXPECT_TRUE(client.Deliver({"1", {{"k", "a"}}}));
    // Same id but other data: the id alone decides, and the listener hears nothing of the second
    // message.
    EXPECT_FALSE(client.Deliver({"1", {{"k", "again"}}}));
    EXPECT_TRUE(client.Deliver({"2", {{"k", "b"}}}));
    EXPECT_EQ(heard, (std::vector<std::string>{"1:a", "2:b"}));
}

TEST_F(Analytics, RemoteValuesAreTheDefaultsUntilAFetchIsActivated) {
    platform::AnalyticsSettings settings;
    settings.remoteValues = {{"SkipTutorial", "true"}, {"Rate", "2.5"}};
    AnalyticsClient client(settings);
    platform::RemoteConfig& remote = client.remoteConfig();
    // The work finishes in a later frame, so each task is followed by a step before its result is
    // read.
    engine::Task<void> defaults = remote.SetDefaults({{"SkipTutorial", "false"}, {"Rate", "x"}});
    StepFrames(1);
    ASSERT_TRUE(defaults.IsCompleted());
    EXPECT_FALSE(remote.GetValue("SkipTutorial").Bool());
    EXPECT_EQ(remote.GetValue("Rate").Double(), 0.0) << "not a number";
    EXPECT_FALSE(remote.GetValue("Missing").text.has_value());

    // Fetching only stores the new values; reads keep giving the defaults until Activate swaps
    // them in. This way a value cannot change under a reader in between.
    engine::Task<void> fetch = remote.Fetch();
    StepFrames(1);
    EXPECT_FALSE(remote.GetValue("SkipTutorial").Bool()) << "fetched, not yet active";
    engine::Task<bool> activate = remote.Activate();
    StepFrames(1);
    EXPECT_TRUE(activate.Result());
    EXPECT_TRUE(remote.GetValue("SkipTutorial").Bool());
    EXPECT_EQ(remote.GetValue("Rate").Double(), 2.5);
    // Without another fetch there is nothing to swap in, so Activate returns false.
    engine::Task<bool> again = remote.Activate();
    StepFrames(1);
    EXPECT_FALSE(again.Result()) << "nothing new";
}

TEST_F(Analytics, APermissionIsGrantedOnTheDesktopAndTestsScriptTheAnswer) {
    platform::Permissions permissions;
    const char* notify = platform::kPostNotificationsPermission;
    EXPECT_TRUE(permissions.Has(notify));
    // SetHeld changes what Has reports now, while SetAnswer scripts the reply to a later Request.
    // A refusal leaves the permission not held.
    permissions.SetHeld(notify, false);
    permissions.SetAnswer(notify, platform::PermissionAnswer::DeniedDontAskAgain);
    std::optional<platform::PermissionAnswer> answer;
    // The callback writes to a local by reference in a later frame, so that local has to outlive
    // the step.
    permissions.Request(notify, [&](platform::PermissionAnswer a) { answer = a; });
    EXPECT_FALSE(answer.has_value()) << "answered in a later frame";
    StepFrames(1);
    EXPECT_EQ(answer, platform::PermissionAnswer::DeniedDontAskAgain);
    EXPECT_FALSE(permissions.Has(notify));

    permissions.SetAnswer(notify, platform::PermissionAnswer::Granted);
    // The variable still holds the earlier refusal, so reading Granted afterwards proves that this
    // second callback ran.
    permissions.Request(notify, [&](platform::PermissionAnswer a) { answer = a; });
    StepFrames(1);
    EXPECT_EQ(answer, platform::PermissionAnswer::Granted);
    EXPECT_TRUE(permissions.Has(notify));
}

// ---- The poller against the real backend ---------------------------------------

class Poller : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The address needs the port of the test server, which is a member and so already exists
        // when SetUp runs.
        client.emplace(platform::BackendSettings{"http://127.0.0.1:" + std::to_string(server.port()), "T1CK5"});
        // The player id is filled in by this callback, so a test has to run some frames before it
        // calls Queue.
        client->LoginWithCustomID({{}, std::string("poller"), true, {}},
                                  [this](const platform::LoginResult& result) { playFabId = result.PlayFabId; }, {});
    }
    void TearDown() override {
        // The client goes first, while the engine that its callbacks are stepped by is still up.
        client.reset();
        EngineFixture::TearDown();
    }
    // Advances game time in steps of dt, waiting before each step for requests in flight, so that
    // results do not depend on network speed. The 1e-9 absorbs rounding: ten additions of 0.1 give
    // slightly less than 1.0, and Run(1.0) would otherwise take an eleventh step. The last flush
    // and frame bring in answers to requests sent by the final step.
    void Run(double seconds, double dt = 0.1) {
        for (double t = 0.0; t < seconds - 1e-9; t += dt) {
            client->Flush(std::chrono::seconds(10));
            StepFrames(1, dt);
        }
        client->Flush(std::chrono::seconds(10));
        StepFrames(1);
    }
    void Queue(const std::string& json) {
        // A failed ASSERT only returns from this helper, which must therefore return void; the
        // test itself goes on.
        ASSERT_FALSE(playFabId.empty());
        ASSERT_TRUE(server.storage().QueuePushMessage(playFabId, json, 0));
    }

    // Members are destroyed in reverse order, so the server outlives the client that talks to it.
    BackendFixture server;
    std::optional<platform::BackendClient> client;
    std::string playFabId;
    AnalyticsClient analytics;
    std::vector<std::string> heard;
};

TEST_F(Poller, FetchesOnceLoggedInAndListenedToThenEveryThirtySeconds) {
    platform::PushMessagePoller poller(*client, analytics);
    Run(2.0);
    EXPECT_EQ(poller.fetchCount(), 0) << "nobody listens yet";
    analytics.MessageReceived.Add([&](const PushMessage& message) { heard.push_back(message.data.at("FreeGems")); });
    // Both messages are queued before the next fetch, which brings them together and in order.
    Queue(R"({"FreeGems":"1"})");
    Queue(R"({"FreeGems":"2"})");
    Run(1.2);
    EXPECT_EQ(poller.fetchCount(), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "2"}));

    Queue(R"({"FreeGems":"3"})");
    // The first fetch came somewhere within the 1.2 s run, so between 28 and about 29.2 s have
    // passed since then, still short of 30. The further 2.5 s take it past 30 wherever in that run
    // it fell.
    Run(28.0);
    EXPECT_EQ(poller.fetchCount(), 1) << "not before 30 s";
    Run(2.5);
    EXPECT_EQ(poller.fetchCount(), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(Poller, AFailedFetchIsTriedAgainAtTheNextInterval) {
    analytics.MessageReceived.Add([&](const PushMessage& message) { heard.push_back(message.data.at("FreeGems")); });
    // Gives the login time to finish while the server is still reachable; the message could not be
    // queued without the player id.
    Run(0.5);
    Queue(R"({"FreeGems":"1"})");
    server.controls().SetOffline(true);
    // The third argument shortens the interval to 5 s, so the test need not step through 30.
    platform::PushMessagePoller poller(*client, analytics, 5.0);
    Run(1.5);
    // The attempt counts although it failed, and it is not repeated at once. The message stays on
    // the server and arrives with the fetch 5 s later.
    EXPECT_EQ(poller.fetchCount(), 1);
    EXPECT_TRUE(heard.empty());
    server.controls().SetOffline(false);
    Run(5.5);
    EXPECT_EQ(poller.fetchCount(), 2);
    EXPECT_EQ(heard, std::vector<std::string>{"1"});
}

TEST_F(Poller, APollerThatGoesWithAFetchOnTheWayDropsItsAnswer) {
    analytics.MessageReceived.Add([&](const PushMessage& message) { heard.push_back(message.id); });
    Run(0.5);
    Queue(R"({"FreeGems":"1"})");
    {
        platform::PushMessagePoller poller(*client, analytics);
        // A bare step, not Run: Run would flush and deliver the answer while the poller still
        // exists. Here the request has been sent, and the poller is destroyed at the closing brace
        // before its answer is handled.
        StepFrames(1);
        EXPECT_EQ(poller.fetchCount(), 1);
    }
    // Now the answer gets time to arrive. Its callback must cope with the poller being gone, and
    // must not pass the message on to the listener, which is still registered.
    Run(1.0);
    EXPECT_TRUE(heard.empty()) << "handed to nobody once its poller went";
}

} // namespace
} // namespace ticks::test
