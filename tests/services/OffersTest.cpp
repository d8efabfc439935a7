/*
 * Follows an offer from the roll of the timer to its reward, with stepped time and scripted random
 * numbers in place of chance. The kind of a pending offer is kept in the save record, which is why
 * it survives a restart, a reload of the scene and a saved game; taking it clears the kind and
 * restarts the timer. Random offers run on real time once the advertising client is set up,
 * whereas the daily offer compares its due time with the server's clock. Tests of waiting hold
 * back the server's or the advert's answer, change the scene in between and then let it go. The
 * last tests cover the texts and the checks on the offer content.
 */
#include "OffersFixture.h"

#include "engine/async/Task.h"
#include "engine/core/Time.h"
#include "game/content/ContentError.h"
#include "numbers/clock/TimeController.h"

#include <cmath>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::InGameAdType;

class Offers : public OffersFixture {};

// -- Random-offer timer -------------------------------------------------------

TEST_F(Offers, TheTimerRunsOnRealTimeAndHalfAsFastAgainUnderFiveGems) {
    struct Case {
        double gems;
        double timeScale;
        float drop;  // over 2 s of real time
    };
    // Exactly five gems still means the normal rate; at 4.5 the timer loses 2 s x 1.5 = 3. A time
    // scale of 0 must give the same drops, since the timer counts real time.
    const Case cases[] = {{5.0, 1.0, 2.0f}, {4.5, 1.0, 3.0f}, {100.0, 0.0, 2.0f}, {4.5, 0.0, 3.0f}};
    StartOffers();
    FinishSetup();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gems " << c.gems << ", time scale " << c.timeScale);
        game::SaveGameController::ResourcesModel().Gems = c.gems;
        engine::Time::Instance().SetTimeScale(c.timeScale);
        // This frame runs before the timer gets its starting value, so its own share is not part
        // of the measured drop.
        StepFrames(1);
        Model().TimeForRandomAd = 100.0f;
        StepSeconds(2.0, 0.25);
        EXPECT_NEAR(Model().TimeForRandomAd, 100.0f - c.drop, 1e-4f);
    }
}

TEST_F(Offers, ARollShowsAnOfferOnlyAboveNineTenthsAndAfterFiveMinutesOfPlay) {
    // The smallest float above 0.9, which tells "above" from "at or above" the threshold.
    const float justAbove = std::nextafter(0.9f, 1.0f);
    struct Case {
        float roll;
        float played;
        int index;  // of the offer kind, when one is drawn
        InGameAdType offered;
    };
    // An offer needs both a roll above 0.9 and more than 300 s of play, so each limit is tried at
    // its exact value with the other condition met.
    const Case cases[] = {
        {0.9f, 400.0f, -1, InGameAdType::NONE},          // the threshold itself is not above it
        {justAbove, 300.0f, -1, InGameAdType::NONE},     // nor is exactly 300 s of play
        {2.0f, 299.0f, -1, InGameAdType::NONE},
        {justAbove, 300.5f, 0, InGameAdType::GemReward},
        {2.0f, 301.0f, 1, InGameAdType::TimeSkip},
    };
    StartOffers();
    FinishSetup();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll << ", played " << c.played);
        // Clears the offer of the case before, because a pending one blocks the next roll. The
        // timer is set afterwards: -3 must turn into 600 on a failed roll and stay as it is when
        // an offer comes.
        Controller().DismissAd();
        Model().TimeForRandomAd = -3.0f;
        game::SaveGameController::SetTotalTimePlayed(c.played);
        ScriptedRandom& random = ScriptRandom({c.roll});
        // The kind is queued only where an offer is expected; in the other cases a second draw
        // would find the source empty.
        if (c.index >= 0) random.Push(c.index);

        Controller().SetupRandomAdPopupReward();

        // The float is drawn on every roll, the kind only for an offer.
        EXPECT_EQ(random.remaining(), 0u);
        EXPECT_EQ(Model().SelectedAdType, c.offered);
        EXPECT_EQ(Shown("WatchGemReward"), c.offered == InGameAdType::GemReward);
        EXPECT_EQ(Shown("TimeSkipReward"), c.offered == InGameAdType::TimeSkip);
        // A roll without an offer restarts the timer at once. With an offer the restart waits
        // until the offer is taken.
        EXPECT_EQ(Model().TimeForRandomAd, c.offered == InGameAdType::NONE ? 600.0f : -3.0f);
        // Hidden by hand so that the next case does not read a widget left over from this one.
        FindObject("WatchGemReward")->SetActive(false);
        FindObject("TimeSkipReward")->SetActive(false);
    }
}

