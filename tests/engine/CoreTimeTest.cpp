/*
 * Checks the engine's clock, the number library's view of it, and the random source. Frames are
 * stepped with known lengths, so scaled and unscaled time can be compared with exact sums. The
 * random test replays a seed first and scripts fixed results last, because scripted values replace
 * the generated ones.
 */
#include "CoreProbe.h"
#include "support/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "numbers/NumberLog.h"
#include "numbers/clock/TimeController.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::GameObject;
using engine_test::Probe;

namespace {

class CoreTime : public ticks::test::EngineFixture {};

TEST_F(CoreTime, ScaleSetDuringAFrameAppliesFromTheNextFrame) {
    auto& time = engine().time();
    auto& p = GameObject::Create("o").AddComponent<Probe>("P");
    std::vector<double> deltas;
    p.onUpdate = [&] {
        deltas.push_back(time.deltaTime());
        time.setTimeScale(40.0);
    };
    StepFrames(2, 0.5);
    EXPECT_DOUBLE_EQ(time.timeScale(), 40.0);
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_DOUBLE_EQ(deltas[0], 0.5);
    // The first frame was measured at scale 1 before the hook changed it. The second gives 0.5 *
    // 40 = 20, so game time ends at 20.5.
    EXPECT_DOUBLE_EQ(deltas[1], 20.0);
    EXPECT_DOUBLE_EQ(time.unscaledDeltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(time.time(), 20.5);
    EXPECT_DOUBLE_EQ(time.unscaledTime(), 1.0);
    EXPECT_EQ(time.frameCount(), 2);

    p.onUpdate = nullptr;
    time.setTimeScale(0.0);
    StepFrames(3, 0.5);
    EXPECT_DOUBLE_EQ(time.time(), 20.5);
    EXPECT_DOUBLE_EQ(time.deltaTime(), 0.0);
    // The three frozen frames add 1.5 to the unscaled 1.0 while game time stands still.
    EXPECT_DOUBLE_EQ(time.unscaledTime(), 2.5);

    EXPECT_THROW(time.setTimeScale(-1.0), std::invalid_argument);
    // A refused scale leaves the previous one in force.
    EXPECT_DOUBLE_EQ(time.timeScale(), 0.0);
}

TEST_F(CoreTime, GameTimeKeepsFrameSizedStepsAfterALongRun) {
    // Ten million seconds in, a float clock could no longer tell a 60 Hz frame.
    auto& time = engine().time();
    engine().Step(1e7);
    engine().Step(kFrame);
    // Doubles near 1e7 lie about 1.9e-9 apart, so rounding one sum costs less than the tolerance.
    EXPECT_NEAR(time.time() - 1e7, kFrame, 1e-9);
    EXPECT_NEAR(time.realtimeSinceStartup() - 1e7, kFrame, 1e-9);
}

TEST_F(CoreTime, TheNumberLibraryReadsTheEngineClockAndWritesToItsLog) {
    engine().time().setTimeScale(2.0);
    engine().Step(0.25);
    EXPECT_FLOAT_EQ(numbers::TimeController::DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(numbers::TimeController::UnscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(numbers::TimeController::Time(), 0.5f);
    numbers::TimeController::FreezeSpeed();
    // The library's freeze writes through to the engine's own scale.
    EXPECT_DOUBLE_EQ(engine().time().timeScale(), 0.0);

    numbers::LogError("bad designer value");
    ASSERT_EQ(LogCount(engine::LogType::Error), 1u);
    EXPECT_EQ(engine::Log::Records().back().message, "bad designer value");
}

TEST_F(CoreTime, RandomRangesKeepTheirBoundsAndReplayFromASeed) {
    engine::Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, while the float range may return both
        // ends.
        const int v = engine::Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        first.push_back(v);
        const float f = engine::Random::Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
        const float u = engine::Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_NE(std::count(first.begin(), first.end(), -3), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), 3), 0);
    engine::Random::InitState(7);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(engine::Random::Range(-3, 4), first[static_cast<std::size_t>(i)]);
        // The float draws are repeated although their results are ignored: they advance the same
        // generator, and without them the integers would fall out of step with the first run.
        engine::Random::Range(0.25f, 0.5f);
        engine::Random::value();
    }
    // Empty and full-width integer ranges.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
    // The width of this range does not fit in an int, so computing it in int would overflow.
    const int wide = engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());

    ScriptRandom({2, 0.75, 1.0});
    EXPECT_EQ(engine::Random::Range(0, 3), 2);
    // Scripted values are results, not fractions of the range: as a fraction, 0.75 would give
    // 0.875 here.
    EXPECT_FLOAT_EQ(engine::Random::Range(0.5f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(engine::Random::value(), 1.0f);
}

} // namespace
