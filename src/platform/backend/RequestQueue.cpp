/*
 * Runs pushed jobs in order on one worker thread, with mutex_ guarding the job list and both
 * flags, wake_ rousing the worker and idle_ rousing callers of WaitIdle.
 */
#include "platform/backend/RequestQueue.h"

#include <utility>

namespace platform {

RequestQueue::RequestQueue() : thread_([this] { Work(); }) {}

RequestQueue::~RequestQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RequestQueue::Push(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool RequestQueue::WaitIdle(std::chrono::milliseconds budget) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Jobs pushed during the wait count too. A job that waits on its own queue spends the whole
    // budget, since running_ stays true.
    return idle_.wait_for(lock, budget, [this] { return jobs_.empty() && !running_; });
}

void RequestQueue::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, so WaitIdle cannot take the queue for idle
            // between the two.
            running_ = true;
        }
        try {
            job();
        } catch (...) {
            // An escaping error would end the program from this thread.
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            running_ = false;
        }
        idle_.notify_all();
    }
}

} // namespace platform
