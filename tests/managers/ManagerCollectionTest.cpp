/*
 * Exercises the rules for a player's collection of manager cards: equipping, buying slots,
 * selling, merging and the correction made when the controller starts. Tests fill the card lists
 * and designer data directly, start the controller, then act through its methods or the selection
 * event. Results are read from the lists, the gem balance, the game-wide effect sums and the
 * events recorded by the test class. Settings that the start correction looks at must be in place
 * before StartController, since it runs during the start.
 */
#include "ManagerRulesFixture.h"

#include "managers/ManagerEvents.h"
#include "managers/ManagerExtensions.h"

#include <string>
#include <vector>

namespace {

using game::AbilityType;
using game::GameWideManagerEffects;
using game::ManagerEvents;
using game::ManagerPtr;
using game::ManagerRarity;

class ManagerCollectionTest : public ticks::test::ManagerRulesFixture {
protected:
    // The handlers capture this and write into the fields below, so they must not be raised once
    // the test object is gone. They are added before any controller exists, so events raised
    // during its start are recorded too.
    void SetUp() override {
        ManagerRulesFixture::SetUp();
        ManagerEvents::ManagerEquipped.Add([this](const ManagerPtr& card) { equipped.push_back(card); });
        ManagerEvents::ManagerUnequipped.Add([this](const ManagerPtr& card) { unequipped.push_back(card); });
        ManagerEvents::ManagerSlotPurchased.Add([this] { ++slotsBought; });
        ManagerEvents::UpdateManagerShown.Add([this] { ++shownUpdates; });
        // Records the balance after each gem update, not the amount added. Two payments of 24 and
        // 40 from zero therefore appear as 24 and 64.
        game::EventsController::UpdateGems.Add([this] { gemSteps.push_back(Gems()); });
    }
    std::vector<ManagerPtr> equipped;
    std::vector<ManagerPtr> unequipped;
    std::vector<double> gemSteps;
    int slotsBought = 0;
    int shownUpdates = 0;
};

// -- Equipping ------------------------------------------------------------------

TEST_F(ManagerCollectionTest, ATapEquipsAnUnequippedCardAndUnequipsAnEquippedOne) {
    StartController();
    // With two slots one stays free after the first equip, which is what CanEquipManager is asked
    // below.
    cards->CurrentCardSlots = 2;
    const ManagerPtr a = Card(3, ManagerRarity::Common, AbilityType::IncreaseArmorPercent);
    const ManagerPtr b = Card(1);
    // The other card goes in first, so that a card coming back to the end of the list lands at
    // index 1 and not at its old place by chance.
    cards->UnassignedCards.Add(b);
    cards->UnassignedCards.Add(a);

    // Through the event, as the card widget raises it.
    ManagerEvents::FireManagerSelected(a);
    EXPECT_FALSE(cards->UnassignedCards.Contains(a));
    ASSERT_EQ(cards->AssignedCards.size(), 1u);
    EXPECT_EQ(cards->AssignedCards[0], a);
    EXPECT_EQ(equipped, std::vector<ManagerPtr>{a});
    // Three stars at 0.05 each on a base of 1 give 1.15. The expected value is written as the same
    // float arithmetic because the comparison is exact.
    EXPECT_EQ(GameWideManagerEffects::ArmorPercent(), 1.0f + 0.05f * 3.0f);
    EXPECT_TRUE(controller->CanEquipManager());

    ManagerEvents::FireManagerSelected(a);
    EXPECT_TRUE(cards->AssignedCards.empty());
    ASSERT_EQ(cards->UnassignedCards.size(), 2u);
    EXPECT_EQ(cards->UnassignedCards[1], a);  // appended at the end
    EXPECT_EQ(unequipped, std::vector<ManagerPtr>{a});
    EXPECT_EQ(GameWideManagerEffects::ArmorPercent(), 1.0f);
}

TEST_F(ManagerCollectionTest, WithEverySlotTakenATapChangesNothingButTheSumsAreMadeAgain) {
    StartController();
    const ManagerPtr on = Card(2, ManagerRarity::Common, AbilityType::PlusArmor);
    const ManagerPtr off = Card(1);
    cards->AssignedCards.Add(on);
    cards->UnassignedCards.Add(off);
    EXPECT_FALSE(controller->CanEquipManager());
    // A planted wrong value shows that the sums are rebuilt even when the tap is refused. The one
    // equipped card has 2 stars at 2 flat armour each, so 99 must turn into 4.
    GameWideManagerEffects::SetPlusArmor(99.0f);

    controller->ManagerSelected_Event(off);
    EXPECT_EQ(cards->AssignedCards.size(), 1u);
    EXPECT_TRUE(cards->UnassignedCards.Contains(off));
    EXPECT_TRUE(equipped.empty());
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 4.0f);

