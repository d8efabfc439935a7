#include "CoreProbe.h"
#include "support/EngineFixture.h"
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
    EXPECT_EQ(&Pool::Spawn(a), &first);
    EXPECT_NE(&Pool::Spawn(a), &first);
    EXPECT_EQ(Pool::SpawnedCount(), 3u);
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

    // Asked inside a frame, it takes effect at the end of that frame.
    Probe& probe = *row.GetComponent<Probe>();
    probe.onUpdate = [&] {
        probe.onUpdate = nullptr;
        Pool::Despawn(row);
    };
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"A.Update", "A.LateUpdate", "A.OnDisable"}));
    EXPECT_FALSE(row.activeSelf());
    EXPECT_EQ(row.parent(), nullptr);
    EXPECT_FALSE(Pool::IsSpawned(row));

    auto& other = GameObject::Create("other");
    EXPECT_EQ(&Pool::Spawn(a, &other), &row);
    EXPECT_EQ(TakeJournal(), (Lines{"A.OnEnable"}));
    EXPECT_EQ(row.parent(), &other);
    EXPECT_EQ(row.transform().localPosition(), engine::Vector3(5, 0, 0));
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"A.Update", "A.LateUpdate"}));
}

TEST_F(PoolSpawn, DespawnAllTakesBackEveryInstanceHandedOut) {
    const auto a = Row("A");
    const auto b = Row("B");
    auto& parent = GameObject::Create("list");
    std::vector<GameObject*> rows{&Pool::Spawn(a), &Pool::Spawn(b, &parent), &Pool::Spawn(a, {1, 2, 0}, &parent)};
    GameObject& nested = Pool::Spawn(b, rows[0]);
    Pool::DespawnAll();
    StepFrames(1);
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
    EXPECT_NEAR(row.transform().rotation(), 0, 1e-5);
}

TEST_F(PoolSpawn, ADelayedDespawnIsDroppedWhenTheInstanceWasHandedOutAgain) {
    const auto a = Row("A");
    GameObject& row = Pool::Spawn(a);
    Pool::Despawn(row, 1.0);
    StepSeconds(0.9, 0.1);
    EXPECT_TRUE(row.activeSelf());
    StepSeconds(0.2, 0.1);
    EXPECT_FALSE(row.activeSelf());

    EXPECT_EQ(&Pool::Spawn(a), &row);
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
    Pool::Spawn(a);
    StepFrames(1);
    engine::SceneManager::LoadScene("Next");
    StepFrames(1);
    EXPECT_EQ(Pool::SpawnedCount(), 0u);
    EXPECT_EQ(Pool::FreeCount(a), 0u);
    TakeJournal();
    Pool::Spawn(a);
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
