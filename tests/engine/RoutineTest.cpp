/*
 * Drives coroutines on components through a test engine, one frame at a time, and checks when
 * their segments run and what ends a routine early. A typical test makes a probe component, starts
 * a small routine on it, steps frames and then compares the shared journal or a counter the
 * routine was given by pointer. The journal holds lines from probe callbacks and routines in the
 * order they happen. Taking it also empties it, so tests take it before a step to drop the setup
 * lines.
 */
#include "CoreProbe.h"
#include "support/EngineFixture.h"
#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using engine::GameObject;
using engine::Routine;
using engine_test::Journal;
using engine_test::Probe;
using engine_test::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

class RoutineRun : public ticks::test::EngineFixture {
protected:
    // Steps one frame before handing the probe out, so its first-frame callbacks are over, and
    // empties the journal of their lines. The probe has therefore had one Update already, and on a
    // fresh engine the next stepped frame is number 2.
    Probe& MakeProbe(const char* tag = "P") {
        auto& p = GameObject::Create(tag).AddComponent<Probe>(tag);
        StepFrames(1);
        TakeJournal();
        return p;
    }
};

// Writes a line before and after one wait of any kind.
template <class Wait>
Routine WaitOnce(Wait wait, std::string tag) {
    // Both parameters are values, so the coroutine frame holds its own wait and tag; references to
    // the caller's temporaries would dangle after the wait.
    Journal().push_back(tag + ".before");
    co_await std::move(wait);
    Journal().push_back(tag + ".after@" + std::to_string(engine::Time::Instance().frameCount()));
}

TEST_F(RoutineRun, TheFirstSegmentRunsInsideStartCoroutine) {
    auto& p = MakeProbe();
    const auto handle = p.StartCoroutine(WaitOnce(engine::NextFrame{}, "r"));
    EXPECT_TRUE(handle);
    EXPECT_EQ(TakeJournal(), (Lines{"r.before"}));
}

struct WaitCase {
    const char* name;
    std::function<Routine()> routine;
    double timeScale;
    long long resumeFrame;  // 0: not within the frames stepped
};

TEST_F(RoutineRun, WaitsResumeOnTheirOwnClock) {
    // Frames of 0.25 s real time, counted from the frame after the start.
    const WaitCase cases[] = {
        {"next frame", [] { return WaitOnce(engine::NextFrame{}, "w"); }, 1.0, 1},
        {"one second", [] { return WaitOnce(engine::WaitForSeconds(1.0), "w"); }, 1.0, 4},
        {"one second, fast forward", [] { return WaitOnce(engine::WaitForSeconds(1.0), "w"); }, 40.0, 1},
        {"ten seconds, fast forward", [] { return WaitOnce(engine::WaitForSeconds(10.0), "w"); }, 40.0, 1},
        {"eleven seconds, fast forward", [] { return WaitOnce(engine::WaitForSeconds(11.0), "w"); }, 40.0, 2},
        {"one second, frozen", [] { return WaitOnce(engine::WaitForSeconds(1.0), "w"); }, 0.0, 0},
        {"zero seconds", [] { return WaitOnce(engine::WaitForSeconds(0.0), "w"); }, 1.0, 1},
        {"real second, frozen", [] { return WaitOnce(engine::WaitForSecondsRealtime(1.0), "w"); }, 0.0, 4},
        {"real second, fast forward", [] { return WaitOnce(engine::WaitForSecondsRealtime(1.0), "w"); }, 40.0, 4},
    };
    for (const auto& c : cases) {
        engine().Reset();
        engine::Log::SetEcho(false);
        auto& p = MakeProbe();
        // With real frames of 0.25 s, a scale of 40 gives 10 s of game time a frame: a wait of 10
        // s ends in frame 1 and one of 11 s in frame 2. At scale 0 game time stands still, yet a
        // real-time wait of 1 s still ends in frame 4.
        engine().time().setTimeScale(c.timeScale);
        const long long start = engine().time().frameCount();
        p.StartCoroutine(c.routine());
        TakeJournal();
        long long resumed = 0;
        std::string line;
        for (int i = 1; i <= 40 && resumed == 0; ++i) {
            StepFrames(1, 0.25);
            for (const auto& l : TakeJournal()) {
                if (l.rfind("w.after", 0) == 0) {
                    resumed = i;
                    line = l;
                }
            }
        }
        EXPECT_EQ(resumed, c.resumeFrame) << c.name;
        if (resumed != 0) {
            EXPECT_EQ(line, "w.after@" + std::to_string(start + resumed)) << c.name;
        }
    }
}