    // A card of no list (sold meanwhile) is not equipped out of nowhere.
    cards->AssignedCards.Clear();
    controller->ManagerSelected_Event(Card(5));
    EXPECT_TRUE(cards->AssignedCards.empty());
    EXPECT_TRUE(equipped.empty());
}

TEST_F(ManagerCollectionTest, CardsAreFoundByIdentityNotByEqualFields) {
    StartController();
    cards->CurrentCardSlots = 3;
    const ManagerPtr a = Card(4);
    const ManagerPtr twin = Card(4);
    cards->UnassignedCards.Add(a);
    cards->UnassignedCards.Add(twin);
    // The second of two cards with the same stars is tapped. A search by fields would find the
    // first one and move the wrong card.
    controller->ManagerSelected_Event(twin);
    ASSERT_EQ(cards->AssignedCards.size(), 1u);
    EXPECT_EQ(cards->AssignedCards[0], twin);
    ASSERT_EQ(cards->UnassignedCards.size(), 1u);
    EXPECT_EQ(cards->UnassignedCards[0], a);
}

// -- Slots ------------------------------------------------------------------------

TEST_F(ManagerCollectionTest, SlotNPlusOneCostsTheSlotPriceTimesNUntilTheCap) {
    StartController();
    data->MaxEquippedManagers = 3;
    SetGems(250.0);
    // The price is 100 times the slots already owned: 100 with one slot, 200 with two. The
    // purchase therefore takes 250 down to 150, which no longer pays for the next one.
    EXPECT_EQ(controller->GetManagerSlotCost(), 100.0);
    EXPECT_TRUE(controller->BuyNewManagerSlot());
    EXPECT_EQ(controller->CurrentCardSlotst(), 2);
    EXPECT_EQ(Gems(), 150.0);
    EXPECT_EQ(controller->GetManagerSlotCost(), 200.0);

    // Short of gems: refused, nothing taken.
    EXPECT_FALSE(controller->BuyNewManagerSlot());
    EXPECT_EQ(Gems(), 150.0);
    EXPECT_EQ(cards->CurrentCardSlots, 2);

    // Now there are gems enough, so the purchase leaves 800 and reaches the cap of three. The
    // refusal after it is due to the cap alone.
    SetGems(1000.0);
    EXPECT_TRUE(controller->BuyNewManagerSlot());
    EXPECT_EQ(Gems(), 800.0);
    EXPECT_FALSE(controller->CanBuyMoreEquipManagerSlots());
    EXPECT_FALSE(controller->BuyNewManagerSlot());
    EXPECT_EQ(Gems(), 800.0);
    EXPECT_EQ(cards->CurrentCardSlots, 3);
    // The event is raised for the two purchases that went through and for none of the refused
    // ones.
    EXPECT_EQ(slotsBought, 2);
}

// The data asks for 60, but the controller answers 50 at most. The huge balance rules out a
// refusal for lack of gems.
TEST_F(ManagerCollectionTest, NoDesignerDataLiftsTheSlotCapAboveFifty) {
    data->MaxEquippedManagers = 60;
    cards->CurrentCardSlots = 50;
    StartController();
    SetGems(1e9);
    EXPECT_EQ(controller->MaxEquippedManagers(), 50);
    EXPECT_FALSE(controller->BuyNewManagerSlot());
    EXPECT_EQ(Gems(), 1e9);
    EXPECT_EQ(slotsBought, 0);
}

