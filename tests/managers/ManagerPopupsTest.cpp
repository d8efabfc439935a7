/*
 * Plays the manager popups through their buttons: buying, merging, selling, the reveal of a new
 * card and the unlocking of slots. Most tests add cards, start the managers with the panel open,
 * open a popup from it, click, and then check three things together: the card collection, the gem
 * balance and which popups are still shown. Those three are shared by panel and popups, so a sale
 * or merge made in a popup must also show in the panel's lists. Random draws are scripted just
 * before the click that uses them, and rebuilt lists need frame steps before they are counted.
 */
#include "ManagersFixture.h"

#include "engine/ui/Label.h"
#include "game/base/PoolExtensions.h"
#include "game/save/ResourcesModel.h"
#include "managers/ui/GetNewManagerPrefab.h"
#include "managers/ui/ManagerSellPrefab.h"
#include "managers/ui/MergeManagerPrefab.h"
#include "managers/ui/NewManagerRevealPrefab.h"
#include "managers/ui/UnlockSlotPrefab.h"
#include "managers/servermessage/ServerMessagePrefab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::AbilityType;
using game::GetNewManagerPrefab;
using game::ManagerCardPrefab;
using game::ManagerDetailsPanel;
using game::ManagerPtr;
using game::ManagerRarity;
using game::ManagerSellConfirmPrefab;
using game::ManagerSellPrefab;
using game::MaxManagerNoticePrefab;
using game::MergeManagerPrefab;
using game::NewManagerRevealPrefab;

// Shared by all the tests below, directly or through MergePopup, which adds helpers for picking
// cards.
class ManagerPopups : public ManagersFixture {
protected:
    ManagerDetailsPanel& StartWithPanel() {
        StartManagers();
        ManagerDetailsPanel& panel = OpenPanel();
        // The lists grow by a card a frame, so twelve steps finish the first build for the largest
        // collection used with this helper, eight cards. Tests can then count widgets without a
        // build still running.
        StepFrames(12);
        return panel;
    }
    static double Gems() { return game::GemController::CurrentGems(); }
};

// -- Buying ---------------------------------------------------------------------------

TEST_F(ManagerPopups, ABuyTakesTheGemsAddsTheCardRevealsItAndCloses) {
    ManagerDetailsPanel& panel = StartWithPanel();
    SetGems(100.0);
    Click(*panel.buyMoreManagersButton);
    GetNewManagerPrefab* buy = Shown<GetNewManagerPrefab>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->tierOneText->text(), "Get 1 - 2 <color=#FFB200><sprite=31 tint></color> Manager");
    EXPECT_EQ(buy->tierThreeText->text(), "Get 4 - 5 <color=#FFB200><sprite=31 tint></color> Manager");
    // The expected text comes from the same formatter as the label, so this line pins the price of
    // 200 and not the way it is written.
    EXPECT_EQ(buy->tierTwoCost->text(), game::TextController::GetGemCost(200));

    // The first card of a collection: gender, name and portrait are drawn.
    ScriptRandom({0.9, 4.0, 2.0});
    // Tier one costs 25 gems, so 100 becomes 75. The script has to be in place before this click,
    // because the draws happen during the purchase.
    Click(*buy->tierOneManagerButton);
    EXPECT_EQ(Gems(), 75.0);
    ASSERT_EQ(cards->TotalCards(), 1);
    const ManagerPtr card = cards->UnassignedCards[0];
    EXPECT_EQ(card->StarLevel, 2);
    EXPECT_EQ(card->Rarity, ManagerRarity::Rare);
    EXPECT_EQ(Shown<GetNewManagerPrefab>(), nullptr) << "closed after the purchase";
    NewManagerRevealPrefab* reveal = Shown<NewManagerRevealPrefab>();
    ASSERT_NE(reveal, nullptr);
    // Compares pointers: the reveal shows the very card that went into the collection.
    EXPECT_EQ(reveal->newManager->managerModel, card);
    EXPECT_TRUE(reveal->newManager->rareCardGlow->activeSelf());
    // No frame is stepped since the click, so the panel has to add this one widget at once and not
    // through a build spread over frames.
    EXPECT_EQ(WidgetsOf(*panel.unassignedManagersSpot, card), 1) << "the panel shows the new card";
    EXPECT_EQ(panel.maxPurchasedManagersText->text(), "Max managers: 1/10");
}

