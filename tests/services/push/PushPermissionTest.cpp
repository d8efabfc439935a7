// The notification-permission prompt: when it opens, its three answers, the
// platform's answers and the analytics events they leave.

#include "push/PushFixture.h"

#include "engine/storage/AppDataFolder.h"
#include "engine/storage/Prefs.h"
#include "services/ServiceScreens.h"
#include "services/consent/ConsentController.h"
#include "services/platform/PlatformServices.h"

#include "game/save/SaveGameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::SaveGameController;
using platform::PermissionAnswer;

// Starts the push module and sets the prompt's data by hand, so these tests need neither a login
// nor title data.
class PushPermission : public PushFixture {
protected:
    void SetUp() override {
        PushFixture::SetUp();
        Start();
        game::NotificationDataModel data;
        data.NotifyAfterSeconds = 600.0f;
        data.RemindAfterSeconds = 3600.0f;
        data.Title = "Stay in the loop";
        data.Description = "Shall we tell you when gifts arrive?";
        data.YesButton = "Yes";
        data.LaterButton = "Later";
        data.NoButton = "No";
        Push().notificationData = data;
    }
    static game::FirebaseDataModel& Flags() { return SaveGameController::FirebaseDataModel(); }
    // Opens the prompt directly, past the 15 s wait and the play-time check.
    game::AllowNotificationsRequestPrefab& OpenPrompt() {
        Push().OpenAskForNotificationPermission();
        game::AllowNotificationsRequestPrefab* prompt = Prompt();
        // A fatal gtest assertion needs a void function; throwing ends the test as a failure just
        // as well.
        if (prompt == nullptr) throw std::runtime_error("no prompt");
        return *prompt;
    }
};

// 600 s, then 3600 s more for each "later": after two, 7800 s of play.
TEST_F(PushPermission, ThePromptOpensFifteenSecondsInOnceThePlayTimeIsDue) {
    Flags().TimesDelayed = 2;
    // Half a second passes between setting the time and the check at 15 s: 7799.0 becomes 7799.5,
    // short of 7800, and 7799.6 becomes 7800.1, which is due.
    for (const float played : {7799.0f, 7799.6f}) {
        SCOPED_TRACE(played);
        // Each pass starts a new 15 s wait.
        Push().SetupMessaging();
        StepSeconds(14.5);
        SaveGameController::SetTotalTimePlayed(played); // plus the half second to come
        EXPECT_EQ(Prompt(), nullptr) << "not before 15 s";
        StepSeconds(1.0);
        if (played < 7799.5f) {
            EXPECT_EQ(Prompt(), nullptr) << SaveGameController::TotalTimePlayed();
            continue;
        }
        ASSERT_NE(Prompt(), nullptr) << SaveGameController::TotalTimePlayed();
        EXPECT_EQ(Prompt()->titleText->text(), "Stay in the loop");
        EXPECT_EQ(Prompt()->description->text(), "Shall we tell you when gifts arrive?");
        EXPECT_EQ(Prompt()->yesText->text(), "Yes");
        EXPECT_EQ(Prompt()->laterText->text(), "Later");
        EXPECT_EQ(Prompt()->noText->text(), "No");
    }
}

TEST_F(PushPermission, APlayerWhoSaidNoIsNeverAsked) {
    // Far beyond the first 600 s, so the flag alone keeps the prompt closed.
    SaveGameController::SetTotalTimePlayed(1e6f);
    Flags().DontAskNotificationsAgain = true;
    Push().SetupMessaging();
    StepSeconds(16.0);
    EXPECT_EQ(Prompt(), nullptr);
}

TEST_F(PushPermission, LaterPutsTheNextAskOffAndNoEndsThem) {
    game::AllowNotificationsRequestPrefab& prompt = OpenPrompt();
    Click(*prompt.laterButton);
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_EQ(Flags().TimesDelayed, 1.0);
    EXPECT_FALSE(Flags().DontAskNotificationsAgain);
    // Closing leaves the prompt object alive, so the reference still works although Prompt() is
    // null.
    EXPECT_EQ(prompt.titleText->text(), "") << "cleared when closed";

    Click(*OpenPrompt().noButton);
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_TRUE(Flags().DontAskNotificationsAgain);
    // No leaves the count of delays alone, and neither answer turns to the platform or logs an
    // event.
    EXPECT_EQ(Flags().TimesDelayed, 1.0);
    EXPECT_EQ(permissions->requestCount(), 0);
    EXPECT_TRUE(Events().empty());
}

// Yes asks the platform; its answer arrives later and is logged by name.
TEST_F(PushPermission, EachAnswerOfThePlatformIsLoggedAndARefusalStopsTheAsking) {
    struct Case {
        PermissionAnswer answer;
        const char* event;
        bool dontAskAgain;
    };
    for (const Case& c : {Case{PermissionAnswer::Granted, "Notification_Granted", false},
                          Case{PermissionAnswer::Denied, "Notification_Denied", true},
                          Case{PermissionAnswer::DeniedDontAskAgain, "Notification_Denied_DontAskAgain", true}}) {
        SCOPED_TRACE(c.event);
        // Denied leaves the flag true; without this the last case would pass even if its answer
        // set nothing.
        Flags().DontAskNotificationsAgain = false;
        permissions->SetAnswer(platform::kPostNotificationsPermission, c.answer);
        // Events pile up over the cases, so the check is for growth by exactly one.
        const std::size_t before = Events().size();
        Click(*OpenPrompt().yesButton);
        EXPECT_EQ(Prompt(), nullptr);
        // The click closes the prompt at once, while the platform's answer and its event need the
        // frames after it.
        StepFrames(2);
        const std::vector<std::string> events = Events();
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back(), c.event);
        EXPECT_EQ(Flags().DontAskNotificationsAgain, c.dontAskAgain);
    }
    EXPECT_EQ(permissions->requestCount(), 3);
}

// The consent step's choice is the switch: while the player declines
// analytics, no answer reaches the file.
TEST_F(PushPermission, EventsReachTheFileOnlyWhileThePlayerConsents) {
    ASSERT_NE(game::FirebaseAnalyticsModule::Instance(), nullptr);
    game::PlatformClients clients;
    clients.prefs = std::make_shared<engine::Prefs>(engine::AppDataFolder(dataDir()));
    game::SetPlatformClients(clients);
    // Must come before ApplyConsent: the connection carries the choice to the analytics client.
    game::ConnectConsentToAnalytics();
    game::ConsentModel choice;
    choice.ConsentFinished = true;
    choice.FireBaseConsent = false;
    game::ConsentController::ApplyConsent(choice);
    EXPECT_FALSE(analytics->IsCollectionEnabled());
    // The prompt still opens and takes a Yes while analytics is declined; what goes missing is the
    // event.
    Click(*OpenPrompt().yesButton);
    StepFrames(2);
    EXPECT_TRUE(Events().empty());

    choice.FireBaseConsent = true;
    game::ConsentController::ApplyConsent(choice);
    EXPECT_TRUE(analytics->IsCollectionEnabled());
    Click(*OpenPrompt().yesButton);
    StepFrames(2);
    // One entry, not two: the event dropped earlier is not delivered late. No answer was scripted
    // here, so Granted is what the platform double gives by default.
    EXPECT_EQ(Events(), std::vector<std::string>{"Notification_Granted"});
    // Clients and consent state are shared by the whole process, so both are put back for the
    // tests that follow.
    game::SetPlatformClients({});
    game::ConsentController::ResetForTests();
}

} // namespace
} // namespace ticks::test
