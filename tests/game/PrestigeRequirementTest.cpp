/*
 * Checks the tick price of a prestige and the moment it unlocks. Both tests write held items and
 * ticks straight into the save model, which SetUp replaces with a fresh one, and then ask
 * PrestigeController's static methods, so the answers must follow the model at each call. No scene
 * is built for this.
 */
#include "support/EngineFixture.h"

#include "game/prestige/PrestigeController.h"
#include "game/save/SaveGameController.h"

#include <gtest/gtest.h>

namespace {

using game::PrestigeController;
using game::SaveGameController;
using numbers::BigDouble;

ticks::test::StaticReset prestigeResets{[] { SaveGameController::ResetForTests(); }};

class PrestigeRequirement : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveGameController::SetSaveFile(game::SaveFileModel{});
    }
    static void SetItems(double items) {
        SaveGameController::PrestigeModel().CurrentPrestigeItems = BigDouble(items);
    }
};

TEST_F(PrestigeRequirement, GrowsWithThePrestigeItemsHeld) {
    const struct {
        double items, ticks;
    } cases[] = {{0, 3.1536e14}, {1, 3.1536e14}, {1.5, 3.1536e14 * std::pow(1.25, 1.5)},
                 {2, 7.0956e14}, {3, 2.52288e15}, {0.5, 3.1536e14 * std::pow(0.75, 0.5)}};
    for (const auto& c : cases) {
        SetItems(c.items);
        EXPECT_NEAR(PrestigeController::TicksRequiredForPrestige().toDouble(), c.ticks, c.ticks * 1e-12) << c.items;
    }
    // The next price assumes 1.5 more items.
    SetItems(0);
    EXPECT_NEAR(PrestigeController::NextPrestigeTicksRequired().toDouble(), 3.1536e14 * std::pow(1.25, 1.5), 1e3);
}

TEST_F(PrestigeRequirement, UnlocksStrictlyAboveAndReopensWhenItemsAreSpent) {
    SetItems(1.5);
    const BigDouble requirement = PrestigeController::TicksRequiredForPrestige();
    SaveGameController::ResourcesModel().Ticks = requirement.floor().Add(BigDouble(0.9));
    EXPECT_EQ(PrestigeController::TimeLeftToUnlockPrestige() <= BigDouble(1.0), true);
    SaveGameController::ResourcesModel().Ticks = BigDouble(3.0e14);
    EXPECT_TRUE(PrestigeController::PrestigeNotUnlocked());
    SetItems(0.5); // spending items lowers the requirement to 2.7311e14 at once
    EXPECT_TRUE(PrestigeController::PrestigeUnlocked());
    // Ticks equal to the price leave nothing to wait for, yet unlocking needs more than the price.
    SaveGameController::ResourcesModel().Ticks = BigDouble(3.1536e14);
    SetItems(0);
    EXPECT_EQ(PrestigeController::TimeLeftToUnlockPrestige(), BigDouble::dZero);
    EXPECT_FALSE(PrestigeController::PrestigeUnlocked());
}

} // namespace
