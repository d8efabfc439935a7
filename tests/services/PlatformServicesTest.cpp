#include "ConsentFixture.h"

#include "game/online/PlayFabLogging.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/review/ReviewClient.h"
#include "platform/update/AppUpdateClient.h"
#include "services/consent/RichTextLinkOpener.h"
#include "services/platform/LocalNotificationDelivery.h"
#include "services/toast/InGameNotificationController.h"

#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

using platform::AppUpdateErrorCode;
using platform::UpdateAvailability;

// The log, the notification channel and the link opener are reached through static calls, so their
// state belongs to the process and not to a scene. Without these resets one test's log lines or
// channel would show up in another.
inline StaticReset platformResets{[] {
    game::LocalNotificationsController::ResetForTests();
    game::RichTextLinkOpener::ResetForTests();
    game::PlayFabLogging::ResetForTests();
}};

// The main screen with the platform services and the program's clients as
// a test scripts them.
class PlatformServices : public ConsentFixture {
protected:
    // Reads the members at the moment of the call: a test that assigns a new `update` or
    // `notifications` afterwards would be looking at a client the game was not given here.
    void Start() {
        game::PlatformClients clients;
        clients.prefs = prefs;
        clients.review = review;
        clients.update = update;
        clients.notifications = notifications;
        clients.urlOpener = opener;
        game::SetPlatformClients(clients);
        BuildInScene([](engine::Scene& scene) {
            game::BuildMainScreen(scene);
            game::InstallSettings(scene, AllPopups());
            game::InstallPlatformServices(scene);
        });
        StartEconomy();
        // The update answer and the review launch arrive over later frames, and tests check them
        // right after Start() without stepping again.
        StepFrames(3);
    }
    // Reduces the log to its messages, so one comparison with an expected list covers the text,
    // the order and the number of records.
    static std::vector<std::string> LogTexts() {
        std::vector<std::string> texts;
        for (const game::LogModel& record : game::PlayFabLogging::GetLog()) texts.push_back(record.Message);
        return texts;
    }
    // Toasts on screen, in the order they came.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        // The walk covers each root of the active scene, so a toast is found whatever object it
        // was parented to.
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            for (auto* toast : root->GetComponentsInChildren<game::ToolBarNotificationPrefab>(false))
                texts.push_back(toast->displayText->text());
        }
        return texts;
    }

    std::shared_ptr<platform::ReviewClient> review = platform::ReviewClient::Make();
    std::shared_ptr<platform::AppUpdateClient> update = platform::AppUpdateClient::Make();
    // Declared before the scheduler because members are initialised in order and the scheduler's
    // clock reads it. The clock captures `this` and looks at `now` on each call, so `now += 10s`
    // moves the scheduler's time at once, and the scheduler must not ask the time after the
    // fixture is gone.
    platform::NotificationClock::time_point now = platform::NotificationClock::time_point(std::chrono::hours(1000));
    std::shared_ptr<platform::NotificationScheduler> notifications =
        std::make_shared<platform::NotificationScheduler>(std::filesystem::path{}, [this] { return now; });
};

// ---------------------------------------------------------------------------
// Update check

