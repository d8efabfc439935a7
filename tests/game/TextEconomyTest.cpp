// The economy's text classes: the exact lines of the item, prestige,
// statistics and enhancement screens, their number precision, and the
// shared result builder each class hands back.

#include "EconomyFixture.h"

#include "game/prestige/PrestigeItemController.h"
#include "game/text/EnhancementTextController.h"
#include "game/text/GameTextController.h"
#include "game/text/PrestigeTextController.h"
#include "game/text/StatsTextController.h"
#include "numbers/format/Culture.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using game::ItemLevel;
using game::ItemTextController;
using game::PrestigeTextController;
using game::SaveGameController;
using game::StatsTextController;
using numbers::BigDouble;

// The texts depend on state outside the save: a culture or notation left by another test would
// change the separators and number forms expected below, so their resets stand beside those of the
// text classes.
ticks::test::StaticReset textResets{[] {
    game::PrestigeTextController::ResetForTests();
    game::StatsTextController::ResetForTests();
    game::EnhancementTextController::ResetForTests();
    game::GameTextController::ResetForTests();
    numbers::format::Culture::ResetCurrent();
    numbers::BigDoubleNumberFormatExtensions::ResetForTests();
}};

class TextEconomy : public ticks::test::EconomyFixture {
protected:
    // The base set-up runs first and the new record is installed after it, so a test's writes to
    // the models start from NewRecord's values.
    void SetUp() override {
        EconomyFixture::SetUp();
        SaveGameController::SetSaveFile(NewRecord());
    }
};

// The text is a callable so that the getter runs when the table is checked. Returning std::string
// copies the shared builder's content at that moment; references to one class's builder would all
// show the last text written.
struct TextCase {
    const char* name;
    std::function<std::string()> text;
    std::string expected;
};

void ExpectTexts(std::initializer_list<TextCase> cases) {
    for (const auto& c : cases) EXPECT_EQ(c.text(), c.expected) << c.name;
}

// -- Items ---------------------------------------------------------------------------

TEST_F(TextEconomy, ItemLinesFillTheirFormats) {
    using T = ItemTextController;
    // Arguments go into the format as given, so sprite tags pass as ordinary text. Numbers here
    // have at most two decimals, giving 12.35 for 12.345; 1500 is written in full, while 1234567
    // becomes 1.23e6. Durations are seconds split into units: 4 reads 4s, and 90 is 60 + 30, so it
    // reads 1m:30s.
    ExpectTexts({
        {"free name", [] { return T::GetFreeAmountName("A"); }, "A \n Free"},
        {"free description", [] { return T::GetFreeAmountDescription("A"); },
         "Get A free. (You must have at least one level)"},
        {"gear bonus name", [] { return T::GetGearBonusName(); }, "<sprite=5> Bonus"},
        {"gear bonus description", [] { return T::GetGearBonusDescription(); }, "+<sprite=5> bonus from <sprite=11>"},
        {"percent", [] { return T::GetIncreaseAmountPercent("25"); }, "+25%"},
        {"percent bonus", [] { return T::GetPercentBonusDescription("<sprite=5>"); },
         "Increase <sprite=5> production rate"},
        {"power name", [] { return T::GetAutobuyerPowerName("B"); }, "B \n Power"},
        {"power description", [] { return T::GetAutobuyerPowerDescription(); }, "Increase power effect"},
        {"multi name", [] { return T::GetAutobuyerMultiName("B"); }, "B \n Multi"},
        {"multi description", [] { return T::GetAutobuyerMultiDescription(); }, "Increase multi effect"},
        {"increase name", [] { return T::GetIncreaseAmountName("C"); }, "C \n Production"},
        {"simple description", [] { return T::GetIncreaseAmountSimpleDescription("tick", BigDouble(12.345)); },
         "Free tick production x12.35"},
        {"description", [] { return T::GetIncreaseAmountDescription("tick", "A", BigDouble(1500.0)); },
         "Free tick production x1500 from A"},
        {"effect", [] { return T::GetEffect(BigDouble(2.5)); }, "+2.5"},
        {"total effect", [] { return T::GetTotalEffect(BigDouble(1234567.0)); }, "Total: +1.23e6"},
        {"increase effect", [] { return T::GetIncreaseEffect("<sprite=5>", BigDouble(10.0), 4.0f); },
         "+10 <sprite=5> per 4s"},
        {"increase effect total",
         [] { return T::GetIncreaseEffectTotal("<sprite=5>", BigDouble(30.0), 90.0f); },
         "Total: +30 <sprite=5> per 1m:30s"},
    });
}