// -- Selling ----------------------------------------------------------------------

TEST_F(ManagerCollectionTest, SellingPaysEightGemsAStarOncePerUnequippedCard) {
    StartController();
    const ManagerPtr three = Card(3);
    const ManagerPtr five = Card(5);
    const ManagerPtr worn = Card(7);
    cards->UnassignedCards.Add(three);
    cards->UnassignedCards.Add(five);
    cards->AssignedCards.Add(worn);

    // The selection holds an equipped card and lists one card twice, as a stale selection might.
    std::vector<ManagerPtr> selection{three, five, worn, three};
    // The quoted value counts every entry as listed, 18 stars or 144 gems, without asking whether
    // the card can be sold. The payment below is only 64, so the two agree only for a selection of
    // distinct unequipped cards.
    EXPECT_EQ(controller->GetValueOfManagersToSell(selection), (3 + 5 + 7 + 3) * 8);
    controller->SellManager(selection);

    // One addition per card found unequipped; the equipped one and the
    // second listing of a sold card give nothing.
    EXPECT_EQ(gemSteps, (std::vector<double>{24.0, 64.0}));
    EXPECT_TRUE(selection.empty());
    EXPECT_TRUE(cards->UnassignedCards.empty());
    EXPECT_TRUE(cards->AssignedCards.Contains(worn));
    // The display is told once per sale, however many cards went.
    EXPECT_EQ(shownUpdates, 1);
}

// -- Merging ----------------------------------------------------------------------