TEST_F(Offers, ARandomGemOfferComesWhenTheTimerRunsOutStaysUntilTakenAndPaysOnce) {
    game::SaveFileModel record = Record();
    record.AdDataModel.TimeForRandomAd = 1.0f;
    // Above the 300 s of play that an offer needs.
    record.TotalTimePlayed = 400.0f;
    record.Resources.Gems = 100.0;
    StartOffers(std::move(record));
    // The roll of 1.5 passes the threshold, then index 0 picks the gem offer.
    ScriptRandom({1.5, 0});
    FinishSetup();
    StepSeconds(1.0);
    ASSERT_EQ(Model().SelectedAdType, InGameAdType::GemReward);
    ASSERT_TRUE(Shown("WatchGemReward"));
    EXPECT_EQ(TextOf("WatchGemReward/RewardText"), "+10 <sprite=6>");
    EXPECT_EQ(game::look::CaptionOf(Find<engine::Button>("WatchGemReward/WatchButton"))->text(), "<sprite=9>");

    // Pending: the timer keeps falling, and no second roll draws anything.
    StepSeconds(30.0, 0.5);
    // With 100 gems the timer falls at the normal rate, so 30 s take it from about zero to below
    // -29.
    EXPECT_LT(Model().TimeForRandomAd, -29.0f);
    EXPECT_EQ(Model().SelectedAdType, InGameAdType::GemReward);

    Watch("WatchGemReward");
    StepFrames(1);
    // The 100 gems of the record plus 10, paid a single time.
    EXPECT_EQ(game::GemController::CurrentGems(), 110.0);
    EXPECT_FALSE(Shown("WatchGemReward"));
    EXPECT_EQ(Model().SelectedAdType, InGameAdType::NONE);
    // The tolerance allows for the frame time already taken off the fresh 600 s.
    EXPECT_NEAR(Model().TimeForRandomAd, 600.0f, 0.1f);
    EXPECT_EQ(TextOf("WatchGemReward/RewardText"), "");
}

TEST_F(Offers, APendingOfferIsShownAgainAfterARestartAndAReloadWithoutANewRoll) {
    game::SaveFileModel record = Record();
    record.AdDataModel.SelectedAdType = InGameAdType::TimeSkip;
    // The timer has long run out, so a roll would come at once if the pending kind did not hold it
    // back.
    record.AdDataModel.TimeForRandomAd = -50.0f;
    StartOffers(std::move(record));
    ScriptRandom();  // any draw fails the test
    FinishSetup();
    ASSERT_TRUE(Shown("TimeSkipReward"));
    EXPECT_EQ(TextOf("TimeSkipReward/RewardText"), "+5m:0s");

    // A reload (prestige, cloud load) rebuilds the widget hidden; the kept
    // controller shows the pending offer on the new one.
    OpenMainScene();
    StepFrames(2);
    ASSERT_TRUE(Shown("TimeSkipReward"));

    Watch("TimeSkipReward");
    StepFrames(1);
    // A time skip pays no gems: its reward is the fast-forward, seen here in the controller's
    // state and in the time scale.
    EXPECT_TRUE(game::GameController::Instance()->IsFastForwarding());
    EXPECT_EQ(engine::Time::Instance().timeScale(), game::GameController::kFastForwardScale);
    EXPECT_FALSE(Shown("TimeSkipReward"));
    EXPECT_EQ(Model().SelectedAdType, InGameAdType::NONE);
    EXPECT_NEAR(Model().TimeForRandomAd, 600.0f, 0.1f);
}

