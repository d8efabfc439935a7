/*
 * Checks that objects handed out by the pool are reused by template, put to sleep and woken in the
 * right order, and forgotten when their scene ends. A template's factory builds an object on first
 * use; later spawns reactivate a free one instead. Despawn acts at once, even inside a component's
 * own callback, unlike Destroy, which waits for the end of the frame. Probe journals show which
 * lifecycle calls that causes, and the spawned and free counts show where the instances are.
 */
#include "CoreProbe.h"
#include "support/EngineFixture.h"
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/Pool.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Pool;
using engine::PoolTemplate;
using engine_test::Probe;
using engine_test::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

class PoolSpawn : public ticks::test::EngineFixture {
protected:
    static PoolTemplate Row(const char* tag) {
        // The lambda keeps the tag's pointer, not its text, so the string must outlive the
        // template. The literals passed in these tests do.
        return PoolTemplate::Make(tag, [tag](GameObject* parent) -> GameObject& {
            auto& o = GameObject::Create(std::string(tag) + "-row", parent);
            o.AddComponent<Probe>(tag);
            return o;
        });
    }
};

TEST_F(PoolSpawn, AnInstanceIsReusedOnlyForItsOwnTemplate) {
    const auto a = Row("A");
    const auto b = Row("B");
    GameObject& first = Pool::Spawn(a);
    Pool::Despawn(first);
    StepFrames(1);
    EXPECT_EQ(Pool::FreeCount(a), 1u);
    GameObject& other = Pool::Spawn(b);
    EXPECT_NE(&other, &first);
    // The free instance of a is handed out again, so the next spawn has to build a new one.
    EXPECT_EQ(&Pool::Spawn(a), &first);
    EXPECT_NE(&Pool::Spawn(a), &first);
    EXPECT_EQ(Pool::SpawnedCount(), 3u);
    // An empty template has no factory to build from and is refused.
    EXPECT_THROW(Pool::Spawn(PoolTemplate{}), std::invalid_argument);
}

TEST_F(PoolSpawn, ADespawnedInstanceSleepsAndWakesAgainWithoutASecondAwake) {
    const auto a = Row("A");
    auto& parent = GameObject::Create("list");
    GameObject& row = Pool::Spawn(a, &parent);
    row.transform().SetLocalPosition({5, 0, 0});
    EXPECT_EQ(TakeJournal(), (Lines{"A.Awake", "A.OnEnable"}));
    StepFrames(1);
    TakeJournal();

    // Asked inside its own Update, it is back in the pool before Despawn returns.
    Probe& probe = *row.GetComponent<Probe>();
    probe.onUpdate = [&] {
        // Clearing the hook makes it act once; the row is reused below and would otherwise despawn
        // itself again.
        probe.onUpdate = nullptr;
        Pool::Despawn(row);
        EXPECT_FALSE(row.activeSelf());
        EXPECT_EQ(row.parent(), nullptr);
        EXPECT_FALSE(Pool::IsSpawned(row));
        EXPECT_EQ(Pool::FreeCount(a), 1u);
    };
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"A.Update", "A.OnDisable"})) << "no LateUpdate once despawned";

    auto& other = GameObject::Create("other");
    EXPECT_EQ(&Pool::Spawn(a, &other), &row);
    // The missing Awake shows that the object was reused, not rebuilt.
    EXPECT_EQ(TakeJournal(), (Lines{"A.OnEnable"}));
    EXPECT_EQ(row.parent(), &other);
    // The local position set before the despawn comes back unchanged, so a caller that needs
    // another place must set it.
    EXPECT_EQ(row.transform().localPosition(), engine::Vector3(5, 0, 0));
    StepFrames(1);
    // Start does not run a second time in the new life.
    EXPECT_EQ(TakeJournal(), (Lines{"A.Update", "A.LateUpdate"}));
}

struct DespawnInFrameCase {
    const char* name;
    int despawnerOrder;  // below 0: its Update comes before the row's
    bool respawn;        // spawns the template again right after despawning
    Lines frame;
};

