// The ten-day visit calendar against the backend's clock: when it is due,
// what a claim pays and moves on, and what happens without an answer.

#include "screens/ScreensFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/pool/Pool.h"
#include "game/base/PoolExtensions.h"
#include "game/currency/GemController.h"
#include "game/frame/SceneController.h"
#include "game/json/JsonSerializationFunctions.h"
#include "game/online/PlayFabLogging.h"
#include "game/save/LocalSaveFormat.h"
#include "game/save/SaveGameController.h"
#include "screens/frame/MainScreen.h"
#include "services/calendar/CalendarScreens.h"
#include "services/calendar/DailyRewardController.h"
#include "services/calendar/DailyRewardPrefab.h"
#include "services/calendar/DailyRewardTextController.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::DailyRewardController;
using game::DailyRewardModel;
using game::DailyRewardPrefab;
using game::DailyRewardTextController;
using game::DateTime;
using game::RewardType;
using game::SaveGameController;

// The controllers keep their state in statics, which outlive a single test. One test below
// installs a reward sink that captures a local vector by reference, so that sink must not still be
// in place when another test claims.
StaticReset calendarResets{[] {
    DailyRewardController::ResetForTests();
    DailyRewardTextController::ResetForTests();
}};

// Tests follow one order: connect the backend, put a record in place, then open the scene, because
// the calendar's check runs against the record that is current when the scene starts. The helpers
// read results back from the live save and from the popup in the scene.
class DailyReward : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildInScene([](engine::Scene& scene) {
            game::BuildMainScreen(scene);
            game::InstallDailyReward(scene);
        });
    }

    // The main scene with the calendar, once the backend answered its check.
    void Start() {
        StartEconomy();
        Settle();
    }
    // Opens the main scene again without starting the economy a second time, which makes the
    // calendar ask the server for the time once more. A test that wants another outcome changes
    // the record or the server clock before calling it.
    void Reload() {
        OpenMainScene();
        Settle();
    }
    // Handling an answer can lead to work in the next frame, and that frame can send a further
    // request, so draining and stepping alternate for three rounds instead of running once.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            OnlineBackend::Drain();
            StepFrames(1);
        }
    }

    // Converts the server's clock, which counts whole seconds, to the ticks the save stores. It
    // reads the clock at the moment of the call, so a test that moves the clock later has to take
    // the value first.
    std::int64_t ServerTicks() const {
        return DateTime::FromUtc(std::chrono::system_clock::from_time_t(online->server.clock.load())).Ticks;
    }
    // Returns a reference into the live save, so a test can write through it as well as read; the
    // wrap test makes the calendar due this way.
    static game::PlayerDailyReward& Calendar() { return SaveGameController::PlayerDailyReward(); }
    // Replaces the whole save with a fresh record in which just these two fields are set. A
    // nextCheckTime of 0 lies far before any server time and so makes the calendar due.
    static void UseRecord(int currentDay, std::int64_t nextCheckTime) {
        game::SaveFileModel record = NewRecord();
        record.PlayerDailyReward.CurrentDay = currentDay;
        record.PlayerDailyReward.NextCheckTime = nextCheckTime;
        SaveGameController::SetSaveFile(std::move(record));
    }

    // The open calendar popup, or null.
    static DailyRewardPrefab* Popup() {
        engine::GameObject* object = FindObject("DailyRewardPrefab");
        // An object with this name can still be found when it is inactive, so finding it is not
        // enough: a closed popup has to count as no popup.
        return object != nullptr && object->activeInHierarchy() ? object->GetComponent<DailyRewardPrefab>() : nullptr;
    }
    // The days whose cell shows the claimed mark.
    static std::vector<int> Claimed(const DailyRewardPrefab& popup) {
        // The days come out in cell order and are compared as a vector, so a test checks the order
        // of the cells along with their marks.
        std::vector<int> days;
        for (const game::SingleDailyRewardPrefab* cell : popup.rewardDays)
            if (cell->IsRedeemed()) days.push_back(cell->GetDailyRewardModel().Day);
        return days;
    }
    // Both ends are included: Days(1, 3) gives 1, 2, 3. A from above to gives an empty vector.
    static std::vector<int> Days(int from, int to) {
        std::vector<int> days;
        for (int d = from; d <= to; ++d) days.push_back(d);
        return days;
    }
};