TEST_F(ManagerPopups, ABuyWithoutTheGemsOrAtTheCardLimitIsRefusedAndThePopupStays) {
    ManagerDetailsPanel& panel = StartWithPanel();
    // One gem below the cheapest tier, which costs 25, so the refusal is tested right at its edge.
    SetGems(24.0);
    Click(*panel.buyMoreManagersButton);
    GetNewManagerPrefab* buy = Shown<GetNewManagerPrefab>();
    ASSERT_NE(buy, nullptr);
    Click(*buy->tierOneManagerButton);
    Click(*buy->tierThreeManagerButton);
    EXPECT_EQ(cards->TotalCards(), 0);
    EXPECT_EQ(Gems(), 24.0);
    EXPECT_EQ(Shown<GetNewManagerPrefab>(), buy) << "still open";
    EXPECT_EQ(Shown<NewManagerRevealPrefab>(), nullptr);

    // The limit reached while the popup is open: refused, no gems taken.
    SetGems(1000.0);
    // The cards are added behind the open popup, past the check the panel makes before opening it,
    // so the purchase itself has to test the limit again.
    for (int i = 0; i < data->MaxPurchasesManagers; ++i) Card(1);
    // With 1000 gems in hand the price cannot be the reason for the refusal. The call is made
    // directly to read its result.
    EXPECT_FALSE(buy->BuyTierManager(2, buy->medManagerCost));
    EXPECT_EQ(Gems(), 1000.0);
    EXPECT_EQ(cards->TotalCards(), 10);
    EXPECT_EQ(Shown<GetNewManagerPrefab>(), buy);
    Click(*buy->closeButton);
    // The closed popup is still readable through the pointer and has cleared its texts.
    EXPECT_EQ(buy->tierOneCost->text(), "");

    // At the limit the panel opens the notice instead.
    Click(*panel.buyMoreManagersButton);
    EXPECT_EQ(Shown<GetNewManagerPrefab>(), nullptr);
    MaxManagerNoticePrefab* notice = Shown<MaxManagerNoticePrefab>();
    ASSERT_NE(notice, nullptr);
    Click(*notice->closeButton);
    EXPECT_EQ(Shown<MaxManagerNoticePrefab>(), nullptr);
}

// -- Merging ----------------------------------------------------------------------------

class MergePopup : public ManagerPopups {
protected:
    MergeManagerPrefab& Open(ManagerDetailsPanel& panel) {
        Click(*panel.combineManagersButton);
        MergeManagerPrefab* merge = Shown<MergeManagerPrefab>();
        // A throw stands in for an ASSERT here: the gtest ASSERT macros return without a value and
        // so do not compile in a function that returns a reference. The test runner reports the
        // exception as a failure.
        if (merge == nullptr) throw std::runtime_error("the merge popup did not open");
        return *merge;
    }
    // Taps the card's widget in the merge popup.
    static void TapIn(MergeManagerPrefab& merge, const ManagerPtr& card) { Tap(WidgetOf(*merge.unassignedManagersSpot, card)); }
    // Looks the widget up on each call, because a rebuild of the list can put another widget in
    // the card's place. The card has to be listed at that moment.
    static bool Lit(MergeManagerPrefab& merge, const ManagerPtr& card) {
        return WidgetOf(*merge.unassignedManagersSpot, card).IsHighlighted();
    }
    // A copy of the three picks at one moment; it does not follow later taps, so it has to be
    // taken again after them.
    struct Picks {
        ManagerPtr one, two, three;
    };
    static Picks PicksOf(const MergeManagerPrefab& merge) {
        return {merge.selectedManagerOne, merge.selectedManagerTwo, merge.selectedManagerThree};
    }
};