TEST_F(Offers, APendingOfferRolledInOneRunIsShownAfterTheSaveIsLoadedAgain) {
    game::SaveFileModel record = Record();
    record.AdDataModel.TimeForRandomAd = 0.5f;
    record.TotalTimePlayed = 400.0f;
    StartOffers(std::move(record));
    ScriptRandom({1.5, 0});
    // The client answers at once, so the 0.75 s wait and the 0.5 s timer end after about 1.25 s,
    // inside these two seconds.
    StepSeconds(2.0);
    ASSERT_EQ(Model().SelectedAdType, InGameAdType::GemReward);

    game::SaveGameController::QuickSave();
    // The record in memory is dropped first, so the kind found after loading can only come from
    // the saved game.
    game::SaveGameController::SetSaveFile(nullptr);
    game::SaveGameController::LoadLocalGame();
    EXPECT_EQ(Model().SelectedAdType, InGameAdType::GemReward);
    OpenMainScene();
    StepFrames(2);  // no second roll: the scripted source is empty
    EXPECT_TRUE(Shown("WatchGemReward"));
}

TEST_F(Offers, AnEmptyDesignerListOffersNothing) {
    // Emptied before StartOffers, which copies the content.
    content.controller.AdRewards.clear();
    StartOffers();
    FinishSetup();
    game::SaveGameController::SetTotalTimePlayed(1000.0f);
    // Only the roll is queued. It passes, as do the 1000 s of play, but with no kind to choose
    // from no index may be drawn, and the timer restarts as after a failed roll.
    ScriptedRandom& random = ScriptRandom({1.5});
    Controller().SetupRandomAdPopupReward();
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(Model().SelectedAdType, InGameAdType::NONE);
    EXPECT_EQ(Model().TimeForRandomAd, 600.0f);
}

TEST_F(Offers, TheControllerWorksOnTheRecordInUseAfterTheRecordIsReplaced) {
    StartOffers();
    FinishSetup();
    // A controller still holding the first record would leave this one at 50 instead of taking off
    // one second.
    game::SaveFileModel replacement = Record();
    replacement.AdDataModel.TimeForRandomAd = 50.0f;
    game::SaveGameController::SetSaveFile(std::move(replacement));
    StepSeconds(1.0, 0.25);
    EXPECT_NEAR(Model().TimeForRandomAd, 49.0f, 1e-4f);
}

// -- Set-up of the advertising client ------------------------------------------

TEST_F(Offers, ACompletionFromAWorkerThreadFinishesTheSetUpOnTheMainThread) {
    StartOffers(Record(), platform::ScriptedAdClient::Mode::CompleteFromWorker);
    // Far longer than 750 ms, which shows that the wait does not begin before the client has
    // answered.
    StepSeconds(2.0);
    EXPECT_FALSE(Controller().isSetup);
    const std::vector<std::string> devices{"SIMULATOR", "DEVICE-1"};
    // The configuration has reached the client although its answer is still outstanding.
    EXPECT_EQ(client->lastConfiguration().testDeviceIds, devices);

    ASSERT_TRUE(client->CompleteFromWorker());
    StepSeconds(0.5);
    EXPECT_FALSE(Controller().isSetup) << "the 750 ms wait comes after the answer";
    // Together with the half second before, 1.0 s have passed since the answer, more than the 0.75
    // s needed.
    StepSeconds(0.5);
    EXPECT_TRUE(Controller().isSetup);
    EXPECT_TRUE(Controller().IsDailyGemRewardReady());
    EXPECT_EQ(client->initializeCalls(), 1);
}

