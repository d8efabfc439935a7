/*
 * Pins the exact strings that GameTextController gives out, from constant symbols and titles to
 * formatted amounts. The constants are compared directly; the formatting calls run from a table
 * that pairs a deferred call with the text it must give, with rows for zero, negative, tiny,
 * midpoint and very large values. The last test covers lifetime: the calls it makes answer a
 * reference to one shared string, so a later call overwrites what an earlier one returned. That
 * state outlives a test, which is why the fixture resets it on both sides.
 */
#include "game/text/GameTextController.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace {

using game::GameTextController;
using numbers::BigDouble;
using Text = GameTextController;

class TextGameCatalogue : public ::testing::Test {
protected:
    // Resetting before as well as after keeps a test independent of whatever ran earlier in the
    // same process, even a suite with another fixture.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        GameTextController::ResetForTests();
        ticks::test::ResetNumberStatics();
    }
};

TEST_F(TextGameCatalogue, ComposedTextsAreMadeOfTheSharedSymbols) {
    // The symbols come first because the composed texts below repeat their literals: a change to
    // the gears symbol, for one, also changes the autobuy title and description and the per-second
    // template.
    EXPECT_EQ(Text::GemsSymbol, "<sprite=6>");
    EXPECT_EQ(Text::TimeShardsSymbol, "<sprite=11>");
    EXPECT_EQ(Text::TimeSymbol, "<sprite=10>");
    EXPECT_EQ(Text::GearsSymbol, "<sprite=5>");
    EXPECT_EQ(Text::EnhancementOrbsSymbol, "<sprite=4>");
    EXPECT_EQ(Text::PrestigeItemSymbol, "<sprite=7>");
    EXPECT_EQ(Text::MaxText, "Max");
    EXPECT_EQ(Text::autobuyGearTitle, "<sprite=5> Auto");
    EXPECT_EQ(Text::autobuyGearDescription, "Automatically attempt to buy <sprite=5> levels");
    EXPECT_EQ(Text::exchangeExplain, "Exchange resources for <sprite=4> or <sprite=6>!");
    // Read here as the raw template, with {0} and {1} still in place; the "gears per second" row
    // of the table below checks the same text once it is filled.
    EXPECT_EQ(Text::gearsPerSecondUpgrade, "<sprite=5> <color=orange>{0}</color> -> <color=orange>{1}</color>");
    EXPECT_EQ(Text::powerPriceDescription, "Reducing the base price will deacrease the rate power prices increase");
    EXPECT_EQ(Text::costPriceDescription, "Reducing the base price will deacrease the rate cost prices increase");
    EXPECT_EQ(Text::baseRateDescription, "Increase the autobuyer base production rate, before modifiers are applied");
    EXPECT_EQ(Text::autobuyPowerDescription, "Automatically attempts to buy power levels");
}

// One row of the table. The call is deferred, so it runs inside the loop, after the fixture's
// reset, and it returns a std::string by value: the row compares its own copy, which the next call
// into the shared builder cannot change.
struct Case {
    const char* what;
    std::function<std::string()> call;
    std::string_view expected;
};

