/*
 * Checks how the gem and gold wallets change the balances in the current save record and when they
 * raise their update events. Each test starts with a default record and two counters fed by event
 * handlers, so it can compare both the balance and the number of events. The wallets work on the
 * record held by SaveGameController, so one must be set before they are used.
 */
#include "support/EngineFixture.h"

#include "game/currency/GemController.h"
#include "game/currency/GoldController.h"
#include "game/events/EventsController.h"
#include "game/save/SaveGameController.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using game::EventsController;
using game::GemController;
using game::GoldController;
using game::SaveGameController;

// The event lists and the save record are static. The handlers added in SetUp capture the
// fixture's this pointer, so one left behind would write to a destroyed fixture when a later test
// raises the event.
ticks::test::StaticReset resetWallets{[] {
    EventsController::ResetForTests();
    SaveGameController::ResetForTests();
}};

class CurrencyControllerTest : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveGameController::SetSaveFile(game::SaveFileModel{});
        EventsController::UpdateGems.Add([this] { ++gemEvents; });
        EventsController::UpdateGold.Add([this] { ++goldEvents; });
    }
    int gemEvents = 0;
    int goldEvents = 0;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A refused spend must leave the balance alone and raise no event, while an accepted one raises
// exactly one, even for an amount of 0.
TEST_F(CurrencyControllerTest, SpendingGemsTakesOnlyWhatTheBalanceCovers) {
    struct Case {
        double amount;
        bool spent;
        double left;
    };
    // Each row starts from 100. Spending -5 gives 100 - (-5) = 105. Negative infinity is below any
    // balance, so comparing with the balance alone would let it through; it has to be refused for
    // not being finite.
    const Case cases[] = {
        {100.0, true, 0.0},   {100.5, false, 100.0}, {0.0, true, 100.0}, {-5.0, true, 105.0},
        {kNaN, false, 100.0}, {-kInf, false, 100.0}, {kInf, false, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Written straight into the record, which raises no event.
        SaveGameController::ResourcesModel().Gems = 100.0;
        gemEvents = 0;
        EXPECT_EQ(GemController::SpendGems(c.amount), c.spent);
        EXPECT_EQ(GemController::CurrentGems(), c.left);
        EXPECT_EQ(SaveGameController::ResourcesModel().Gems, c.left);
        EXPECT_EQ(gemEvents, c.spent ? 1 : 0);
    }
    EXPECT_EQ(goldEvents, 0);
}

TEST_F(CurrencyControllerTest, AddingGemsTakesAnyFiniteAmount) {
    EXPECT_EQ(GemController::CurrentGems(), 100.0);
    GemController::AddGems(5.5);
    EXPECT_EQ(GemController::CurrentGems(), 105.5);
    // Adding has no lower limit: 105.5 - 200 = -94.5. With a negative balance even a spend of 0 is
    // not covered.
    GemController::AddGems(-200.0);
    EXPECT_EQ(GemController::CurrentGems(), -94.5);
    EXPECT_FALSE(GemController::CanSpendGems(0.0));
    EXPECT_EQ(gemEvents, 2);

    // Each non-finite amount is dropped with one warning and no event, as NaN or infinity in the
    // balance could not be undone by later additions.
    GemController::AddGems(kNaN);
    GemController::AddGems(kInf);
    EXPECT_EQ(GemController::CurrentGems(), -94.5);
    EXPECT_EQ(gemEvents, 2);
    EXPECT_EQ(LogCount(engine::LogType::Warning), 2u);
}

TEST_F(CurrencyControllerTest, GoldFollowsTheSameRulesWithItsOwnEvent) {
    EXPECT_EQ(GoldController::CurrentGold(), 0.0);
    // A new record has no gold, so this is refused without an event; only the add and the spend
    // below are counted.
    EXPECT_FALSE(GoldController::SpendGold(1.0));
    GoldController::AddGold(10.0);
    EXPECT_TRUE(GoldController::CanSpendGold(10.0));
    EXPECT_TRUE(GoldController::SpendGold(4.0));
    EXPECT_EQ(GoldController::CurrentGold(), 6.0);
    EXPECT_EQ(goldEvents, 2);
    EXPECT_EQ(gemEvents, 0);
    EXPECT_EQ(GemController::CurrentGems(), 100.0);

    // The cost is the base raised to the level, made whole: 1.5 squared is 2.25 and costs 2. Level
    // 0 costs 1.
    EXPECT_EQ(GoldController::GetGoldCost(1.5, 2.0), 2.0);
    EXPECT_EQ(GoldController::GetGoldCost(2.0, 10.0), 1024.0);
    EXPECT_EQ(GoldController::GetGoldCost(1.1, 0.0), 1.0);
}

// Replacing the record must show at once, so a wallet may not keep a balance or a reference from
// the old one.
TEST_F(CurrencyControllerTest, TheWalletsReadTheCurrentRecordEveryTime) {
    game::SaveFileModel other;
    other.Resources.Gems = 3.0;
    SaveGameController::SetSaveFile(std::move(other));
    EXPECT_EQ(GemController::CurrentGems(), 3.0);
    EXPECT_FALSE(GemController::SpendGems(4.0));

    // Without a record both reading and adding throw, and the failed add raises no event.
    SaveGameController::UnloadGame();
    EXPECT_THROW(GemController::CurrentGems(), game::NoSaveRecordError);
    EXPECT_THROW(GemController::AddGems(1.0), game::NoSaveRecordError);
    EXPECT_EQ(gemEvents, 0);
}

} // namespace
