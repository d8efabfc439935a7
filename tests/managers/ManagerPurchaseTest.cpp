/*
 * Buys, rewards and generates manager cards through the controller while a scripted random source
 * supplies the draws, so a test can state the exact card that must come out. The script has to
 * follow the order in which the rules draw, or a value meant for the stars would be used as a
 * rarity or a name. Results are read from three places: the returned card, the shared card
 * collection, and the recorded purchase and reveal callbacks. The listener and the collection are
 * in place before the controller starts.
 */
#include "ManagerRulesFixture.h"

#include "managers/ManagerEvents.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using game::AbilityType;
using game::ManagerController;
using game::ManagerEvents;
using game::ManagerPtr;
using game::ManagerRarity;

class ManagerPurchaseTest : public ticks::test::ManagerRulesFixture {
protected:
    void SetUp() override {
        ManagerRulesFixture::SetUp();
        ManagerEvents::ManagerPurchased.Add([this](const ManagerPtr& card) { purchased.push_back(card); });
        StartController();
    }
    // Cards announced as bought, in firing order. Kept apart from the fixture's reveals because a
    // card can be revealed without having been bought.
    std::vector<ManagerPtr> purchased;
};

TEST_F(ManagerPurchaseTest, TheFirstLowTierCardIsTheFixedRareCardAndTheNextIsDrawn) {
    // Gender (male), name 3, portrait 2: nothing else is drawn.
    ScriptRandom({0.9, 3, 2});
    // The collection is still empty, which is what selects the fixed card: stars, rarity and
    // abilities are set by the rule, so the script has no values for them.
    const ManagerPtr first = controller->LowManagerPurchase();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id, 1);
    EXPECT_EQ(first->StarLevel, 2);
    EXPECT_EQ(first->Rarity, ManagerRarity::Rare);
    EXPECT_EQ(first->AbilityOne, AbilityType::IncreaseCoolingPercent);
    EXPECT_EQ(first->AbilityTwo, AbilityType::PlusCashGrowth);
    EXPECT_EQ(first->AbilityThree, AbilityType::NONE);
    EXPECT_TRUE(first->isMale);
    EXPECT_EQ(first->ManagerName, ManagerController::MaleNames[3]);
    EXPECT_EQ(first->ImageId, 2);
    ASSERT_EQ(cards->UnassignedCards.size(), 1u);
    EXPECT_EQ(cards->UnassignedCards[0], first);
    // The lists hold shared pointers, so equality here means the very same card object was stored,
    // announced and revealed, not a copy with equal fields.
    EXPECT_EQ(purchased, std::vector<ManagerPtr>{first});
    EXPECT_EQ(reveals, std::vector<ManagerPtr>{first});

    // Stars 0.5 (one star), rarity 50 (common), female, name 33, portrait 1,
    // ability 11.
    ScriptRandom({0.5, 50.0, 0.5, 33, 1, 11});
    const ManagerPtr second = controller->LowManagerPurchase();
    EXPECT_EQ(second->Id, 2);
    EXPECT_EQ(second->StarLevel, 1);
    EXPECT_EQ(second->Rarity, ManagerRarity::Common);
    EXPECT_FALSE(second->isMale);  // 0.5 is not above 0.5
    EXPECT_EQ(second->ManagerName, ManagerController::FemaleNames[33]);
    EXPECT_EQ(second->AbilityOne, AbilityType::PlusArmor);
    EXPECT_EQ(second->AbilityTwo, AbilityType::NONE);
    // The counter holds the next id to give out: ids 1 and 2 are used, so it stands at 3.
    EXPECT_EQ(cards->CurrentManagerIdCounter, 3);
    EXPECT_EQ(cards->TotalUnassignedCards(), 2);
    EXPECT_EQ(purchased.size(), 2u);
    EXPECT_EQ(reveals.size(), 2u);
}

