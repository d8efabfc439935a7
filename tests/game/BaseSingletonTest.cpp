/*
 * Checks when Singleton's static Instance is set and when it is cleared: components waking, one of
 * two holders being destroyed, and a scene load. The test components add their names to a shared
 * list as they wake, so the whole order can be compared at once. Both the list and Instance are
 * static, so a reset hook clears them together.
 */
#include "support/EngineFixture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/base/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> awakeOrder;

class Controller : public game::Singleton<Controller> {
protected:
    void Awake() override {
        // The override replaces the base Awake, so the base has to be called for the singleton's
        // own handling to run.
        Singleton::Awake();
        awakeOrder.emplace_back("singleton");
    }
};

class SaveLoader : public engine::Component {
public:
    // Must be lower than the order Controller gets from Singleton, since lower values wake first.
    int executionOrder() const override { return -200; }

protected:
    void Awake() override { awakeOrder.emplace_back("loader"); }
};

class Ordinary : public engine::Component {
public:
    Controller* seen = nullptr;

protected:
    void Awake() override {
        awakeOrder.emplace_back("ordinary");
        // Read while waking and kept: a value here shows the controller was already published,
        // which a later read could not.
        seen = Controller::Instance();
    }
};

ticks::test::StaticReset resetSingleton{[] {
    game::Singleton<Controller>::ResetForTests();
    awakeOrder.clear();
}};

class BaseSingleton : public ticks::test::EngineFixture {};

TEST_F(BaseSingleton, TheLastCreatedWinsAndDestroyingEitherClearsIt) {
    // Index 0 is the interesting round: Instance points at the newer controller, yet destroying
    // the older one must clear it too.
    for (const int destroyed : {0, 1}) {
        SCOPED_TRACE(destroyed == 0 ? "destroy the older" : "destroy the newer");
        Controller* made[2] = {nullptr, nullptr};
        BuildScene("Scene" + std::to_string(destroyed), [&](engine::Scene&) {
            made[0] = &engine::GameObject::Create("a").AddComponent<Controller>();
            made[1] = &engine::GameObject::Create("b").AddComponent<Controller>();
        });
        EXPECT_EQ(Controller::Instance(), made[1]);
        engine::GameObject::Destroy(made[destroyed]->gameObject());
        // Destroy takes effect as the frame runs, so Instance is read after a step.
        StepFrames(1);
        EXPECT_EQ(Controller::Instance(), nullptr);
    }
}

TEST_F(BaseSingleton, WakesAfterTheSaveLoaderAndBeforeOrdinaryComponents) {
    Ordinary* ordinary = nullptr;
    BuildScene("Main", [&](engine::Scene&) {
        // Made in the reverse of the order they must wake in.
        ordinary = &engine::GameObject::Create("ordinary").AddComponent<Ordinary>();
        engine::GameObject::Create("controller").AddComponent<Controller>();
        engine::GameObject::Create("loader").AddComponent<SaveLoader>();
    });
    EXPECT_EQ(awakeOrder, (std::vector<std::string>{"loader", "singleton", "ordinary"}));
    EXPECT_NE(ordinary->seen, nullptr);
    EXPECT_EQ(ordinary->seen, Controller::Instance());
}

TEST_F(BaseSingleton, ASceneLoadClearsIt) {
    BuildScene("Main", [](engine::Scene&) { engine::GameObject::Create("c").AddComponent<Controller>(); });
    ASSERT_NE(Controller::Instance(), nullptr);
    BuildScene("Other", [](engine::Scene&) {});
    EXPECT_EQ(Controller::Instance(), nullptr);
}

} // namespace
