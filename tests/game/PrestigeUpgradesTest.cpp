// The two prestige upgrades: their factors and prices from the saved
// levels, purchases through the shard wallet, and how gear production and
// gear-upgrade prices read them through the scene's prestige controller.

#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "game/autobuyers/TickGeneratingAutoBuyerSO.h"
#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeEventController.h"
#include "game/prestige/PrestigeGearUpgradeSO.h"
#include "game/save/SaveGameController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::PrestigeController;
using game::SaveGameController;
using numbers::BigDouble;

// The save, the event controller and the controller singleton are static and would carry over from
// one test to the next. The last test depends on starting without a controller instance.
ticks::test::StaticReset upgradeResets{[] {
    SaveGameController::ResetForTests();
    game::PrestigeEventController::ResetForTests();
    game::Singleton<PrestigeController>::ResetForTests();
}};

double D(const BigDouble& value) { return value.toDouble(); }

class PrestigeUpgrades : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveGameController::SetSaveFile(game::SaveFileModel{});
        // The handler points into this fixture object while the event is static, so it must not be
        // left there for a later test. The event controller's reset above belongs to this
        // subscription.
        game::PrestigeEventController::UpdateShards.Add([this] { ++shardEvents; });
    }
    static game::PrestigeModel& model() { return SaveGameController::PrestigeModel(); }

    // Both upgrades are used as constructed. Their levels live in the save model, not in these
    // objects, so changing the model is enough to change what they answer.
    game::PrestigeGearUpgradeSO gear;
    game::PrestigeGearCostUpgradeSO cost;
    int shardEvents = 0;
};