TEST_F(DailyReward, TheTenDaysTheirRowsAndTheirTexts) {
    struct Row {
        int day;
        RewardType type;
        int gems;
        int stars;
        const char* cellText;
    };
    // In each row either gems or stars is zero, and the icon check below relies on that. Days six
    // to nine repeat days one to four, while day ten pays three stars where day five pays two.
    const Row expected[] = {
        {1, RewardType::GemReward, 25, 0, "<color=#B23333><sprite=1 tint></color> 25"},
        {2, RewardType::GemReward, 30, 0, "<color=#B23333><sprite=1 tint></color> 30"},
        {3, RewardType::ManagerCardReward, 0, 1, "1<color=#FFB200><sprite=0 tint></color> Manager"},
        {4, RewardType::GemReward, 40, 0, "<color=#B23333><sprite=1 tint></color> 40"},
        {5, RewardType::ManagerCardReward, 0, 2, "2<color=#FFB200><sprite=0 tint></color> Manager"},
        {6, RewardType::GemReward, 25, 0, "<color=#B23333><sprite=1 tint></color> 25"},
        {7, RewardType::GemReward, 30, 0, "<color=#B23333><sprite=1 tint></color> 30"},
        {8, RewardType::ManagerCardReward, 0, 1, "1<color=#FFB200><sprite=0 tint></color> Manager"},
        {9, RewardType::GemReward, 40, 0, "<color=#B23333><sprite=1 tint></color> 40"},
        {10, RewardType::ManagerCardReward, 0, 3, "3<color=#FFB200><sprite=0 tint></color> Manager"},
    };
    const auto& all = game::TenDayRewards::AllRewards();
    ConnectBackend();
    // Day one with a check time of 0 is due, so the popup opens and its cells can be read.
    UseRecord(1, 0);
    Start();
    DailyRewardPrefab* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // This has to stop the test on a mismatch, since the loop below indexes ten cells.
    ASSERT_EQ(popup->rewardDays.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(expected[i].day);
        EXPECT_EQ(all[i].Day, expected[i].day);
        EXPECT_EQ(all[i].RewardType, expected[i].type);
        EXPECT_EQ(all[i].GemRewardAmount, expected[i].gems);
        EXPECT_EQ(all[i].ManagerStarLevel, expected[i].stars);
        EXPECT_EQ(DailyRewardController::GetDay(expected[i].day).Day, expected[i].day);
        // Each cell shows its day and what the day holds.
        const game::SingleDailyRewardPrefab& cell = *popup->rewardDays[i];
        EXPECT_EQ(cell.dayText->text(), "Day " + std::to_string(expected[i].day));
        EXPECT_EQ(cell.rewardText->text(), expected[i].cellText);
        EXPECT_EQ(cell.rewardImage->sprite(), expected[i].gems > 0 ? "icon/6" : "icon/0");
    }
    // A stored day outside the cycle offers day one.
    for (int day : {0, -4, 11, 1000}) EXPECT_EQ(DailyRewardController::GetDay(day).Day, 1) << day;

    // The constructor fills the amount of its own kind only.
    const DailyRewardModel gems(RewardType::GemReward, 15, 6);
    EXPECT_EQ(gems.GemRewardAmount, 15);
    EXPECT_EQ(gems.ManagerStarLevel, 0);
    const DailyRewardModel manager(RewardType::ManagerCardReward, 2, 5);
    EXPECT_EQ(manager.GemRewardAmount, 0);
    EXPECT_EQ(manager.ManagerStarLevel, 2);
    // 7 is neither of the two kinds above, so the amount 9 goes into neither field, while the day
    // is still kept.
    const DailyRewardModel other(static_cast<RewardType>(7), 9, 3);
    EXPECT_EQ(other.Day, 3);
    EXPECT_EQ(other.GemRewardAmount + other.ManagerStarLevel, 0);
}

TEST_F(DailyReward, ANewPlayerIsOfferedDayOneAndTheClaimPaysOnceAndCountsFromTheChecksTime) {
    ConnectBackend();
    Start();
    // Taken before the clock moves, so it equals the time the check read and not the time of the
    // claim.
    const std::int64_t checked = ServerTicks();
    DailyRewardPrefab* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Claimed(*popup).empty());
    ASSERT_TRUE(popup->currentDay.has_value());
    EXPECT_EQ(popup->currentDay->Day, 1);
    const double gems = game::GemController::CurrentGems();

    // The player waits an hour before tapping: the next day still counts from
    // the time the check read.
    online->server.clock += 3600;
    // The reference is kept because Popup() gives null once the claim has closed the popup, and
    // the second tap still needs the button.
    engine::Button& claim = *popup->claimButton;
    Click(claim);
    claim.Press();  // a second tap in the same frame
    // A second payment would show here as 25 more for day one again, or 30 more for day two. The
    // day below would likewise read 3 instead of 2.
    EXPECT_EQ(game::GemController::CurrentGems(), gems + 25.0);
    EXPECT_EQ(Calendar().CurrentDay, 2);
    EXPECT_EQ(Calendar().NextCheckTime, checked + DateTime::TicksPerDay);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(DailyReward, TheCheckIsDueOnlyStrictlyAfterTheNextCheckTime) {
    ConnectBackend();
    struct Case {
        std::int64_t offset;  // of the next check time from the server's
        bool due;
    };
    // One tick on either side of the boundary: with the server's time equal to the next check
    // time, or one tick short of it, nothing opens; one tick past it, the popup does.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{-1, true}}) {
        SCOPED_TRACE(c.offset);
        UseRecord(3, ServerTicks() + c.offset);
        // The case with offset 0 has to stay first, because it is the one that starts the economy;
        // the others just open the scene again.
        if (c.offset == 0) {
            Start();
        } else {
            Reload();
        }
        EXPECT_EQ(Popup() != nullptr, c.due);
        // Opening the popup does not move the calendar on; the day changes with a claim, so it
        // stays 3 in the due case too.
        EXPECT_EQ(Calendar().CurrentDay, 3);
    }
}

