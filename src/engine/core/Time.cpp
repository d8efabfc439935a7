/*
 * Advances the frame clock: a new scale is checked and held pending until BeginFrame adopts it,
 * before adding the frame's seconds to the totals.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Time& Time::Instance() {
    static Time* time = new Time();  // never destroyed, like the engine
    return *time;
}

void Time::setTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0.0) throw std::invalid_argument("the time scale must be finite and not negative");
    pendingScale_ = scale;
}

void Time::BeginFrame(double realSeconds) {
    frameScale_ = pendingScale_;
    unscaledDeltaTime_ = realSeconds;
    // A frame of 0.1 real seconds at scale 0.5 adds 0.05 to game time.
    deltaTime_ = realSeconds * frameScale_;
    time_ += deltaTime_;
    unscaledTime_ += realSeconds;
    realtimeSinceStartup_ += realSeconds;
    ++frameCount_;
}

void Time::Reset() { *this = Time(); }

} // namespace engine