TEST_F(Offers, AClientThatNeverAnswersLeavesNoUnitsAndNoTimer) {
    StartOffers(Record(), platform::ScriptedAdClient::Mode::Never);
    StepSeconds(10.0, 0.5);
    EXPECT_FALSE(Controller().isSetup);
    EXPECT_FALSE(Controller().IsDailyGemRewardReady());
    // The timer has not moved in ten seconds, because it starts only when the set-up is finished.
    EXPECT_EQ(Model().TimeForRandomAd, 10000.0f);

    const double gems = game::GemController::CurrentGems();
    // With no units to show, each of the three calls must report "not watched" instead of waiting
    // for an advert that cannot come.
    for (engine::Task<bool> watch : {Controller().WatchDailyGemAd(), Controller().WatchRandomGemAd(),
                                     Controller().WatchTimeSkipAd()}) {
        // No frame is stepped after the calls, so their tasks have to be complete already.
        ASSERT_TRUE(watch.IsCompleted());
        EXPECT_FALSE(watch.Result());
    }
    EXPECT_EQ(game::GemController::CurrentGems(), gems);
}

TEST_F(Offers, AClientThatThrowsIsLoggedAndTheTimerRunsButNothingIsRolled) {
    game::SaveFileModel record = Record();
    record.AdDataModel.TimeForRandomAd = 1.0f;
    record.TotalTimePlayed = 1000.0f;
    StartOffers(std::move(record), platform::ScriptedAdClient::Mode::Throw);
    ScriptRandom();  // a roll would draw
    StepSeconds(3.0);
    // The failed start still ends the set-up, which lets the timer run, but no unit is ready and
    // so no offer is rolled.
    EXPECT_TRUE(Controller().isSetup);
    EXPECT_FALSE(Controller().IsDailyGemRewardReady());
    // Even with 0.75 s of waiting, 2.25 s of the three remain, and 1.0 - 2.25 = -1.25 is below the
    // limit.
    EXPECT_LT(Model().TimeForRandomAd, -1.0f);
    EXPECT_EQ(Model().SelectedAdType, InGameAdType::NONE);

    // The log may hold other records as well, so the entry is searched for by message and type
    // together.
    bool logged = false;
    for (const game::LogModel& entry : game::PlayFabLogging::GetLog()) {
        logged = logged || (entry.Message == "The advertising client could not start" &&
                            entry.Type == static_cast<int>(engine::LogType::Exception));
    }
    EXPECT_TRUE(logged);
}

TEST_F(Offers, ALaterCopyOfTheControllerRemovesItselfAndTheFirstOneGoesOn) {
    StartOffers();
    FinishSetup();
    game::AdController* first = game::AdController::Instance();
    // Building the scene again installs the offers again, which brings the second controller.
    OpenMainScene();
    FinishSetup();
    EXPECT_EQ(game::AdController::Instance(), first);
    // The copy must be gone before it starts the client a second time.
    EXPECT_EQ(client->initializeCalls(), 1);
}

// -- The daily gem offer ----------------------------------------------------------

class DailyOffer : public OffersFixture {
protected:
    static constexpr const char* kGetTime = "Client/GetTime";

    // The scheduler's first check comes the moment the server's time is in:
    // the units exist before the held answer is let go.
    void StartHeld(std::int64_t dueOffsetTicks) {
        // Login comes first because without it there is no server time to wait for, and the hold
        // has to be in place before the scene sends its first request.
        LogIn();
        online->server.controls().Hold(kGetTime);
        game::SaveFileModel record = Record();
        record.AdDataModel.NextTimeToShowDailyReward = ServerNow().AddTicks(dueOffsetTicks);
        StartOffers(std::move(record));
        // Once the request has arrived, its answer is held while FinishSetup gets the units ready.
        // The other way round, the first check could find no unit and the offer would wait for the
        // next one.
        ASSERT_TRUE(online->server.controls().WaitForHeld(kGetTime, 1));
        FinishSetup();
        ReleaseServerTime();
    }
    void ReleaseServerTime() {
        online->server.controls().Release();
        // The answer is brought in before the frames that let the scheduler act on it.
        OnlineBackend::Drain();
        StepFrames(2);
    }
};