TEST_F(MergePopup, PicksFollowTheSelectionRules) {
    // Five cards equal in level and rarity. The three after them each differ in one way: other by
    // its level, rare by its rarity, and top by standing at the limit of 20 stars.
    const ManagerPtr A = Card(4), B = Card(4), C = Card(4), D = Card(4), E = Card(4);
    const ManagerPtr other = Card(3);
    const ManagerPtr rare = Card(4, ManagerRarity::Rare);
    const ManagerPtr top = Card(20);
    ManagerDetailsPanel& panel = StartWithPanel();
    MergeManagerPrefab& merge = Open(panel);
    EXPECT_EQ(WidgetsIn(*merge.unassignedManagersSpot).size(), 7u) << "all but the card at the star limit";
    EXPECT_EQ(WidgetsOf(*merge.unassignedManagersSpot, top), 0);

    // a. A first: only its equals remain; its highlight two frame ends on.
    TapIn(merge, A);
    // Of the seven listed, other and rare drop out and A to E stay, the picked card included.
    EXPECT_EQ(WidgetsIn(*merge.unassignedManagersSpot).size(), 5u);
    EXPECT_EQ(WidgetsOf(*merge.unassignedManagersSpot, other), 0);
    EXPECT_EQ(WidgetsOf(*merge.unassignedManagersSpot, rare), 0);
    EXPECT_FALSE(Lit(merge, A));
    StepFrames(1);
    EXPECT_FALSE(Lit(merge, A));
    StepFrames(1);
    EXPECT_TRUE(Lit(merge, A));
    // e. B second; c. B again clears the second pick.
    TapIn(merge, B);
    EXPECT_EQ(PicksOf(merge).two, B);
    // Unlike the first pick, a later one lights up at once, with no frame step in between.
    EXPECT_TRUE(Lit(merge, B));
    TapIn(merge, B);
    EXPECT_EQ(PicksOf(merge).two, nullptr);
    EXPECT_FALSE(Lit(merge, B));
    // e, f. C and D second and third; g. E is ignored.
    TapIn(merge, C);
    TapIn(merge, D);
    // All three places are taken, so this tap finds no room and must not push out an earlier pick.
    TapIn(merge, E);
    Picks picks = PicksOf(merge);
    EXPECT_EQ(picks.one, A);
    EXPECT_EQ(picks.two, C);
    EXPECT_EQ(picks.three, D);
    EXPECT_FALSE(Lit(merge, E));
    // c, d. With A, C, D: tapping C clears the second, then tapping D clears
    // the third; D does not move into the empty second place.
    TapIn(merge, C);
    TapIn(merge, D);
    picks = PicksOf(merge);
    EXPECT_EQ(picks.one, A);
    EXPECT_EQ(picks.two, nullptr);
    EXPECT_EQ(picks.three, nullptr);
    EXPECT_FALSE(Lit(merge, D));
    // b. A again clears every pick and shows every card below the limit.
    TapIn(merge, B);
    TapIn(merge, A);
    picks = PicksOf(merge);
    EXPECT_EQ(picks.one, nullptr);
    EXPECT_EQ(picks.two, nullptr);
    EXPECT_EQ(WidgetsIn(*merge.unassignedManagersSpot).size(), 7u);
    // Three steps go past the two frame ends a first pick needs to light up, so a highlight still
    // pending from an earlier pick would show here.
    StepFrames(3);
    for (ManagerCardPrefab* widget : WidgetsIn(*merge.unassignedManagersSpot)) EXPECT_FALSE(widget->IsHighlighted());
}

TEST_F(MergePopup, ThreeEqualCardsBecomeOneWithAStarMore) {
    // The order of the picks matters below: A is tapped first and is the card that survives.
    const ManagerPtr A = Card(4), B = Card(4), C = Card(4);
    const ManagerPtr kept = Card(2);
    ManagerDetailsPanel& panel = StartWithPanel();
    MergeManagerPrefab& merge = Open(panel);
    Click(*merge.mergeButton);  // nothing picked: nothing happens
    EXPECT_EQ(Shown<MergeManagerPrefab>(), &merge);
    TapIn(merge, A);
    TapIn(merge, B);
    Click(*merge.mergeButton);  // two picks: nothing happens
    EXPECT_EQ(cards->TotalCards(), 4);
    TapIn(merge, C);
    // Scripted only now, as the two clicks before it are refused without a merge; the full set of
    // picks makes the draw.
    ScriptRandom({0.5});  // no rarity step
    Click(*merge.mergeButton);
    EXPECT_EQ(Shown<MergeManagerPrefab>(), nullptr);
    EXPECT_EQ(cards->TotalCards(), 2);
    // The first pick is changed in place from 4 to 5 stars, and the other two leave the
    // collection: four cards become two.
    EXPECT_TRUE(cards->UnassignedCards.Contains(A));
    EXPECT_FALSE(cards->UnassignedCards.Contains(B));
    EXPECT_FALSE(cards->UnassignedCards.Contains(C));
    EXPECT_EQ(A->StarLevel, 5);
    EXPECT_EQ(A->Rarity, ManagerRarity::Common);
    ASSERT_NE(Shown<NewManagerRevealPrefab>(), nullptr);
    EXPECT_EQ(Shown<NewManagerRevealPrefab>()->_manager, A);
    // The panel builds its new list over several frames, so the count waits for it.
    StepFrames(4);
    EXPECT_EQ(WidgetsIn(*panel.unassignedManagersSpot).size(), 2u) << "the panel rebuilt its list";
    EXPECT_EQ(WidgetsOf(*panel.unassignedManagersSpot, B), 0);
}