// The cost line joins the name of the next grade with its price, so an item at Silver shows Gold
// and 25. At Gold the price is the largest double, printed with 15 significant digits.
TEST_F(TextEconomy, GradeNamesAndTheGemCostLine) {
    const struct {
        ItemLevel level;
        std::string_view next;
        std::string_view name;
        std::string costLine;
    } grades[] = {
        {ItemLevel::NONE, "Bronze", "", "Bronze: 10 <sprite=6>"},
        {ItemLevel::Bronze, "Silver", "Bronze", "Silver: 20 <sprite=6>"},
        {ItemLevel::Silver, "Gold", "Silver", "Gold: 25 <sprite=6>"},
        // Nothing follows Gold: the line starts with ": " (the detail view hides it).
        {ItemLevel::Gold, "", "Gold", ": 1.79769313486232E+308 <sprite=6>"},
    };
    for (const auto& g : grades) {
        SCOPED_TRACE(static_cast<int>(g.level));
        EXPECT_EQ(ItemTextController::GetNextItemLevel(g.level), g.next);
        EXPECT_EQ(ItemTextController::GetItemLevel(g.level), g.name);
        // GetItemGemCost takes the item and not a grade, so the grade must be written first.
        // GetOwnedItem returns a reference, which is why the assignment reaches the entry the next
        // call reads.
        game::ItemController::GetOwnedItem(gearFlatItem->ItemId()).ItemLevel = g.level;
        EXPECT_EQ(ItemTextController::GetItemGemCost(*gearFlatItem), g.costLine);
    }
    // 7 lies outside the grades in the table and is answered with empty text, the same as for
    // Gold.
    EXPECT_EQ(ItemTextController::GetNextItemLevel(static_cast<ItemLevel>(7)), "");
}

TEST_F(TextEconomy, UnlockTextNamesTheRequiredAutobuyer) {
    StartEconomy();
    EXPECT_EQ(ItemTextController::GetUnlockText(), "Items are available after buying at least one level in B");
}

// Each class hands back one builder; a second call writes over the first text.
TEST_F(TextEconomy, EachClassReusesOneResultBuilder) {
    // The explicit std::string& return type matters: without it a lambda would return a copy,
    // which says nothing about the builder's address. Each row pairs two different getters,
    // showing that the builder is shared across methods.
    const struct {
        const char* name;
        std::function<std::string&()> first;
        std::function<std::string&()> second;
        std::string secondText;
    } classes[] = {
        {"items", []() -> std::string& { return ItemTextController::GetFreeAmountName("A"); },
         []() -> std::string& { return ItemTextController::GetEffect(BigDouble(3.0)); }, "+3"},
        {"prestige", []() -> std::string& { return PrestigeTextController::GetPrestigeCost(BigDouble(5.0)); },
         []() -> std::string& { return PrestigeTextController::GetGearPower(BigDouble(1.0), BigDouble(2.0)); },
         "<sprite=5> 1 -> 2"},
        {"stats", []() -> std::string& { return StatsTextController::GetPrestigeItemPerPrestige(); },
         []() -> std::string& { return StatsTextController::GetTimeShardGainedPerPrestige(); },
         "<sprite=11> earned increases by <color=orange>1.5</color> per <sprite=7> owned"},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        std::string& first = c.first();
        std::string& second = c.second();
        EXPECT_EQ(&first, &second);
        EXPECT_EQ(first, c.secondText);
    }
}

// -- Prestige ------------------------------------------------------------------------

