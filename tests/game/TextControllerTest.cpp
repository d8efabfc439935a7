/*
 * Checks the exact strings TextController returns, from its fixed sprite tags to formatted gem
 * costs and amounts. The output depends on static state, such as the current culture, so the
 * fixture resets that state around each test. The getters return references to one shared string,
 * so a result lasts until the next getter call and has to be compared or copied before it.
 */
#include "game/text/TextController.h"

#include "numbers/format/Culture.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using game::TextController;
using numbers::BigDouble;

class TextControllerTest : public ::testing::Test {
protected:
    // Resetting on both sides shields a test from state left by earlier ones and keeps its own
    // culture from reaching later ones, even after a failed assertion.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        TextController::ResetForTests();
        numbers::format::Culture::ResetCurrent();
        numbers::BigDoubleNumberFormatExtensions::ResetForTests();
    }
};

TEST_F(TextControllerTest, SymbolsAreTheTwelveSpriteTagsInSheetOrder) {
    const std::string_view symbols[] = {
        TextController::AutobuyerCostItemSymbol, TextController::AutobuyerFreeLevelItemSymbol,
        TextController::AutobuyerIncreaseItemSymbol, TextController::AutobuyerPowerItemSymbol,
        TextController::EnhancementOrbsSymbol, TextController::GearsSymbol, TextController::GemsSymbol,
        TextController::PrestigeItemSymbol, TextController::WatchAdSymbol, TextController::WatchAdNoAdvertSymbol,
        TextController::TimeSymbol, TextController::TimeShardsSymbol,
    };
    // The position in the array is the sprite number, so order matters: GemsSymbol stands at index
    // 6, matching the tag written out in GemCost.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(symbols[i], "<sprite=" + std::to_string(i) + ">");
    EXPECT_EQ(TextController::Max, "Max");
    EXPECT_EQ(TextController::youHave, "You have <color=orange>{0}</color> {1}");
    EXPECT_EQ(TextController::multiplier, "x {0} {1}");
    EXPECT_EQ(TextController::GemCost, "{0} <sprite=6>");
}

TEST_F(TextControllerTest, GemCostIsTheGeneralNumberInTheDisplayCulture) {
    EXPECT_EQ(TextController::GetGemCost(10), "10 <sprite=6>");
    EXPECT_EQ(TextController::GetGemCost(2.5), "2.5 <sprite=6>");
    EXPECT_EQ(TextController::GetGemCost(1e15), "1E+15 <sprite=6>");
    numbers::format::Culture comma;
    comma.decimalSeparator = ",";
    comma.groupSeparator = ".";
    numbers::format::Culture::SetCurrent(comma);
    EXPECT_EQ(TextController::GetGemCost(2.5), "2,5 <sprite=6>");
}

TEST_F(TextControllerTest, YouHaveAndMultiplierPutTheNotationInPlace) {
    EXPECT_EQ(TextController::GetYouHave("Time Shards", BigDouble(12.345)),
              "You have <color=orange>12.35</color> Time Shards");
    EXPECT_EQ(TextController::GetYouHave("ticks", BigDouble(1234567.0)), "You have <color=orange>1.23e6</color> ticks");
    EXPECT_EQ(TextController::GetMultiplier("Gears", BigDouble(3.0)), "x 3 Gears");
    EXPECT_EQ(TextController::GetYouHave("gems", std::string("7 days")), "You have <color=orange>7 days</color> gems");
}

TEST_F(TextControllerTest, EveryTextComesBackInTheOneSharedBuilder) {
    std::string& first = TextController::GetGemCost(1);
    std::string& second = TextController::GetYouHave("x", BigDouble(2.0));
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, "You have <color=orange>2</color> x");

    // A text of an earlier call may be passed straight back in.
    std::string& cost = TextController::GetGemCost(3);
    // cost refers to the very builder this call rewrites, so its text has to be read before the
    // builder is cleared.
    EXPECT_EQ(TextController::GetYouHave("to spend", cost), "You have <color=orange>3 <sprite=6></color> to spend");
    // The view points into the builder's characters and does not follow a later change of length
    // or storage, so it is not used again after the call.
    std::string_view view = TextController::GetGemCost(4);
    EXPECT_EQ(TextController::GetMultiplier(view, BigDouble(1.0)), "x 1 4 <sprite=6>");
}

} // namespace
