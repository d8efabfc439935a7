#pragma once

// Routine: a per-frame coroutine owned by the component that started it.
//
//   engine::Routine Blink() {
//       for (;;) {
//           co_await engine::WaitForSeconds(0.5);
//           Toggle();
//       }
//   }
//   StartCoroutine(Blink());
//
// The first segment runs inside StartCoroutine. A routine waits for scaled
// seconds, real seconds, the next frame, the end of the frame, a condition,
// an asynchronous load, a Task, or another Routine (run inline as a part of
// this one). It stops for good when its component is disabled or destroyed;
// a routine whose owner is gone is dropped, never resumed. An exception that
// escapes a routine is logged and ends it.

#include "engine/async/Task.h"
#include "engine/core/SceneManager.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace engine {

class Component;

// Waits until scaled time has advanced by seconds (stands still at scale 0).
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
};
// Waits seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
};
// Resumes in the next frame, after Update.
struct NextFrame {};
// Resumes at the end of this frame, after LateUpdate.
struct WaitForEndOfFrame {};
// Checked once a frame, after Update.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};

namespace detail {

enum class WaitKind : unsigned char { None, NextFrame, ScaledUntil, RealUntil, EndOfFrame, Condition };

// Book-keeping of one started routine, shared by the chain of nested routines.
struct RoutineState {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::weak_ptr<void> ownerLife;
    std::coroutine_handle<> top;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> condition;
    long long yieldFrame = 0;
    unsigned long long yieldPass = 0;  // routine pass count when it began to wait
    bool running = false;
    bool stopped = false;
};

// Sets the wait of state from the engine's clock.
void SetRoutineWait(RoutineState* state, WaitKind kind, double seconds);
void SetRoutineCondition(RoutineState* state, std::function<bool()> condition);
void LogRoutineException(std::exception_ptr error);

} // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over (to the engine); the Routine is empty after.
    Handle Release() { return std::exchange(handle_, nullptr); }
    bool valid() const { return handle_ != nullptr; }

    // A routine waiting on another runs it inline, as part of itself.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Routine::promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> parent;  // set when run nested
    std::exception_ptr error;        // of a nested routine, rethrown in its parent

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            promise_type& p = h.promise();
            if (p.parent) {
                if (p.state) p.state->current = p.parent;
                return p.parent;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {
        if (parent) {
            error = std::current_exception();
        } else {
            detail::LogRoutineException(std::current_exception());
        }
    }

    // Every wait suspends; the engine resumes the routine when it is due.
    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    detail::RoutineState* RequireState() {
        if (!state) throw std::logic_error("a routine runs only through StartCoroutine");
        return state;
    }

    Suspend await_transform(WaitForSeconds w) {
        detail::SetRoutineWait(RequireState(), detail::WaitKind::ScaledUntil, w.seconds);
        return {};
    }
    Suspend await_transform(WaitForSecondsRealtime w) {
        detail::SetRoutineWait(RequireState(), detail::WaitKind::RealUntil, w.seconds);
        return {};
    }
    Suspend await_transform(NextFrame) {
        detail::SetRoutineWait(RequireState(), detail::WaitKind::NextFrame, 0.0);
        return {};
    }
    Suspend await_transform(WaitForEndOfFrame) {
        detail::SetRoutineWait(RequireState(), detail::WaitKind::EndOfFrame, 0.0);
        return {};
    }
    Suspend await_transform(WaitUntil w) {
        detail::SetRoutineCondition(RequireState(), std::move(w.predicate));
        return {};
    }
    Suspend await_transform(WaitWhile w) {
        detail::SetRoutineCondition(RequireState(), [p = std::move(w.predicate)] { return !p(); });
        return {};
    }
    Suspend await_transform(const std::shared_ptr<AsyncOperation>& op) {
        if (!op) throw std::invalid_argument("a routine cannot wait on a null load operation");
        detail::SetRoutineCondition(RequireState(), [op] { return op->isDone(); });
        return {};
    }

    // A completed task goes on at once; otherwise the routine polls it.
    template <class T>
    struct TaskWait {
        Task<T> task;
        detail::RoutineState* state;
        bool await_ready() const noexcept { return task.IsCompleted(); }
        void await_suspend(std::coroutine_handle<>) const {
            detail::SetRoutineCondition(state, [t = task] { return t.IsCompleted(); });
        }
        T await_resume() const { return task.Result(); }
    };
    template <class T>
    TaskWait<T> await_transform(Task<T> task) {
        if (!task.valid()) throw std::invalid_argument("a routine cannot wait on an empty task");
        return {std::move(task), RequireState()};
    }

    NestedAwaiter await_transform(Routine&& child);
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) {
        promise_type& p = child.handle_.promise();
        p.state = parent.promise().state;
        p.parent = parent;
        if (p.state) p.state->current = child.handle_;
        return child.handle_;
    }
    void await_resume() {
        if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
    }
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }
inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return NestedAwaiter{std::move(child)};
}

} // namespace engine
