#pragma once

// MainThreadDispatcher: work posted from any thread, run on the main thread
// at a fixed point of each frame (after input, before the start steps). Work
// posted while the queue runs waits for the next frame.

#include <cstddef>
#include <functional>
#include <thread>

namespace engine {

class MainThreadDispatcher {
public:
    static void Post(std::function<void()> job);
    // Runs the jobs queued so far, each inside a guard. Main thread only.
    static void Run();
    static bool IsMainThread();
    static std::thread::id MainThreadId();
    // Makes the calling thread the main thread.
    static void SetMainThread();
    static std::size_t PendingCount();
    // Drops queued jobs and takes the calling thread as the main thread.
    static void Reset();
};

} // namespace engine