// The parameter is the daily time's distance in ticks from the server's time; a negative one is
// already past.
class DailyBoundary : public DailyOffer, public testing::WithParamInterface<std::int64_t> {};

TEST_P(DailyBoundary, TheWidgetShowsOnlyOnceTheServerClockIsStrictlyPastTheDailyTime) {
    const bool shown = GetParam() < 0;
    StartHeld(GetParam());
    EXPECT_EQ(Shown("DailyGemReward"), shown);
    if (shown) {
        EXPECT_EQ(TextOf("DailyGemReward/RewardText"), "+25 <sprite=6>");
    }
}
// Due exactly at the server's time, and one tick before it.
INSTANTIATE_TEST_SUITE_P(Ticks, DailyBoundary, testing::Values(std::int64_t{0}, std::int64_t{-1}));

TEST_F(DailyOffer, ADueOfferShowsWithinTwoMinutesOfRealTimeEvenWhilePaused) {
    // Not due at the first check, but due 60 s later. The offer then waits for the second check,
    // at 120 s.
    StartHeld(game::DateTime::TicksPerSecond * 60);
    EXPECT_FALSE(Shown("DailyGemReward"));
    // Stops game time, so only a wait in real time can end.
    engine::Time::Instance().SetTimeScale(0.0);
    StepSeconds(119.0, 0.5);
    EXPECT_FALSE(Shown("DailyGemReward")) << "the next check is 120 s after the first";
    // 119 s and 1.5 s make 120.5 s, just past the second check.
    StepSeconds(1.5, 0.5);
    EXPECT_TRUE(Shown("DailyGemReward"));
}

TEST_F(DailyOffer, TakingTheOfferPaysHidesTheWidgetAndMovesTheDailyTimeADayOnTheDeviceClock) {
    // A fixed moment, 20000 days and ten hours after the Unix epoch, so that the new daily time
    // can be compared to the tick.
    const game::DateTime tenOClock{game::DateTime::UnixEpochTicks + 20000 * game::DateTime::TicksPerDay +
                                       10 * 3600 * game::DateTime::TicksPerSecond,
                                   game::DateTimeKind::Utc};
    // Replaces only the device's clock; whether the offer is due still depends on the server's.
    game::AdController::SetUtcNowSource([tenOClock] { return tenOClock; });
    StartHeld(-game::DateTime::TicksPerSecond);
    ASSERT_TRUE(Shown("DailyGemReward"));
    const double gems = game::GemController::CurrentGems();

    Watch("DailyGemReward");
    StepFrames(1);
    EXPECT_EQ(game::GemController::CurrentGems(), gems + 25.0);
    EXPECT_FALSE(Shown("DailyGemReward"));
    // The day is counted from the moment of taking, not from the old due time, which lay one
    // second before the server's time.
    EXPECT_EQ(Model().NextTimeToShowDailyReward.Ticks, tenOClock.Ticks + game::DateTime::TicksPerDay);
}

TEST_F(DailyOffer, WithoutTheServerTimeTheOfferStaysHidden) {
    game::SaveFileModel record = Record();
    // A day overdue by the device's clock, so nothing but the lacking server time keeps the offer
    // hidden.
    record.AdDataModel.NextTimeToShowDailyReward = game::DateTime::UtcNow().AddTicks(-game::DateTime::TicksPerDay);
    StartOffers(std::move(record));  // no login: the server time is the minimum date
    // Long enough to include the second check at 120 s.
    StepSeconds(125.0, 0.5);
    EXPECT_FALSE(Shown("DailyGemReward"));
}