TEST_F(ManagerCollectionTest, AMergeAddsAStarAndSometimesOneRarityStep) {
    StartController();
    struct Case {
        ManagerRarity from;
        double draw;
        ManagerRarity to;
    };
    // Each row gives the rarity before, the scripted draw and the rarity after. A Common card
    // stays at 0.95 and rises at 0.97; a Rare one still stays at 0.98 and rises at 0.99. A
    // Legendary card has no further step, even at 1.0.
    const Case cases[] = {
        {ManagerRarity::Common, 0.95, ManagerRarity::Common},
        {ManagerRarity::Common, 0.97, ManagerRarity::Rare},
        {ManagerRarity::Common, 0.99, ManagerRarity::Rare},  // one step, never two
        {ManagerRarity::Rare, 0.97, ManagerRarity::Rare},
        {ManagerRarity::Rare, 0.98, ManagerRarity::Rare},
        {ManagerRarity::Rare, 0.99, ManagerRarity::Legendary},
        {ManagerRarity::Legendary, 1.0, ManagerRarity::Legendary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // The card gets as many abilities as its rarity has slots: one for Common, two for Rare,
        // three for Legendary.
        const AbilityType two = c.from == ManagerRarity::Common ? AbilityType::NONE : AbilityType::PlusArmor;
        const AbilityType three = c.from == ManagerRarity::Legendary ? AbilityType::PlusSpeed : AbilityType::NONE;
        const ManagerPtr card = Card(4, c.from, AbilityType::IncreaseArmorPercent, two, three);
        // The script holds exactly the draws a merge may make: one for the rarity and a second for
        // the new ability only when the rarity rises. The check that nothing remains catches a
        // draw left out.
        auto& random = ScriptRandom({c.draw});
        // The new slot's ability: index 1 skips the kinds the card holds.
        if (c.to != c.from) random.Push(1);
        reveals.clear();
        EXPECT_TRUE(controller->GetMergeManager(card));
        EXPECT_EQ(random.remaining(), 0u);
        EXPECT_EQ(card->StarLevel, 5);
        EXPECT_EQ(card->Rarity, c.to);
        EXPECT_EQ(card->AbilityOne, AbilityType::IncreaseArmorPercent);
        if (c.from == ManagerRarity::Common && c.to == ManagerRarity::Rare) {
            EXPECT_EQ(card->AbilityTwo, AbilityType::IncreaseHealthPercent);
        }
        if (c.from == ManagerRarity::Rare && c.to == ManagerRarity::Legendary) {
            EXPECT_EQ(card->AbilityThree, AbilityType::IncreaseHealthPercent);
        }
        // The revealed card is the same object that was passed in: the merge changes it in place
        // and makes no new card.
        EXPECT_EQ(reveals, std::vector<ManagerPtr>{card});
    }
}

TEST_F(ManagerCollectionTest, AMergeReachesTheStarLimitAndIsRefusedPastIt) {
    StartController();
    const ManagerPtr card = Card(19, ManagerRarity::Rare, AbilityType::PlusArmor, AbilityType::PlusCooling);
    // One low draw is enough, since it causes no rarity step and so no ability is drawn.
    ScriptRandom({0.1});
    EXPECT_TRUE(controller->GetMergeManager(card));
    EXPECT_EQ(card->StarLevel, 20);

    // At the limit: nothing is drawn (the script is empty), nothing changes,
    // no reveal.
    reveals.clear();
    EXPECT_FALSE(controller->GetMergeManager(card));
    EXPECT_EQ(card->StarLevel, 20);
    EXPECT_EQ(card->Rarity, ManagerRarity::Rare);
    EXPECT_TRUE(reveals.empty());

    // The limit is read from the data at each merge, so raising it lets the same card grow again
    // without restarting the controller.
    data->MaxStarLevel = 25;
    ScriptRandom({0.1});
    EXPECT_TRUE(controller->GetMergeManager(card));
    EXPECT_EQ(card->StarLevel, 21);
}

TEST_F(ManagerCollectionTest, CardsMergeWhenStarsAndRarityAgree) {
    const auto a = Card(3, ManagerRarity::Rare, AbilityType::PlusArmor, AbilityType::PlusCooling);
    // Same stars and rarity as the first card but other abilities, which do not count for a merge.
    // The next two cards each differ in just one of the two things that do: rarity, then stars.
    const auto b = Card(3, ManagerRarity::Rare, AbilityType::PlusSpeed, AbilityType::NONE);
    const auto c = Card(3, ManagerRarity::Common, AbilityType::PlusArmor);
    const auto d = Card(4, ManagerRarity::Rare, AbilityType::PlusArmor, AbilityType::PlusCooling);
    EXPECT_TRUE(game::ManagerExtensions::AreManagersEqual(*a, *b));
    EXPECT_FALSE(game::ManagerExtensions::AreManagersEqual(*a, *c));
    EXPECT_FALSE(game::ManagerExtensions::AreManagersEqual(*a, *d));

    // The copy is an object of its own, so changing it later leaves the source card alone.
    const ManagerPtr copy = game::ManagerModelExtensions::Copy(*a);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->AbilityTwo, AbilityType::PlusCooling);
    EXPECT_TRUE(game::ManagerModelExtensions::ManagerHasAbility(*a, AbilityType::PlusCooling));
    EXPECT_FALSE(game::ManagerModelExtensions::ManagerHasAbility(*a, AbilityType::PlusSpeed));
}

// -- The slot adjustment at start -------------------------------------------------

TEST_F(ManagerCollectionTest, AtStartExtraSlotsAreRefundedAndTooManyEquippedCardsTakenOff) {
    // Five slots and four equipped cards against a cap of three, so both parts of the correction
    // have work to do. The spare card shows where the removed ones are placed.
    data->MaxEquippedManagers = 3;
    cards->CurrentCardSlots = 5;
    const ManagerPtr spare = Card(1);
    cards->UnassignedCards.Add(spare);
    std::vector<ManagerPtr> worn;
    for (int i = 0; i < 4; ++i) {
        worn.push_back(Card(2 + i, ManagerRarity::Common, AbilityType::IncreaseArmorPercent));
        cards->AssignedCards.Add(worn.back());
    }
    SetGems(10.0);
    StartController();

    EXPECT_EQ(cards->CurrentCardSlots, 3);
    // The fifth slot had cost 4 x 100 and the fourth 3 x 100, so 700 is added to the 10 gems held.
    EXPECT_EQ(gemSteps, std::vector<double>{710.0});  // 400 + 300, in one addition
    // All four cards come off, not just the one above the cap. They follow the spare card in the
    // order they were worn, and the player chooses anew.
    EXPECT_TRUE(cards->AssignedCards.empty());
    ASSERT_EQ(cards->UnassignedCards.size(), 5u);
    EXPECT_EQ(cards->UnassignedCards[0], spare);
    for (std::size_t i = 0; i < worn.size(); ++i) EXPECT_EQ(cards->UnassignedCards[i + 1], worn[i]);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Managers Adjusted");
    EXPECT_EQ(messages[0].messageOne,
              "Managers now have a limit to max equipped and purchased. Your extra slots have been refunded. Your "
              "managers may have been un-equipped. Please check");
    EXPECT_EQ(messages[0].messageTwo, "+ <sprite=0> 700");
    EXPECT_TRUE(messages[0].isGemAward);
    EXPECT_EQ(messages[0].gemAwardAmount, 700.0);

    // The sums started over the four cards before they were taken off; they
    // are made again over none, now and after the frames a walk would take.
    EXPECT_EQ(GameWideManagerEffects::ArmorPercent(), 1.0f);
    // A walk over the old list adds one card per frame end. Stepping past its full length shows
    // that none is still running and adding effects of removed cards.
    StepFrames(4);
    EXPECT_EQ(GameWideManagerEffects::ArmorPercent(), 1.0f);
}

