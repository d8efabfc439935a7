/*
 * Compares the texts and star pictures shown for manager cards with exact expected strings.
 * Ability texts are built from a kind and a multiplier, and the multiplier comes from the card's
 * stars times the level per star in the designer data. Tests that read that data or the collection
 * need a started controller, while those that pass in plain values do not. The display culture is
 * shared state that one test changes, so it is put back after each test.
 */
#include "ManagerRulesFixture.h"

#include "managers/ManagerExtensions.h"
#include "managers/ManagerStarRating.h"
#include "managers/ManagerTextController.h"
#include "numbers/format/Culture.h"

#include <string>

namespace {

using game::AbilityType;
using game::ManagerRarity;
using game::ManagerTextController;

class ManagerTextTest : public ticks::test::ManagerRulesFixture {
protected:
    void TearDown() override {
        // Done here rather than in the test that sets the culture, so it also happens when an
        // assertion ends that test early.
        numbers::format::Culture::ResetCurrent();
        ManagerRulesFixture::TearDown();
    }
};

// Percent kinds show one plus the multiplier: three stars at 0.05 give 0.15, shown as x1.15, and a
// multiplier of 0 shows x1. Plus kinds show the value as it is, so 0 gives +0. Kinds without a
// text give an empty string, whatever the multiplier.
TEST_F(ManagerTextTest, AbilityTextsShowMultipliersFromOneAndFlatValuesFromZero) {
    struct Case {
        AbilityType type;
        float multiplier;
        const char* text;
    };
    const Case cases[] = {
        {AbilityType::IncreaseArmorPercent, 0.05f * 3.0f, "Armor x1.15"},
        {AbilityType::IncreaseHealthPercent, 0.0f, "Health x1"},
        {AbilityType::IncreaseHealthRegenPercent, 0.5f, "Health Regen x1.5"},
        {AbilityType::IncreaseCoolingPercent, 0.2f, "Cooling x1.2"},
        {AbilityType::IncreaseMaxHeatPercent, 1.0f, "Max Heat x2"},
        {AbilityType::IncreaseCreditGrowthPercent, 0.25f, "Credit Growth x1.25"},
        {AbilityType::IncreaseMoneyGrowthPercent, 0.1f, "Money Growth x1.1"},
        {AbilityType::IncreaseCriticalCoolingAmount, 0.04f, "Critical Cooling Amount x1.04"},
        {AbilityType::IncreaseDodgeTime, 0.0f, "Dodge Time x1"},
        {AbilityType::IncreaseSpeedtime, 0.06f, "x2 Speed Time x1.06"},
        // The float's own shortest text: 0.1f widened to a double would read
        // 0.10000000149011612.
        {AbilityType::PlusArmor, 0.1f, "+0.1 Armor Level"},
        {AbilityType::PlusHealth, 0.0f, "+0 Health Level"},
        {AbilityType::PlusHealthRegen, 3.0f, "+3 Health Regen Level"},
        {AbilityType::PlusCooling, 2.5f, "+2.5 Cooling Level"},
        {AbilityType::PlusSpeed, 20.0f, "+20 Speed Level"},
        {AbilityType::PlusCreditGrowth, 1.0f, "+1 Credit Growth Level"},
        {AbilityType::PlusCashGrowth, 0.3f, "+0.3 Cash Growth Level"},
        {AbilityType::PlusMaxHeat, 7.0f, "+7 Heat Level"},
        {AbilityType::NONE, 3.0f, ""},
        {static_cast<AbilityType>(19), 3.0f, ""},
        {static_cast<AbilityType>(-2), 3.0f, ""},
    };
    for (const Case& c : cases) {
        // The number of the kind is traced because several cases have no text that would identify
        // them.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(ManagerTextController::GetAbilityText(c.type, c.multiplier), c.text);
    }
}

TEST_F(ManagerTextTest, ACardShowsTheFigureItsStarsAndTheDataGive) {
    // The multiplier functions are given only the card, so the level per star has to come from a
    // running controller.
    StartController();
    const auto card = Card(3, ManagerRarity::Rare, AbilityType::IncreaseArmorPercent, AbilityType::PlusCashGrowth);
    // Three stars times 0.05 is 0.15, shown as x1.15. The second ability has 1.5 per star, so
    // three stars give +4.5.
    EXPECT_EQ(ManagerTextController::GetAbilityText(card->AbilityOne, game::ManagerExtensions::AbilityOneMultiplier(*card)),
              "Armor x1.15");
    EXPECT_EQ(ManagerTextController::GetAbilityText(card->AbilityTwo, game::ManagerExtensions::AbilityTwoMultiplier(*card)),
              "+4.5 Cash Growth Level");
    // The third slot is NONE, which has no level per star, so the figure is 0 rather than an
    // error.
    EXPECT_EQ(game::ManagerExtensions::AbilityThreeMultiplier(*card), 0.0f);
}

TEST_F(ManagerTextTest, FiguresFollowTheDisplayCulture) {
    numbers::format::Culture comma;
    // Only the decimal separator changes; the sign and the digits stay as they were.
    comma.decimalSeparator = ",";
    numbers::format::Culture::SetCurrent(comma);
    EXPECT_EQ(ManagerTextController::GetAbilityText(AbilityType::IncreaseArmorPercent, 0.15f), "Armor x1,15");
    EXPECT_EQ(ManagerTextController::FloatText(-0.5f), "-0,5");
    // A figure this large switches to exponent form and has no decimal part, so the comma does not
    // appear.
    EXPECT_EQ(ManagerTextController::FloatText(1e20f), "1E+20");
}

TEST_F(ManagerTextTest, TheLimitAndPriceTextsReadTheCollection) {
    StartController();
    cards->CurrentCardSlots = 3;
    cards->AssignedCards.Add(Card(1));
    cards->UnassignedCards.Add(Card(1));
    // Equipped cards are measured against the slots opened so far, 1 of 3, not against the ten the
    // data allows.
    EXPECT_EQ(ManagerTextController::MaxEquippedManagersText(), "Max equipped managers: 1/3");
    // Here both lists count, one assigned and one unassigned, against the purchase limit of 5 from
    // the data.
    EXPECT_EQ(ManagerTextController::MaxPurchasedManagers(), "Max managers: 2/5");
    // The price grows with the slots already open: 3 slots at 100 gems each make 300.
    EXPECT_EQ(ManagerTextController::GetCardSlotUnlockCost(), "Unlock \n 300 <sprite=6>");
    EXPECT_EQ(ManagerTextController::GetSellManagersConfirmText(64),
              "Are you sure you want to sell the selected managers? You'll get 64. <color=yellow>This Can't be "
              "undone!</color>");
}

TEST_F(ManagerTextTest, RarityNamesAndNothingForAnUnknownRarity) {
    EXPECT_EQ(ManagerTextController::GetManagerRarityNameText(ManagerRarity::Common), "Common");
    EXPECT_EQ(ManagerTextController::GetManagerRarityNameText(ManagerRarity::Rare), "<color=orange>Rare</color>");
    EXPECT_EQ(ManagerTextController::GetManagerRarityNameText(ManagerRarity::Legendary),
              "<color=yellow>Legendary</color>");
    // Legendary is 2, so 3 is the first value past the known rarities; it gives an empty text.
    EXPECT_EQ(ManagerTextController::GetManagerRarityNameText(static_cast<ManagerRarity>(3)), "");
}

// Up to five stars fill from the left. Six to nine show the count less five in both halves: 7
// gives two stars in each. Ten fills the row. From 11 to 20 the pattern of the count less ten
// repeats in gray, so 13 looks like 3 and 16 like 6. Counts outside 1 to 20 show a single yellow
// star.
TEST(ManagerStarRating, StarsFollowTheTenStarPatternAndGrayFromElevenOn) {
    struct Case {
        int stars;
        const char* shown;  // stars one to ten
        bool gray;
    };
    const Case cases[] = {
        {1, "x.........", false},  {2, "xx........", false}, {3, "xxx.......", false},
        {4, "xxxx......", false},  {5, "xxxxx.....", false}, {6, "x....x....", false},
        {7, "xx...xx...", false},  {8, "xxx..xxx..", false}, {9, "xxxx.xxxx.", false},
        {10, "xxxxxxxxxx", false}, {13, "xxx.......", true},  {16, "x....x....", true},
        {20, "xxxxxxxxxx", true},  {0, "x.........", false},  {-3, "x.........", false},
        {21, "x.........", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        const game::ManagerStarRating rating = game::GetManagerStarRating(c.stars);
        std::string shown;
        // Turning the flags into a string makes a failure print the whole row instead of one wrong
        // position.
        for (const bool star : rating.shown) shown += star ? 'x' : '.';
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(rating.gray, c.gray);
        EXPECT_EQ(rating.color(), c.gray ? game::ManagerController::grayStarColor : game::ManagerController::yellowStarColor);
    }
}

} // namespace