TEST_F(ManagerPurchaseTest, EachTierGivesItsHighStarsOnlyAboveItsThreshold) {
    struct Tier {
        const char* name;
        std::function<ManagerPtr(ManagerController&)> buy;
        float threshold;
        int low;
        int high;
    };
    const Tier tiers[] = {
        {"low", [](ManagerController& c) { return c.LowManagerPurchase(); }, 0.88f, 1, 2},
        {"mid", [](ManagerController& c) { return c.MidManagerPurchase(); }, 0.93f, 3, 4},
        {"high", [](ManagerController& c) { return c.HighManagerPurchase(); }, 0.97f, 4, 5},
        {"ten", [](ManagerController& c) { return c.TenPurchase(); }, 0.98f, 9, 10},
        {"fifteen", [](ManagerController& c) { return c.FiveteenPurchase(); }, 0.985f, 14, 15},
        {"twenty", [](ManagerController& c) { return c.TwentyPurchase(); }, 0.99f, 19, 20},
    };
    // Owning a card keeps the low tier from making the fixed first card.
    cards->UnassignedCards.Add(Card(1));
    // Each tier buys four times and each purchase takes six values: stars, rarity, gender, name,
    // portrait, ability. Rarity 0.0 gives a Common card, so one ability draw is enough; a higher
    // rarity would take more values and shift the purchases after it.
    for (const Tier& tier : tiers) {
        SCOPED_TRACE(tier.name);
        // The draw equal to the threshold (as a float) is not above it; the
        // next float up is. Compared as doubles, 0.93f, 0.97f and 0.985f
        // would already count as above.
        const double at = tier.threshold;
        // Both arguments are floats, so this steps to the next float. With a double as second
        // argument it would step to the next double, a difference too small to survive in a float.
        const double above = std::nextafter(tier.threshold, 1.0f);
        ScriptRandom({at, 0.0, 0.0, 0, 1, 1, above, 0.0, 0.0, 0, 1, 1, 0.0, 0.0, 0.0, 0, 1, 1, 1.0, 0.0, 0.0, 0, 1, 1});
        EXPECT_EQ(tier.buy(*controller)->StarLevel, tier.low);
        EXPECT_EQ(tier.buy(*controller)->StarLevel, tier.high);
        EXPECT_EQ(tier.buy(*controller)->StarLevel, tier.low);   // s = 0
        EXPECT_EQ(tier.buy(*controller)->StarLevel, tier.high);  // s = 1
    }
    // Six tiers times four purchases make 24 announcements. The collection has one more, the card
    // put in by hand, which no purchase announced.
    EXPECT_EQ(purchased.size(), 24u);
    EXPECT_EQ(cards->TotalUnassignedCards(), 25);
}

