/*
 * Checks how one scene replaces another, at once or through an asynchronous load. A switch waits
 * until the running frame has finished its updates, then destroys the old scene's objects, except
 * those marked to be kept, and builds the new scene by calling its registered function. An
 * asynchronous load raises its progress frame by frame and, when held, stops at 0.9 until
 * activation is allowed. The last test puts these parts together in a component that shows a
 * transition scene while the next one loads.
 */
#include "CoreProbe.h"
#include "support/EngineFixture.h"
#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::GameObject;
using engine::SceneManager;
using engine_test::Probe;
using engine_test::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

class SceneLoad : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::RegisterScene("Second", [](engine::Scene&) {
            // X is made first, yet the tests expect Y to wake and start first: the smaller order
            // number wins over the order of creation.
            GameObject::Create("x").AddComponent<Probe>("X", 0);
            GameObject::Create("y").AddComponent<Probe>("Y", -50);
        });
    }
};

// Stands for a singleton: the instance of the scene now running.
Probe* current = nullptr;

TEST_F(SceneLoad, TheOldSceneIsGoneBeforeTheNewOneIsBuilt) {
    Probe* a = nullptr;
    BuildScene("First", [&](engine::Scene&) {
        a = &GameObject::Create("a").AddComponent<Probe>("A");
        GameObject::Create("b").AddComponent<Probe>("B");
        auto& keeper = GameObject::Create("keeper");
        keeper.AddComponent<Probe>("K");
        GameObject::DontDestroyOnLoad(keeper);
    });
    SceneManager::RegisterScene("Third", [](engine::Scene&) {
        auto& s = GameObject::Create("single").AddComponent<Probe>("S");
        // The hooks are set after AddComponent has returned and still take effect, because objects
        // made by a build function wake only after it has run.
        s.onAwake = [&s] { current = &s; };
        s.onDestroy = [&s] {
            if (current == &s) current = nullptr;
        };
    });
    StepFrames(1);
    TakeJournal();

    a->onUpdate = [] { SceneManager::LoadScene("Second"); };
    StepFrames(1);
    // The load asked for in A's Update lets all three probes finish the frame. Then both old
    // objects are disabled before either is destroyed, and the new scene wakes last. K writes no
    // further lines because its object is kept across the switch.
    EXPECT_EQ(TakeJournal(),
              (Lines{"A.Update", "B.Update", "K.Update", "A.LateUpdate", "B.LateUpdate", "K.LateUpdate", "A.OnDisable",
                     "B.OnDisable", "A.OnDestroy", "B.OnDestroy", "Y.Awake", "Y.OnEnable", "X.Awake", "X.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    // The kept object can be found by name but is not among the new scene's roots, x and y.
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().size(), 2u);
    StepFrames(1);
    EXPECT_EQ(engine_test::Only(TakeJournal(), "Start"), (Lines{"Y.Start", "X.Start"}));

    // A reload of the same scene: the old instance clears itself before the new one sets itself.
    SceneManager::LoadScene("Third");
    // LoadScene only queues the switch; the flush carries it out without stepping a frame.
    engine().FlushDeferred();
    SceneManager::LoadScene("Third");
    engine().FlushDeferred();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->gameObject().name(), "single");
    EXPECT_FALSE(current->isDestroyed());
}

TEST_F(SceneLoad, AnAsynchronousLoadHoldsAtNineTenthsUntilAllowed) {
    BuildScene("First", [](engine::Scene&) { GameObject::Create("a").AddComponent<Probe>("A"); });
    const auto op = SceneManager::LoadSceneAsync("Second");
    op->SetAllowSceneActivation(false);
    EXPECT_EQ(op->progress(), 0.0f);
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        StepFrames(1);
        seen.push_back(op->progress());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
    // Transition below compares with 0.9f exactly, so the held value must be that very float and
    // not merely close to it.
    EXPECT_TRUE(op->progress() == 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");

    op->SetAllowSceneActivation(true);
    TakeJournal();
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    const auto lines = TakeJournal();
    EXPECT_EQ(lines.back(), "X.OnEnable");
}

TEST_F(SceneLoad, AnUnheldLoadActivatesAsSoonAsItHasLoaded) {
    SceneManager::SetAsyncLoadFrames(2);
    const auto op = SceneManager::LoadSceneAsync("Second");
    StepFrames(1);
    EXPECT_FALSE(op->isDone());
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(SceneLoad, UnknownScenesAreRefusedAtOnce) {
    // The name is checked in the call itself, not at the later switch, so the caller gets the
    // exception.
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::invalid_argument);
    EXPECT_THROW(SceneManager::LoadSceneAsync("Nowhere"), std::invalid_argument);
    EXPECT_THROW(SceneManager::SetAsyncLoadFrames(0), std::invalid_argument);
}

TEST_F(SceneLoad, AFailingBuildIsLoggedAndLeavesWhatItBuilt) {
    BuildScene("Broken", [](engine::Scene&) {
        GameObject::Create("made").AddComponent<Probe>("M");
        throw std::runtime_error("missing asset");
    });
    EXPECT_EQ(LogCount(engine::LogType::Exception), 1u);
    EXPECT_EQ(engine::Log::Records().back().message, "missing asset");
    EXPECT_NE(GameObject::Find("made"), nullptr);
    EXPECT_EQ(TakeJournal(), (Lines{"M.Awake", "M.OnEnable"}));
}

// The transition scene's way of loading: hold the load, wait at least a
// second of game time and a frame after the load is done, then activate.
class Transition : public engine::Component {
public:
    std::shared_ptr<engine::AsyncOperation> loading;
    float loadCountdown = 1.0f;
    bool loadingIsDone = false;

protected:
    // Load's first segment runs inside StartCoroutine, so loading is set before Start returns.
    // Update uses the pointer with no null check and depends on this.
    void Start() override { StartCoroutine(Load()); }
    void Update() override {
        loadCountdown -= static_cast<float>(engine::Time::Instance().deltaTime());
        if (loadCountdown <= 0.0f && loadingIsDone) {
            loading->SetAllowSceneActivation(true);
            GameObject::Destroy(gameObject());
        }
        // Comes after the activation check, so the flag takes effect in the next Update at the
        // earliest. This gives the extra frame after loading.
        if (loading->progress() == 0.9f) loadingIsDone = true;
    }

private:
    engine::Routine Load() {
        loading = SceneManager::LoadSceneAsync("Second");
        loading->SetAllowSceneActivation(false);
        while (loading->progress() < 0.9f) co_await engine::NextFrame{};
    }
};

TEST_F(SceneLoad, ATransitionSceneShowsForAtLeastOneSecondOfGameTime) {
    BuildScene("Transition", [](engine::Scene&) { GameObject::Create("t").AddComponent<Transition>(); });
    int frames = 0;
    // The frame limit ends the loop if the switch never comes.
    while (SceneManager::GetActiveScene().name() == "Transition" && frames < 1000) {
        StepFrames(1, 0.1);
        ++frames;
    }
    // Held at 0.9 from frame 3 on; the float countdown reaches 0 in frame 10,
    // which activates at its end, a second of game time in.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_NEAR(engine().time().time(), 1.0, 1e-9);
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(LogCount(engine::LogType::Exception), 0u);
}

} // namespace
