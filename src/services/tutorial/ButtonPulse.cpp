/*
 * Drives one borrowed object's scale from a single number, the seconds into the current cycle.
 * Start takes the target with a weak handle on its lifetime, Advance moves the time on, and Apply
 * turns it into a scale through ScaleAt. The target may be destroyed at any time, so the handle is
 * checked before each write to it.
 */
#include "services/tutorial/ButtonPulse.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace game {

namespace {
// Smoothstep, flat at both ends: 0.25 gives 0.15625, so 0.125 s into a cycle the scale is 1.0625.
double Ease(double t) { return t * t * (3.0 - 2.0 * t); }
} // namespace

float ButtonPulse::ScaleAt(double seconds) {
    const double peak = kPeakScale - 1.0;
    double grown;
    if (seconds <= 0.0) {
        grown = 0.0;
    } else if (seconds < kGrowSeconds) {
        grown = Ease(seconds / kGrowSeconds);
    } else if (seconds < kGrowSeconds + kHoldSeconds) {
        grown = 1.0;
    } else if (seconds < kGrowSeconds + kHoldSeconds + kShrinkSeconds) {
        grown = 1.0 - Ease((seconds - kGrowSeconds - kHoldSeconds) / kShrinkSeconds);
    } else {
        grown = 0.0;
    }
    return static_cast<float>(1.0 + peak * grown);
}

void ButtonPulse::Start(engine::Transform& target) {
    target_ = &target;
    targetLife_ = target.lifetime();
    Restart();
}

void ButtonPulse::Restart() {
    elapsed_ = 0.0;
    Apply();
}

void ButtonPulse::Advance(double seconds) {
    if (target_ == nullptr) return;
    // The remainder carries over into the next cycle: 1.05 s plus a 0.1 s frame gives 0.05 s.
    elapsed_ = std::fmod(elapsed_ + seconds, kPeriod);
    Apply();
}

void ButtonPulse::Stop() {
    if (target_ != nullptr && !targetLife_.expired()) target_->SetLocalScale({1.0f, 1.0f, 1.0f});
    target_ = nullptr;
    elapsed_ = 0.0;
}

void ButtonPulse::Apply() {
    if (target_ == nullptr) return;
    if (targetLife_.expired()) {
        target_ = nullptr;
        return;
    }
    const float scale = ScaleAt(elapsed_);
    target_->SetLocalScale({scale, scale, 1.0f});
}

} // namespace game