TEST_F(RoutineRun, RoutinesResumeBetweenUpdateAndLateUpdateAndAtTheEndOfTheFrame) {
    auto& p = MakeProbe();
    // The end-of-frame routine is started first yet resumes last, so the kind of wait decides the
    // order, not the order of starting.
    p.StartCoroutine(WaitOnce(engine::WaitForEndOfFrame{}, "end"));
    p.StartCoroutine(WaitOnce(engine::NextFrame{}, "next"));
    TakeJournal();
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"P.Update", "next.after@2", "P.LateUpdate", "end.after@2"}));

    // Started inside Update: the end-of-frame wait ends this frame, the next-frame wait the next.
    p.onUpdate = [&p] {
        p.onUpdate = nullptr;
        p.StartCoroutine(WaitOnce(engine::WaitForEndOfFrame{}, "end"));
        p.StartCoroutine(WaitOnce(engine::NextFrame{}, "next"));
    };
    StepFrames(2);
    EXPECT_EQ(TakeJournal(), (Lines{"P.Update", "end.before", "next.before", "P.LateUpdate", "end.after@3", "P.Update",
                                    "next.after@4", "P.LateUpdate"}));
}

// Adds one for each frame it survives. It has no end of its own, so a counter that stands still
// shows that the routine was stopped.
Routine Forever(int* counter) {
    for (;;) {
        co_await engine::NextFrame{};
        ++*counter;
    }
}

TEST_F(RoutineRun, ARoutineStopsForGoodWhenItsComponentIsDisabledOrDeactivated) {
    auto& p = MakeProbe();
    int disabledRuns = 0;
    int deactivatedRuns = 0;
    int stoppedRuns = 0;
    p.StartCoroutine(Forever(&disabledRuns));
    StepFrames(2);
    EXPECT_EQ(disabledRuns, 2);
    // Both calls happen between frames. Turning the component back on does not bring the routine
    // back, so the counter stays at 2 over three more frames.
    p.SetEnabled(false);
    p.SetEnabled(true);
    StepFrames(3);
    EXPECT_EQ(disabledRuns, 2);

    p.StartCoroutine(Forever(&deactivatedRuns));
    const auto handle = p.StartCoroutine(Forever(&stoppedRuns));
    StepFrames(1);
    // Both routines have run once here. Stopping by handle ends just the one it names: after the
    // next frame the counters are 1 and 2.
    p.StopCoroutine(handle);
    StepFrames(1);
    EXPECT_EQ(stoppedRuns, 1);
    EXPECT_EQ(deactivatedRuns, 2);
    p.gameObject().SetActive(false);
    p.gameObject().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(deactivatedRuns, 2);

    // A disabled component starts none.
    p.SetEnabled(false);
    int never = 0;
    EXPECT_FALSE(p.StartCoroutine(Forever(&never)));
    EXPECT_EQ(LogCount(engine::LogType::Error), 1u);
}

// Touches its owner after the wait: resuming it after the owner is gone
// would be a use after free.
Routine TouchOwnerLater(Probe* owner, int* resumed) {
    co_await engine::WaitForSeconds(0.5);
    ++*resumed;
    owner->updates += 1000;
}

TEST_F(RoutineRun, AWaitingRoutineOfADestroyedOwnerIsDroppedNeverResumed) {
    auto& p = MakeProbe();
    int resumed = 0;
    p.StartCoroutine(TouchOwnerLater(&p, &resumed));
    StepFrames(2);
    GameObject::Destroy(p.gameObject());
    StepFrames(120);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(engine().objectCount(), 0u);
}

Routine StopsItself(Probe* owner, int* after) {
    co_await engine::NextFrame{};
    owner->StopAllCoroutines();
    ++*after;  // the segment runs to its next wait, then the routine is gone
    co_await engine::NextFrame{};
    ++*after;
}

