// The exchange: prices from the saved counters, the checks before any take,
// what each exchange takes and gives, and its effect on the prestige
// requirement.

#include "support/EngineFixture.h"

#include "game/currency/GemController.h"
#include "game/events/EventsController.h"
#include "game/exchange/ExchangeController.h"
#include "game/online/LeaderBoardFunctions.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeEventController.h"
#include "game/save/SaveGameController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::ExchangeController;
using game::SaveGameController;
using numbers::BigDouble;

// The exchange works through static controllers, so counters, leaderboard data and event
// subscribers would otherwise carry over between tests. The subscribers matter most: SetUp adds
// lambdas that capture the fixture, and one left behind would write into a destroyed object.
ticks::test::StaticReset exchangeResets{[] {
    game::SaveGameController::ResetForTests();
    game::EventsController::ResetForTests();
    game::EnhancementOrbEventController::ResetForTests();
    game::PrestigeEventController::ResetForTests();
    game::LeaderBoardFunctions::ResetForTests();
}};

double D(const BigDouble& value) { return value.toDouble(); }

// The wallets the exchange touches, to show what changed and what did not.
struct Holdings {
    // The order is part of the contract, because Read and the expected values in the tests fill
    // these by position. {1500, 0, 1, 0.5, 0, 1, 0} means 1500 ticks, no gears, one orb, half a
    // prestige item, no gems, one orb exchange and no gem exchange.
    double ticks, gears, orbs, prestigeItems, gems, orbsBought, gemsBought;

    static Holdings Read() {
        const auto& r = SaveGameController::ResourcesModel();
        const auto& e = SaveGameController::ExchangeModel();
        return {D(r.Ticks), D(r.Gears), D(r.EnhancementOrb), D(SaveGameController::PrestigeModel().CurrentPrestigeItems),
                r.Gems, e.EnhancementOrbsBought, e.GemsBought};
    }
    // Compares every field exactly, without tolerance, so the tests use amounts whose differences
    // a double holds exactly, such as 1.5 - 1 = 0.5.
    friend bool operator==(const Holdings&, const Holdings&) = default;
};

// Starts each test with a blank record, empty wallets and zeroed event counts, so prices begin at
// their first step.
class Exchange : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The record has to be in place before Fill, which writes through SaveGameController's
        // models.
        SaveGameController::SetSaveFile(game::SaveFileModel{});
        Fill(0, 0, 0, 0);
        SaveGameController::ResourcesModel().Gems = 0.0;
        orbEvents = itemEvents = gemEvents = 0;
        game::EnhancementOrbEventController::UpdateOrbs.Add([this] { ++orbEvents; });
        game::PrestigeEventController::UpdatePrestigeItems.Add([this] { ++itemEvents; });
        game::EventsController::UpdateGems.Add([this] { ++gemEvents; });
    }

    // Sets four wallets and leaves the gems and both exchange counters alone, so a refill does not
    // change the prices.
    static void Fill(double ticks, double gears, double orbs, double prestigeItems) {
        auto& r = SaveGameController::ResourcesModel();
        r.Ticks = BigDouble(ticks);
        r.Gears = BigDouble(gears);
        r.EnhancementOrb = BigDouble(orbs);
        SaveGameController::PrestigeModel().CurrentPrestigeItems = BigDouble(prestigeItems);
    }

    int orbEvents = 0;
    int itemEvents = 0;
    int gemEvents = 0;
};

// Checks the relative error, since one absolute tolerance could not serve both 1e3 and 1e110. The
// expected value must not be zero.
void ExpectNear(const BigDouble& actual, double expected) {
    EXPECT_NEAR(D(actual) / expected, 1.0, 1e-12) << D(actual) << " vs " << expected;
}

TEST_F(Exchange, PricesStepWithTheCounters) {
    // With n = done + 1, the orb's tick price is 1000^n and the gem's tick and gear prices are
    // 5000^n: done = 2 gives 1e9 and 1.25e11. The item price matches n / 10 and the orb price n /
    // 3, both rounded down but at least 1: done = 18 gives 19 / 10 -> 1 and 19 / 3 -> 6, and done
    // = 19 lifts the item price to 2.
    const struct {
        double done;
        double orbItems, orbTicks, gemOrbs, gemTicksAndGears;
    } rows[] = {
        {0, 1, 1e3, 1, 5000},
        {2, 1, 1e9, 1, 1.25e11},
        {4, 1, 1e15, 1, 3.125e18},
        {5, 1, 1e18, 2, 1.5625e22},
        {8, 1, 1e27, 3, 1.953125e33},
        {18, 1, 1e57, 6, 1.9073486328125e70},
        {19, 2, 1e60, 6, 9.5367431640625e73},
        {29, 3, 1e90, 10, 9.313225746154785e110},
    };
    auto& counters = SaveGameController::ExchangeModel();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.done);
        counters.EnhancementOrbsBought = counters.GemsBought = row.done;
        // These return the saved counter plus one, the number of the exchange about to be made,
        // not the number already made.
        EXPECT_EQ(ExchangeController::orbsBought(), row.done + 1);
        EXPECT_EQ(ExchangeController::gemsBought(), row.done + 1);
        EXPECT_EQ(ExchangeController::EnhancementOrbPrestigeItemCost(), BigDouble(row.orbItems));
        ExpectNear(ExchangeController::EnhancementOrbTimeCost(), row.orbTicks);
        EXPECT_EQ(ExchangeController::GemEnhancmentOrbCost(), BigDouble(row.gemOrbs));
        ExpectNear(ExchangeController::GemTimecost(), row.gemTicksAndGears);
        ExpectNear(ExchangeController::GemGearCost(), row.gemTicksAndGears);
    }
    // The counters still stand at 29 here, so this shows that the yield stays the same while the
    // prices grow.
    EXPECT_EQ(ExchangeController::EnhancementOrbGained(), BigDouble(1.0));
    EXPECT_EQ(ExchangeController::GemsGained(), 40.0);
}