TEST_F(TextEconomy, PrestigeLinesFillTheirFormats) {
    using T = PrestigeTextController;
    game::PrestigeModel& prestige = SaveGameController::PrestigeModel();
    // Three decimals turn 1.23456 into 1.235, where two would give 1.23, so the value tells the
    // two precisions apart.
    prestige.CurrentPrestigePoints = BigDouble(1.23456);
    prestige.CurrentPrestigeItems = BigDouble(3.0);
    EXPECT_EQ(T::timeShardIcon(), "<sprite=11>");
    EXPECT_EQ(T::prestigeItemSymbol(), "<sprite=7>");
    // GetPrestigeCost has two forms: a single number gives a price in shards, and a name with two
    // numbers gives a change from one value to the next. Values below one are written without a
    // leading zero, hence .95.
    ExpectTexts({
        {"shards held, 3 decimals", [] { return T::GetCurrentTimeShards(); },
         "You have <color=orange>1.235</color> <sprite=11>"},
        {"items held", [] { return T::GetPrestigeItemsEarned(); }, "You have <color=orange>3</color> <sprite=7>"},
        {"cost", [] { return T::GetPrestigeCost(BigDouble(2500.0)); }, "2500 <sprite=11>"},
        {"power", [] { return T::GetPrestigePowerAndCost("Gear", BigDouble(1.5), BigDouble(1.75)); },
         "Gear Power 1.5 -> 1.75"},
        {"cost upgrade", [] { return T::GetPrestigeCost("Gear", BigDouble(1.0), BigDouble(0.95)); },
         "Gear Cost 1 -> .95"},
        {"gear power", [] { return T::GetGearPower(BigDouble(2.0), BigDouble(2.25)); }, "<sprite=5> 2 -> 2.25"},
    });
    // Shards below a hundredth read as such rather than as nothing.
    prestige.CurrentPrestigePoints = BigDouble(0.004);
    // 0.004 would fit three decimals as .004, yet the minimum text is expected. The first of the
    // two adjacent > signs closes the colour tag and the second belongs to >0.01.
    EXPECT_EQ(T::GetCurrentTimeShards(), "You have <color=orange>>0.01</color> <sprite=11>");
}

TEST_F(TextEconomy, PrestigeNowShowsPendingShardsAndItems) {
    // 10 gear levels pay 10 x 1.5 x (1 + 1 item held) shards.
    SaveGameController::AutoBuyers()[A->Id.guid].GearLevel = BigDouble(10.0);
    // The held item doubles the payout: without it 10 levels would give 15 shards. Both values are
    // in the save before StartEconomy runs, so the economy starts with them in place.
    SaveGameController::PrestigeModel().CurrentPrestigeItems = BigDouble(1.0);
    StartEconomy();
    EXPECT_EQ(PrestigeTextController::GetPrestigeNow(),
              "Prestige now: + <color=orange>30</color> <sprite=11> & + <color=orange>1.5</color> <sprite=7>");
}

// The precision follows the current factor, row by row with strict tests;
// the next factor is written with the same precision.
TEST_F(TextEconomy, GearCostPrecisionFollowsTheCurrentFactor) {
    // The rows sit on both sides of 0.4, 0.3, 0.1 and 0.01, and a factor equal to a boundary falls
    // into the row below it. Crossing 0.4 keeps two decimals but changes how small values read:
    // 0.005 rounds to .01 above it and becomes >0.01 at it.
    const struct {
        double current;
        double next;
        const char* numbers;
    } cases[] = {
        {0.41, 0.005, ".41 -> .01"},          // 2 decimals
        {0.4, 0.005, ".4 -> >0.01"},          // 2 decimals, minimum shown
        {0.31, 0.123456, ".31 -> .12"},       // 2 decimals, minimum shown
        {0.3, 0.123456, ".3 -> .123"},        // 3 decimals, minimum shown
        {0.11, 0.005, ".11 -> >0.01"},        // 3 decimals, minimum shown
        {0.1, 0.005, ".1 -> .005"},           // 4 decimals
        {0.0123456, 0.0123456, ".0123 -> .0123"},
        {0.011, 0.000123456, ".011 -> .0001"}, // 4 decimals
        {0.01, 0.000123456, ".01 -> .00012"},  // 5 decimals
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrestigeTextController::GetGearCost(BigDouble(c.current), BigDouble(c.next)),
                  std::string("<sprite=5> Upgrade Cost ") + c.numbers)
            << c.current;
    }
}

