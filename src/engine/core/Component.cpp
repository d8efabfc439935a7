/*
 * Passes a component's enabling, routines and timed calls on to the engine core, whose shared
 * lists tell components apart by owner pointer.
 */
#include "engine/core/Component.h"

#include "engine/async/Routine.h"
#include "engine/core/EngineCore.h"
#include "engine/core/Time.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before Awake, or on an inactive object, only the flag changes; Activate reads it when the
    // object becomes active.
    if (destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    auto& core = detail::Core();
    if (value) {
        if (!live_) core.EnableComponent(*this);
    } else {
        core.DisableComponent(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) { return detail::Core().StartRoutine(*this, std::move(routine)); }

void Component::StopCoroutine(RoutineHandle handle) {
    if (!handle) return;
    auto& core = detail::Core();
    for (auto& r : core.routines) {
        // The owner must match too, so another component's handle stops nothing.
        if (r->id == handle.id && r->owner == this) {
            core.StopRoutine(*r);
            return;
        }
    }
}

void Component::StopAllCoroutines() { detail::Core().StopRoutinesOf(*this); }

void Component::Invoke(std::function<void()> fn, double delaySeconds) {
    if (!fn) throw std::invalid_argument("Invoke needs a function");
    // RunInvokes skips calls whose time is later than now; NaN is not, so it would fire at once.
    if (std::isnan(delaySeconds)) throw std::invalid_argument("Invoke needs a delay that is a number");
    if (destroyed_) return;
    detail::Core().invokes.push_back({this, lifetime(), std::move(fn), Time::Instance().time() + delaySeconds, 0.0, false, false});
}

void Component::InvokeRepeating(std::function<void()> fn, double delaySeconds, double periodSeconds) {
    if (!fn) throw std::invalid_argument("InvokeRepeating needs a function");
    // Negating the comparison makes a NaN period fail as well.
    if (!(periodSeconds > 0.0) || !std::isfinite(periodSeconds) || std::isnan(delaySeconds)) {
        throw std::invalid_argument("InvokeRepeating needs a positive, finite period");
    }
    if (destroyed_) return;
    detail::Core().invokes.push_back(
        {this, lifetime(), std::move(fn), Time::Instance().time() + delaySeconds, periodSeconds, true, false});
}

void Component::CancelInvoke() {
    for (auto& r : detail::Core().invokes) {
        // Only marked, because the caller may be a timed call that RunInvokes is running from this
        // very list.
        if (r.owner == this) r.dead = true;
    }
}

bool Component::IsInvoking() const {
    for (const auto& r : detail::Core().invokes) {
        // A one-shot call is marked dead before its function runs, so it no longer counts from
        // inside itself.
        if (r.owner == this && !r.dead && !r.life.expired()) return true;
    }
    return false;
}

} // namespace engine