// Rows that differ in one input mark the edges of a rule. For GetYouCanBuy, 0 reads "0", 0.005 and
// -2 both read ">0.01", and 0.01 itself is written as ".01", so the minimum text covers what is
// below 0.01 except zero. GetPlusPercentAmount has no such minimum: 0.005 is rounded up to ".01".
TEST_F(TextGameCatalogue, EveryOperationFillsItsFormat) {
    // Built from text because 1e1000 is beyond the range of a double, which ends near 1.8e308. The
    // row that uses it captures it by reference, so it has to be declared before the table and
    // outlive it.
    const BigDouble huge("1e1000");
    const Case cases[] = {
        {"multi effect", [] { return Text::MultiEffect(1.5); }, "Multi effect: x1.5"},
        {"power effect, large", [] { return Text::PowerEffect(1234567.0); }, "Power effect: x1.23e6"},
        {"can buy", [] { return Text::GetYouCanBuy(3.0); }, "You can buy 3 /s with production"},
        {"can buy, zero", [] { return Text::GetYouCanBuy(0.0); }, "You can buy 0 /s with production"},
        {"can buy, below 0.01", [] { return Text::GetYouCanBuy(0.005); },
         "You can buy >0.01 /s with production"},
        {"can buy, negative", [] { return Text::GetYouCanBuy(-2.0); },
         "You can buy >0.01 /s with production"},
        {"can buy, at 0.01", [] { return Text::GetYouCanBuy(0.01); },
         "You can buy .01 /s with production"},
        {"increased by", [] { return Text::GetIncreasedBy(Text::TimeSymbol, 12.345); },
         "<sprite=10> increased by 12.35"},
        {"increase per minute",
         [] { return Text::GetIncreaseAmountPerMinute(2.0, 2.5); },
         "<color=orange>2</color> -> <color=orange>2.5</color> /min"},
        {"increase", [] { return Text::GetIncreaseAmount(10.0, 1234567.0); },
         "<color=orange>10</color> -> <color=orange>1.23e6</color>"},
        {"qty", [] { return Text::GetQty(3.0); }, "Qty: 3"},
        {"gears per second", [] { return Text::GetGearsPerSecondUpgrade(0.5, 0.75); },
         "<sprite=5> <color=orange>.5</color> -> <color=orange>.75</color>"},
        {"multi level", [] { return Text::GetMultiLevel(12.0); }, "Multi 12"},
        {"power level, zero", [] { return Text::GetPowerLevel(0.0); }, "Power 0"},
        {"cost title", [] { return Text::GetAutobuyerUpgradeCostDescription("Clock"); },
         "Buying Clock will cost:"},
        {"cost percent, midpoint away from zero",
         [] { return Text::GetAutobuyerUpgradeCost(Text::TimeSymbol, 12.125); },
         "12.13% of <sprite=10>"},
        {"cost percent, whole", [] { return Text::GetAutobuyerUpgradeCost(Text::TimeSymbol, 100); },
         "100% of <sprite=10>"},
        {"cost percent, zero", [] { return Text::GetAutobuyerUpgradeCost(Text::TimeSymbol, 0); },
         "0% of <sprite=10>"},
        // Rounded to zero first, so it reads "0" and not the empty text of "#.##".
        {"cost percent, tiny", [] { return Text::GetAutobuyerUpgradeCost(Text::GearsSymbol, 0.004); },
         "0% of <sprite=5>"},
        {"cost percent, letter notation",
         [] { return Text::GetAutobuyerUpgradeCost(Text::GearsSymbol, 1234.5); },
         "1.23a% of <sprite=5>"},
        // 2.125 and 0.125 round to even at two decimals (the notation alone
        // would write 2.13 and .13).
        {"single production", [] { return Text::GetSingleProduction(Text::TimeSymbol, 2.125); },
         "Each produces 2.12 <sprite=10> /s"},
        {"total production", [] { return Text::GetTotalProduction(Text::GearsSymbol, 0.125); },
         "Total <sprite=5> production is .12 /s"},
        {"parent production", [] { return Text::GetParentProduction("Clock", 2.125); },
         "+ 2.12 from Clock /s"},
        {"plus amount", [] { return Text::GetPlusAmount(BigDouble(5.0)); }, "+ 5"},
        {"plus ready text", [] { return Text::GetPlusAmount(std::string_view("1m:5s")); },
         "+ 1m:5s"},
        {"minus amount", [] { return Text::GetMinusAmountDescript(Text::GemsSymbol, 40.0); },
         "- 40 <sprite=6>"},
        {"plus percent", [] { return Text::GetPlusPercentAmount(25.0); }, "+ 25%"},
        {"plus percent, below 0.01 has no minimum",
         [] { return Text::GetPlusPercentAmount(0.005); }, "+ .01%"},
        {"number cost", [] { return Text::GetNumberCost(Text::TimeSymbol, 0.125); },
         "- .12 <sprite=10>"},
        {"number cost, zero", [] { return Text::GetNumberCost(Text::TimeSymbol, 0.0); },
         "- 0 <sprite=10>"},
        {"plus amount descrip", [] { return Text::GetPlusAmountDescrip(Text::GemsSymbol, 40.0); },
         "+ 40 <sprite=6>"},
        {"amount descrip, beyond a double",
         [&huge] { return Text::GetAmountDescrip(Text::TimeSymbol, huge); }, "1.00e1000 <sprite=10>"},
        {"number", [] { return Text::GetNumber(1234567.0); }, "1.23e6"},
        {"amount and total", [] { return Text::GetAmountAndTotal(3.0, 10.0); }, "3/10"},
        {"level", [] { return Text::GetLevel(4.567); }, "Lv.4.57"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's name
    // tells which one failed.
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
}


// A caller that needs a text beyond the next call has to copy it; a kept reference shows the
// newest result instead.
TEST_F(TextGameCatalogue, EveryTextComesBackInTheOneSharedBuilder) {
    // Kept as references on purpose: a copy would hide the overwriting. After the second call,
    // first no longer reads "Qty: 3" but "Multi 4".
    std::string& first = Text::GetQty(3.0);
    std::string& second = Text::GetMultiLevel(4.0);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, "Multi 4");
    EXPECT_EQ(&Text::GetNumber(5.0), &first);

    // The last result, passed back as the ready text, is read whole.
    EXPECT_EQ(Text::GetPlusAmount(std::string_view(Text::GetNumber(7.0))), "+ 7");
    // The argument is a view into the very builder that the result is written to. "+ Qty: 2" can
    // come out only if the viewed text is taken before the builder is cleared or overwritten.
    EXPECT_EQ(Text::GetPlusAmount(std::string_view(Text::GetQty(2.0))), "+ Qty: 2");
}

} // namespace