TEST_F(PlatformServices, TheUpdateCheckLogsOnlyFailuresAndStartsAnImmediateUpdateWhenOneIsThere) {
    // One scripted answer with its expected effects: the exact log messages in order, and whether
    // an update gets started.
    struct Case {
        const char* name;
        platform::AppUpdateAnswer answer;
        std::vector<std::string> log;
        bool updateStarted;
    };
    // The unknown error is expected to log two lines while the missing network logs one, so the
    // lists are compared whole. An update already in progress is neither an error nor a reason to
    // start another.
    const Case cases[] = {
        {"no update", {}, {}, false},
        {"update available", {AppUpdateErrorCode::NoError, UpdateAvailability::UpdateAvailable}, {}, true},
        {"update in progress", {AppUpdateErrorCode::NoError, UpdateAvailability::UpdateInProgress}, {}, false},
        {"unknown error",
         {AppUpdateErrorCode::ErrorUnknown, UpdateAvailability::Unknown},
         {"CheckForUpdate = AppUpdateErrorCode.ErrorUnknown", "CheckForUpdate = ErrorUnknown"},
         false},
        {"no network",
         {AppUpdateErrorCode::ErrorNoNetwork, UpdateAvailability::Unknown},
         {"CheckForUpdate = ErrorNoNetwork"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest sets up once per test, not once per loop round, so the round before has to be
        // taken down by hand or its scene and log would leak into this case. `update` is a member
        // that SetUp does not renew, which is why it is replaced before Start().
        TearDown();
        SetUp();
        update = platform::AppUpdateClient::Make(c.answer);
        Start();
        EXPECT_EQ(update->infoRequests(), 1);
        EXPECT_EQ(LogTexts(), c.log);
        for (const game::LogModel& record : game::PlayFabLogging::GetLog()) {
            EXPECT_EQ(record.Type, 0) << "an error";
            EXPECT_FALSE(record.StackTrace.has_value());
        }
        // Fatal on a mismatch, because the block below indexes the first started update.
        ASSERT_EQ(update->startedUpdates().size(), c.updateStarted ? 1u : 0u);
        if (c.updateStarted) {
            EXPECT_EQ(update->startedUpdates()[0].options.type, platform::AppUpdateType::Immediate);
            EXPECT_FALSE(update->startedUpdates()[0].options.allowAssetPackDeletion);
            EXPECT_EQ(update->startedUpdates()[0].info.availability, UpdateAvailability::UpdateAvailable);
        }
    }
}

// The scripted answer is an error on purpose: had it been handled it would have left two log
// lines, so an empty log proves that it was dropped.
TEST_F(PlatformServices, AnUpdateAnswerAfterTheSceneWentIsDropped) {
    update = platform::AppUpdateClient::Make({AppUpdateErrorCode::ErrorUnknown, UpdateAvailability::Unknown});
    game::PlatformClients clients;
    clients.update = update;
    game::SetPlatformClients(clients);
    BuildInScene([](engine::Scene& scene) { game::InstallPlatformServices(scene); });
    StartEconomy();
    ASSERT_NE(game::GoogleInAppUpdateController::Instance(), nullptr);
    // The controller has to go before any frame is stepped, while the answer is still outstanding.
    // The request count of one below shows that the check did go out.
    engine::GameObject::Destroy(game::GoogleInAppUpdateController::Instance()->gameObject());
    StepFrames(3);
    EXPECT_EQ(update->infoRequests(), 1);
    EXPECT_TRUE(LogTexts().empty());
}

// ---------------------------------------------------------------------------
// Review

TEST_F(PlatformServices, AReviewIsAskedAtEveryMainSceneStartAndLaunchedOnlyWithoutError) {
    // The start itself makes the first request and clears showReview(), which is what holds the
    // purchase prompt back further down.
    Start();
    EXPECT_EQ(review->requests(), 1);
    EXPECT_EQ(review->launches().size(), 1u);
    EXPECT_FALSE(game::ReviewController::showReview());

    // The purchase prompt asks nothing once a review was asked this run.
    game::ReviewController::ShowPurchaseReview();
    StepFrames(2);
    EXPECT_EQ(review->requests(), 1);

    // The prestige prompt asks although a review was already asked in this run, so requests go
    // from 1 to 2. The failed request must not reach the launch step, so launches stay at 1.
    review->SetFailRequests(true);
    game::ReviewController::ShowPrestigeReview();
    StepFrames(2);
    EXPECT_EQ(review->requests(), 2);
    EXPECT_EQ(review->launches().size(), 1u) << "an error ends the attempt";
}

// Start() is left out because it would ask for a review itself and use up the one the purchase
// prompt is allowed. The two calls come before any frame, so the second must be turned down
// without waiting for the first one's answer.
TEST_F(PlatformServices, ThePurchasePromptAsksOnceInARunThatHadNoReview) {
    game::ReviewController::SetReviewClient(review);
    game::ReviewController::ShowPurchaseReview();
    game::ReviewController::ShowPurchaseReview();
    StepFrames(2);
    EXPECT_EQ(review->requests(), 1);
    ASSERT_EQ(review->launches().size(), 1u);
    EXPECT_EQ(review->launches()[0].flowId, 1);
}

// ---------------------------------------------------------------------------
// Local notifications

TEST_F(PlatformServices, TheChannelIsRegisteredOnceAndSetUpCancelsEverything) {
    // The scheduler has to be in place before Setup(), which registers the channel with it.
    game::LocalNotificationsController::SetScheduler(notifications);
    EXPECT_FALSE(game::LocalNotificationsController::IsChannelCreated());
    game::LocalNotificationsController::Setup();
    ASSERT_EQ(notifications->GetNotificationChannels().size(), 1u);
    const platform::NotificationChannel& channel = notifications->GetNotificationChannels()[0];
    EXPECT_EQ(channel.id, "critical_noti");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(static_cast<int>(channel.importance), 3);

    // Two entries are queued so that the second Setup() has something to cancel. Their ids are
    // kept to show that cancelling does not wind the numbering back.
    const std::int32_t first = game::LocalNotificationsController::ScheduleNotification("Gears", 60.0f);
    const std::int32_t second = game::LocalNotificationsController::ScheduleNotification("Items", 30.0f);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    game::LocalNotificationsController::Setup();
    EXPECT_EQ(notifications->GetNotificationChannels().size(), 1u);
    EXPECT_TRUE(notifications->scheduled().empty());
    EXPECT_GT(game::LocalNotificationsController::ScheduleNotification("Gears", 1.0f), second) << "ids never repeat";
}

TEST_F(PlatformServices, ANotificationIsDescribedAsItsResearchAndCancelledById) {
    game::LocalNotificationsController::SetScheduler(notifications);
    game::LocalNotificationsController::Setup();
    // The half second checks that the delay is not cut to whole seconds: 90.5 s must become a fire
    // time of now + 90500 ms.
    const std::int32_t id = game::LocalNotificationsController::ScheduleNotification("Escapement", 90.5f);
    ASSERT_EQ(notifications->scheduled().size(), 1u);
    const platform::ScheduledNotification& scheduled = notifications->scheduled()[0];
    EXPECT_EQ(scheduled.id, id);
    EXPECT_EQ(scheduled.channelId, "critical_noti");
    EXPECT_EQ(scheduled.notification.title, "Research Complete");
    EXPECT_EQ(scheduled.notification.text, "Research Escapement complete!");
    EXPECT_EQ(scheduled.notification.smallIcon, "icon_0");
    EXPECT_EQ(scheduled.notification.largeIcon, "icon_1");
    EXPECT_EQ(scheduled.notification.fireTime, now + std::chrono::milliseconds(90500));

    // `scheduled` refers to an element of the scheduler's list, so it must not be read once this
    // call has removed that element.
    game::LocalNotificationsController::CancelNotification(id);
    EXPECT_TRUE(notifications->scheduled().empty());
    // Refused delays return 0, which no accepted notification gets, since ids are above zero. NaN
    // needs its own case because it compares false with everything, so a plain check for `< 0`
    // would let it pass.
    for (const float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(game::LocalNotificationsController::ScheduleNotification("Bad", bad), 0);
    }
    EXPECT_TRUE(notifications->scheduled().empty());
}

TEST_F(PlatformServices, ANotificationDueWhileTheGameRunsShowsAsAToast) {
    Start();
    game::LocalNotificationsController::Setup();
    // Queued in the opposite order to their due times, so the toasts below can only match if
    // delivery goes by fire time.
    game::LocalNotificationsController::ScheduleNotification("Gears", 10.0f);
    game::LocalNotificationsController::ScheduleNotification("Items", 5.0f);
    StepFrames(2);
    EXPECT_TRUE(Toasts().empty());

    // Lands exactly on the fire time of "Gears" (10 s) and past that of "Items" (5 s): a
    // notification counts as due when its time equals the clock's, and one frame delivers both.
    now += std::chrono::seconds(10);
    StepFrames(1);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Research Items complete!", "Research Gears complete!"}));
    EXPECT_TRUE(notifications->scheduled().empty());
    EXPECT_EQ(notifications->delivered().size(), 2u);
}

TEST_F(PlatformServices, ANotificationDueWhileTheGameWasClosedShowsAtTheNextStart) {
    const std::filesystem::path file = dataDir() / platform::NotificationScheduler::kFileName;
    {
        // Plays the earlier run of the game. It shares its file with the scheduler made further
        // down, and that file is the only thing that passes between the two.
        platform::NotificationScheduler closed(file, [this] { return now; });
        // The pointer is built from an empty owner and the address of a local, so it owns nothing
        // and never deletes `closed`.
        game::LocalNotificationsController::SetScheduler(
            std::shared_ptr<platform::NotificationScheduler>(std::shared_ptr<void>(), &closed));
        game::LocalNotificationsController::Setup();
        game::LocalNotificationsController::ScheduleNotification("Gears", 60.0f);
        game::LocalNotificationsController::ScheduleNotification("Items", 7200.0f);
        // Must come before the closing brace destroys `closed`, or the controller would keep a
        // dangling pointer.
        game::LocalNotificationsController::SetScheduler(nullptr);
    }
    // 300 s later "Gears" (60 s) is overdue while "Items" (7200 s) is still ahead.
    now += std::chrono::minutes(5);
    notifications = std::make_shared<platform::NotificationScheduler>(file, [this] { return now; });
    EXPECT_TRUE(game::LocalNotificationsController::IsChannelCreated() == false);
    Start();
    EXPECT_TRUE(game::LocalNotificationsController::IsChannelCreated());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Research Gears complete!"});
    // A start that cancelled everything, as Setup() does, would lose this entry.
    ASSERT_EQ(notifications->scheduled().size(), 1u);
    EXPECT_EQ(notifications->scheduled()[0].notification.text, "Research Items complete!");
    // Shown once: the file no longer holds it.
    const platform::NotificationScheduler reread(file, [this] { return now; });
    EXPECT_EQ(reread.scheduled().size(), 1u);
    EXPECT_EQ(reread.delivered().size(), 0u);
}

// ---------------------------------------------------------------------------
// Links

TEST_F(PlatformServices, ALinkOpensOnlyWhenClickedAndOnlyAsAWebOrMailLink) {
    Start();
    engine::GameObject& object = engine::GameObject::CreateUI("Policy", FindObject("ScreenCanvas"));
    auto& rect = dynamic_cast<engine::RectTransform&>(object.transform());
    // Anchors and pivot are all at the top left, so the position {100, -100} puts the label's top
    // left corner 100 units right of and 100 below that of its parent.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta({400.0f, 40.0f});
    rect.SetAnchoredPosition({100.0f, -100.0f});
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(20.0f);  // 10 units a character
    label.SetText("Read <link=https://a.example/p>the terms</link> or <link=file:///etc/passwd>this</link>");
    auto& linkOpener = object.AddComponent<game::RichTextLinkOpener>();
    // Gives the label a frame to be laid out before clicks are matched to its characters.
    StepFrames(1);

    // Tags take no width, so the visible text is "Read the terms or this" at 10 units a character.
    // The link covers characters 5 to 13, that is offsets 50 to 140. Offset 10 falls on character
    // 1, outside it, and offset 60 on character 6, inside.
    engine::PointerEventData click;
    click.position = {100.0f + 10.0f, 110.0f};  // on "Read"
    linkOpener.OnPointerClick(click);
    EXPECT_TRUE(opener->opened().empty());

    click.position = {100.0f + 60.0f, 110.0f};  // inside "the terms"
    linkOpener.OnPointerClick(click);
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://a.example/p"});

    // Counted beforehand so that only the warning for the refused link is measured. Firing the
    // label's event directly tests the link filter without depending on where the second link was
    // laid out.
    const std::size_t warnings = LogCount(engine::LogType::Warning);
    label.linkClicked.Fire("file:///etc/passwd");
    EXPECT_EQ(opener->opened().size(), 1u);
    EXPECT_EQ(LogCount(engine::LogType::Warning), warnings + 1);
}

} // namespace
} // namespace ticks::test
