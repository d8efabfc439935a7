/*
 * Checks how the tick stock grows and is spent: a slow trickle driven by frames, additions gated
 * by the prestige requirement, and takes that compare a floored stock. The tests write the stock
 * straight into the save model, then step frames or call TicksController and read the same field
 * back.
 */
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/prestige/PrestigeController.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/TicksController.h"

#include <gtest/gtest.h>

namespace {

using game::SaveGameController;
using game::TicksController;
using numbers::BigDouble;

// A namespace-scope object, so it is built before the tests run; it hands over the resets of the
// save and the controller, whose static state would otherwise carry over between tests.
ticks::test::StaticReset ticksResets{[] {
    SaveGameController::ResetForTests();
    game::Singleton<TicksController>::ResetForTests();
}};

class Ticks : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Comes after the base set-up and gives the test an empty save, the one Stock() then
        // refers into.
        SaveGameController::SetSaveFile(game::SaveFileModel{});
    }
    // Answers a reference, so a test can set the stock without passing through AddTicks and its
    // limit.
    static BigDouble& Stock() { return SaveGameController::ResourcesModel().Ticks; }
};

TEST_F(Ticks, TrickleRunsOnRealTimeWhileTheFlooredStockIsBelowAHundred) {
    BuildScene("Main", [](engine::Scene&) {
        engine::GameObject::Create("TicksController").AddComponent<TicksController>();
    });
    // The rate is 0.5 a second, or 0.125 a frame: 5 gains 0.5 over the four frames, while 99.9
    // becomes 100.025, whose floor is 100, and gains no more.
    const struct {
        double stock, after; // four frames of 0.25 s; 99.9 stops after its first
    } cases[] = {{5.0, 5.5}, {99.9, 100.025}, {100.0, 100.0}, {250.0, 250.0}};
    engine::Time::Instance().setTimeScale(40.0); // a fast-forward does not speed it up
    // Whatever this first frame adds is overwritten when the loop sets its stock.
    StepFrames(1, 0.25);
    for (const auto& c : cases) {
        Stock() = BigDouble(c.stock);
        StepFrames(4, 0.25);
        EXPECT_DOUBLE_EQ(Stock().toDouble(), c.after) << c.stock;
    }
    engine::Time::Instance().setTimeScale(0.0); // nor does a pause stop it
    Stock() = BigDouble(10.0);
    StepFrames(2, 0.5);
    EXPECT_DOUBLE_EQ(Stock().toDouble(), 10.5);
}

TEST_F(Ticks, AdditionsStopOnlyOnceTheStockIsStrictlyAboveTheRequirement) {
    // Starting exactly at the requirement shows both sides of the limit: the first addition still
    // counts, the second changes neither the stock nor the lifetime total.
    const BigDouble requirement = game::PrestigeController::TicksRequiredForPrestige();
    Stock() = requirement;
    EXPECT_FALSE(game::PrestigeController::PrestigeUnlocked());
    TicksController::AddTicks(BigDouble(1.0));
    EXPECT_EQ(Stock(), requirement + BigDouble(1.0));
    EXPECT_TRUE(game::PrestigeController::PrestigeUnlocked());
    const BigDouble total = SaveGameController::Stats().TotalTicksEver;
    TicksController::AddTicks(BigDouble(1.0));
    EXPECT_EQ(Stock(), requirement + BigDouble(1.0));
    EXPECT_EQ(SaveGameController::Stats().TotalTicksEver, total);
}

TEST_F(Ticks, TakesCompareTheFlooredStockAndSubtractExactly) {
    Stock() = BigDouble(9.7);
    // 9.7 would cover 9.5, but its floor of 9 does not, so the take is refused and the stock stays
    // whole.
    EXPECT_FALSE(TicksController::TakeTicks(BigDouble(9.5)));
    EXPECT_EQ(Stock().toDouble(), 9.7);
    EXPECT_EQ(TicksController::HowManyCanBuy(BigDouble(3.0)).toDouble(), 3.0);
    Stock() = BigDouble(10.2);
    EXPECT_TRUE(TicksController::TakeTicks(BigDouble(9.5)));
    // The price comes off the unfloored stock: 10.2 - 9.5, not 10 - 9.5. The tolerance is for
    // binary rounding.
    EXPECT_NEAR(Stock().toDouble(), 0.7, 1e-12);
    EXPECT_EQ(TicksController::GetPercentOfAmount(BigDouble(5.0)), 100.0);
    EXPECT_EQ(TicksController::TicksPerSecond(), BigDouble::dZero); // no autobuyers yet
}

} // namespace