TEST_F(Exchange, OrbExchangeTakesItemsAndTicksAndGivesOneOrb) {
    Fill(2500, 0, 0, 1.5);
    ASSERT_TRUE(ExchangeController::CanAffordEnhancementOrb());
    EXPECT_TRUE(ExchangeController::BuyEnhancementOrb());
    // The first exchange costs 1000 ticks and one prestige item: 2500 - 1000 = 1500 and 1.5 - 1 =
    // 0.5.
    EXPECT_EQ(Holdings::Read(), (Holdings{1500, 0, 1, 0.5, 0, 1, 0}));
    EXPECT_EQ(game::LeaderBoardFunctions::playerData().MostOrbs, BigDouble(1.0));
    EXPECT_EQ(orbEvents, 1);
    EXPECT_EQ(itemEvents, 1);

    // The second costs 1e6 ticks.
    EXPECT_FALSE(ExchangeController::CanAffordEnhancementOrb());
    // The half item left is also below the price of one, so both prices are short here;
    // AShortfallTakesNothing tests them one at a time.
    EXPECT_FALSE(ExchangeController::BuyEnhancementOrb());
    EXPECT_EQ(Holdings::Read(), (Holdings{1500, 0, 1, 0.5, 0, 1, 0}));
}

TEST_F(Exchange, GemExchangeTakesOrbsTicksAndGearsAndGivesFortyGems) {
    Fill(6000, 5000, 2, 0);
    EXPECT_TRUE(ExchangeController::BuyGems());
    // 6000 - 5000 ticks leaves 1000, one of two orbs is spent, and gears equal to the price are
    // enough and drop to 0.
    EXPECT_EQ(Holdings::Read(), (Holdings{1000, 0, 1, 0, 40, 0, 1}));
    EXPECT_EQ(orbEvents, 1);
    EXPECT_EQ(gemEvents, 1);
}

// Any one price not covered refuses the whole exchange before anything is taken.
TEST_F(Exchange, AShortfallTakesNothing) {
    // Each row leaves one price uncovered and holds the others exactly at their first-step value:
    // 1 item and 1000 ticks for an orb, or 1 orb, 5000 ticks and 5000 gears for gems. A refusal
    // can then come only from the amount named.
    const struct {
        const char* name;
        bool gem;
        double ticks, gears, orbs, prestigeItems;
    } cases[] = {
        {"orb: prestige items short", false, 1000, 0, 0, 0.99},
        {"orb: ticks short", false, 999.9, 0, 0, 1},
        {"gem: orbs short", true, 5000, 5000, 0.5, 0},
        // 4999.9 ticks count as 4999.
        {"gem: floored ticks short", true, 4999.9, 5000, 1, 0},
        {"gem: gears short", true, 5000, 4999.9, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.ticks, c.gears, c.orbs, c.prestigeItems);
        const Holdings before = Holdings::Read();
        orbEvents = itemEvents = gemEvents = 0;
        if (c.gem) {
            EXPECT_FALSE(ExchangeController::CanAffordGem());
            EXPECT_FALSE(ExchangeController::BuyGems());
        } else {
            EXPECT_FALSE(ExchangeController::CanAffordEnhancementOrb());
            EXPECT_FALSE(ExchangeController::BuyEnhancementOrb());
        }
        EXPECT_EQ(Holdings::Read(), before);
        EXPECT_EQ(orbEvents + itemEvents + gemEvents, 0);
    }
}

// Spending prestige items lowers the requirement at once, which can open prestige.
TEST_F(Exchange, OrbExchangeCanUnlockPrestige) {
    const BigDouble year = game::PrestigeController::oneYearTicks();
    Fill(D(year) * 2.0, 0, 0, 2);
    ASSERT_FALSE(game::PrestigeController::PrestigeUnlocked()); // 2.25 years needed
    // This spends one of the two items and 1000 ticks. The requirement falls to one year, which
    // the nearly two years of ticks still held now cover.
    ASSERT_TRUE(ExchangeController::BuyEnhancementOrb());
    EXPECT_EQ(game::PrestigeController::TicksRequiredForPrestige(), year);
    EXPECT_TRUE(game::PrestigeController::PrestigeUnlocked());
}

} // namespace