TEST_F(MergePopup, CardsAtTheStarLimitOrUnequalCardsDoNotMerge) {
    const ManagerPtr a = Card(20), b = Card(20), c = Card(20);
    // Equal levels, but one rarity apart, so only the comparison of rarities can stop this merge.
    const ManagerPtr x = Card(3), y = Card(3), z = Card(3, ManagerRarity::Rare);
    ManagerDetailsPanel& panel = StartWithPanel();
    MergeManagerPrefab& merge = Open(panel);
    // The cards at the limit are not listed; picked all the same (through
    // the event a card tap raises), they do not merge.
    for (const ManagerPtr& card : {a, b, c}) game::ManagerEvents::FireManagerMergeSelected(card);
    EXPECT_FALSE(merge.MergeManagers());
    EXPECT_EQ(a->StarLevel, 20);
    EXPECT_EQ(cards->TotalCards(), 6);
    // Needed before the next three: with all places taken, x, y and z would be ignored. Repeating
    // the first pick empties all of them.
    game::ManagerEvents::FireManagerMergeSelected(a);  // clears the picks
    for (const ManagerPtr& card : {x, y, z}) game::ManagerEvents::FireManagerMergeSelected(card);
    // The Rare card is accepted as a pick when it comes by the event, so the refusal that follows
    // comes from the merge and not from the selection.
    EXPECT_EQ(merge.selectedManagerThree, z);
    EXPECT_FALSE(merge.MergeManagers()) << "a Rare among Commons";
    EXPECT_EQ(x->StarLevel, 3);
    EXPECT_EQ(cards->TotalCards(), 6);
}

// -- Selling ----------------------------------------------------------------------------

TEST_F(ManagerPopups, SellingTwoCardsPaysSixteenGemsEachAndRebuildsThePanel) {
    const ManagerPtr first = Card(2), second = Card(2), third = Card(5);
    ManagerDetailsPanel& panel = StartWithPanel();
    // Starting from zero makes the balances recorded below equal to the sums paid.
    SetGems(0.0);
    Click(*panel.sellManagersButton);
    ManagerSellPrefab* sell = Shown<ManagerSellPrefab>();
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(WidgetsIn(*sell->managerSpawnArea).size(), 3u);
    Click(*sell->sellButton);  // nothing picked: nothing happens
    EXPECT_EQ(Shown<ManagerSellConfirmPrefab>(), nullptr);

    // A tap selects and lights a card, a second tap undoes both.
    Tap(WidgetOf(*sell->managerSpawnArea, third));
    EXPECT_TRUE(WidgetOf(*sell->managerSpawnArea, third).IsHighlighted());
    // The amounts fit 8 gems a star: 5 stars give 40 here, and the two cards of 2 stars sold below
    // give 16 each, 32 together.
    EXPECT_EQ(sell->sellValue->text(), "You'll get " + game::TextController::GetGemCost(40));
    Tap(WidgetOf(*sell->managerSpawnArea, third));
    EXPECT_FALSE(WidgetOf(*sell->managerSpawnArea, third).IsHighlighted());
    EXPECT_TRUE(sell->selectedManagers->empty());
    EXPECT_EQ(sell->sellValue->text(), "");
    Tap(WidgetOf(*sell->managerSpawnArea, first));
    Tap(WidgetOf(*sell->managerSpawnArea, second));
    Click(*sell->sellButton);
    ManagerSellConfirmPrefab* confirm = Shown<ManagerSellConfirmPrefab>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->confirmText->text(),
              "Are you sure you want to sell the selected managers? You'll get 32. <color=yellow>This Can't be "
              "undone!</color>");
    // Both popups hold the same list object, so the confirmation works on the live selection.
    EXPECT_EQ(confirm->managerModels, sell->selectedManagers) << "the selection itself";

    std::vector<double> additions;
    // Notes the balance at each gem update. Two entries, 16 and then 32, show that the cards are
    // paid one by one; a single payment would leave only 32.
    game::EventsController::UpdateGems.Add([&additions] { additions.push_back(game::GemController::CurrentGems()); });
    Click(*confirm->sell);
    EXPECT_EQ(additions, (std::vector<double>{16.0, 32.0}));
    EXPECT_EQ(cards->TotalCards(), 1);
    EXPECT_TRUE(cards->UnassignedCards.Contains(third));
    EXPECT_EQ(Shown<ManagerSellConfirmPrefab>(), nullptr);
    EXPECT_EQ(Shown<ManagerSellPrefab>(), nullptr) << "the sale closes the sell popup";
    // The sale makes the panel rebuild its list, which again takes frames.
    StepFrames(3);
    ASSERT_EQ(WidgetsIn(*panel.unassignedManagersSpot).size(), 1u);
    EXPECT_EQ(WidgetsIn(*panel.unassignedManagersSpot)[0]->managerModel, third);
}