// -- Reloads while something is awaited ----------------------------------------

TEST_F(DailyOffer, ASchedulerReloadedWhileTheServerTimeIsAwaitedIsDropped) {
    LogIn();
    online->server.controls().Hold(kGetTime);
    game::SaveFileModel record = Record();
    // One tick past due, so either answer would be enough to show the offer.
    record.AdDataModel.NextTimeToShowDailyReward = ServerNow().AddTicks(-1);
    StartOffers(std::move(record));
    ASSERT_TRUE(online->server.controls().WaitForHeld(kGetTime, 1));
    FinishSetup();
    OpenMainScene();  // the old scheduler goes while its call is held
    StepFrames(1);
    ReleaseServerTime();  // the old answer first, then the new scheduler's
    StepFrames(2);
    EXPECT_TRUE(Shown("DailyGemReward"));
    // One call from each scheduler: the new one asks for itself and does not take over the old
    // one's request.
    EXPECT_EQ(online->server.controls().CallCount(kGetTime), 2);
}

// A unit whose advert answers when the test says.
class HeldUnit final : public game::IAdUnit {
public:
    // Loading finishes at once and the unit always reports itself loaded, so the advert's answer
    // is the only thing left to wait for.
    engine::Task<void> LoadAd() override { return Done(); }
    void DestroyAd() override {}
    bool IsAdLoaded() const override { return true; }
    // The task stays open until the test completes `answer`, with a result or an exception.
    engine::Task<bool> ShowAd() override { return answer.task(); }
    void GiveAdReward() override {}
    void LoadAdNoWait() override {}
    engine::TaskCompletionSource<bool> answer;

private:
    // An empty coroutine serves as a Task<void> that has nothing to wait for.
    static engine::Task<void> Done() { co_return; }
};

class HeldOffer : public OffersFixture {
protected:
    // A pending gem offer shown on its widget, its unit answering when the
    // test says.
    HeldUnit& StartWithPendingGemOfferOnAHeldUnit() {
        game::SaveFileModel record = Record();
        // Pending from the start, so the offer shows without a roll or scripted numbers.
        record.AdDataModel.SelectedAdType = InGameAdType::GemReward;
        StartOffers(std::move(record));
        FinishSetup();
        // Swapped in after the set-up, which creates the controller's own units. The controller
        // owns the held unit from then on, and the returned reference is good only while it keeps
        // it. A reload of the scene does no harm, since the first controller stays.
        auto held = std::make_unique<HeldUnit>();
        HeldUnit& unit = *held;
        Controller().randomGemReward = std::move(held);
        return unit;
    }
};

TEST_F(HeldOffer, AWidgetReloadedWhileItsOfferIsAwaitedIsLeftAlone) {
    HeldUnit& unit = StartWithPendingGemOfferOnAHeldUnit();
    ASSERT_TRUE(Shown("WatchGemReward"));
    Watch("WatchGemReward");
    StepFrames(1);
    EXPECT_TRUE(Shown("WatchGemReward")) << "not taken yet";

    OpenMainScene();
    StepFrames(1);
    // The call that began on the old widget goes on only now, after that widget has been replaced.
    unit.answer.SetResult(true);
    StepFrames(2);
    // The new scene's widget is the pending offer's, untouched by the old call.
    EXPECT_TRUE(Shown("WatchGemReward"));
}

TEST_F(HeldOffer, AnAcceptThatFailsLeavesTheWidgetUp) {
    HeldUnit& unit = StartWithPendingGemOfferOnAHeldUnit();
    Watch("WatchGemReward");
    // The exception comes out of the awaited advert. Nothing was taken, so the widget has to stay
    // for another try.
    unit.answer.SetException(std::make_exception_ptr(std::runtime_error("advert failed")));
    StepFrames(2);
    EXPECT_TRUE(Shown("WatchGemReward"));
}

