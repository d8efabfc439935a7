/*
 * Spawns the manager panel and single card widgets from the pool and reads their texts, sprites,
 * glows and active flags back after each action. The usual order is to add cards to the shared
 * collection, call StartManagers, spawn the widget or open the panel, then step frames. The frame
 * steps matter because the lists are built a card at a time, so a count taken too early sees only
 * part of a list. Taps, events and filter changes then alter the same collection or the lists
 * shown from it, and the tests compare widgets with cards by pointer.
 */
#include "ManagersFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/base/PoolExtensions.h"
#include "managers/ManagerTextController.h"
#include "services/debug/DebugController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::AbilityType;
using game::ManagerCardPrefab;
using game::ManagerDetailsPanel;
using game::ManagerRarity;

// The last test here switches the debug tools on through the controller's static state; this
// callback is what puts that state back, so that other tests do not inherit it.
StaticReset debugResets{[] { game::DebugController::ResetForTests(); }};

class ManagerPanel : public ManagersFixture {};

// Which of the ten stars show, as '1' and '0' from star one to star ten.
std::string StarsShown(const ManagerCardPrefab& widget) {
    // Reads each star's own flag, so the string does not depend on whether the objects above the
    // star are active.
    std::string shown;
    for (const engine::Image* star : widget.stars) shown += star->gameObject().activeSelf() ? '1' : '0';
    return shown;
}

TEST_F(ManagerPanel, StarsFollowTheLevelTableYellowToTenGrayToTwenty) {
    StartManagers();
    struct Row {
        int level;
        const char* shown;
        bool gray;
    };
    // Levels 1 to 5 fill the first five stars; levels 6 to 10 light the same number in both
    // halves. Above 10 the pattern starts over in gray: level 17 counts as 7, which is 2 in each
    // half, so "1100011000".
    const std::vector<Row> table = {
        {1, "1000000000", false},  {2, "1100000000", false},  {3, "1110000000", false},  {4, "1111000000", false},
        {5, "1111100000", false},  {6, "1000010000", false},  {7, "1100011000", false},  {8, "1110011100", false},
        {9, "1111011110", false},  {10, "1111111111", false}, {11, "1000000000", true},   {12, "1100000000", true},
        {13, "1110000000", true},  {14, "1111000000", true},  {15, "1111100000", true},   {16, "1000010000", true},
        {17, "1100011000", true},  {18, "1110011100", true},  {19, "1111011110", true},   {20, "1111111111", true},
        // Out of range: star one alone, yellow.
        {0, "1000000000", false},  {-3, "1000000000", false}, {21, "1000000000", false},
    };
    auto& widget = game::PoolExtensions::SpawnHere<ManagerCardPrefab>(ManagerCardPrefab::Template(),
                                                                       *game::PoolExtensions::PopupSafeArea());
    // Ten first: a level out of range after it must hide what ten showed.
    widget.Setup(Card(10));
    for (const Row& row : table) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        // The level is written straight into the model and one widget serves the whole table, so
        // each row must undo the row before it. From level 20 to level 0, nine stars have to go
        // dark and the gray has to turn yellow again.
        widget.managerModel->StarLevel = row.level;
        widget.SetStarRating();
        EXPECT_EQ(StarsShown(widget), row.shown);
        const engine::Color expected =
            row.gray ? game::ManagerController::grayStarColor : game::ManagerController::yellowStarColor;
        // The colour is expected on all ten stars, hidden ones included.
        for (const engine::Image* star : widget.stars) EXPECT_EQ(star->color(), expected);
    }
}