TEST_F(ManagerPopups, CancellingTheConfirmationSellsNothing) {
    const ManagerPtr card = Card(3);
    ManagerDetailsPanel& panel = StartWithPanel();
    // Read after the start, so that the comparison at the end covers only what the popups did.
    const double gems = Gems();
    Click(*panel.sellManagersButton);
    ManagerSellPrefab& sell = *Shown<ManagerSellPrefab>();
    Tap(WidgetOf(*sell.managerSpawnArea, card));
    Click(*sell.sellButton);
    Click(*Shown<ManagerSellConfirmPrefab>()->cancel);
    EXPECT_EQ(Shown<ManagerSellConfirmPrefab>(), nullptr);
    // Cancelling closes the confirmation alone; the sell popup beneath it stays open.
    EXPECT_EQ(Shown<ManagerSellPrefab>(), &sell);
    EXPECT_EQ(cards->TotalCards(), 1);
    EXPECT_EQ(Gems(), gems);
    // A confirmation of an emptied list does nothing.
    ManagerSellConfirmPrefab& empty =
        game::PoolExtensions::SpawnHere<ManagerSellConfirmPrefab>(ManagerSellConfirmPrefab::Template(), true);
    // Set up by hand with a total of 0 and an empty list, a state the sell button does not lead to
    // because it ignores a click with nothing picked.
    empty.Setup(0, std::make_shared<std::vector<ManagerPtr>>());
    empty.ConfirmSell();
    // The popup staying open is the sign that the confirm call stopped early, since a completed
    // sale closes it.
    EXPECT_EQ(Shown<ManagerSellConfirmPrefab>(), &empty);
}

// -- Reveal and slots -------------------------------------------------------------------

TEST_F(ManagerPopups, TheRevealEquipsNowWhileASlotIsFreeAndHidesTheButtonInATutorial) {
    const ManagerPtr card = Card(3, ManagerRarity::Legendary);
    ManagerDetailsPanel& panel = StartWithPanel();
    int closed = 0;
    // Counts closings of the reveal, whichever way it is closed: once through equip-now and once
    // through the close button.
    game::ManagerEvents::ManagerPurchaseWindowClosed.Add([&closed] { ++closed; });
    // The card is already in the collection, so the reveal is tested without a purchase and
    // without random draws.
    controller()->SpawnManagerReveal(card);
    NewManagerRevealPrefab* reveal = Shown<NewManagerRevealPrefab>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->newManager->legendaryCardGlow->activeSelf());
    Click(*reveal->equipNowButton);
    EXPECT_TRUE(cards->AssignedCards.Contains(card));
    EXPECT_EQ(WidgetsOf(*panel.equippedManagerSpot, card), 1);
    EXPECT_EQ(Shown<NewManagerRevealPrefab>(), nullptr);
    EXPECT_EQ(closed, 1);

    // All slots taken: the button is there and cannot be tapped.
    const ManagerPtr next = Card(2);
    controller()->SpawnManagerReveal(next);
    reveal = Shown<NewManagerRevealPrefab>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->equipNowButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(reveal->equipNowButton->IsInteractable());
    // Presses the button itself, to show that being locked stops the action and not just the look
    // of the button.
    reveal->equipNowButton->Press();
    EXPECT_FALSE(cards->AssignedCards.Contains(next));
    Click(*reveal->closeButton);
    EXPECT_EQ(closed, 2);

    // Two reveals at once are two popups; in a tutorial neither offers equip-now.
    NewManagerRevealPrefab::SetTutorialCheck([] { return true; });
    controller()->SpawnManagerReveal(card);
    controller()->SpawnManagerReveal(next);
    const std::vector<NewManagerRevealPrefab*> shown = ShownAll<NewManagerRevealPrefab>();
    ASSERT_EQ(shown.size(), 2u);
    // The reveals come back in the order they were spawned, each with its own card, so the second
    // does not overwrite the first.
    EXPECT_EQ(shown[0]->_manager, card);
    EXPECT_EQ(shown[1]->_manager, next);
    for (NewManagerRevealPrefab* one : shown) EXPECT_FALSE(one->equipNowButton->gameObject().activeSelf());
}

