/*
 * Checks when and where code waiting on a task goes on, and what becomes of errors. A completion
 * on the main thread resumes an awaiting task at once, while one from a worker waits for the next
 * frame; a routine also goes on in a later frame unless its task was already complete. An error is
 * logged once if nobody looked at it. StepFrames drives the frames by hand, so the tests can check
 * the state between two of them.
 */
#include "CoreProbe.h"
#include "support/EngineFixture.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using engine::Task;
using engine::TaskCompletionSource;

namespace {

class TaskRun : public ticks::test::EngineFixture {};

// Filled in by Record as it resumes. The coroutine holds a plain pointer to it, so it has to
// outlive the task.
struct Seen {
    bool resumed = false;
    int value = 0;
    std::thread::id thread;
    long long frame = 0;
    std::string error;
};

// co_await binds tighter than +, so this adds one to the awaited result. It also puts a second
// coroutine between the source and Record, so results and errors have to pass through two awaits.
Task<int> AddOne(Task<int> source) { co_return co_await source + 1; }

Task<> Record(Task<int> source, Seen* seen) {
    try {
        seen->value = co_await AddOne(std::move(source));
    } catch (const std::exception& e) {
        seen->error = e.what();
    }
    seen->resumed = true;
    seen->thread = std::this_thread::get_id();
    seen->frame = engine::Time::Instance().frameCount();
}

TEST_F(TaskRun, CompletionOnAWorkerThreadResumesTheAwaiterInALaterFrameOnTheMainThread) {
    TaskCompletionSource<int> source;
    Seen seen;
    auto task = Record(source.task(), &seen);
    StepFrames(1);
    std::thread worker([source]() mutable { source.SetResult(41); });
    // After the join the result is certainly set, so the check below shows that the awaiter was
    // held back and not that the worker was slow.
    worker.join();
    EXPECT_FALSE(seen.resumed);
    StepFrames(1);
    EXPECT_TRUE(seen.resumed);
    EXPECT_EQ(seen.value, 42);
    EXPECT_EQ(seen.thread, std::this_thread::get_id());
    // One frame ran before the completion and one after it.
    EXPECT_EQ(seen.frame, 2);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskRun, AnAwaitedErrorIsRethrownAtTheAwaitAndNotLogged) {
    TaskCompletionSource<int> source;
    Seen seen;
    auto task = Record(source.task(), &seen);
    source.SetException(std::make_exception_ptr(std::runtime_error("no connection")));
    EXPECT_TRUE(seen.resumed);  // completed on the main thread: resumed at once
    EXPECT_EQ(seen.error, "no connection");
    // Record caught the error, so its own task ended normally.
    EXPECT_FALSE(task.IsFaulted());
    // A source settles once: later attempts return false from TrySetResult and throw from
    // SetResult.
    EXPECT_FALSE(source.TrySetResult(1));
    EXPECT_THROW(source.SetResult(1), std::logic_error);
    EXPECT_EQ(LogCount(engine::LogType::Exception), 0u);
}

Task<> FailsAfter(Task<int> source) {
    co_await source;
    throw std::runtime_error("save upload failed");
}

TEST_F(TaskRun, AnErrorNobodyAwaitsReachesTheLogAsOneExceptionRecord) {
    TaskCompletionSource<int> source;
    // The returned handle is gone at the end of this statement, but the coroutine stays suspended
    // on the source and fails later.
    FailsAfter(source.task());  // fire and forget
    EXPECT_EQ(LogCount(engine::LogType::Exception), 0u);
    source.SetResult(1);
    ASSERT_EQ(LogCount(engine::LogType::Exception), 1u);
    EXPECT_EQ(engine::Log::Records().back().message, "save upload failed");

    // Kept but never looked at: reported when the last handle goes.
    {
        auto kept = Task<int>::FromException(std::make_exception_ptr(std::runtime_error("kept")));
        // Asking IsFaulted does not count as looking at the error; Result, further down, does.
        EXPECT_TRUE(kept.IsFaulted());
    }
    EXPECT_EQ(LogCount(engine::LogType::Exception), 2u);
    // Looked at: not reported.
    {
        auto seen = Task<int>::FromException(std::make_exception_ptr(std::runtime_error("seen")));
        EXPECT_THROW(seen.Result(), std::runtime_error);
    }
    EXPECT_EQ(LogCount(engine::LogType::Exception), 2u);
}

TEST_F(TaskRun, ASourceThatGoesAwayFailsItsTaskInsteadOfHangingIt) {
    Seen seen;
    Task<> task;
    {
        TaskCompletionSource<int> source;
        task = Record(source.task(), &seen);
    }
    // The source's destructor failed the task, and the awaiter resumed right there without a frame
    // step.
    EXPECT_TRUE(seen.resumed);
    EXPECT_EQ(seen.error, engine::TaskAbandoned().what());
    {
        TaskCompletionSource<int> unused;  // no task handed out: nothing to report
    }
    EXPECT_EQ(LogCount(engine::LogType::Exception), 0u);
}

engine::Routine WaitForTask(Task<int> task, int* value, std::string* error) {
    try {
        *value = co_await task;
    } catch (const std::exception& e) {
        *error = e.what();
    }
}

TEST_F(TaskRun, ARoutineWaitsOnATaskAndIsDroppedWithItsOwner) {
    auto& p = engine::GameObject::Create("p").AddComponent<engine_test::Probe>("P");
    TaskCompletionSource<int> first;
    TaskCompletionSource<int> second;
    int value = 0;
    std::string error;
    p.StartCoroutine(WaitForTask(first.task(), &value, &error));
    p.StartCoroutine(WaitForTask(Task<int>::FromResult(7), &value, &error));
    EXPECT_EQ(value, 7);  // a completed task goes on at once
    StepFrames(2);
    first.SetResult(5);
    // Unlike an awaiting task, the routine does not resume inside SetResult, even on the main
    // thread; it takes the next frame to get from 7 to 5.
    EXPECT_EQ(value, 7);
    StepFrames(1);
    EXPECT_EQ(value, 5);

    int orphan = 0;
    p.StartCoroutine(WaitForTask(second.task(), &orphan, &error));
    engine::GameObject::Destroy(p.gameObject());
    StepFrames(1);
    // The routine's owner is already destroyed, so this result must not reach the orphan variable.
    second.SetResult(9);
    StepFrames(2);
    EXPECT_EQ(orphan, 0);
    EXPECT_EQ(error, "");
}

Task<> Sleeper(double seconds, bool* done) {
    co_await engine::Delay(seconds);
    *done = true;
}

TEST_F(TaskRun, DelayCountsRealTimeEvenWhileTheGameIsFrozen) {
    engine().time().setTimeScale(0.0);
    bool done = false;
    auto task = Sleeper(0.5, &done);
    // 0.45 seconds is short of the delay. Two more steps of 0.05 make 0.55, which passes 0.5 with
    // a margin for rounding.
    StepSeconds(0.45, 0.05);
    EXPECT_FALSE(done);
    StepFrames(2, 0.05);
    EXPECT_TRUE(done);
}

TEST_F(TaskRun, DispatchedJobsRunInTheNextFrameEachInsideAGuard) {
    std::vector<int> ran;
    std::thread worker([&ran] {
        engine::MainThreadDispatcher::Post([&ran] { ran.push_back(1); });
        engine::MainThreadDispatcher::Post([] { throw std::runtime_error("job failed"); });
        engine::MainThreadDispatcher::Post([&ran] {
            ran.push_back(3);
            // Posted while the jobs are running, so it waits for the following frame; a job that
            // keeps posting itself cannot hold up the current one.
            engine::MainThreadDispatcher::Post([&ran] { ran.push_back(4); });
        });
        engine::Log::Warning("from a worker");
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    // The worker's warning is also held until the main thread runs a frame.
    EXPECT_EQ(LogCount(engine::LogType::Warning), 0u);
    StepFrames(1);
    // The job that threw cost one log record and did not stop the one after it.
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(LogCount(engine::LogType::Exception), 1u);
    EXPECT_EQ(LogCount(engine::LogType::Warning), 1u);
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

} // namespace