// One slot is within the cap of one, but two cards are worn. Nothing is owed, yet the addition and
// the message still happen, both with an amount of zero.
TEST_F(ManagerCollectionTest, TheAdjustmentTellsOfAZeroRefundWhenOnlyCardsWereTakenOff) {
    data->MaxEquippedManagers = 1;
    cards->AssignedCards.Add(Card(1));
    cards->AssignedCards.Add(Card(1));
    StartController();
    EXPECT_EQ(cards->CurrentCardSlots, 1);
    EXPECT_EQ(cards->TotalUnassignedCards(), 2);
    EXPECT_EQ(gemSteps, std::vector<double>{0.0});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].messageTwo, "+ <sprite=0> 0");
    EXPECT_EQ(messages[0].gemAwardAmount, 0.0);
}

// The slots from the fourth to the twentieth are refunded. The notice shortens 18700 to 18.70a,
// while the smaller refund of 700 above is written out.
TEST_F(ManagerCollectionTest, ALargeRefundIsWrittenInTheGamesNotation) {
    data->MaxEquippedManagers = 3;
    cards->CurrentCardSlots = 20;
    StartController();
    // 100 x (3 + 4 + ... + 19)
    EXPECT_EQ(gemSteps, std::vector<double>{18700.0});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].messageTwo, "+ <sprite=0> 18.70a");
}

// Standing exactly at the cap is allowed, so no gems are added, no card moves and no message is
// sent.
TEST_F(ManagerCollectionTest, ACollectionWithinTheCapIsLeftAlone) {
    data->MaxEquippedManagers = 3;
    cards->CurrentCardSlots = 3;
    cards->AssignedCards.Add(Card(1));
    StartController();
    EXPECT_EQ(cards->CurrentCardSlots, 3);
    EXPECT_EQ(cards->TotalAssignedCards(), 1);
    EXPECT_TRUE(gemSteps.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ManagerCollectionTest, TheStarTierNoticeNamesTheStars) {
    StartController();
    controller->SendStarUnlockMessage(10);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Manager Unlocked");
    EXPECT_EQ(messages[0].messageOne, "You can now purchase 10 <sprite=0> managers. Gem store is now disabled.");
    EXPECT_EQ(messages[0].messageTwo, "");
    EXPECT_FALSE(messages[0].isGemAward);
}

TEST_F(ManagerCollectionTest, TheControllerIsTheInstanceFromCreationToDestruction) {
    CreateController();
    // The instance is set as soon as the controller is created, before a frame has run.
    EXPECT_EQ(game::ManagerController::Instance(), controller);
    engine::GameObject::Destroy(controller->gameObject());
    // The destruction is carried out by the frame, so the instance is checked only after one step.
    StepFrames(1);
    EXPECT_EQ(game::ManagerController::Instance(), nullptr);
    // Its equip handler went with it.
    EXPECT_FALSE(ManagerEvents::ManagerSelected.HasListeners());
}

} // namespace