// -- Texts and content ----------------------------------------------------------

TEST_F(Offers, TheTextsOfTheOffers) {
    EXPECT_EQ(game::AdTextController::GetGemsText(25), "+25 <sprite=6>");
    EXPECT_EQ(game::AdTextController::GetGemsText(2500), "+2.50a <sprite=6>");
    // This text takes seconds, 300 becoming 5m:0s, while the next one takes minutes.
    EXPECT_EQ(game::AdTextController::GetTimeSkipText(300), "+5m:0s");
    EXPECT_EQ(game::AdTextController::GetFastForwardText(5), "Warp 5 minutes in time!");
    EXPECT_EQ(game::AdTextController::GetWatchAdText(), "Watch Ad");
}

TEST_F(Offers, TheShippedOfferContentReads) {
    const game::OfferContent offers = game::OfferContent::Load(TICKS_CONTENT_DIR);
    EXPECT_GT(offers.data.TimeBetweenRandomAds, 0.0f);
    EXPECT_EQ(offers.data.TimeSkipSeconds, 300);
    // The order matters as well, because a roll picks the kind by its index in this list: 0 for
    // gems, 1 for the time skip.
    EXPECT_EQ(offers.controller.AdRewards, (std::vector<InGameAdType>{InGameAdType::GemReward, InGameAdType::TimeSkip}));
}

TEST_F(Offers, BadOfferContentIsRefusedNamingTheEntryAndField) {
    // A valid controller part, so that the cases using it can fail only on their data part.
    const std::string good = R"("randomGemRewardId": "r", "dailyRewardId": "d", "timeSkipReward": "t")";
    struct Case {
        std::string data;
        std::string controller;
        std::string entry;
        std::string field;
    };
    // Each case breaks a single field: a value of zero, a negative or a missing one, a kind that
    // is no offer, or an empty id. The index in the expected field counts from zero, so "NONE" in
    // second place is AdRewards[1].
    const Case cases[] = {
        {R"("TimeBetweenRandomAds": 0, "GemPerAd": 10, "DailyGemReward": 25)", good, "AdDataSO", "TimeBetweenRandomAds"},
        {R"("TimeBetweenRandomAds": 60, "GemPerAd": -1, "DailyGemReward": 25)", good, "AdDataSO", "GemPerAd"},
        {R"("TimeBetweenRandomAds": 60, "GemPerAd": 10)", good, "AdDataSO", "DailyGemReward"},
        {R"("TimeBetweenRandomAds": 60, "GemPerAd": 10, "DailyGemReward": 25, "TimeSkipSeconds": 0)", good,
         "AdDataSO", "TimeSkipSeconds"},
        {R"("TimeBetweenRandomAds": 60, "GemPerAd": 10, "DailyGemReward": 25)",
         R"("AdRewards": ["GemReward", "NONE"], )" + good, "AdController", "AdRewards[1]"},
        {R"("TimeBetweenRandomAds": 60, "GemPerAd": 10, "DailyGemReward": 25)",
         R"("randomGemRewardId": "", "dailyRewardId": "d", "timeSkipReward": "t")", "AdController",
         "randomGemRewardId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        game::ContentSet set;
        set.AddFile(game::OfferContent::kFileName,
                    "{\"AdDataSO\": {" + c.data + "}, \"AdController\": {" + c.controller + "}}");
        try {
            game::OfferContent::Read(set);
            // Reached only when Read accepts the bad content; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const game::ContentError& e) {
            EXPECT_EQ(e.file(), "offers.json");
            // Asks only that the entry begins with the expected name, so a longer one is accepted
            // too.
            EXPECT_EQ(e.entry().rfind(c.entry, 0), 0u) << e.entry();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    // Load fails with the same exception type as Read, so a caller has one kind of error to catch.
    EXPECT_THROW(game::OfferContent::Load(dataDir()), game::ContentError);
}

}  // namespace
}  // namespace ticks::test