TEST_F(ManagerPanel, ACardShowsItsNameRarityAbilitiesAndPortraitAndForgetsThemWhenTakenBack) {
    // Slot two is left without an ability on purpose, between two filled ones, to show that each
    // slot is handled by itself.
    const game::ManagerPtr card =
        Card(3, ManagerRarity::Legendary, AbilityType::PlusCooling, AbilityType::NONE, AbilityType::IncreaseArmorPercent);
    const game::ManagerPtr faceless = Card(1);
    faceless->ImageId = 7;  // no portrait of that key
    StartManagers();
    auto& widget = game::PoolExtensions::SpawnHere<ManagerCardPrefab>(ManagerCardPrefab::Template(),
                                                                       *game::PoolExtensions::PopupSafeArea());
    // A marker text: if the set-up wrote anything for the empty slot, even an empty text, the
    // marker would be gone.
    widget.skillTwo->SetText("left as it was");
    // This set-up lights the glow that belongs to the rarity, which the plain Setup used further
    // down does not.
    widget.SetupNoButton(card);
    EXPECT_EQ(widget.managerName->text(), "Card1");
    EXPECT_EQ(widget.rarity->text(), "<color=yellow>Legendary</color>");
    EXPECT_EQ(widget.skillOne->text(), "+3 Cooling Level");
    EXPECT_EQ(widget.skillTwo->text(), "left as it was") << "an empty ability slot leaves its line";
    EXPECT_EQ(widget.skillThree->text(), "Armor x1.15");
    EXPECT_EQ(widget.managePortrait->sprite(), "manager/male-1");
    EXPECT_TRUE(widget.managePortrait->gameObject().activeSelf());
    EXPECT_TRUE(widget.legendaryCardGlow->activeSelf());
    EXPECT_FALSE(widget.rareCardGlow->activeSelf());

    // The reference still reaches the despawned widget, so the cleared fields can be read here.
    // That has to happen before the next spawn, which may hand out the same object.
    game::PoolExtensions::Despawn(widget);
    EXPECT_EQ(widget.managerModel, nullptr);
    EXPECT_EQ(widget.managerName->text(), "");
    EXPECT_EQ(widget.skillThree->text(), "");
    EXPECT_FALSE(widget.legendaryCardGlow->activeSelf());
    EXPECT_EQ(widget.managePortrait->sprite(), "");

    // The plain set-up shows no glow; a card without a portrait shows none.
    auto& again = game::PoolExtensions::SpawnHere<ManagerCardPrefab>(ManagerCardPrefab::Template(),
                                                                      *game::PoolExtensions::PopupSafeArea());
    again.Setup(faceless);
    EXPECT_FALSE(again.legendaryCardGlow->activeSelf());
    EXPECT_FALSE(again.managePortrait->gameObject().activeSelf());
    EXPECT_EQ(again.rarity->text(), "Common");
}

TEST_F(ManagerPanel, ListsBuildOneCardAFrameEndWithAPlaceholderForAFreeSlot) {
    const game::ManagerPtr equipped = Card(2);
    Equip(equipped);
    // One equipped card in two slots leaves exactly one free, which is what the placeholder needs.
    // The equipped card also counts towards the purchased total, hence 4/10 with three cards in
    // the other list.
    cards->CurrentCardSlots = 2;
    const std::vector<game::ManagerPtr> rest = {Card(1), Card(2), Card(3)};
    StartManagers();
    ManagerDetailsPanel& panel = OpenPanel();
    // The first card at once, each further one a frame end later.
    EXPECT_EQ(WidgetsIn(*panel.unassignedManagersSpot).size(), 1u);
    EXPECT_TRUE(panel.IsBuildingUnequipped());
    StepFrames(1);
    EXPECT_EQ(WidgetsIn(*panel.unassignedManagersSpot).size(), 2u);
    StepFrames(1);
    EXPECT_EQ(WidgetsIn(*panel.unassignedManagersSpot).size(), 3u);
    // The flags are read one step after the third card appeared, which gives the build a frame to
    // end after its last card.
    StepFrames(1);
    EXPECT_FALSE(panel.IsBuildingUnequipped());
    EXPECT_FALSE(panel.IsBuildingEquipped());
    ASSERT_EQ(WidgetsIn(*panel.equippedManagerSpot).size(), 1u);
    ASSERT_NE(panel.spawnedEmptySlot, nullptr) << "one of two slots is free";
    EXPECT_EQ(panel.spawnedEmptySlot->parent(), panel.equippedManagerSpot);
    // Also fixes the order: the widgets follow the order in which the cards were added.
    for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(WidgetsIn(*panel.unassignedManagersSpot)[i]->managerModel, rest[i]);

    EXPECT_EQ(panel.maxEquippedManagersText->text(), "Max equipped managers: 1/2");
    EXPECT_EQ(panel.maxPurchasedManagersText->text(), "Max managers: 4/10");

    // Tapping a card equips it: it moves, the last free slot loses its
    // placeholder; tapping it again moves it back and adds none.
    Tap(WidgetOf(*panel.unassignedManagersSpot, rest[1]));
    EXPECT_TRUE(cards->AssignedCards.Contains(rest[1]));
    EXPECT_EQ(WidgetsOf(*panel.equippedManagerSpot, rest[1]), 1);
    EXPECT_EQ(WidgetsOf(*panel.unassignedManagersSpot, rest[1]), 0);
    EXPECT_EQ(panel.spawnedEmptySlot, nullptr);
    EXPECT_EQ(panel.maxEquippedManagersText->text(), "Max equipped managers: 2/2");
    Tap(WidgetOf(*panel.unassignedManagersSpot, rest[0]));
    EXPECT_FALSE(cards->AssignedCards.Contains(rest[0])) << "no slot left";
    // The widget is looked up again in the equipped spot, because equipping moved the card out of
    // the list it was first tapped in.
    Tap(WidgetOf(*panel.equippedManagerSpot, rest[1]));
    EXPECT_EQ(WidgetsOf(*panel.unassignedManagersSpot, rest[1]), 1);
    EXPECT_EQ(panel.spawnedEmptySlot, nullptr) << "none until the next build of the equipped list";
    EXPECT_EQ(panel.maxEquippedManagersText->text(), "Max equipped managers: 1/2");
}

