#pragma once

// Time: the engine's frame clock. Scaled time runs at the time scale read at
// the start of each frame; a scale set during a frame applies from the next.
// Game time accumulates in a double so long sessions keep their precision.

#include "numbers/clock/FrameClock.h"

namespace engine {

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Time final : public numbers::IFrameClock {
public:
    static Time& Instance();

    // Seconds of scaled time since start; stands still at time scale 0.
    double time() const override { return time_; }
    double deltaTime() const override { return deltaTime_; }
    double unscaledDeltaTime() const override { return unscaledDeltaTime_; }
    // Seconds of real time over the frames run so far.
    double unscaledTime() const { return unscaledTime_; }
    // Seconds of real time since start, including time spent paused.
    double realtimeSinceStartup() const { return realtimeSinceStartup_; }

    // The last scale set; frames run at the scale read when they begin.
    double timeScale() const override { return pendingScale_; }
    // The scale of the frame now running.
    double frameTimeScale() const { return frameScale_; }
    // Throws std::invalid_argument for a negative or non-finite scale.
    void setTimeScale(double scale) override;
    void SetTimeScale(double scale) { setTimeScale(scale); }

    // Frames begun since start (the first frame is frame 1).
    long long frameCount() const { return frameCount_; }

    // Recorded for the window's frame limiter; -1 runs unlimited.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // SleepTimeout::NeverSleep or SleepTimeout::SystemSetting (or seconds).
    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int value) { sleepTimeout_ = value; }

    // Driven by the engine: the start of a frame of realSeconds.
    void BeginFrame(double realSeconds);
    // Driven by the engine: real time that passed without a frame (paused).
    void AddIdleRealTime(double realSeconds) { realtimeSinceStartup_ += realSeconds; }
    void Reset();

private:
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtimeSinceStartup_ = 0.0;
    double frameScale_ = 1.0;
    double pendingScale_ = 1.0;
    long long frameCount_ = 0;
    int targetFrameRate_ = -1;
    int sleepTimeout_ = SleepTimeout::SystemSetting;
};

} // namespace engine