TEST_F(ManagerPopups, TheSlotUnlockShowsTheNextPriceAndBuysASlot) {
    ManagerDetailsPanel& panel = StartWithPanel();
    // Nothing is clicked to get here: the unlock offer is shown along with the panel.
    game::UnlockSlotPrefab* unlock = Shown<game::UnlockSlotPrefab>();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->cost->text(), "Unlock \n 100 <sprite=6>");
    SetGems(250.0);
    // The second slot costs 100, so 250 gems become 150. That is less than the 200 for the third,
    // which makes the next click a refused one.
    Click(*unlock->buyButton);
    EXPECT_EQ(cards->CurrentCardSlots, 2);
    EXPECT_EQ(Gems(), 150.0);
    EXPECT_EQ(unlock->cost->text(), "Unlock \n 200 <sprite=6>") << "the price of the slot after";
    EXPECT_EQ(panel.maxEquippedManagersText->text(), "Max equipped managers: 0/2");
    Click(*unlock->buyButton);  // 150 gems: short
    EXPECT_EQ(cards->CurrentCardSlots, 2);
    EXPECT_EQ(Gems(), 150.0);
    SetGems(1000.0);
    Click(*unlock->buyButton);
    EXPECT_EQ(cards->CurrentCardSlots, 3);
    // Gems are still left after this purchase, so it is the cap that locks the button and not the
    // price.
    EXPECT_FALSE(unlock->buyButton->IsInteractable()) << "three slots is the cap";
}

}  // namespace
}  // namespace ticks::test

namespace ticks::test {
namespace {

TEST_F(ManagerPopups, TheSlotAdjustmentAtStartIsToldInAServerMessageThatPaysNothingMore) {
    // Has to be set before StartManagers, which is where the count is brought down to the cap. The
    // prices rise by 100 a slot: 100 for the second, 200 for the third, then the 300 and 400 that
    // make up the 700.
    cards->CurrentCardSlots = 5;  // the cap is 3: two slots of 300 and 400 gems refunded
    std::vector<double> announced;
    game::ServerMessageEventsController::ServerMessageGemsAwarded.Add(
        [&announced](double amount) { announced.push_back(amount); });
    // The baseline is taken from a fresh model because the balance read after the start already
    // includes the refund.
    const double gems = game::ResourcesModel{}.Gems;  // a new record's
    StartManagers();
    EXPECT_EQ(cards->CurrentCardSlots, 3);
    EXPECT_EQ(Gems(), gems + 700.0) << "the refund, once";
    game::ServerMessagePrefab* message = Shown<game::ServerMessagePrefab>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title->text(), "Managers Adjusted");
    EXPECT_EQ(message->expalinTwo->text(), "+ <sprite=0> 700");
    // The amount is announced exactly once, as a single sum and not slot by slot.
    EXPECT_EQ(announced, std::vector<double>{700.0});
    Click(*message->okButton);
    // The gems were paid during the start and the message only reports them. A click that paid
    // again would bring the total to 1400 above the baseline.
    EXPECT_EQ(Gems(), gems + 700.0);
}

}  // namespace
}  // namespace ticks::test