TEST_F(DailyReward, DayFourMarksTheFirstThreeDaysAndTenWrapsToOne) {
    std::vector<int> starsPaid;
    // The sink has to be in place before the claim on day ten, which hands it that day's three
    // stars.
    DailyRewardController::SetManagerRewardSink([&](int stars) { starsPaid.push_back(stars); });
    ConnectBackend();
    UseRecord(4, 0);
    Start();
    ASSERT_NE(Popup(), nullptr);
    // The marks cover the days before the current one, so day four itself is still open to claim.
    EXPECT_EQ(Claimed(*Popup()), Days(1, 3));

    UseRecord(10, 0);
    Reload();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Claimed(*Popup()), Days(1, 9));
    const double gems = game::GemController::CurrentGems();
    Click(*Popup()->claimButton);
    EXPECT_EQ(Calendar().CurrentDay, 1);
    // A manager day hands its stars to the manager module and pays no gems.
    EXPECT_EQ(starsPaid, std::vector<int>{3});
    EXPECT_EQ(game::GemController::CurrentGems(), gems);

    // The claim has just set the next check a day ahead. Clearing it makes the reload due without
    // moving the server's clock.
    Calendar().NextCheckTime = 0;  // due again
    Reload();
    ASSERT_NE(Popup(), nullptr);
    // The marks follow from the current day alone, so after the wrap to day one the nine earlier
    // marks are gone as well.
    EXPECT_TRUE(Claimed(*Popup()).empty());
    EXPECT_EQ(Popup()->currentDay->Day, 1);
}

// No sink is set here, so the three-day record meets a manager reward that nobody takes. The claim
// must still advance the day, or the player would be stuck on it.
TEST_F(DailyReward, AManagerDayWithoutTheManagerModulePaysNothingButStillMovesOn) {
    ConnectBackend();
    UseRecord(3, 0);
    Start();
    ASSERT_NE(Popup(), nullptr);
    const double gems = game::GemController::CurrentGems();
    Click(*Popup()->claimButton);
    EXPECT_EQ(game::GemController::CurrentGems(), gems);
    EXPECT_EQ(Calendar().CurrentDay, 4);
}

TEST_F(DailyReward, WithoutTheServersTimeNoPopupOpensAndNothingChanges) {
    ConnectBackend();
    UseRecord(5, 0);
    Start();
    // Shows that this very record opens the popup when the server answers, so its absence below
    // comes from the fault and not from the record.
    ASSERT_NE(Popup(), nullptr);  // due
    enum class Fault { ScriptedError, Offline };
    for (const Fault fault : {Fault::ScriptedError, Fault::Offline}) {
        SCOPED_TRACE(static_cast<int>(fault));
        if (fault == Fault::ScriptedError) {
            // Fails one call and is used up by the reload of this turn, so the next turn sees the
            // offline state alone.
            online->server.controls().FailNext("Client/GetTime", backend::ScriptedError{});
        } else {
            online->server.controls().SetOffline(true);
        }
        UseRecord(5, 0);
        Reload();
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(Calendar().CurrentDay, 5);
        // The next check time stays 0, so the calendar is still due and a later start with an
        // answer can offer the same day.
        EXPECT_EQ(Calendar().NextCheckTime, 0);
    }
    online->server.controls().SetOffline(false);
}

TEST_F(DailyReward, TheCheckWaitsForTheLoginOfTheStart) {
    // The server is created directly instead of through ConnectBackend, because this test needs a
    // start where the login has not happened yet.
    online = std::make_unique<OnlineBackend>();
    Start();
    StepFrames(5);
    EXPECT_EQ(online->server.controls().CallCount("Client/GetTime"), 0);
    EXPECT_EQ(Popup(), nullptr);
    // The loading scene's login answers after the main scene opened.
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login()));
    Settle();
    EXPECT_EQ(online->server.controls().CallCount("Client/GetTime"), 1);
    ASSERT_NE(Popup(), nullptr);
    StepFrames(5);
    EXPECT_EQ(online->server.controls().CallCount("Client/GetTime"), 1);  // once per start
}

