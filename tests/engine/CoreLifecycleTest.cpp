/*
 * Drives scenes of journaling probes through frames and compares the exact order of their
 * lifecycle calls. BuildScene creates the objects, StepFrames advances the engine, and TakeJournal
 * returns and empties the shared journal, so each expectation covers what happened since the
 * previous take. A bare TakeJournal call throws away setup lines that would otherwise show up in
 * the next comparison. Hooks on a probe let a test destroy, create, throw or quit from inside a
 * running frame. Time, application notices and the skipping of empty frame steps are checked
 * through counters and the engine's clock.
 */
#include "CoreProbe.h"
#include "support/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using engine::GameObject;
using engine_test::Probe;
using engine_test::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

class CoreLifecycle : public ticks::test::EngineFixture {};

TEST_F(CoreLifecycle, StepsRunInExecutionOrderThenCreationOrderAndAllWakeBeforeAnyStart) {
    BuildScene("Order", [](engine::Scene&) {
        GameObject::Create("a").AddComponent<Probe>("A", 0);
        GameObject::Create("b").AddComponent<Probe>("B", -50);
        auto& c = GameObject::Create("c");
        c.AddComponent<Probe>("C", -200);
        c.AddComponent<Probe>("D", 0);
    });
    // A was created first yet wakes third: the build holds back waking and sorts by order, here
    // -200, -50, 0, 0. A and D tie at 0, so the earlier created A goes first. OnEnable follows
    // directly on its own Awake.
    EXPECT_EQ(TakeJournal(), (Lines{"C.Awake", "C.OnEnable", "B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable",
                                    "D.Awake", "D.OnEnable"}));
    StepFrames(1);
    // A whole phase finishes before the next begins, so an Update may rely on the Start of
    // components that sort after it.
    EXPECT_EQ(TakeJournal(), (Lines{"C.Start", "B.Start", "A.Start", "D.Start", "C.Update", "B.Update", "A.Update",
                                    "D.Update", "C.LateUpdate", "B.LateUpdate", "A.LateUpdate", "D.LateUpdate"}));
}

TEST_F(CoreLifecycle, StartWaitsForFirstActivationAndNeverRunsForAnObjectNeverActive) {
    GameObject* later = nullptr;
    GameObject* never = nullptr;
    BuildScene("Inactive", [&](engine::Scene&) {
        later = &GameObject::Create("later");
        later->AddComponent<Probe>("L");
        // The probe was added while the object was active, but it has not woken because the scene
        // is still being built.
        later->SetActive(false);
        never = &GameObject::Create("never");
        never->SetActive(false);
        never->AddComponent<Probe>("N");
    });
    StepFrames(3);
    EXPECT_EQ(TakeJournal(), Lines{});

    later->SetActive(true);
    // Activation wakes and enables the probe inside the SetActive call; Start waits for the next
    // frame.
    EXPECT_EQ(TakeJournal(), (Lines{"L.Awake", "L.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"L.Start", "L.Update", "L.LateUpdate"}));

    GameObject::Destroy(*never);
    StepFrames(1);
    // A component that never woke gets no OnDestroy, so cleanup there cannot undo work that Awake
    // never did.
    EXPECT_EQ(engine_test::Only(TakeJournal(), "OnDestroy"), Lines{});
}

TEST_F(CoreLifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesItAgain) {
    GameObject* parent = nullptr;
    GameObject* hidden = nullptr;
    BuildScene("Tree", [&](engine::Scene&) {
        parent = &GameObject::Create("parent");
        parent->AddComponent<Probe>("P");
        GameObject::Create("child", parent).AddComponent<Probe>("C");
        hidden = &GameObject::Create("hidden", parent);
        hidden->AddComponent<Probe>("H");
        hidden->SetActive(false);
    });
    StepFrames(1);
    TakeJournal();

    parent->SetActive(false);
    // Parents come before children. H is missing because its object was already off and it had not
    // been enabled.
    EXPECT_EQ(TakeJournal(), (Lines{"P.OnDisable", "C.OnDisable"}));
    StepFrames(2);
    EXPECT_EQ(TakeJournal(), Lines{});

    parent->SetActive(true);
    // No second Awake appears, and hidden keeps its own switched-off state when the parent
    // returns.
    EXPECT_EQ(TakeJournal(), (Lines{"P.OnEnable", "C.OnEnable"}));
    EXPECT_FALSE(hidden->activeInHierarchy());
    StepFrames(1);
    // Start belongs to the first activation and does not run again after a disable and enable.
    EXPECT_EQ(engine_test::Only(TakeJournal(), "Start"), Lines{});

    // Moving an object under an inactive parent deactivates it too.
    auto& other = GameObject::Create("other");
    other.AddComponent<Probe>("O");
    TakeJournal();
    parent->SetActive(false);
    // Drops the disable lines of P and C, so the next take holds what the move alone caused.
    TakeJournal();
    other.SetParent(parent);
    EXPECT_EQ(TakeJournal(), (Lines{"O.OnDisable"}));
}

TEST_F(CoreLifecycle, DisabledComponentGetsNoUpdateAndItsStartWaits) {
    Probe* p = nullptr;
    BuildScene("Enable", [&](engine::Scene&) {
        p = &GameObject::Create("o").AddComponent<Probe>("P");
        p->SetEnabled(false);
    });
    // Awake depends on the object being active, not on the component being enabled, so it runs
    // here without OnEnable.
    EXPECT_EQ(TakeJournal(), (Lines{"P.Awake"}));
    StepFrames(2);
    EXPECT_EQ(TakeJournal(), Lines{});
    p->SetEnabled(true);
    EXPECT_EQ(TakeJournal(), (Lines{"P.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"P.Start", "P.Update", "P.LateUpdate"}));
    p->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"P.OnDisable"}));
    // The object itself is still active; the component's own switch is enough to make this false.
    EXPECT_FALSE(p->isActiveAndEnabled());
}

TEST_F(CoreLifecycle, DestructionAskedInsideAFrameTakesEffectAtItsEnd) {
    Probe* first = nullptr;
    Probe* second = nullptr;
    BuildScene("Destroy", [&](engine::Scene&) {
        first = &GameObject::Create("first").AddComponent<Probe>("F");
        second = &GameObject::Create("second").AddComponent<Probe>("S");
        GameObject::Create("child", &second->gameObject()).AddComponent<Probe>("K");
    });
    StepFrames(1);
    TakeJournal();
    // The handle is taken while the object lives, because the raw pointer may not be used after
    // destruction. It expires when the object is gone.
    const auto secondLife = second->gameObject().lifetime();
    first->onUpdate = [&] { GameObject::Destroy(second->gameObject()); };
    StepFrames(1);
    // S and K finish the frame although F asked for the destruction before their turn. The subtree
    // is then disabled as a whole before the first OnDestroy, so a handler there finds its
    // relatives already disabled.
    EXPECT_EQ(TakeJournal(), (Lines{"F.Update", "S.Update", "K.Update", "F.LateUpdate", "S.LateUpdate", "K.LateUpdate",
                                    "S.OnDisable", "K.OnDisable", "S.OnDestroy", "K.OnDestroy"}));
    EXPECT_TRUE(secondLife.expired());
    EXPECT_EQ(engine().objectCount(), 1u);
    first->onUpdate = nullptr;
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"F.Update", "F.LateUpdate"}));
}

