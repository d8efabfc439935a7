#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/EngineCore.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct DispatcherState {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::vector<std::function<void()>> running;
    // The thread that starts the program is the main thread until told otherwise.
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
};

DispatcherState& State() {
    static DispatcherState* state = new DispatcherState();  // reachable from any thread, any time
    return *state;
}

// Taken at program start, on the thread that runs main.
const bool kMainThreadTaken = (State(), true);

} // namespace

void MainThreadDispatcher::Post(std::function<void()> job) {
    if (!job) return;
    DispatcherState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.push_back(std::move(job));
}

void MainThreadDispatcher::Run() {
    DispatcherState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.queue.empty()) return;
        s.running.swap(s.queue);
    }
    auto& core = detail::Core();
    // Jobs posted while these run wait for the next frame.
    auto jobs = std::move(s.running);
    s.running.clear();
    for (auto& job : jobs) {
        ++core.callbackDepth;
        try {
            job();
        } catch (...) {
            detail::LogException(std::current_exception(), "dispatched job");
        }
        --core.callbackDepth;
    }
    jobs.clear();
    // Keep the capacity for the next frame.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.running.capacity() < jobs.capacity()) s.running.swap(jobs);
}

bool MainThreadDispatcher::IsMainThread() { return std::this_thread::get_id() == MainThreadId(); }

std::thread::id MainThreadDispatcher::MainThreadId() { return State().mainThread.load(std::memory_order_acquire); }

void MainThreadDispatcher::SetMainThread() { State().mainThread.store(std::this_thread::get_id(), std::memory_order_release); }

std::size_t MainThreadDispatcher::PendingCount() {
    DispatcherState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.queue.size();
}

void MainThreadDispatcher::Reset() {
    DispatcherState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.queue.clear();
    }
    SetMainThread();
}

} // namespace engine
