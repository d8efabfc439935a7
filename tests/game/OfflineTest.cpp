// Offline progress on the economy fixture: the catch-up order, the cap and
// the popup threshold, the run-once flag, a clock set back, and the popup
// with the gains it was given. "Now" is pinned, so time away is exact.

#include "EconomyFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/offline/WelcomeBackPrefab.h"
#include "game/save/LocalSaveFormat.h"
#include "game/text/GameTextController.h"
#include "numbers/clock/TimeController.h"

#include <gtest/gtest.h>

namespace {

using game::OfflineController;
using game::SaveGameController;
using game::WelcomeBackPrefab;
using numbers::BigDouble;

ticks::test::StaticReset offlineResets{[] { game::GameTextController::ResetForTests(); }};

double D(const BigDouble& value) { return value.toDouble(); }

class Offline : public ticks::test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        now = game::DateTime::UtcNow();
        OfflineController::SetUtcNowSource([this] { return now; });
    }

    // A new record last saved secondsAway before now.
    void Record(double secondsAway) {
        game::SaveFileModel record = NewRecord();
        record.LastTimePlayed = now.AddSeconds(-secondsAway);
        SaveGameController::SetSaveFile(std::move(record));
    }
    void StartAway(double secondsAway) {
        if (!SaveGameController::HasSaveFile()) Record(secondsAway);
        StartEconomy();
    }

    // One copy, its cycle just begun, so the first frame does not fire it.
    static void OwnFullCycle(game::RunTimeItemSO* item) {
        game::OwnedItemModel& owned = game::ItemController::GetOwnedItem(item->ItemId());
        owned.AmountOwned = BigDouble(1.0);
        owned.TimeLeft = item->timeToRun;
    }

    static WelcomeBackPrefab* Popup() {
        engine::Transform* area = game::PoolExtensions::PopupSafeArea();
        return area != nullptr ? area->gameObject().GetComponentInChildren<WelcomeBackPrefab>() : nullptr;
    }
    static double Level(const game::BaseAutoBuyerSO* autobuyer) { return D(autobuyer->CurrentLevel()); }
    static double Gears() { return D(SaveGameController::ResourcesModel().Gears); }
    static bool Saved() { return game::LocalSaveFormat::Exists(*SaveGameController::saveFileSettings()); }
    // The stamp of a save made during the test (the real clock, after `now`).
    bool StampedSinceStart() const { return SaveGameController::LastTimePlayed() >= now; }

    game::DateTime now;
};

// C makes B levels, B (with them) makes A levels, A (with those) makes ticks;
// the items run after every autobuyer, gear production last.
TEST_F(Offline, CatchUpRunsGeneratorsTopDownThenTicksItemsGearsAndSaves) {
    Record(100);
    SaveGameController::AutoBuyers()[C->Id.guid].Level = BigDouble(1.0);
    OwnFullCycle(gearFlatItem);
    OwnFullCycle(freeLevelItem);
    StartAway(100);

    // B: 0.25 x 100 = 25; A: 0.5 x 25 x 100 = 1250, then 2 free levels x 50 cycles.
    EXPECT_NEAR(Level(B), 25.0, 0.01);
    EXPECT_NEAR(Level(A), 1350.0, 0.5); // and B's first frame: 25 x 0.5 / 60
    WelcomeBackPrefab* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const WelcomeBackPrefab::Gains& gains = popup->gains();
    // 1.75 ticks per level of A x 1250 levels x 100 s: the free levels came after A ran.
    EXPECT_EQ(gains.ticksDelta, BigDouble(218750.0));
    // 10 gears x 25 cycles of the item, then 3.5 per second x 100 s.
    EXPECT_NEAR(D(gains.gearsDelta), 600.0, 1e-9);
    EXPECT_EQ(gains.timeShardsDelta, BigDouble::dZero);
    EXPECT_EQ(gains.enhancementOrbsDelta, BigDouble::dZero);
    EXPECT_EQ(gains.prestigeItemsDelta, BigDouble::dZero);
    EXPECT_EQ(popup->youWereOffline->text(), "You were offline 1m:40s");
    EXPECT_EQ(popup->maxOffline->text(), "Max offline 8h:0m:0s");
    EXPECT_TRUE(StampedSinceStart());
    EXPECT_TRUE(Saved());
}

// The credited time is capped at eight hours; only more than a minute shows
// the popup, which names the time away as it was. Every check saves.
struct AwayCase {
    double away;
    double creditedGears; // 3.5 gears a second over the credited time
    bool popup;
    const char* offlineText;
};

