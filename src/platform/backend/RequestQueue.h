#pragma once

// RequestQueue: one worker thread that runs jobs one at a time, in the order
// they were pushed. The backend client sends every request of its session
// through one queue, so the backend sees them in the order the game made them.
//
// Lifetime: the thread starts with the queue and is joined when the queue
// goes. A job already running finishes first (a request ends at the latest
// with the client's timeout); jobs not yet started are dropped unrun.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class RequestQueue {
public:
    RequestQueue();
    ~RequestQueue();
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    // Any thread. A job's escaping error is dropped: the worker goes on.
    void Push(std::function<void()> job);
    // Waits until every job pushed so far has run, or the budget is spent;
    // true when the queue ran dry in time.
    bool WaitIdle(std::chrono::milliseconds budget);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::condition_variable idle_;
    bool running_ = false; // a job is out of the queue and running
    bool stopping_ = false;
    std::thread thread_; // last: starts once the rest is built
};

} // namespace platform