// -- Statistics ----------------------------------------------------------------------

TEST_F(TextEconomy, StatisticsLinesFromTheWalletsAndRequirement) {
    using T = StatsTextController;
    // Not owned: 0.0001 x 100 = 0.01, written with up to four decimals.
    EXPECT_EQ(T::GetGearBonusExplain(),
              "You get a <color=orange>.01%</color> bonus to <sprite=5> for each <sprite=11> held.");

    game::PrestigeModel& prestige = SaveGameController::PrestigeModel();
    // 250 shards at .01% each make 2.5%, the factor 0.025 in the two gear lines below. Those are
    // rounded separately from exact values, so .09 is not derived from 3.59.
    prestige.CurrentPrestigePoints = BigDouble(250.0);
    // As in the prestige test, the items held raise the shard payout: 1.5 x (1 + 2) = 4.5 per
    // upgrade.
    prestige.CurrentPrestigeItems = BigDouble(2.0);
    ExpectTexts({
        {"shard bonus now", [] { return T::GetCurrentGearBonus(); },
         "You have a <color=orange>2.5%</color> bonus to <sprite=5> currently."},
        // 3.5 x (1 + 0.025) = 3.5875, rounded to 3.59.
        {"gears per second", [] { return T::GetGearsGeneratedPerSecond(); },
         "You generate <color=orange>3.59</color> <sprite=5> per second"},
        // 3.5 x 0.025 = 0.0875, rounded to 0.09.
        {"gears from shards", [] { return T::GetGearsTimeShardPerSecond(); },
         "+ <color=orange>.09</color> <sprite=5> per second from <sprite=11>"},
        {"shards per upgrade", [] { return T::GetTimeShardExplain(); },
         "You earn <color=orange>4.5</color> <sprite=11> for every <sprite=5> upgrade bought."},
        {"items per prestige", [] { return T::GetPrestigeItemPerPrestige(); },
         "You gain <color=orange>1.5</color> <sprite=7> every prestige"},
        {"you have", [] { return T::GetYouHave("<sprite=6>", BigDouble(40.0)); },
         "You have <color=orange>40</color> <sprite=6>"},
    });
}

TEST_F(TextEconomy, RequirementLinesAreElapsedDates) {
    // The requirement grows by a factor of 1.25 per item, so zero items give 1.25 ^ 0 = 1 and
    // leave the base year. 1.25 ^ 1.5 is about 1.3975, and 0.3975 of 365 days is 145 days and
    // nearly two and a half hours. Four months take 120 of those days and leave 25, hence 04/25.
    // Months and days count from zero because this is a length of time, not a calendar date.
    SaveGameController::PrestigeModel().CurrentPrestigeItems = BigDouble(0.0);
    // No items: exactly one year of ticks, counted from zero.
    EXPECT_EQ(StatsTextController::GetMaxTime(), "Max <sprite=10> <color=orange>0001/00/00 00:00:00:000</color>");
    // The next prestige's 1.5 items raise it by (1.25 ^ 1.5 - 1) of a year.
    EXPECT_EQ(StatsTextController::GetNextPrestigeTime(),
              "+ <color=orange>1.5</color> <sprite=7> will increase max <sprite=10> by "
              "<color=orange>04/25 02:28:19:836</color>");
}

// -- Enhancement orbs ------------------------------------------------------------------

TEST_F(TextEconomy, PrestigeOrbsShowTheOrbsHeld) {
    SaveGameController::ResourcesModel().EnhancementOrb = BigDouble(1234.0);
    EXPECT_EQ(game::EnhancementTextController::GetPrestigeOrbs(), "You have <color=orange>1234</color> <sprite=4>");
    // Changing the amount within one test shows that the line reads the wallet at the call: 1234
    // is written in full, and 1234567 is shortened.
    SaveGameController::ResourcesModel().EnhancementOrb = BigDouble(1234567.0);
    EXPECT_EQ(game::EnhancementTextController::GetPrestigeOrbs(),
              "You have <color=orange>1.23e6</color> <sprite=4>");
}

} // namespace