TEST_F(ManagerPanel, AChangeOrASecondBuildMidBuildShowsEveryCardOnce) {
    std::vector<game::ManagerPtr> all;
    for (int i = 0; i < 5; ++i) all.push_back(Card(1 + i % 3));
    cards->CurrentCardSlots = 2;
    StartManagers();
    ManagerDetailsPanel& panel = OpenPanel();
    // After this step two of the five cards are up, so all[3], the fourth, is still ahead of the
    // build.
    StepFrames(1);
    ASSERT_TRUE(panel.IsBuildingUnequipped());
    // Mid-build: a card the build has not reached yet is equipped and one is
    // bought; the build goes on over the cards it started with.
    game::ManagerEvents::FireManagerSelected(all[3]);
    // Card puts the new card into the collection; the event after it only tells the panel about
    // it.
    const game::ManagerPtr bought = Card(2);
    game::ManagerEvents::FireManagerPurchased(bought);
    // The lambda reads the collection at the time of the call, so it can be used again after later
    // builds. One card equipped and one bought leave five unassigned.
    const auto eachShownOnce = [&] {
        for (const game::ManagerPtr& card : cards->UnassignedCards) {
            EXPECT_EQ(WidgetsOf(*panel.unassignedManagersSpot, card), 1) << "card " << card->Id;
            EXPECT_EQ(WidgetsOf(*panel.equippedManagerSpot, card), 0) << "card " << card->Id;
        }
        // The loop alone would miss a leftover widget of a card that is no longer unassigned; the
        // total catches it.
        EXPECT_EQ(WidgetsIn(*panel.unassignedManagersSpot).size(), cards->UnassignedCards.size());
        EXPECT_EQ(WidgetsOf(*panel.equippedManagerSpot, all[3]), 1);
        EXPECT_EQ(WidgetsOf(*panel.unassignedManagersSpot, all[3]), 0);
    };
    StepFrames(6);
    EXPECT_FALSE(panel.IsBuildingUnequipped());
    eachShownOnce();

    // Two builds started in one frame: the second cancels the first.
    panel.SetupUnEquippedCards();
    // This step lets the first build get under way, so the next call interrupts a running build
    // and the one after it a build that has had no frame yet.
    StepFrames(1);
    panel.SetupUnEquippedCards();
    panel.SetupUnEquippedCards();
    StepFrames(8);
    EXPECT_FALSE(panel.IsBuildingUnequipped());
    eachShownOnce();

    // A slot bought rebuilds the equipped list, with its placeholder.
    SetGems(1000.0);
    ASSERT_TRUE(controller()->BuyNewManagerSlot());
    StepFrames(3);
    // The count covers card widgets only: the placeholder sits in the same spot and the result is
    // still 1.
    EXPECT_EQ(WidgetsIn(*panel.equippedManagerSpot).size(), 1u);
    EXPECT_NE(panel.spawnedEmptySlot, nullptr);
    EXPECT_EQ(panel.maxEquippedManagersText->text(), "Max equipped managers: 1/3");
}

