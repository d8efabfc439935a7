// The desktop's stand-ins for the phone's consent, store and notification
// services.

#include "support/EngineFixture.h"

#include "engine/storage/AppDataFolder.h"
#include "engine/storage/Prefs.h"
#include "platform/consent/ConsentClient.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/update/AppUpdateClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

using platform::ConsentClient;
using platform::ConsentRegion;
using platform::ConsentStatus;

class ConsentLayer : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        prefs = std::make_shared<engine::Prefs>(engine::AppDataFolder(dataDir()));
    }
    // Asks for an update and runs frames until it answered.
    std::optional<platform::ConsentError> Update(ConsentClient& client) {
        bool answered = false;
        std::optional<platform::ConsentError> result;
        client.RequestConsentInfoUpdate({}, [&](std::optional<platform::ConsentError> error) {
            answered = true;
            result = std::move(error);
        });
        EXPECT_FALSE(answered) << "answers come in a later frame";
        StepFrames(1);
        EXPECT_TRUE(answered);
        return result;
    }
    std::shared_ptr<platform::ConsentForm> Load(ConsentClient& client) {
        std::shared_ptr<platform::ConsentForm> loaded;
        client.LoadForm([&](std::shared_ptr<platform::ConsentForm> form, std::optional<platform::ConsentError>) {
            loaded = std::move(form);
        });
        StepFrames(1);
        return loaded;
    }
    std::shared_ptr<engine::Prefs> prefs;
};

TEST_F(ConsentLayer, TheRegionDecidesTheStatusAtTheUpdate) {
    struct Case {
        ConsentRegion region;
        ConsentStatus status;
        bool form;
    };
    for (const Case& c : {Case{ConsentRegion::Required, ConsentStatus::Required, true},
                          Case{ConsentRegion::NotRequired, ConsentStatus::NotRequired, false},
                          Case{ConsentRegion::Unknown, ConsentStatus::Unknown, false}}) {
        SCOPED_TRACE(platform::ConsentRegionName(c.region));
        const auto client = ConsentClient::Make(c.region);
        EXPECT_EQ(client->consentStatus(), ConsentStatus::Unknown) << "unknown before any update";
        EXPECT_FALSE(Update(*client).has_value());
        EXPECT_EQ(client->consentStatus(), c.status);
        EXPECT_EQ(client->IsConsentFormAvailable(), c.form);
        EXPECT_EQ(Load(*client) != nullptr, c.form);
    }
}