class OfflineAway : public Offline, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(OfflineAway, CapAndPopupThreshold) {
    const AwayCase& c = GetParam();
    StartAway(c.away);
    WelcomeBackPrefab* popup = Popup();
    if (c.popup) {
        ASSERT_NE(popup, nullptr);
        EXPECT_NEAR(D(popup->gains().gearsDelta), c.creditedGears, 1e-6);
        EXPECT_EQ(popup->youWereOffline->text(), c.offlineText);
    } else {
        EXPECT_EQ(popup, nullptr);
        EXPECT_NEAR(Gears(), c.creditedGears, 0.1); // plus the first frame's production
    }
    EXPECT_TRUE(StampedSinceStart());
    EXPECT_TRUE(Saved());
}

INSTANTIATE_TEST_SUITE_P(Spans, OfflineAway,
                         ::testing::Values(AwayCase{36000, 3.5 * 28800, true, "You were offline 10h:0m:0s"},
                                           AwayCase{61, 3.5 * 61, true, "You were offline 1m:1s"},
                                           AwayCase{60, 3.5 * 60, false, nullptr}));

// A check straight after another only re-arms; a pause re-arms it too, and
// the resume then credits the time since the pause's save.
TEST_F(Offline, RunsOncePerStartOrResume) {
    StartAway(100);
    OfflineController& offline = *OfflineController::Instance();
    ASSERT_TRUE(offline.offlineRan);

    SaveGameController::SetLastTimePlayed(now.AddSeconds(-100));
    const double gears = Gears();
    offline.CheckOffline();
    EXPECT_EQ(Gears(), gears);
    EXPECT_FALSE(offline.offlineRan);
    EXPECT_EQ(SaveGameController::LastTimePlayed(), now.AddSeconds(-100)); // not even a save

    offline.CheckOffline();
    EXPECT_NEAR(Gears(), gears + 350.0, 1e-6);
    EXPECT_TRUE(offline.offlineRan);

    engine().NotifyPause(true);
    EXPECT_FALSE(offline.offlineRan);
    SaveGameController::SetLastTimePlayed(now.AddSeconds(-200));
    const double beforeResume = Gears();
    engine().NotifyPause(false);
    EXPECT_NEAR(Gears(), beforeResume + 700.0, 1e-6);
    EXPECT_TRUE(offline.offlineRan);
}

// A clock set back since the last save: nothing is produced or lost, no
// popup, and the save stamps the time as it is now.
TEST_F(Offline, NegativeTimeAwayCountsAsNone) {
    Record(-3600);
    SaveGameController::AutoBuyers()[B->Id.guid].Level = BigDouble(4.0);
    OwnFullCycle(gearFlatItem);
    SaveGameController::ResourcesModel().Gears = BigDouble(1000.0);
    StartAway(-3600);

    EXPECT_EQ(Popup(), nullptr);
    EXPECT_NEAR(Level(B), 4.0, 1e-12);
    EXPECT_LT(Level(A), 1.0); // only the first frame's production
    EXPECT_GE(Gears(), 1000.0);
    EXPECT_LT(Gears(), 1001.0);
    EXPECT_LT(SaveGameController::LastTimePlayed(), now.AddSeconds(3600));
    EXPECT_TRUE(Saved());
}

// Gains of zero or below are passed on as they are and get no line; the
// close button returns the popup to the pool.
TEST_F(Offline, PopupShowsOnlyGainsAboveZeroAndCloses) {
    StartAway(100);
    WelcomeBackPrefab* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gains().ticksDelta, BigDouble::dZero);
    EXPECT_FALSE(popup->ticksIncrease->gameObject().activeSelf());
    EXPECT_TRUE(popup->gearIncrease->gameObject().activeSelf());
    EXPECT_EQ(popup->gearIncrease->text(), "<sprite=5> increased by 350");

    popup->Setup(BigDouble(12.0), BigDouble(-5.0), BigDouble::dZero, BigDouble(1.5), BigDouble(0.5));
    EXPECT_EQ(popup->gains().gearsDelta, BigDouble(-5.0));
    const struct {
        engine::Label* label;
        const char* text; // nullptr: hidden
    } lines[] = {
        {popup->ticksIncrease, "<sprite=10> increased by 12"},
        {popup->gearIncrease, nullptr},
        {popup->timeShardIncrease, nullptr},
        {popup->enhancementOrbIncrease, "<sprite=4> increased by 1.5"},
        {popup->prestigeItemIncrease, "<sprite=7> increased by .5"},
    };
    for (const auto& line : lines) {
        EXPECT_EQ(line.label->gameObject().activeSelf(), line.text != nullptr) << line.label->gameObject().name();
        if (line.text != nullptr) {
            EXPECT_EQ(line.label->text(), line.text);
        }
    }

    popup->closeButton->Press();
    StepFrames(1);
    EXPECT_FALSE(engine::Pool::IsSpawned(popup->gameObject()));
    EXPECT_EQ(popup->youWereOffline->text(), "");
}

} // namespace