Routine Throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineRun, ARoutineMayStopItselfAndAnEscapingErrorEndsItWithOneLogRecord) {
    auto& p = MakeProbe();
    auto& other = MakeProbe("O");
    int after = 0;
    p.StartCoroutine(StopsItself(&p, &after));
    other.StartCoroutine(Throws());
    StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(LogCount(engine::LogType::Exception), 1u);
    EXPECT_EQ(engine::Log::Records().back().message, "routine failed");
    // One update from MakeProbe plus three stepped frames: the error ended the routine but left
    // its component running.
    EXPECT_EQ(other.updates, 4);
}

Routine Child(std::vector<int>* steps, bool fail) {
    steps->push_back(1);
    co_await engine::NextFrame{};
    steps->push_back(2);
    if (fail) throw std::runtime_error("child failed");
}

Routine Parent(std::vector<int>* steps, bool fail) {
    try {
        co_await Child(steps, fail);
        steps->push_back(3);
    } catch (const std::runtime_error&) {
        steps->push_back(-3);
    }
    // C++ allows no co_await inside a catch handler, so both outcomes meet at this wait after it.
    co_await engine::NextFrame{};
    steps->push_back(4);
}

TEST_F(RoutineRun, ANestedRoutineRunsAsAPartOfItsParent) {
    for (bool fail : {false, true}) {
        auto& p = MakeProbe();
        std::vector<int> steps;
        p.StartCoroutine(Parent(&steps, fail));
        EXPECT_EQ(steps, (std::vector<int>{1}));
        StepFrames(1);
        // The child's end or error reaches the parent in the same frame, so 2 and then 3 or -3 are
        // added by one step.
        EXPECT_EQ(steps, (std::vector<int>{1, 2, fail ? -3 : 3}));
        StepFrames(1);
        EXPECT_EQ(steps.back(), 4);
        GameObject::Destroy(p.gameObject());
        StepFrames(1);
    }
    EXPECT_EQ(LogCount(engine::LogType::Exception), 0u);
}

TEST_F(RoutineRun, ConditionWaitsAreCheckedOnceAFrame) {
    auto& p = MakeProbe();
    bool open = false;
    int checks = 0;
    p.StartCoroutine(WaitOnce(engine::WaitUntil([&] {
                                  ++checks;
                                  return open;
                              }),
                              "until"));
    p.StartCoroutine(WaitOnce(engine::WaitWhile([&] { return !open; }), "while"));
    StepFrames(3);
    // Three frames give three checks, so starting the routine does not call the condition.
    EXPECT_EQ(checks, 3);
    open = true;
    TakeJournal();
    StepFrames(1);
    EXPECT_EQ(engine_test::Only(TakeJournal(), "Update").size(), 1u);
}

// Holding the shared pointer by value keeps the operation alive while the routine waits.
Routine AwaitLoad(std::shared_ptr<engine::AsyncOperation> op, bool* done) {
    co_await op;
    *done = op->isDone();
}

TEST_F(RoutineRun, APersistentRoutineCanWaitForASceneLoad) {
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) { GameObject::Create("n"); });
    auto& p = MakeProbe();
    // The load destroys the objects of the old scene, and a routine goes with its owner; without
    // this call nothing would be left to set the flag.
    GameObject::DontDestroyOnLoad(p.gameObject());
    bool done = false;
    p.StartCoroutine(AwaitLoad(engine::SceneManager::LoadSceneAsync("Next"), &done));
    StepFrames(3);
    // The load completes at the end of the third frame, after routines have resumed, so the
    // waiting routine sees it in the fourth.
    EXPECT_FALSE(done);
    StepFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineRun, InvokesRunOnScaledTimeUntilCancelledOrDestroyed) {
    auto& p = MakeProbe();
    int once = 0;
    int repeated = 0;
    p.Invoke([&] { ++once; }, 0.5);
    // Runs at 0.25 s, 0.75 s and 1.25 s: two calls in the first second and the third during the
    // half second after it.
    p.InvokeRepeating([&] { ++repeated; }, 0.25, 0.5);
    StepSeconds(1.0, 0.25);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);
    p.SetEnabled(false);  // timed calls go on while disabled
    StepSeconds(0.5, 0.25);
    EXPECT_EQ(repeated, 3);
    EXPECT_TRUE(p.IsInvoking());
    p.CancelInvoke();
    StepSeconds(1.0, 0.25);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(p.IsInvoking());
    EXPECT_THROW(p.InvokeRepeating([] {}, 0.0, 0.0), std::invalid_argument);
}

} // namespace