TEST_F(DailyReward, AReloadLaterTheSameDayFindsTheCalendarNotDue) {
    ConnectBackend();
    Start();
    ASSERT_NE(Popup(), nullptr);
    Click(*Popup()->claimButton);
    // Claiming and starting have already made their calls, so the reload is measured against this
    // count instead of a fixed number.
    const int checks = online->server.controls().CallCount("Client/GetTime");

    online->server.clock += 6 * 3600;
    Reload();
    // A calendar that is not due still asks for the time, since the server's clock decides whether
    // it is due.
    EXPECT_EQ(online->server.controls().CallCount("Client/GetTime"), checks + 1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Calendar().CurrentDay, 2);

    // A day after the check it is due again (with a login of that day: the
    // backend's sessions last a day).
    online->server.clock += 18 * 3600 + 1;
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login()));
    Reload();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->currentDay->Day, 2);
}

TEST_F(DailyReward, AnAnswerThatComesAfterTheSceneWentIsDropped) {
    ConnectBackend();
    // The hold must be set before the economy starts, or the answer could arrive while the scene
    // is still there.
    online->server.controls().Hold("Client/GetTime");
    StartEconomy();
    // The request has to have reached the server before the scene changes; otherwise no late
    // answer would exist to be dropped.
    ASSERT_TRUE(online->server.controls().WaitForHeld("Client/GetTime", 1));
    // Prestige takes the player to the transition scene while the check waits.
    engine::SceneManager::LoadScene(game::SceneController::transitionScene);
    engine().FlushDeferred();
    StepFrames(1);
    // Counted after the scene change and before the release, so the comparison below covers just
    // what the late answer causes.
    const std::size_t errors = LogCount(engine::LogType::Error) + LogCount(engine::LogType::Exception);
    online->server.controls().Release();
    OnlineBackend::Drain();
    StepFrames(2);
    EXPECT_EQ(LogCount(engine::LogType::Error) + LogCount(engine::LogType::Exception), errors);
    EXPECT_EQ(Calendar().CurrentDay, 1);
    EXPECT_EQ(DailyRewardController::Instance(), nullptr);
}

TEST_F(DailyReward, TheCalendarOpensBehindAPopupAlreadyOpen) {
    ConnectBackend();
    online->server.controls().Hold("Client/GetTime");
    StartEconomy();
    ASSERT_TRUE(online->server.controls().WaitForHeld("Client/GetTime", 1));
    // A popup of the start (the consent panel, say) opens first.
    static const engine::PoolTemplate first = engine::PoolTemplate::Make(
        "FirstPopup", [](engine::GameObject* parent) -> engine::GameObject& {
            return engine::GameObject::CreateUI("FirstPopup", parent);
        });
    engine::GameObject& open = game::PoolExtensions::SpawnHere(first, true);
    online->server.controls().Release();
    Settle();
    ASSERT_NE(Popup(), nullptr);
    const auto& stack = game::PoolExtensions::PopupSafeArea()->gameObject().children();
    // Gives an object's position among the children of the popup area. A calendar missing from
    // that list would come out as the list's size and fail the comparison below.
    const auto at = [&](const engine::GameObject& object) {
        return std::find(stack.begin(), stack.end(), &object) - stack.begin();
    };
    EXPECT_LT(at(Popup()->gameObject()), at(open));
}

TEST_F(DailyReward, TheNextCheckTimeKeepsEveryDigitInBothSaveForms) {
    // Server times are near 6.4e17 ticks, past the integers a double holds.
    const std::int64_t ticks = 640'000'000'000'000'123;
    // Guards the choice of number: a value that a double could hold exactly would pass the checks
    // below even if a save form lost digits.
    ASSERT_NE(static_cast<std::int64_t>(static_cast<double>(ticks)), ticks);
    game::SaveFileModel record = NewRecord();
    record.PlayerDailyReward.NextCheckTime = ticks;

    const auto cloud = game::JsonSerializationFunctions::Deserialize<game::SaveFileModel>(
        game::JsonSerializationFunctions::Serialize(record));
    EXPECT_EQ(cloud.PlayerDailyReward.NextCheckTime, ticks);

    // The record goes out to text and is parsed again, so the digits have to survive the written
    // form and not just the JSON object in memory.
    const std::string local = game::LocalSaveFormat::ToJson(record).dump();
    const auto back = game::LocalSaveFormat::FromJson(game::OrderedJson::parse(local));
    EXPECT_EQ(back.PlayerDailyReward.NextCheckTime, ticks);
}

}  // namespace
}  // namespace ticks::test