// A despawn from another object's Update is done before the next component's
// turn: the row's Update runs that frame only if it came first, or if the row
// was handed out again before its turn.
TEST_F(PoolSpawn, ADespawnFromAnotherUpdateActsBeforeTheRowsTurn) {
    const DespawnInFrameCase cases[] = {
        {"despawner first", -1, false, {"D.Update", "A.OnDisable", "D.LateUpdate"}},
        {"row first", 1, false, {"A.Update", "D.Update", "A.OnDisable", "D.LateUpdate"}},
        {"despawner first, respawned",
         -1,
         true,
         {"D.Update", "A.OnDisable", "A.OnEnable", "A.Update", "D.LateUpdate", "A.LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty engine, so rows and despawners of the case before it
        // cannot add lines to the frame.
        engine().Reset();
        const auto a = Row("A");
        GameObject& row = Pool::Spawn(a);
        Probe& despawner = GameObject::Create("despawner").AddComponent<Probe>("D", c.despawnerOrder);
        // Gets the wake and start lines out of the way, so that the next frame holds plain
        // updates.
        StepFrames(1);
        TakeJournal();

        GameObject* again = nullptr;
        despawner.onUpdate = [&] {
            despawner.onUpdate = nullptr;
            Pool::Despawn(row);
            // The despawner's turn is still running, so the row is active again before its own
            // turn and gets both Update and LateUpdate.
            if (c.respawn) again = &Pool::Spawn(a);
        };
        StepFrames(1);
        EXPECT_EQ(TakeJournal(), c.frame);
        EXPECT_EQ(Pool::IsSpawned(row), c.respawn);
        if (c.respawn) {
            EXPECT_EQ(again, &row) << "the instance just despawned is the one handed out";
        }
    }
}

// Despawns asked while a despawn runs (of the same object, of another, of
// all) each take their object back once, and none of them is a warning.
TEST_F(PoolSpawn, DespawnsInsideADespawnTakeEachObjectBackOnce) {
    const auto a = Row("A");
    const auto b = Row("B");
    for (const bool viaDespawnAll : {false, true}) {
        SCOPED_TRACE(viaDespawnAll ? "started by DespawnAll" : "started by Despawn");
        // The second round gets back the instances freed by the first, so the free counts stay at
        // 1.
        GameObject& first = Pool::Spawn(a);
        GameObject& second = Pool::Spawn(b);
        TakeJournal();
        Probe& probe = *first.GetComponent<Probe>();
        probe.onDisable = [&] {
            probe.onDisable = nullptr;
            // This object is already on its way back, so the request changes nothing and logs no
            // warning.
            Pool::Despawn(first);
            Pool::Despawn(second);
            EXPECT_FALSE(second.activeSelf()) << "the nested despawn is done when it returns";
            // Both objects have been dealt with by now, so nothing may be disabled a second time.
            Pool::DespawnAll();
        };
        if (viaDespawnAll) {
            Pool::DespawnAll();
        } else {
            Pool::Despawn(first);
        }
        EXPECT_EQ(TakeJournal(), (Lines{"A.OnDisable", "B.OnDisable"}));
        EXPECT_EQ(Pool::SpawnedCount(), 0u);
        EXPECT_EQ(Pool::FreeCount(a), 1u);
        EXPECT_EQ(Pool::FreeCount(b), 1u);
    }
    EXPECT_EQ(LogCount(engine::LogType::Warning), 0u);
}

TEST_F(PoolSpawn, AnInstanceMayDespawnItselfAsItWakes) {
    const auto a = PoolTemplate::Make("shy", [](GameObject* parent) -> GameObject& {
        auto& o = GameObject::Create("shy", parent);
        // The hook runs inside Spawn, before the caller has its reference. It can hold a reference
        // to the object because both live equally long.
        o.AddComponent<Probe>("S").onEnable = [&o] { Pool::Despawn(o); };
        return o;
    });
    GameObject& row = Pool::Spawn(a);
    EXPECT_EQ(TakeJournal(), (Lines{"S.Awake", "S.OnEnable", "S.OnDisable"}));
    // Spawn still returns the object, though it is already back in the pool; a caller cannot take
    // an active result for granted.
    EXPECT_FALSE(row.activeSelf());
    EXPECT_FALSE(Pool::IsSpawned(row));
    EXPECT_EQ(Pool::FreeCount(a), 1u);
    EXPECT_EQ(LogCount(engine::LogType::Warning), 0u);
}

// Waits half a second, then sends its own object back to the pool.
engine::Routine DespawnOwnObjectLater(GameObject& object) {
    co_await engine::WaitForSeconds(0.5);
    Pool::Despawn(object);
    // Despawn returns to the routine, which runs on to its next wait and is not resumed from
    // there.
    engine_test::Journal().push_back("routine.despawned");
    co_await engine::NextFrame{};
    engine_test::Journal().push_back("routine.resumed");
}

TEST_F(PoolSpawn, ARoutineDespawningItsOwnObjectEndsThere) {
    const auto a = Row("A");
    GameObject& row = Pool::Spawn(a);
    StepFrames(1);
    row.GetComponent<Probe>()->StartCoroutine(DespawnOwnObjectLater(row));
    TakeJournal();
    // One second leaves about half a second of frames after the despawn, enough for a wrong resume
    // to show.
    StepSeconds(1.0, 0.1);
    const Lines journal = TakeJournal();
    // Comparing the last two lines proves that no update and no "routine.resumed" came after the
    // despawn.
    const Lines tail(journal.end() - 2, journal.end());
    EXPECT_EQ(tail, (Lines{"A.OnDisable", "routine.despawned"}));
    EXPECT_FALSE(Pool::IsSpawned(row));
}

TEST_F(PoolSpawn, DespawnAllTakesBackEveryInstanceHandedOut) {
    const auto a = Row("A");
    const auto b = Row("B");
    auto& parent = GameObject::Create("list");
    std::vector<GameObject*> rows{&Pool::Spawn(a), &Pool::Spawn(b, &parent), &Pool::Spawn(a, {1, 2, 0}, &parent)};
    // This row hangs below another pooled row. DespawnAll must still take it back as an instance
    // of its own, which makes two free for b.
    GameObject& nested = Pool::Spawn(b, rows[0]);
    Pool::DespawnAll();
    EXPECT_EQ(Pool::SpawnedCount(), 0u);
    for (GameObject* row : rows) EXPECT_FALSE(row->activeSelf());
    EXPECT_FALSE(nested.activeSelf());
    EXPECT_EQ(Pool::FreeCount(a), 2u);
    EXPECT_EQ(Pool::FreeCount(b), 2u);
}

TEST_F(PoolSpawn, ASpawnAtAPositionIsPlacedInTheWorld) {
    const auto a = Row("A");
    auto& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({100, 50, 0});
    parent.transform().SetLocalRotation(30);
    GameObject& row = Pool::Spawn(a, {10, 20, 0}, &parent);
    EXPECT_NEAR(row.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(row.transform().position().y, 20, 1e-4);
    // The parent is turned by 30, yet the row stands upright in the world, so its local rotation
    // has to cancel the parent's.
    EXPECT_NEAR(row.transform().rotation(), 0, 1e-5);
}

TEST_F(PoolSpawn, ADelayedDespawnIsDroppedWhenTheInstanceWasHandedOutAgain) {
    const auto a = Row("A");
    GameObject& row = Pool::Spawn(a);
    // The first step stops at 0.9 seconds, short of the delay, and the second passes it at 1.1.
    Pool::Despawn(row, 1.0);
    StepSeconds(0.9, 0.1);
    EXPECT_TRUE(row.activeSelf());
    StepSeconds(0.2, 0.1);
    EXPECT_FALSE(row.activeSelf());

    EXPECT_EQ(&Pool::Spawn(a), &row);
    // This request belongs to the current life. The immediate despawn ends that life, so the timer
    // must not hit the object once it is handed out again.
    Pool::Despawn(row, 1.0);
    Pool::Despawn(row);
    StepFrames(1);
    EXPECT_EQ(&Pool::Spawn(a), &row);  // a later life of the same object
    StepSeconds(2.0, 0.1);
    EXPECT_TRUE(row.activeSelf());
}

TEST_F(PoolSpawn, InstancesDieWithTheirSceneAndThePoolForgetsThem) {
    const auto a = Row("A");
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    GameObject& kept = Pool::Spawn(a);
    Pool::Despawn(kept);
    // Hands kept out again, so an active instance is present when the scene goes.
    Pool::Spawn(a);
    StepFrames(1);
    engine::SceneManager::LoadScene("Next");
    StepFrames(1);
    EXPECT_EQ(Pool::SpawnedCount(), 0u);
    EXPECT_EQ(Pool::FreeCount(a), 0u);
    TakeJournal();
    Pool::Spawn(a);
    // Awake runs again, so this is a newly built object and not a leftover of the old scene.
    EXPECT_EQ(TakeJournal(), (Lines{"A.Awake", "A.OnEnable"}));
}

TEST_F(PoolSpawn, DespawningAnObjectThePoolNeverGaveIsAWarningAndNothingElse) {
    auto& loose = GameObject::Create("loose");
    Pool::Despawn(loose);
    StepFrames(1);
    EXPECT_TRUE(loose.activeSelf());
    EXPECT_EQ(LogCount(engine::LogType::Warning), 1u);
}

} // namespace

namespace {

// Records its OnDisable and OnDespawn calls in one list.
class DespawnProbe : public engine::Component {
public:
    // Must be set before the first disable or despawn, since both write through it without a
    // check.
    std::vector<std::string>* calls = nullptr;
    std::string tag;

protected:
    void OnDisable() override { calls->push_back(tag + ":disable"); }
    void OnDespawn() override { calls->push_back(tag + ":despawn"); }
};

// Every component of a despawned subtree hears of it, shown or hidden, after
// the disables; a scene's own objects and a tab switch do not.
TEST_F(PoolSpawn, EveryComponentOfADespawnedSubtreeHearsOfIt) {
    BuildScene("Main", [](engine::Scene&) {});
    std::vector<std::string> calls;
    // The factory holds a reference to the list, which is declared first and so outlives the
    // template.
    const PoolTemplate tmpl = PoolTemplate::Make("tree", [&calls](GameObject* parent) -> GameObject& {
        GameObject& root = GameObject::Create("root", parent);
        auto& top = root.AddComponent<DespawnProbe>();
        top.calls = &calls;
        top.tag = "root";
        GameObject& hidden = GameObject::Create("hidden", &root);
        auto& below = hidden.AddComponent<DespawnProbe>();
        below.calls = &calls;
        below.tag = "hidden";
        return root;
    });
    GameObject& root = Pool::Spawn(tmpl);
    // Hiding the child first means it has no disable left to report, which separates OnDespawn
    // from OnDisable.
    root.children()[0]->SetActive(false);
    calls.clear();
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(calls, (Lines{"root:disable"})) << "hiding is not a despawn";

    calls.clear();
    Pool::Despawn(root);
    // The disable comes first, then the despawn notice goes from the root down to the hidden
    // child.
    EXPECT_EQ(calls, (Lines{"root:disable", "root:despawn", "hidden:despawn"}));
}

}  // namespace
