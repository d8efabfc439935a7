// The push module against the in-process backend: the operator's push
// reaching the running game's gift popup, the prompt's texts from the title
// data, the messaging token, and the remote flags.

#include "push/PushFixture.h"

#include "backend/Commands.h"
#include "game/save/SaveGameController.h"
#include "platform/analytics/PushMessagePoller.h"
#include "services/push/FirebaseCrashalyticsModule.h"
#include "services/push/FirebaseRemoteConfiguration.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace ticks::test {
namespace {

// Lets backend answers and engine frames alternate, and sends a push through the operator's own
// command code.
class PushOnline : public PushFixture {
protected:
    // Frames of `dt` for `seconds` of real time, the backend answering as they go.
    void Play(double seconds, double dt = 0.1) {
        // Summing dt gathers rounding errors: ten times 0.1 gives 0.9999999999999999, so without
        // the tolerance Play(1.0) would step an eleventh frame.
        for (double played = 0.0; played < seconds - 1e-9; played += dt) {
            OnlineBackend::Drain();
            StepFrames(1, dt);
        }
        // What the last loop frame asked for still needs an answer and a frame to handle it.
        OnlineBackend::Drain();
        StepFrames(1);
    }
    int OperatorPush(const std::string& json) {
        std::ostringstream out;
        std::ostringstream err;
        // The command works on the running server's own database file, so the push reaches the
        // game through the store. Its output is dropped.
        return backend::RunCommand(
            {"push", game::PlayFabLogin::playfabId(), json, "--db", online->server.databaseFile().string()}, out, err,
            [] {});
    }
};

TEST_F(PushOnline, AnOperatorsGiftReachesTheRunningGameOnce) {
    Start();
    LogIn();
    const double start = Gems();
    ASSERT_EQ(OperatorPush(R"({"FreeGems":"50","FreeGemsMessage":"The clockmaker sends {0} gems"})"), 0);
    // The game is logged in and listens: the first fetch goes at once.
    platform::PushMessagePoller poller(*online->client, *analytics);
    Play(0.5);
    EXPECT_EQ(poller.fetchCount(), 1);
    EXPECT_EQ(Gems(), start + 50);
    ASSERT_NE(Gift(), nullptr);
    EXPECT_EQ(Gift()->rewardText->text(), "The clockmaker sends 50 gems");
    Click(*Gift()->okButton);

    // The first fetch came within the 0.5 s above, so 31 s more reach the second but not a third.
    // The popup is closed by now, so a null Gift() means no new one opened.
    Play(31.0);
    EXPECT_EQ(poller.fetchCount(), 2) << "every 30 s";
    EXPECT_EQ(Gems(), start + 50) << "the message was not fetched again";
    EXPECT_EQ(Gift(), nullptr);

    ASSERT_EQ(OperatorPush(R"({"FreeGems":"5"})"), 0);
    // About 31.5 s have passed since the first fetch, so this reaches the third, near 60 s. The
    // push has no message text, yet its gems count: 50 + 5 = 55.
    Play(30.5);
    EXPECT_EQ(Gems(), start + 55);
}

TEST_F(PushOnline, NothingIsFetchedBeforeTheGameListens) {
    LogIn();
    platform::PushMessagePoller poller(*online->client, *analytics);
    ASSERT_EQ(OperatorPush(R"({"FreeGems":"50"})"), 0);
    Play(3.0);
    EXPECT_EQ(poller.fetchCount(), 0) << "no push module yet: the message stays on the backend";
    Start();
    // 1.5 s is far less than the 30 s between fetches: the idle time before must not count as a
    // started interval.
    Play(1.5);
    EXPECT_EQ(poller.fetchCount(), 1);
    EXPECT_NE(Gift(), nullptr);
}

TEST_F(PushOnline, ThePromptsTextsComeFromTheTitleData) {
    Start();
    online->server.storage().SetTitleData(
        "NotificationText", R"({"NotifyAfterSeconds":600,"RemindAfterSeconds":3600.5,"Title":"T","Description":"D",)"
                            R"("YesButton":"Y","LaterButton":"L","NoButton":"N"})");
    // Started before the login, the task has to stay pending and then finish without a second
    // call.
    engine::Task<void> read = Push().GetNotificationData();
    Play(1.5);
    EXPECT_FALSE(read.IsCompleted()) << "waits for the login";
    LogIn();
    Play(1.5);
    ASSERT_TRUE(read.IsCompleted());
    read.Result();
    ASSERT_TRUE(Push().notificationData.has_value());
    // 600 and 3600.5 have exact float values, so plain equality holds.
    EXPECT_EQ(Push().notificationData->NotifyAfterSeconds, 600.0f);
    EXPECT_EQ(Push().notificationData->RemindAfterSeconds, 3600.5f);
    EXPECT_EQ(Push().notificationData->NoButton, "N");
}

TEST_F(PushOnline, TheMessagingTokenIsStoredOnlyWhenTheDesignerSaysSo) {
    Start();
    LogIn();
    engine::Task<void> off = Push().LogFCMToken();
    Play(0.5);
    EXPECT_FALSE(Stored("Firebase FCM Token").has_value());

    Push().LogFCMTokenToPlayfab = true;
    engine::Task<void> on = Push().LogFCMToken();
    Play(0.5);
    ASSERT_TRUE(on.IsCompleted());
    engine::Task<std::string> token = analytics->GetToken();
    Play(0.1);
    EXPECT_EQ(Stored("Firebase FCM Token"), token.Result());
    EXPECT_EQ(token.Result().size(), 32u);
}

TEST_F(PushOnline, TheRemoteFlagsAreFetchedOncePerRecord) {
    platform::AnalyticsSettings settings;
    settings.remoteValues = {{"SkipTutorial", "true"}, {"Speed", "1.5"}};
    analytics = std::make_shared<platform::AnalyticsClient>(std::move(settings));
    // Set before Start(), so that the module and the calls below use the client holding these
    // remote values.
    game::FirebaseController::SetClient(analytics);
    Start();
    EXPECT_FALSE(game::FirebaseRemoteConfiguration::GetDataBool("SkipTutorial")) << "nothing yet, not even defaults";

    engine::Task<void> fetch = game::FirebaseRemoteConfiguration::FetchData();
    Play(0.2);
    ASSERT_TRUE(fetch.IsCompleted());
    fetch.Result();
    const game::FirebaseDataModel& flags = game::SaveGameController::FirebaseDataModel();
    EXPECT_TRUE(flags.HasWrittenRemoteConfig);
    EXPECT_TRUE(flags.RemoteConfig_SkipTutorial);
    EXPECT_FALSE(flags.RemoteConfig_UnlockAllAfterTutorial) << "the default";
    EXPECT_EQ(game::FirebaseRemoteConfiguration::GetDataDouble("Speed"), 1.5);
    // No remote value has this key, and its default of false reads as 0.0 as a number.
    EXPECT_EQ(game::FirebaseRemoteConfiguration::GetDataDouble("UnlockAllAfterTutorial"), 0.0);

    // The record already has HasWrittenRemoteConfig set, so the second call ends without a fetch
    // and the count stays at 1.
    engine::Task<void> again = game::FirebaseRemoteConfiguration::FetchData();
    Play(0.2);
    EXPECT_EQ(analytics->remoteConfig().fetchCount(), 1);
}

TEST_F(PushOnline, CrashReportsAreKeptOnlyWhileCollectionIsOn) {
    const std::runtime_error inner("the gears jammed");
    game::FirebaseCrashalyticsModule::LogCrash("While saving", inner);
    // Collection is off until SetConsent(true), and a crash logged before is dropped, not queued:
    // the later count is 1, not 2.
    EXPECT_TRUE(analytics->crashes().reports().empty());
    game::FirebaseCrashalyticsModule::SetConsent(true);
    game::FirebaseCrashalyticsModule::LogCrash("While saving", inner);
    ASSERT_EQ(analytics->crashes().reports().size(), 1u);
    EXPECT_EQ(analytics->crashes().reports()[0].message, "While saving");
    EXPECT_EQ(analytics->crashes().reports()[0].inner, "the gears jammed");
}

} // namespace
} // namespace ticks::test