TEST_F(ManagerPanel, TheFilterListsEveryAbilityAndShowsTheCardsHoldingIt) {
    // The armour multiplier sits in slot three of this card and in slot one of the next, so a
    // filter that looked at one slot only would miss one of them.
    const game::ManagerPtr third =
        Card(2, ManagerRarity::Legendary, AbilityType::PlusCooling, AbilityType::PlusSpeed, AbilityType::IncreaseArmorPercent);
    const game::ManagerPtr first = Card(1, ManagerRarity::Common, AbilityType::IncreaseArmorPercent);
    const game::ManagerPtr none = Card(1, ManagerRarity::Common, AbilityType::PlusMaxHeat);
    Equip(none);
    StartManagers();
    ManagerDetailsPanel& panel = OpenPanel();
    StepFrames(4);
    const std::vector<std::string>& options = panel.filterDropdown->options();
    // "All" takes index 0 and eighteen abilities follow. Their texts carry the neutral amounts x1
    // and +0, as no card stands behind them.
    ASSERT_EQ(options.size(), 19u);
    EXPECT_EQ(options[0], "All");
    EXPECT_EQ(options[1], "Armor x1");
    EXPECT_EQ(options[10], "x2 Speed Time x1");
    EXPECT_EQ(options[11], "+0 Armor Level");
    EXPECT_EQ(options[18], "+0 Heat Level");
    EXPECT_TRUE(panel.IsAllSelected());

    // Changing the value rebuilds both lists, so frames have to pass before either is counted.
    panel.filterDropdown->SetValue(1);  // the armour multiplier, held in slot one or three
    StepFrames(4);
    EXPECT_EQ(WidgetsIn(*panel.unassignedManagersSpot).size(), 2u);
    EXPECT_EQ(WidgetsOf(*panel.unassignedManagersSpot, third), 1);
    EXPECT_EQ(WidgetsOf(*panel.unassignedManagersSpot, first), 1);
    EXPECT_TRUE(WidgetsIn(*panel.equippedManagerSpot).empty());

    // Entry 18 is the heat ability, held only by the equipped card, so this time the unassigned
    // list is the empty one.
    panel.filterDropdown->SetValue(18);
    StepFrames(4);
    EXPECT_TRUE(WidgetsIn(*panel.unassignedManagersSpot).empty());
    EXPECT_EQ(WidgetsOf(*panel.equippedManagerSpot, none), 1);

    // Reopened, the panel starts from "All" again and forgets its texts when closed.
    game::PoolExtensions::Despawn(panel);
    EXPECT_EQ(panel.maxEquippedManagersText->text(), "");
    EXPECT_EQ(panel.managerCards, nullptr);
    ManagerDetailsPanel& reopened = OpenPanel();
    StepFrames(4);
    EXPECT_EQ(reopened.filterDropdown->value(), 0);
    EXPECT_EQ(WidgetsIn(*reopened.unassignedManagersSpot).size(), 2u);
}

TEST_F(ManagerPanel, TheDebugToolsOpenThePanelOnTheSessionsCollection) {
    Card(5);
    StartManagers();
    game::DebugController::SetEnabledForTests(true);
    game::PoolExtensions::SpawnHere(game::DebugPanelPopupTemplate(), true);
    Click("DebugPanel/Managers");
    StepFrames(2);
    ManagerDetailsPanel* panel = Shown<ManagerDetailsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown<game::DebugPanel>(), nullptr) << "the debug panel makes way";
    // A pointer comparison: the panel has to work on the session's own collection, not on a copy
    // with equal cards.
    EXPECT_EQ(panel->managerCards, game::ManagersHost::Cards());
    EXPECT_EQ(WidgetsIn(*panel->unassignedManagersSpot).size(), 1u);

    // The collection lasts the session: a scene load keeps the cards.
    OpenMainScene();
    StepFrames(1);
    // The controller is fetched anew after the load, and the card is counted through it.
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(controller()->managerCards->TotalCards(), 1);
}

}  // namespace
}  // namespace ticks::test