TEST_F(ConsentLayer, AnAnswerOnTheFormObtainsConsentAndIsKeptForTheNextRun) {
    const auto client = ConsentClient::Make(ConsentRegion::Required, prefs);
    std::function<void(bool)> answer;
    client->SetFormPresenter([&](std::function<void(bool)> a) { answer = std::move(a); });
    Update(*client);
    const auto form = Load(*client);
    ASSERT_NE(form, nullptr);
    bool dismissed = false;
    form->Show([&](std::optional<platform::ConsentError> error) { dismissed = !error.has_value(); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(client->consentStatus(), ConsentStatus::Required) << "shown, not answered";
    answer(true);
    EXPECT_EQ(client->consentStatus(), ConsentStatus::Obtained);
    StepFrames(1);
    EXPECT_TRUE(dismissed);

    const engine::Prefs file(engine::AppDataFolder{dataDir()});
    const auto next = ConsentClient::Make(ConsentRegion::Required, std::make_shared<engine::Prefs>(file));
    Update(*next);
    EXPECT_EQ(next->consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(next->personalisedAds(), std::optional<bool>(true));
    next->Reset();
    EXPECT_EQ(next->consentStatus(), ConsentStatus::Unknown);
    Update(*next);
    EXPECT_EQ(next->consentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentLayer, FailuresAreAnsweredAsErrorsAndChangeNothing) {
    const auto client = ConsentClient::Make(ConsentRegion::Required);
    client->FailNext(ConsentClient::Operation::InfoUpdate, "offline");
    const auto error = Update(*client);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "offline");
    EXPECT_EQ(client->consentStatus(), ConsentStatus::Unknown);
    Update(*client);
    const auto form = Load(*client);
    ASSERT_NE(form, nullptr);

    // No presenter: the form has nowhere to show.
    std::optional<platform::ConsentError> shown;
    form->Show([&](std::optional<platform::ConsentError> e) { shown = std::move(e); });
    StepFrames(1);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(client->consentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentLayer, AnAnswerOfAClientThatIsGoneIsNeverDelivered) {
    bool called = false;
    {
        const auto client = ConsentClient::Make(ConsentRegion::Required);
        client->RequestConsentInfoUpdate({}, [&](std::optional<platform::ConsentError>) { called = true; });
    }
    StepFrames(2);
    EXPECT_FALSE(called);
}

TEST(UpdateLayer, ErrorCodesHaveTheirNamesAndTheSettingReadsThem) {
    EXPECT_EQ(platform::AppUpdateErrorCodeName(platform::AppUpdateErrorCode::NoError), "NoError");
    EXPECT_EQ(platform::AppUpdateErrorCodeName(platform::AppUpdateErrorCode::ErrorUnknown), "ErrorUnknown");
    EXPECT_EQ(static_cast<int>(platform::AppUpdateErrorCode::ErrorUnknown), 2);
    EXPECT_EQ(static_cast<int>(platform::UpdateAvailability::UpdateAvailable), 2);
    EXPECT_EQ(platform::AppUpdateErrorCodeName(static_cast<platform::AppUpdateErrorCode>(42)), "Error42");

    EXPECT_EQ(platform::ParseAppUpdateAnswer("none")->availability, platform::UpdateAvailability::UpdateNotAvailable);
    EXPECT_EQ(platform::ParseAppUpdateAnswer("available")->availability, platform::UpdateAvailability::UpdateAvailable);
    EXPECT_EQ(platform::ParseAppUpdateAnswer("ErrorUnknown")->error, platform::AppUpdateErrorCode::ErrorUnknown);
    EXPECT_FALSE(platform::ParseAppUpdateAnswer("NoError").has_value()) << "not a failure, not an answer";
    EXPECT_FALSE(platform::ParseAppUpdateAnswer("Available").has_value());
}

// ---------------------------------------------------------------------------
// Notifications

class Scheduler : public EngineFixture {
protected:
    std::filesystem::path file() const { return dataDir() / platform::NotificationScheduler::kFileName; }
    platform::NotificationScheduler Make() {
        return platform::NotificationScheduler(file(), [this] { return now; });
    }
    platform::LocalNotification In(int seconds, std::string text) const {
        return platform::LocalNotification{"T", std::move(text), "s", "l", now + std::chrono::seconds(seconds)};
    }
    platform::NotificationClock::time_point now = platform::NotificationClock::time_point(std::chrono::hours(100));
};

TEST_F(Scheduler, IdsIncreaseAndCancellingTakesExactlyTheOne) {
    platform::NotificationScheduler scheduler = Make();
    EXPECT_THROW(scheduler.SendNotification(In(1, "x"), "nowhere"), std::invalid_argument);
    scheduler.RegisterNotificationChannel({"c", "C", "d", platform::Importance::Default});
    const auto a = scheduler.SendNotification(In(5, "a"), "c");
    const auto b = scheduler.SendNotification(In(1, "b"), "c");
    const auto c = scheduler.SendNotification(In(3, "c"), "c");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_TRUE(scheduler.CancelNotification(c));
    EXPECT_FALSE(scheduler.CancelNotification(c));

    now += std::chrono::seconds(5);
    const auto due = scheduler.TakeDue();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].notification.text, "b") << "in order of time";
    EXPECT_EQ(due[1].notification.text, "a");
    EXPECT_TRUE(scheduler.TakeDue().empty());
}

TEST_F(Scheduler, TheScheduleAndTheIdsOutliveTheRun) {
    {
        platform::NotificationScheduler scheduler = Make();
        scheduler.RegisterNotificationChannel({"c", "C", "d", platform::Importance::High});
        scheduler.SendNotification(In(60, "later"), "c");
        scheduler.SendNotification(In(10, "soon"), "c");
        scheduler.CancelNotification(2);
    }
    platform::NotificationScheduler again = Make();
    ASSERT_EQ(again.GetNotificationChannels().size(), 1u);
    EXPECT_EQ(again.GetNotificationChannels()[0].importance, platform::Importance::High);
    ASSERT_EQ(again.scheduled().size(), 1u);
    EXPECT_EQ(again.scheduled()[0].notification.fireTime, now + std::chrono::seconds(60));
    EXPECT_EQ(again.SendNotification(In(1, "x"), "c"), 3) << "an id is never handed out twice";
    again.CancelAllNotifications();
    EXPECT_TRUE(Make().scheduled().empty());
}

TEST_F(Scheduler, ADamagedFileIsKeptAsideAndTheScheduleStartsEmpty) {
    {
        std::ofstream out(file());
        out << "{\"lastId\": 4, \"channels\": [";
    }
    platform::NotificationScheduler scheduler = Make();
    EXPECT_TRUE(scheduler.GetNotificationChannels().empty());
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        if (entry.path().filename().string().rfind("notifications.json.damaged", 0) == 0) ++kept;
    }
    EXPECT_EQ(kept, 1);
}

} // namespace
} // namespace ticks::test
