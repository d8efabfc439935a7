/*
 * Checks the gear and orb balances: what can be afforded, what a refused purchase leaves untouched
 * and when orb listeners are told. The gears live in the static record of SaveGameController, so
 * each test sets a fresh record once the engine fixture is up, and gearsResets names the static
 * state that has to be cleared.
 */
#include "support/EngineFixture.h"

#include "game/gears/EnhancementOrbsController.h"
#include "game/gears/GearsController.h"
#include "game/save/SaveGameController.h"

#include <gtest/gtest.h>

namespace {

using game::EnhancementOrbsController;
using game::GearsController;
using game::SaveGameController;
using numbers::BigDouble;

ticks::test::StaticReset gearsResets{[] {
    SaveGameController::ResetForTests();
    game::EnhancementOrbEventController::ResetForTests();
    GearsController::ResetForTests();
}};

class GearsWallet : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveGameController::SetSaveFile(game::SaveFileModel{});
    }
};

TEST_F(GearsWallet, GearsAreComparedUnflooredAndTakenWholly) {
    SaveGameController::ResourcesModel().Gears = BigDouble(2.5);
    EXPECT_TRUE(GearsController::CanAfford(BigDouble(2.5)));
    // 2.6 and 2.5 have the same whole part, so a comparison of floored values would let this
    // purchase through.
    EXPECT_FALSE(GearsController::TakeGears(BigDouble(2.6)));
    EXPECT_EQ(GearsController::CurrentGears().toDouble(), 2.5);
    EXPECT_EQ(GearsController::HowManyCanBuy(BigDouble(0.5)).toDouble(), 5.0);
    EXPECT_EQ(GearsController::GetPercentOfAmount(BigDouble(9.0)), 100.0);
    EXPECT_TRUE(GearsController::TakeGears(BigDouble(2.5)));
    EXPECT_EQ(GearsController::CurrentGears(), BigDouble::dZero);
    EXPECT_EQ(GearsController::GearsGeneratedPerSecond().toDouble(), 3.5);
}

TEST_F(GearsWallet, OrbChangesRaiseTheEventAndRefusalsDoNot) {
    int raised = 0;
    game::EnhancementOrbEventController::UpdateOrbs.Add([&raised] { ++raised; });
    EXPECT_FALSE(EnhancementOrbsController::SpendOrbs(BigDouble(1.0)));
    EXPECT_EQ(raised, 0);
    // Adding nothing still raises the event. The count is then 1 for the zero, 2 for adding three
    // orbs and 3 for spending them.
    EnhancementOrbsController::AddOrb(BigDouble::dZero);
    EXPECT_EQ(raised, 1);
    EnhancementOrbsController::AddOrb(BigDouble(3.0));
    EXPECT_TRUE(EnhancementOrbsController::SpendOrbs(BigDouble(3.0)));
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(EnhancementOrbsController::EnhancementOrb(), BigDouble::dZero);
}

} // namespace
