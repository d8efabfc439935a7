/*
 * Links tasks to the main thread: continuations resume there, and delays are queued there with a
 * real-time deadline.
 */
#include "engine/async/Task.h"

#include "engine/core/EngineCore.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

namespace detail {

void ReportUnobservedTaskError(const std::exception_ptr& error) { LogException(error, "unobserved task"); }

void ResumeOnMainThread(std::coroutine_handle<> h) {
    if (!h) return;
    if (MainThreadDispatcher::IsMainThread()) {
        h.resume();
    } else {
        // The handle is copied into the posted call, so the completing thread need not wait for it
        // to run.
        MainThreadDispatcher::Post([h] { h.resume(); });
    }
}

} // namespace detail

Task<void> Delay(double realSeconds) {
    // Comparisons with NaN are false, so such a deadline could never be reached.
    if (std::isnan(realSeconds)) throw std::invalid_argument("Delay needs a time that is a number");
    if (!MainThreadDispatcher::IsMainThread()) throw std::logic_error("Delay starts only on the main thread");
    TaskCompletionSource<void> source;
    // The task is taken first because source is moved into the queue below.
    Task<void> task = source.task();
    detail::Core().delays.push_back({Time::Instance().realtimeSinceStartup() + realSeconds, std::move(source)});
    return task;
}

} // namespace engine
