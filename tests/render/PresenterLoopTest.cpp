// The window's frame loop: what ends a run, the frames it hands the program,
// and the wait at the end of each frame.

#include "PresenterFixture.h"

#include "engine/core/Time.h"

#include <vector>

namespace ticks::test {
namespace {

using PresenterLoopTest = PresenterFixture;

TEST_F(PresenterLoopTest, ARunEndsOnItsBudgetOnStopOrOnQuitBeforeTheNextFrame) {
    LoadDemo();
    const struct {
        const char* name;
        int frames;
        int stopBefore;  // `stop` says so before this frame; 0: never
        int quitAfter;   // the engine is told to quit after this frame; 0: never
        render::RunEnd end;
        int framesRun;
    } cases[] = {
        {"budget", 4, 0, 0, render::RunEnd::Done, 4},
        {"stop", 10, 3, 0, render::RunEnd::Stopped, 2},
        {"stop at once", 10, 1, 0, render::RunEnd::Stopped, 0},
        {"quit", 0, 0, 2, render::RunEnd::Quit, 2},
        {"stop past the budget", 2, 5, 0, render::RunEnd::Done, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ran = 0;
        std::vector<double> seconds;
        render::RunOptions options;
        options.frames = c.frames;
        options.fixedFrameSeconds = kFrame;
        options.stop = [&] { return ran + 1 == c.stopBefore; };
        options.afterFrame = [&](double s) {
            ++ran;
            seconds.push_back(s);
            if (ran == c.quitAfter) engine().Quit();
        };
        const long long before = engine().time().frameCount();
        EXPECT_EQ(presenter().Run(options), c.end);
        EXPECT_EQ(ran, c.framesRun);
        EXPECT_EQ(engine().time().frameCount() - before, c.framesRun) << "one engine frame for each frame handed on";
        EXPECT_EQ(seconds, std::vector<double>(static_cast<std::size_t>(c.framesRun), kFrame));
        if (c.quitAfter > 0) return;  // the engine stays quitting; the last row
    }
}

TEST_F(PresenterLoopTest, OnlyTheLastFrameOfTheBudgetIsReadBack) {
    LoadDemo();
    render::PixelImage shot;
    std::vector<bool> hadPicture;
    render::RunOptions options;
    options.frames = 3;
    options.fixedFrameSeconds = kFrame;
    options.capture = &shot;
    options.afterFrame = [&](double) { hadPicture.push_back(shot.width > 0); };
    ASSERT_EQ(presenter().Run(options), render::RunEnd::Done);
    EXPECT_EQ(hadPicture, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shot.width, presenter().window().drawableSize().width);
}

// The real clock: each frame waits out the rest of its share of a second at
// the target frame rate, so the next frame is at least that long. The bound
// is only from below; a slow machine makes the frames longer, never shorter.
TEST_F(PresenterLoopTest, FramesOnTheRealClockArePacedToTheTargetFrameRate) {
    LoadDemo();
    engine::Time::Instance().SetTargetFrameRate(20);
    std::vector<double> seconds;
    render::RunOptions options;
    options.frames = 4;
    options.afterFrame = [&](double s) { seconds.push_back(s); };
    ASSERT_EQ(presenter().Run(options), render::RunEnd::Done);
    ASSERT_EQ(seconds.size(), 4u);
    for (std::size_t i = 1; i < seconds.size(); ++i) EXPECT_GE(seconds[i], 1.0 / 20 - 0.001) << "frame " << i + 1;
}

TEST_F(PresenterLoopTest, AClosedPresenterRunsNothing) {
    presenter().Close();
    int ran = 0;
    render::RunOptions options;
    options.frames = 3;
    options.afterFrame = [&](double) { ++ran; };
    EXPECT_EQ(presenter().Run(options), render::RunEnd::NotOpen);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace ticks::test
