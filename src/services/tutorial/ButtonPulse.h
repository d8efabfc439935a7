#pragma once

// ButtonPulse: the beat a tutorial slide draws the eye to its button with.
// One cycle scales the button up to 1.4 over 0.5 s, holds 0.1 s and scales
// it back to 1 over 0.5 s; cycles follow each other every 1.1 s. It runs on
// real time, since the slide that waits for its button stops the game clock.
//
//   pulse.Start(button.transform());     // a cycle begins at once
//   pulse.Advance(unscaledDeltaTime);    // every frame
//   pulse.Stop();                        // back to scale 1

#include <memory>

namespace engine {
class Transform;
}

namespace game {

class ButtonPulse {
public:
    static constexpr double kGrowSeconds = 0.5;
    static constexpr double kHoldSeconds = 0.1;
    static constexpr double kShrinkSeconds = 0.5;
    static constexpr double kPeriod = 1.1;
    static constexpr float kPeakScale = 1.4f;

    // The scale `seconds` into one cycle (eased in and out both ways).
    static float ScaleAt(double seconds);

    void Start(engine::Transform& target);
    // Starts a new cycle now.
    void Restart();
    void Advance(double seconds);
    void Stop();
    bool running() const { return target_ != nullptr; }

private:
    void Apply();

    engine::Transform* target_ = nullptr;
    std::weak_ptr<void> targetLife_;
    double elapsed_ = 0.0;
};

} // namespace game