TEST_F(CoreLifecycle, DelayedDestructionCountsScaledTime) {
    auto& o = GameObject::Create("o");
    const auto life = o.lifetime();
    // The delay runs on game time: 0.9 seconds pass, five seconds at scale 0 add nothing, and 0.2
    // more reach 1.1, past the limit of 1.
    GameObject::Destroy(o, 1.0);
    StepSeconds(0.9, 0.1);
    EXPECT_FALSE(life.expired());
    engine().time().setTimeScale(0.0);
    StepSeconds(5.0, 0.1);
    EXPECT_FALSE(life.expired());
    engine().time().setTimeScale(1.0);
    StepSeconds(0.2, 0.1);
    EXPECT_TRUE(life.expired());
}

TEST_F(CoreLifecycle, ExceptionInACallbackIsOneLogRecordAndTheFrameGoesOn) {
    Probe* thrower = nullptr;
    Probe* other = nullptr;
    BuildScene("Throw", [&](engine::Scene&) {
        thrower = &GameObject::Create("t").AddComponent<Probe>("T");
        other = &GameObject::Create("o").AddComponent<Probe>("O");
    });
    thrower->onUpdate = [] { throw std::runtime_error("update failed"); };
    // An int carries no message, so the record falls back to a fixed text. Start runs before the
    // first Update, which makes this record 0.
    thrower->onStart = [] { throw 42; };
    StepFrames(2);
    EXPECT_EQ(other->updates, 2);
    // The probe counts before its hook throws, so 2 shows that a failing component is still called
    // in the next frame.
    EXPECT_EQ(thrower->updates, 2);
    // One failure from Start and one from Update in each of the two frames.
    ASSERT_EQ(LogCount(engine::LogType::Exception), 3u);
    const auto& records = engine::Log::Records();
    EXPECT_EQ(records[0].message, "Unknown exception");
    EXPECT_EQ(records[1].message, "update failed");
    EXPECT_EQ(records[1].type, engine::LogType::Exception);
}

