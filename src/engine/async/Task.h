#pragma once

// Task<T>: an awaitable operation. A Task coroutine starts at once and runs
// until its first wait; its result or error is kept in a shared state that
// Task handles, awaiting coroutines and routines read.
//
// Completion from another thread resumes the awaiting coroutine on the main
// thread, through the dispatcher, inside a later frame; completion on the
// main thread resumes it at once. An awaited task's error is rethrown at the
// co_await. An error nobody observes (no co_await, no Result()) is written to
// the log as an Exception record when the last handle of the task goes.
//
// A task can be awaited by one Task coroutine at a time; any number of
// routines may wait on it (they poll it once a frame).

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// The error of a task whose completion source went away without completing it.
class TaskAbandoned : public std::runtime_error {
public:
    TaskAbandoned() : std::runtime_error("The operation was abandoned before it completed") {}
};

namespace detail {

void ReportUnobservedTaskError(const std::exception_ptr& error);
// Resumes h on the main thread: at once when called there, else posted.
void ResumeOnMainThread(std::coroutine_handle<> h);

struct TaskStateBase {
    enum : int { kPending = 0, kAwaited = 1, kCompleted = 2 };

    std::atomic<int> phase{kPending};
    std::atomic<bool> observed{false};
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase() {
        if (error && !observed.load(std::memory_order_relaxed)) ReportUnobservedTaskError(error);
    }

    bool IsCompleted() const { return phase.load(std::memory_order_acquire) == kCompleted; }

    // After the value or error was stored.
    void Complete() {
        const int previous = phase.exchange(kCompleted, std::memory_order_acq_rel);
        if (previous == kAwaited) {
            auto h = continuation;
            continuation = nullptr;
            ResumeOnMainThread(h);
        }
    }

    // False when the task completed meanwhile (resume at once).
    bool TryAwait(std::coroutine_handle<> h) {
        int expected = kPending;
        continuation = h;
        if (phase.compare_exchange_strong(expected, kAwaited, std::memory_order_acq_rel)) return true;
        continuation = nullptr;
        if (expected == kAwaited) throw std::logic_error("a task can be awaited by one coroutine at a time");
        return false;
    }

    void RethrowIfFaulted() {
        observed.store(true, std::memory_order_relaxed);
        if (error) std::rethrow_exception(error);
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

} // namespace detail

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        TaskState<T>* state;
        bool await_ready() noexcept {
            state->Complete();
            return true;
        }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {state.get()}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return state->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> h) { return state->TryAwait(h); }
    T await_resume() {
        state->RethrowIfFaulted();
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};

} // namespace detail

template <class T>
class Task {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& value) { this->state->value.emplace(std::forward<U>(value)); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    bool IsFaulted() const { return IsCompleted() && state_->error != nullptr; }
    // The result of a completed task; rethrows its error. Main thread.
    T Result() const {
        if (!IsCompleted()) throw std::logic_error("the task has not completed");
        state_->RethrowIfFaulted();
        return *state_->value;
    }
    // The error of a completed task (marks it observed), or null.
    std::exception_ptr Error() const {
        if (!IsCompleted()) return nullptr;
        state_->observed.store(true, std::memory_order_relaxed);
        return state_->error;
    }

    detail::TaskAwaiter<T> operator co_await() const { return {state_}; }

    static Task FromResult(T value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->value.emplace(std::move(value));
        state->phase.store(detail::TaskStateBase::kCompleted);
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->error = std::move(error);
        state->phase.store(detail::TaskStateBase::kCompleted);
        return Task(std::move(state));
    }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class Task<void> {
public:
    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() {}
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<void>> state) : state_(std::move(state)) {}

    bool valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    bool IsFaulted() const { return IsCompleted() && state_->error != nullptr; }
    void Result() const {
        if (!IsCompleted()) throw std::logic_error("the task has not completed");
        state_->RethrowIfFaulted();
    }
    std::exception_ptr Error() const {
        if (!IsCompleted()) return nullptr;
        state_->observed.store(true, std::memory_order_relaxed);
        return state_->error;
    }

    detail::TaskAwaiter<void> operator co_await() const { return {state_}; }

    static Task CompletedTask() {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->phase.store(detail::TaskStateBase::kCompleted);
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->error = std::move(error);
        state->phase.store(detail::TaskStateBase::kCompleted);
        return Task(std::move(state));
    }

private:
    std::shared_ptr<detail::TaskState<void>> state_;
};

// Completes a task from a callback, on any thread. Copies share one source;
// when the last copy goes without completing, the task fails with
// TaskAbandoned, so nothing waits on it forever.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : source_(std::make_shared<Source>()) {}

    Task<T> task() const {
        source_->handedOut.store(true, std::memory_order_relaxed);
        return Task<T>(source_->state);
    }

    template <class U = T>
        requires(!std::is_void_v<T>)
    bool TrySetResult(U&& value) {
        if (!source_->Claim()) return false;
        source_->state->value.emplace(std::forward<U>(value));
        source_->state->Complete();
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (!source_->Claim()) return false;
        source_->state->Complete();
        return true;
    }
    template <class U = T>
        requires(!std::is_void_v<T>)
    void SetResult(U&& value) {
        if (!TrySetResult(std::forward<U>(value))) throw std::logic_error("the task was already completed");
    }
    void SetResult()
        requires std::is_void_v<T>
    {
        if (!TrySetResult()) throw std::logic_error("the task was already completed");
    }
    bool TrySetException(std::exception_ptr error) { return source_->Fail(std::move(error)); }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) throw std::logic_error("the task was already completed");
    }

private:
    struct Source {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        std::atomic<bool> claimed{false};
        std::atomic<bool> handedOut{false};

        bool Claim() { return !claimed.exchange(true, std::memory_order_acq_rel); }
        bool Fail(std::exception_ptr error) {
            if (!Claim()) return false;
            state->error = std::move(error);
            state->Complete();
            return true;
        }
        ~Source() {
            if (claimed.load(std::memory_order_acquire)) return;
            // Nobody can see a task that was never handed out: no report.
            if (!handedOut.load(std::memory_order_relaxed)) state->observed.store(true, std::memory_order_relaxed);
            Fail(std::make_exception_ptr(TaskAbandoned()));
        }
    };
    std::shared_ptr<Source> source_;
};

// Completes after realSeconds of real time, inside a later frame.
Task<void> Delay(double realSeconds);

} // namespace engine