TEST_F(ManagerPurchaseTest, TheRarityRollIsStrictlyAboveEightyEightAndNinetySeven) {
    struct Case {
        double roll;
        ManagerRarity rarity;
    };
    const Case cases[] = {
        {0.0, ManagerRarity::Common},
        {88.0, ManagerRarity::Common},
        {std::nextafter(88.0f, 100.0f), ManagerRarity::Rare},
        {97.0, ManagerRarity::Rare},
        {std::nextafter(97.0f, 100.0f), ManagerRarity::Legendary},
        {100.0, ManagerRarity::Legendary},
    };
    cards->UnassignedCards.Add(Card(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        // The reference is kept so that ability draws can be added to the script once the rarity
        // is known, and the leftovers counted afterwards.
        auto& random = ScriptRandom({0.5, c.roll, 0.0, 0, 1});
        // One ability draw per slot the rarity fills.
        for (int slot = 0; slot <= static_cast<int>(c.rarity); ++slot) random.Push(1);
        const ManagerPtr card = controller->MidManagerPurchase();
        // Nothing left over shows that the rarity caused exactly the expected number of ability
        // draws, and not fewer.
        EXPECT_EQ(random.remaining(), 0u);
        EXPECT_EQ(card->Rarity, c.rarity);
        const int filled = (card->AbilityOne != AbilityType::NONE) + (card->AbilityTwo != AbilityType::NONE) +
                           (card->AbilityThree != AbilityType::NONE);
        EXPECT_EQ(filled, static_cast<int>(c.rarity) + 1);
    }
}

TEST_F(ManagerPurchaseTest, AbilitiesOfOneCardAreDrawnWithoutTheOnesBefore) {
    // Index 4 of all kinds is IncreaseCoolingPercent; index 4 again, among
    // the kinds without it, is IncreaseMaxHeatPercent; index 0 among the rest
    // is NONE, which a card may hold once.
    const ManagerPtr legendary = [&] {
        // Stars and rarity come in as arguments, so the script begins at the gender: 0.0 is
        // female, then name 0, portrait 1 and the three ability indexes.
        ScriptRandom({0.0, 0, 1, 4, 4, 0});
        return controller->GenerateNewManager(7, ManagerRarity::Legendary);
    }();
    EXPECT_EQ(legendary->StarLevel, 7);
    EXPECT_EQ(legendary->AbilityOne, AbilityType::IncreaseCoolingPercent);
    EXPECT_EQ(legendary->AbilityTwo, AbilityType::IncreaseMaxHeatPercent);
    EXPECT_EQ(legendary->AbilityThree, AbilityType::NONE);

    // The last index of the eighteen left after PlusMaxHeat is PlusCashGrowth.
    ScriptRandom({0.0, 0, 1, 18, 17});
    // There are nineteen kinds counting NONE, so 18 is the last index of the first draw. The
    // second draw has eighteen kinds, and its last index is 17.
    const ManagerPtr rare = controller->GenerateRareManager(3);
    EXPECT_EQ(rare->Rarity, ManagerRarity::Rare);
    EXPECT_EQ(rare->AbilityOne, AbilityType::PlusMaxHeat);
    EXPECT_EQ(rare->AbilityTwo, AbilityType::PlusCashGrowth);

    // Made, not added: neither list holds them, no purchase was announced.
    EXPECT_EQ(cards->TotalCards(), 0);
    EXPECT_TRUE(purchased.empty());
    EXPECT_TRUE(reveals.empty());
    // Generating a card uses up an id even if the card is never added: two cards were made, so the
    // counter went from 1 to 3.
    EXPECT_EQ(cards->CurrentManagerIdCounter, 3);
}

TEST_F(ManagerPurchaseTest, ADailyRewardCardIsAddedAndRevealedButNotAnnouncedAsBought) {
    ScriptRandom({90.0, 1.0, 0, 1, 2, 3});
    // The star level is the argument, so the first draw is the rarity: 90 is above 88 but not
    // above 97, hence Rare. Then come gender, name 0, portrait 1 and two ability indexes.
    controller->DailyRewardManager(6);
    ASSERT_EQ(cards->UnassignedCards.size(), 1u);
    const ManagerPtr card = cards->UnassignedCards[0];
    EXPECT_EQ(card->StarLevel, 6);
    EXPECT_EQ(card->Rarity, ManagerRarity::Rare);
    EXPECT_EQ(reveals, std::vector<ManagerPtr>{card});
    EXPECT_TRUE(purchased.empty());
}

TEST_F(ManagerPurchaseTest, OwnedCardsAreCountedAgainstTheMostAPlayerMayHave) {
    for (int i = 0; i < 4; ++i) cards->UnassignedCards.Add(Card(1));
    EXPECT_TRUE(controller->CanBuyMoreManagers());
    // Equipped cards count as well: four unassigned and one assigned reach the limit of five, and
    // at the limit buying is already refused.
    cards->AssignedCards.Add(Card(1));
    EXPECT_FALSE(controller->CanBuyMoreManagers());
    EXPECT_EQ(controller->TotalPurchasedCards(), 5);
    EXPECT_EQ(controller->MaxPurchasedManagers(), 5);
}

TEST_F(ManagerPurchaseTest, PortraitsAndLevelsComeFromTheDesignerData) {
    EXPECT_EQ(controller->GetManagerImage(true, 2), "male-2");
    EXPECT_EQ(controller->GetManagerImage(false, 0), "female-0");
    // Keys 0 to 2 exist, so key 3 gives an empty name. In the same way, an ability without an
    // entry in the data, such as PlusSpeed, gives level 0.
    EXPECT_EQ(controller->GetManagerImage(true, 3), "");
    EXPECT_EQ(controller->GetAbilityLevelPerStar(AbilityType::PlusArmor), 2.0f);
    EXPECT_EQ(controller->GetAbilityLevelPerStar(AbilityType::PlusSpeed), 0.0f);
    EXPECT_EQ(controller->GetAbilityLevelPerStar(AbilityType::NONE), 0.0f);

    // Keys 1 to count - 1; a table too small to have a range gives key 1
    // rather than a draw from an empty range.
    ScriptRandom({2});
    EXPECT_EQ(controller->GetNewManagerImage(true), 2);
    // The controller shares this data object, so the smaller table takes effect at once. The
    // script's single value went to the male portrait, so the next call has to manage without a
    // draw.
    data->FemaleManagerImages = {{0, "female-0"}};
    EXPECT_EQ(controller->GetNewManagerImage(false), 1);
}

} // namespace