TEST_F(CoreLifecycle, ComponentAddedDuringAFrameWakesAtOnceAndStartsNextFrame) {
    Probe* host = nullptr;
    BuildScene("Add", [&](engine::Scene&) { host = &GameObject::Create("host").AddComponent<Probe>("H"); });
    StepFrames(1);
    TakeJournal();
    host->onUpdate = [&] {
        // Clearing the hook first makes it act once; otherwise every later frame would create
        // another "late" object.
        host->onUpdate = nullptr;
        GameObject::Create("late").AddComponent<Probe>("L");
    };
    StepFrames(1);
    // L wakes inside H's Update but gets no LateUpdate in this frame, because it has not had its
    // Start.
    EXPECT_EQ(TakeJournal(), (Lines{"H.Update", "L.Awake", "L.OnEnable", "H.LateUpdate"}));
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"L.Start", "H.Update", "L.Update", "H.LateUpdate", "L.LateUpdate"}));
}

TEST_F(CoreLifecycle, AppNotificationsReachActiveComponentsAndPauseStopsFrames) {
    Probe* on = nullptr;
    BuildScene("App", [&](engine::Scene&) {
        on = &GameObject::Create("on").AddComponent<Probe>("On");
        GameObject::Create("off").AddComponent<Probe>("Off").SetEnabled(false);
        auto& hidden = GameObject::Create("hidden");
        hidden.AddComponent<Probe>("Hidden");
        hidden.SetActive(false);
    });
    StepFrames(1);
    TakeJournal();

    engine().NotifyFocus(false);
    engine().NotifyPause(true);
    // The disabled probe and the one on an inactive object hear neither notice.
    EXPECT_EQ(TakeJournal(), (Lines{"On.Focus0", "On.Pause1"}));
    const long long frames = engine().time().frameCount();
    StepFrames(5);
    EXPECT_EQ(on->updates, 1);
    EXPECT_EQ(engine().time().frameCount(), frames);
    // Real time goes on during the pause: one running frame plus five paused ones make six, while
    // the frame count stands still.
    EXPECT_DOUBLE_EQ(engine().time().realtimeSinceStartup(), 6 * kFrame);

    engine().NotifyPause(false);
    engine().NotifyFocus(true);
    StepFrames(1);
    EXPECT_EQ(on->updates, 2);
    EXPECT_EQ(TakeJournal(), (Lines{"On.Pause0", "On.Focus1", "On.Update", "On.LateUpdate"}));

    // Quit asked inside a frame arrives at its end, once.
    on->onUpdate = [] { engine::Engine::Instance().Quit(); };
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"On.Update", "On.LateUpdate", "On.Quit"}));
    EXPECT_TRUE(engine().isQuitting());
    // The hook's request has already been delivered, so a further notice must not call the probes
    // again.
    engine().NotifyQuit();
    EXPECT_EQ(TakeJournal(), Lines{});
}

TEST_F(CoreLifecycle, StepRejectsFrameTimesThatAreNotFiniteOrAreNegative) {
    for (double bad : {-0.1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(engine().Step(bad), std::invalid_argument) << bad;
    }
    // A rejected time must leave the clock untouched, without counting a frame.
    EXPECT_EQ(engine().time().frameCount(), 0);
}


// The frame skips classes that inherit the empty per-frame steps; every way a
// class can declare one of its own must still be called.
struct StepCounts {
    // These counters are static and outlive a test, so the test sets them to zero before it
    // counts.
    static inline int updates = 0;
    static inline int lateUpdates = 0;
};
class PublicUpdate : public engine::Component {
public:
    void Update() override { ++StepCounts::updates; }
};
class ProtectedUpdate : public engine::Component {
protected:
    void Update() override { ++StepCounts::updates; }
};
class PrivateLateUpdate : public engine::Component {
    // A private override is still reached, since the call goes through the base class's virtual
    // function.
    void LateUpdate() override { ++StepCounts::lateUpdates; }
};
// Declares nothing itself but inherits an Update that is not empty, so looking at the class's own
// members alone would wrongly skip it.
class InheritsUpdate : public ProtectedUpdate {};
class NoSteps : public engine::Component {};

TEST_F(CoreLifecycle, EveryDeclaredFrameStepRunsWhereverItIsDeclared) {
    StepCounts::updates = 0;
    StepCounts::lateUpdates = 0;
    auto& object = GameObject::Create("steps");
    object.AddComponent<PublicUpdate>();
    object.AddComponent<ProtectedUpdate>();
    object.AddComponent<PrivateLateUpdate>();
    object.AddComponent<InheritsUpdate>();
    object.AddComponent<NoSteps>();
    StepFrames(2);
    // Three of the five classes have a real Update and one has a LateUpdate, over two frames.
    EXPECT_EQ(StepCounts::updates, 3 * 2);
    EXPECT_EQ(StepCounts::lateUpdates, 1 * 2);
}

} // namespace