// The same two objects answer for every row, so a factor or price remembered from an earlier level
// would fail here.
TEST_F(PrestigeUpgrades, FactorsAndPricesFollowTheSavedLevels) {
    // At level L the gear factor is 1.05^(L / 4), the cost factor is 100 / (100 + 5L) and both
    // prices are 10 + 5L shards. Level 4 gives 1.05, 100 / 120 and 30; level 20 halves the
    // gear-upgrade price and costs 110.
    const struct {
        double level, gearEffect, gearNext, gearPrice, costEffect, costNext, costPrice;
    } cases[] = {
        {0, 1.0, std::pow(1.05, 0.25), 10, 1.0, 100.0 / 105.0, 10},
        {1, std::pow(1.05, 0.25), std::pow(1.05, 0.5), 15, 100.0 / 105.0, 100.0 / 110.0, 15},
        {4, 1.05, std::pow(1.05, 1.25), 30, 100.0 / 120.0, 100.0 / 125.0, 30},
        {8, 1.1025, std::pow(1.05, 2.25), 50, 100.0 / 140.0, 100.0 / 145.0, 50},
        {20, std::pow(1.05, 5.0), std::pow(1.05, 5.25), 110, 0.5, 100.0 / 205.0, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        model().PrestigeGearLevel = BigDouble(c.level);
        model().PrestigeGearUpgradeCostLevel = BigDouble(c.level);
        EXPECT_NEAR(D(gear.PrestigeGearEffect()), c.gearEffect, 1e-12);
        EXPECT_NEAR(D(gear.PrestigeGearEffectNextLevel()), c.gearNext, 1e-12);
        EXPECT_NEAR(D(gear.PrestigeGearCost()), c.gearPrice, 1e-9);
        EXPECT_NEAR(D(cost.PrestigeGearUpgradeCostEffect()), c.costEffect, 1e-12);
        EXPECT_NEAR(D(cost.PrestigeGearUpgradeCostEffectNextLevel()), c.costNext, 1e-12);
        EXPECT_NEAR(D(cost.PrestigeGearUpgradeCostCost()), c.costPrice, 1e-9);
    }
    // Level 0 is exactly neutral, not merely close.
    model().PrestigeGearLevel = BigDouble::dZero;
    // The gear and cost factors multiply other values, so a level of zero has to give a true 1.
    // This is why the checks below use equality and not a tolerance.
    model().PrestigeGearUpgradeCostLevel = BigDouble::dZero;
    EXPECT_EQ(gear.PrestigeGearEffect(), BigDouble::dOne);
    EXPECT_EQ(cost.PrestigeGearUpgradeCostEffect(), BigDouble::dOne);
}

// Both upgrades buy the same way: all or nothing against the shards held,
// one UpdateShards per purchase, the level only on success.
TEST_F(PrestigeUpgrades, PurchasesTakeShardsOrChangeNothing) {
    struct Upgrade {
        const char* name;
        std::function<bool()> buy;
        std::function<bool()> canBuy;
        // A pointer to member names the level field without tying the row to one model object, so
        // it still works after the model is replaced at the start of each pass.
        BigDouble game::PrestigeModel::*level;
    };
    const Upgrade upgrades[] = {
        {"gear", [this] { return gear.UpgradePrestigeGear(); }, [this] { return gear.CanUpgradePrestigeGear(); },
         &game::PrestigeModel::PrestigeGearLevel},
        {"gear cost", [this] { return cost.UpgradePrestigeGearUpgradeCost(); },
         [this] { return cost.CanUpgradePrestigeGearUpgradeCost(); }, &game::PrestigeModel::PrestigeGearUpgradeCostLevel},
    };
    for (const auto& upgrade : upgrades) {
        SCOPED_TRACE(upgrade.name);
        model() = game::PrestigeModel{};
        shardEvents = 0;

        // One shard short of the first price of 10. CanBuy and buy have to agree, and the refused
        // purchase leaves shards, level and event count as they were.
        model().CurrentPrestigePoints = BigDouble(9.0);
        EXPECT_FALSE(upgrade.canBuy());
        EXPECT_FALSE(upgrade.buy());
        EXPECT_EQ(model().CurrentPrestigePoints, BigDouble(9.0));
        EXPECT_EQ(model().*upgrade.level, BigDouble::dZero);
        EXPECT_EQ(shardEvents, 0);

        // Enough for the first level but not for two: 24 - 10 leaves 14, one short of the 15 that
        // level 1 asks.
        model().CurrentPrestigePoints = BigDouble(24.0);
        EXPECT_TRUE(upgrade.canBuy());
        EXPECT_TRUE(upgrade.buy()); // 10
        EXPECT_EQ(model().CurrentPrestigePoints, BigDouble(14.0));
        EXPECT_EQ(model().*upgrade.level, BigDouble::dOne);
        EXPECT_EQ(shardEvents, 1);
        // The price is read again from the raised level. At the old price of 10 the remaining 14
        // shards would have been enough.
        EXPECT_FALSE(upgrade.buy()); // 15 now
        EXPECT_EQ(model().CurrentPrestigePoints, BigDouble(14.0));
        EXPECT_EQ(model().*upgrade.level, BigDouble::dOne);
        EXPECT_EQ(shardEvents, 1);
    }
}

TEST_F(PrestigeUpgrades, GearsAndGearPricesReadTheScenesUpgrades) {
    game::TickGeneratingAutoBuyerSO autobuyer;
    // Levels above zero are set before any controller exists, so the neutral factors checked first
    // can only come from its absence and not from level 0.
    model().PrestigeGearLevel = BigDouble(4.0);
    model().PrestigeGearUpgradeCostLevel = BigDouble(20.0);
    // No controller in the scene: both factors are neutral.
    EXPECT_EQ(PrestigeController::PrestigeGearBonus(), BigDouble::dOne);
    EXPECT_EQ(PrestigeController::PrestigeGearUpgradeCostEffect(), BigDouble::dOne);

    BuildScene("Prestige", [this](engine::Scene&) {
        auto& controller = engine::GameObject::Create("PrestigeController").AddComponent<PrestigeController>();
        // The controller holds plain pointers to members of the fixture and does not own them, so
        // they have to outlive its use of them.
        controller.prestigeGearUpgradeSO = &gear;
        controller.prestigeGearCostUpgradeSO = &cost;
    });
    EXPECT_NEAR(D(PrestigeController::PrestigeGearBonus()), 1.05, 1e-12);
    EXPECT_NEAR(D(PrestigeController::PrestigeGearUpgradeCostEffect()), 0.5, 1e-12);
    // The autobuyer was never given the upgrade. It finds the factor through the scene's
    // controller: level 20 gives 100 / 200 = 0.5.
    EXPECT_NEAR(D(autobuyer.gearUpgradeCostEffect()), 0.5, 1e-12);
    EXPECT_EQ(PrestigeController::Instance()->PrestigeGearUpgradeSO(), &gear);
    EXPECT_EQ(PrestigeController::Instance()->PrestigeGearCostUpgradeSO(), &cost);
}

} // namespace
