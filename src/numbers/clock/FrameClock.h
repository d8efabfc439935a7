#pragma once

// The frame clock the game clock reads. The engine layer provides it (its Time
// object); tests drive a ManualFrameClock directly.

namespace numbers {

class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    // Seconds of scaled game time since start; stands still at time scale 0.
    virtual double time() const = 0;
    // Scaled duration of the last frame in seconds.
    virtual double deltaTime() const = 0;
    // Real duration of the last frame in seconds.
    virtual double unscaledDeltaTime() const = 0;
    virtual double timeScale() const = 0;
    // Takes effect from the next frame.
    virtual void setTimeScale(double scale) = 0;
};

// A clock advanced by hand, one frame at a time.
class ManualFrameClock final : public IFrameClock {
public:
    double time() const override { return time_; }
    double deltaTime() const override { return delta_; }
    double unscaledDeltaTime() const override { return unscaledDelta_; }
    double timeScale() const override { return scale_; }
    void setTimeScale(double scale) override { pendingScale_ = scale; }

    // Runs one frame of realSeconds at the scale in force when it begins.
    void Advance(double realSeconds) {
        scale_ = pendingScale_;
        unscaledDelta_ = realSeconds;
        delta_ = realSeconds * scale_;
        time_ += delta_;
    }

private:
    double time_ = 0.0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double scale_ = 1.0;
    double pendingScale_ = 1.0;
};

} // namespace numbers
