/*
 * Checks duration and FPS texts, scaled and unscaled frame time, and the time spent offline. The
 * controller is used through static calls, so its clock, time sources and text buffer are shared
 * by the whole process. The fixture therefore resets it, the number formatting and the current
 * culture around each test. Clock tests register a hand-driven clock and advance it by exact
 * steps; the offline test plugs in functions for the last played time and for now.
 */
#include "numbers/clock/TimeController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "numbers/format/Culture.h"
#include "numbers/notation/NumberFormatExtensions.h"

namespace {

using numbers::ManualFrameClock;
using numbers::TimeController;

// Resets on both sides, so a test neither inherits state from an earlier one nor leaves any
// behind.
class GameClock : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        TimeController::ResetForTests();
        numbers::NumberFormatExtensions::ResetForTests();
        numbers::format::Culture::ResetCurrent();
    }
};

TEST_F(GameClock, DurationTexts) {
    // Leading units that are zero are dropped, but after the first one shown the smaller ones
    // stay, as in "1h:0m:0s". Three decimals appear only below one second; 400 days and 0.4 s lose
    // the fraction. 59.9996 s rounds to 60000 ms before it is split, which gives "1m:0s" and not
    // 59 seconds.
    const std::vector<std::pair<double, const char*>> cases = {
        {90061, "1d:1h:1m:1s"},
        {3600, "1h:0m:0s"},
        {125, "2m:5s"},
        {7, "7s"},
        {59.9996, "1m:0s"}, // whole milliseconds first
        {0.005, "0.005s"},
        {0.25, "0.250s"},
        {0, "0.000s"},
        {28800, "8h:0m:0s"},
        {86400 * 400 + 0.4, "400d:0h:0m:0s"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TimeController::GetTime(seconds), text) << seconds;
}

TEST_F(GameClock, DurationsBeyondATickCountAreClampedAndNaNIsNoTime) {
    // The largest span a 64-bit count of 100-ns ticks holds.
    EXPECT_EQ(TimeController::GetTime(1e300), "10675199d:2h:48m:5s");
    // 2^63 - 1 ticks are about 922337203685.48 s: 10675199 days leave 10085 s, which is 2 h, 48
    // min and 5 s.
    EXPECT_EQ(TimeController::GetTime(std::numeric_limits<double>::infinity()), "10675199d:2h:48m:5s");
    EXPECT_EQ(TimeController::GetTime(std::numeric_limits<double>::quiet_NaN()), "0.000s");
    EXPECT_FALSE(TimeController::GetTime(-std::numeric_limits<double>::infinity()).empty());
}

TEST_F(GameClock, TextOperationsShareOneBuilder) {
    // Both calls return a reference to the same string, so the second overwrites what first shows.
    // A caller that needs to keep a text must copy it.
    std::string& first = TimeController::GetTime(7);
    std::string& second = TimeController::GetTime(125);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, "2m:5s");
    EXPECT_EQ(&TimeController::GetFPS(60.0f), &first);
    EXPECT_EQ(first, "FPS:60.00");

    std::string own = "stale";
    // A caller's own string is overwritten and returned, and the shared one stays as it was. Whole
    // minutes are left out: 61.25 s gives 1 s and 250 ms.
    EXPECT_EQ(&TimeController::GetTimeSecondsMiliseconds(61.25, own), &own);
    EXPECT_EQ(own, "1s:250m");
    EXPECT_EQ(first, "FPS:60.00");
}

TEST_F(GameClock, FpsKeepsTheFirstDecimalsOfItsValue) {
    EXPECT_EQ(TimeController::GetFPS(60.0f), "FPS:60.00");
    EXPECT_EQ(TimeController::GetFPS(1234.0f), "FPS:1.23a");
    // The reset clears remembered texts. Formatting 30 with 4 decimals first then fixes its text,
    // and GetFPS gets "30.0000" instead of its usual two decimals.
    numbers::NumberFormatExtensions::ResetForTests();
    numbers::NumberFormatExtensions::GetStringBuilderCache(30.0f, 4, true);
    EXPECT_EQ(TimeController::GetFPS(30.0f), "FPS:30.0000");
}

TEST_F(GameClock, WithoutAClockTimesReadZeroAndTheScaleOne) {
    // Setting a scale with no clock registered has no effect: it still reads 1 below.
    TimeController::SetTimeScale(40.0f);
    EXPECT_EQ(TimeController::Time(), 0.0f);
    EXPECT_EQ(TimeController::DeltaTime(), 0.0f);
    EXPECT_EQ(TimeController::UnscaledDeltaTime(), 0.0f);
    EXPECT_EQ(TimeController::TimeScale(), 1.0f);
    EXPECT_EQ(TimeController::FPS(), std::numeric_limits<float>::infinity());
}

TEST_F(GameClock, ReadsTheFrameClockAndItsScale) {
    ManualFrameClock clock;
    // The controller is given a pointer, so the clock must live as long as the reads below.
    TimeController::SetClock(&clock);
    clock.Advance(0.5);
    EXPECT_FLOAT_EQ(TimeController::Time(), 0.5f);
    EXPECT_FLOAT_EQ(TimeController::DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(TimeController::FPS(), 2.0f);

    TimeController::FreezeSpeed();
    // At scale 0 game time stands still at 0.5 while the unscaled delta still shows the 0.25 step.
    clock.Advance(0.25);
    EXPECT_EQ(TimeController::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(TimeController::Time(), 0.5f);
    EXPECT_EQ(TimeController::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(TimeController::UnscaledDeltaTime(), 0.25f);

    TimeController::SetTimeScale(40.0f);
    // 0.25 s at scale 40 is a delta of 10, which takes the time from 0.5 to 10.5. FPS comes from
    // the unscaled delta, 1 / 0.25 = 4; the scaled one would give 0.1.
    clock.Advance(0.25);
    EXPECT_EQ(TimeController::TimeScale(), 40.0f);
    EXPECT_FLOAT_EQ(TimeController::DeltaTime(), 10.0f);
    EXPECT_FLOAT_EQ(TimeController::Time(), 10.5f);
    EXPECT_FLOAT_EQ(TimeController::UnscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(TimeController::FPS(), 4.0f);

    TimeController::NormalSpeed();
    clock.Advance(0.125);
    EXPECT_EQ(TimeController::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(TimeController::DeltaTime(), 0.125f);
}

TEST_F(GameClock, TotalOfflineTimeRunsFromTheLastTimePlayed) {
    // With no last played time set, the offline time is zero.
    EXPECT_EQ(TimeController::TotalOfflineTime(), 0.0);
    const TimeController::UtcTime last = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1};
    TimeController::SetLastTimePlayedSource([last] { return last; });
    TimeController::SetUtcNowSource([last] { return last + std::chrono::milliseconds(90500); });
    EXPECT_DOUBLE_EQ(TimeController::TotalOfflineTime(), 90.5);
    TimeController::SetUtcNowSource({});
    // Now is no longer fixed by the test, so only the sign can be checked.
    EXPECT_GT(TimeController::TotalOfflineTime(), 0.0);
}

} // namespace
