// The item panel in the main scene: the cover until items unlock, the
// purchase buttons, the rows, the details card with its grade upgrade, and
// the award popup in the screens' look.

#include "ScreensFixture.h"

#include "engine/ui/Image.h"
#include "game/audio/GameSounds.h"
#include "game/autobuyers/AutoBuyerModelExtensions.h"
#include "game/base/PoolExtensions.h"
#include "game/currency/GemController.h"
#include "game/items/NewItemAwardPrefab.h"
#include "numbers/clock/TimeController.h"
#include "screens/items/ItemLineItemPrefab.h"
#include "screens/items/ItemPanel.h"
#include "screens/items/ItemScreens.h"
#include "screens/items/SelectedItemDetailsPrefab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::BaseItemSO;
using game::ItemController;
using game::ItemLevel;
using game::SaveGameController;
using numbers::BigDouble;

// The award popup's static state outlives a single test, and SetUp installs the item screens into
// it each time. This hands the shared reset code a way to put that state back.
StaticReset itemScreenResets{[] {
    game::NewItemAwardPrefab::ResetForTests();
}};

class ItemPanelTest : public ScreensFixture {
protected:
    // The panel is built before any economy runs, so each test can still prepare its own record
    // and then call Start. The item screens are installed first, before the panel and before any
    // draw can open an award popup.
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildInPanelArea([](engine::GameObject& area) {
            game::InstallItemScreens();
            game::ItemPanel::Build(area);
        });
    }

    // Starts the main scene on `record`, items unlocked unless told.
    void Start(game::SaveFileModel record, bool unlocked = true) {
        // One level in B is exactly what lifts the panel's cover. The level goes into the record
        // rather than the running model, because the record has to be complete before StartEconomy
        // starts the game on it.
        if (unlocked) record.AutoBuyers[B->GuidId()].Level = BigDouble(1.0);
        SaveGameController::SetSaveFile(std::move(record));
        StartEconomy();
    }
    // The time left is what remains of the item's cycle, not what has passed: 3.5 on a 4 s item
    // means the cycle is one eighth done. It only matters for cyclic items. Owning the same item
    // twice in one record overwrites the first entry.
    static void Own(game::SaveFileModel& record, const BaseItemSO& item, double copies,
                    ItemLevel level = ItemLevel::NONE, float timeLeft = 0.0f) {
        game::OwnedItemModel& owned = record.ItemDataModel.ItemsOwned[item.ItemId()];
        owned.AmountOwned = BigDouble(copies);
        owned.ItemLevel = level;
        owned.TimeLeft = timeLeft;
    }

    static game::ItemPanel& Panel() { return Find<game::ItemPanel>("ItemPanel"); }
    static game::SelectedItemDetailsPrefab& Details() { return *Panel().selectedItemDetails; }
    // Hiding and showing makes the panel read the models afresh. Tests need this after writing a
    // model field directly, since such a write raises no event the panel could hear.
    static void ShowAgain() {
        Panel().gameObject().SetActive(false);
        Panel().gameObject().SetActive(true);
    }
    // The spawned list holds plain components, so the cast relies on each entry being an item row.
    // A cyclic row also passes as this type. An index past the end throws instead of reading a
    // stray pointer.
    static game::ItemLineItemPrefab& Row(std::size_t index) {
        return *static_cast<game::ItemLineItemPrefab*>(Panel().spawnedPrefabs.at(index));
    }
    static std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (engine::Component* row : Panel().spawnedPrefabs)
            names.push_back(static_cast<game::ItemLineItemPrefab*>(row)->itemName->text());
        return names;
    }
    // Gives the first award showing under the popup area, or null when there is no area or no
    // award is active. The active check matters because a closed award that is still a child of
    // the area must not count as open.
    static game::NewItemAwardPrefab* OpenAward() {
        engine::Transform* area = game::PoolExtensions::PopupSafeArea();
        if (area == nullptr) return nullptr;
        for (engine::GameObject* child : area->gameObject().children()) {
            auto* award = child->GetComponent<game::NewItemAwardPrefab>();
            if (award != nullptr && child->activeSelf()) return award;
        }
        return nullptr;
    }
    // Returned by reference so that a test can also set the wallet. Such an assignment raises no
    // gem event, unlike GemController::AddGems, so labels and buttons that wait for the event do
    // not notice it.
    static double& Gems() { return SaveGameController::ResourcesModel().Gems; }
    // The upgrade button is hidden by making its image transparent while its object stays in
    // place, so the alpha tells whether a player sees it, not activeSelf.
    static bool Visible(const engine::Button& button) { return button.image()->color().a > 0.0f; }
};

// ---------------------------------------------------------------------------
// Cover and costs

TEST_F(ItemPanelTest, CoverStandsUntilItemsUnlockThenTheCostsShowAndItStaysUnlocked) {
    game::SaveFileModel record = NewRecord();
    Own(record, *gearBonusItem, 1, ItemLevel::Bronze);  // kept from an earlier run
    // Started with items locked: B has no level, although the record already owns an item.
    Start(std::move(record), false);

    game::ItemPanel& panel = Panel();
    EXPECT_TRUE(panel.blockingPanel->activeSelf());
    EXPECT_EQ(panel.blockingPanelText->text(), "Items are available after buying at least one level in B");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{gearBonusItem->ItemName()})) << "owned items stand behind it";
    EXPECT_EQ(panel.gemCost->text(), "");
    panel.buyItemWithGem->Press();  // unwired: nothing is bought
    EXPECT_DOUBLE_EQ(Gems(), 100.0);
    EXPECT_EQ(OpenAward(), nullptr);

    // Set straight on the model, without a purchase, so the cover only goes once the panel is
    // shown again.
    B->autoBuyerModel().Level = BigDouble(1.0);
    ShowAgain();
    EXPECT_FALSE(panel.blockingPanel->activeSelf());
    EXPECT_EQ(panel.blockingPanelText->text(), "");
    EXPECT_EQ(panel.autobuyerCost->text(), "- 1.00e5 A");
    EXPECT_EQ(panel.gemCost->text(), "10 <sprite=6>");
    EXPECT_EQ(panel.halfPriceCost->text(), "5 <sprite=6>");
    EXPECT_EQ(panel.changeAutoCost->text(), "5 <sprite=6>");

    // Once open, items stay open for the scene.
    B->autoBuyerModel().Level = BigDouble(0.0);
    ShowAgain();
    EXPECT_FALSE(panel.blockingPanel->activeSelf());

    panel.gameObject().SetActive(false);
    for (const engine::Label* label : {panel.autobuyerCost, panel.gemCost, panel.halfPriceCost, panel.changeAutoCost})
        EXPECT_EQ(label->text(), "");
    EXPECT_EQ(panel.buyItemWithGem->onClick.Count(), 0u) << "a hidden panel keeps no listeners";
}

TEST_F(ItemPanelTest, OffersStayBoughtUntilTheNextDrawWithLevels) {
    game::SaveFileModel record = NewRecord();
    // Plenty for the first price of 1e5 levels, so what is tested here is the offers and not the
    // means to pay.
    record.AutoBuyers[A->GuidId()].Level = BigDouble(1e6);
    Start(std::move(record));
    game::ItemPanel& panel = Panel();

    Click(*panel.halfPriceButton);
    EXPECT_DOUBLE_EQ(Gems(), 95.0);
    EXPECT_FALSE(panel.halfPriceButton->interactable());
    // 316.23 is the square root of 1e5: the half price offer halves the exponent of the price, not
    // the price itself, which would read 5.00e4.
    EXPECT_EQ(panel.autobuyerCost->text(), "- 316.23 A");
    Click(*panel.changeAutoButton);
    EXPECT_DOUBLE_EQ(Gems(), 90.0);
    EXPECT_FALSE(panel.changeAutoButton->interactable());

    // Showing the panel again sets the buttons anew, so they can only stay disabled if the bought
    // offers are kept outside the buttons.
    ShowAgain();
    EXPECT_FALSE(panel.halfPriceButton->interactable());
    EXPECT_FALSE(panel.changeAutoButton->interactable());

    // A draw with gems keeps both offers; one with levels spends them.
    ScriptRandom({100, 0});
    Click(*panel.buyItemWithGem);
    EXPECT_FALSE(panel.halfPriceButton->interactable());
    // A draw with levels is given one scripted number and a draw with gems two.
    ScriptRandom({0});
    Click(*panel.buyItemWithAutobuyer);
    EXPECT_TRUE(panel.halfPriceButton->interactable());
    EXPECT_TRUE(panel.changeAutoButton->interactable());
}

// A record made with other autobuyer data names a paying autobuyer that is
// not there: the panel names the first one, and the record now pays with it.
TEST_F(ItemPanelTest, StalePayingAutobuyerFallsBackToTheFirstOne) {
    game::SaveFileModel record = NewRecord();
    const game::Guid stale = Id("0000000009ff");
    record.ItemDataModel.SelectedAutoBuyer = stale;
    Start(std::move(record));
    // Makes sure the id really resolves to nothing; if it named an existing autobuyer, the
    // fallback would never be reached and the checks below would prove nothing.
    ASSERT_EQ(game::AutoBuyerModelExtensions::GetBaseAutoBuyerSO(stale), nullptr);

    EXPECT_EQ(Panel().autobuyerCost->text(), "- 1.00e5 A");
    // The record itself is repaired, not just the label, so the price shown and the autobuyer
    // charged agree.
    EXPECT_EQ(SaveGameController::ItemDataModel().SelectedAutoBuyer, A->GuidId());

    // The refresh after a purchase goes the same way.
    SaveGameController::ItemDataModel().SelectedAutoBuyer = stale;
    // The id was made stale again while the panel is shown, so this click reaches the fallback
    // through the refresh after a purchase and not through showing the panel. The price is the
    // square root of 1e5 again.
    Click(*Panel().halfPriceButton);
    EXPECT_EQ(Panel().autobuyerCost->text(), "- 316.23 A");
}

// ---------------------------------------------------------------------------
// Draws

TEST_F(ItemPanelTest, DrawWithLevelsAddsARowAndOpensTheAwardWithTheItemsTexts) {
    game::SaveFileModel record = NewRecord();
    // Twice the first price: 2e5 less 1e5 leaves 1e5.
    record.AutoBuyers[A->GuidId()].Level = BigDouble(2e5);
    Start(std::move(record));
    ASSERT_TRUE(Panel().spawnedPrefabs.empty());

    ScriptRandom({0});  // the next payer
    Click(*Panel().buyItemWithAutobuyer);
    EXPECT_NEAR(A->autoBuyerModel().Level.toDouble(), 1e5, 1.0);  // B goes on making A levels
    ASSERT_EQ(Panel().spawnedPrefabs.size(), 1u);
    // A checked cast, unlike the one in Row, because the kind of row is itself under test: a plain
    // row gives null here.
    auto* row = dynamic_cast<game::RunTimeItemLineItemPrefab*>(&Row(0));
    ASSERT_NE(row, nullptr) << "a cyclic item gets the row with the bar";
    EXPECT_EQ(row->runTimeItemSO(), gearFlatItem);
    EXPECT_EQ(row->itemName->text(), "<sprite=5> \n Production");
    EXPECT_EQ(row->itemImage->text(), "<sprite=5>");
    EXPECT_EQ(row->qty->text(), "1");
    // The draw also picks who pays next, so the name is read from the record afterwards instead of
    // being assumed. The price has meanwhile gone from 1e5 to 1e10 levels.
    const std::string payer =
        game::AutoBuyerModelExtensions::GetBaseAutoBuyerSO(SaveGameController::ItemDataModel().SelectedAutoBuyer)
            ->autoName;
    EXPECT_EQ(Panel().autobuyerCost->text(), "- 1.00e10 " + payer);

    game::NewItemAwardPrefab* award = OpenAward();
    ASSERT_NE(award, nullptr);
    EXPECT_NE(FindPath(award->gameObject(), "Card/Body"), nullptr) << "the screens' look, not the core's plain tree";
    EXPECT_EQ(award->itemName->text(), "<sprite=5> \n Production");
    EXPECT_EQ(award->itemImage->text(), "<sprite=5>");
    EXPECT_EQ(award->itemDescription->text(), gearFlatItem->ItemDescription());
    EXPECT_EQ(award->qty->text(), "Qty: 1");
    // The labels above are filled by the time the click returns; the two effect texts are read
    // after a frame has run.
    StepFrames(1);
    EXPECT_EQ(award->singleEffect->text(), gearFlatItem->ItemEffect());
    EXPECT_EQ(award->totalEffect->text(), gearFlatItem->TotalEffect());
    // Without this the two comparisons above would also pass if both sides were empty.
    EXPECT_FALSE(award->singleEffect->text().empty());
    Click(*award->closeButton);
    EXPECT_EQ(OpenAward(), nullptr);
    // The closed award is still read through the old pointer: closing hides it and clears its
    // texts for the next use.
    EXPECT_EQ(award->itemName->text(), "");

    // A second copy of the same item: one row, two copies, and it pulses.
    ScriptRandom({100, 0});
    Click(*Panel().buyItemWithGem);
    ASSERT_EQ(Panel().spawnedPrefabs.size(), 1u);
    // Read through the row pointer taken before this draw, so the existing row must have been
    // updated in place, not replaced by a new one.
    EXPECT_EQ(row->qty->text(), "2");
    EXPECT_TRUE(row->button->isPulsing());
    ASSERT_NE(OpenAward(), nullptr);
    EXPECT_EQ(OpenAward()->qty->text(), "Qty: 2");
}

TEST_F(ItemPanelTest, RefusedDrawChangesNothing) {
    Start(NewRecord());  // A has no levels to pay with
    game::ItemPanel& panel = Panel();
    Click(*panel.buyItemWithAutobuyer);
    EXPECT_TRUE(panel.spawnedPrefabs.empty());
    EXPECT_EQ(OpenAward(), nullptr);
    EXPECT_EQ(panel.autobuyerCost->text(), "- 1.00e5 A");
    EXPECT_TRUE(panel.buyItemWithAutobuyer->interactable()) << "draw buttons are never disabled";
    // Written without an event. The refusal therefore has to come from the draw itself when the
    // button is pressed, as the button stays enabled.
    Gems() = 0.0;
    Click(*panel.buyItemWithGem);
    EXPECT_TRUE(panel.spawnedPrefabs.empty());
    EXPECT_TRUE(panel.buyItemWithGem->interactable());
}

// ---------------------------------------------------------------------------
// Details and grades

TEST_F(ItemPanelTest, GradeUpgradeTintsRowAndDetailsAndHidesTheButtonAtGold) {
    game::SaveFileModel record = NewRecord();
    Own(record, *gearBonusItem, 1);
    // Enough for all three grades with a little over: 10, 20 and 25 gems make 55, leaving 5 for
    // the check at the end.
    record.Resources.Gems = 60.0;
    Start(std::move(record));
    game::ItemLineItemPrefab& row = Row(0);
    game::SelectedItemDetailsPrefab& details = Details();
    Click(*row.button);
    ASSERT_TRUE(details.selected());
    EXPECT_EQ(details.itemName->text(), gearBonusItem->ItemName());
    EXPECT_EQ(details.qty->text(), "Qty: 1");

    struct Step {
        ItemLevel level;
        engine::Color tint;
        const char* caption;
        bool visible;
        bool interactable;
        double gemsAfterUpgrade;  // negative: the step only looks
    };
    // Each entry describes the screen before its own upgrade, while its gems are those left after
    // the click. The result of one upgrade is thus checked at the start of the next step, and Gold
    // ends the chain.
    const Step steps[] = {
        {ItemLevel::NONE, ItemController::None, "Bronze: 10 <sprite=6>", true, true, 50.0},
        {ItemLevel::Bronze, ItemController::Bronze, "Silver: 20 <sprite=6>", true, true, 30.0},
        {ItemLevel::Silver, ItemController::Silver, "Gold: 25 <sprite=6>", true, true, 5.0},
        {ItemLevel::Gold, ItemController::Gold, "", false, false, -1.0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.level));
        ASSERT_EQ(gearBonusItem->ItemLevel(), step.level);
        EXPECT_EQ(row.itemLevel->color(), step.tint);
        EXPECT_EQ(details.itemLevel->color(), step.tint);
        EXPECT_EQ(details.upgradeButtonCost->text(), step.caption);
        EXPECT_EQ(Visible(*details.upgradeButton), step.visible);
        EXPECT_EQ(details.upgradeButton->interactable(), step.interactable);
        if (step.gemsAfterUpgrade < 0) continue;
        Click(*details.upgradeButton);
        EXPECT_DOUBLE_EQ(Gems(), step.gemsAfterUpgrade);
    }

    // Short of gems the button shows its price but cannot be pressed, and
    // follows the wallet.
    game::OwnedItemModel& owned = ItemController::GetOwnedItem(gearBonusItem->ItemId());
    // The grade is put back by hand, which tells the card nothing; tapping the row again makes it
    // read the item anew. The wallet still holds 5 gems, too few for the price of 25.
    owned.ItemLevel = ItemLevel::Silver;
    Click(*row.button);
    EXPECT_EQ(details.upgradeButtonCost->text(), "Gold: 25 <sprite=6>");
    EXPECT_TRUE(Visible(*details.upgradeButton));
    EXPECT_FALSE(details.upgradeButton->interactable());
    // Brings the wallet to exactly 25 gems, so a balance equal to the price is enough.
    game::GemController::AddGems(20.0);
    EXPECT_TRUE(details.upgradeButton->interactable());
}

TEST_F(ItemPanelTest, CyclicRowsFillWithTheCycleAndOnlyThePlainKindShowsTimeLeft) {
    game::SaveFileModel record = NewRecord();
    Own(record, *gearFlatItem, 1, ItemLevel::NONE, 3.5f);   // every 4 s
    Own(record, *freeLevelItem, 1, ItemLevel::NONE, 1.5f);  // every 2 s, on A
    Start(std::move(record));
    ASSERT_EQ(Panel().spawnedPrefabs.size(), 2u);

    // The scene's first frame ran a frame of each cycle. Paused, the cycles
    // stand still while the screen still refreshes.
    constexpr float kFirst = static_cast<float>(kFrame);
    // Stops the cycles so that the expected fills stay exact however many frames the loop below
    // steps.
    numbers::TimeController::FreezeSpeed();
    StepFrames(1);
    struct Case {
        std::size_t row;
        BaseItemSO* item;
        float fill;
        const char* timeLeft;
    };
    // The fill is the part of the cycle already done. The first item has 3.5 s less one frame left
    // of 4 s, so its bar stands just above 0.125; the second has 1.5 s less one frame of 2 s, just
    // above 0.25. Just under 3.5 s reads as 3s.
    const Case cases[] = {{0, gearFlatItem, 1.0f - (3.5f - kFirst) / 4.0f, "3s"},
                          {1, freeLevelItem, 1.0f - (1.5f - kFirst) / 2.0f, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->ItemName());
        auto* row = dynamic_cast<game::RunTimeItemLineItemPrefab*>(&Row(c.row));
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(row->progressSlider->fillAmount(), c.fill, 1e-4f);
        // The details card shows one item at a time, so each case has to select its own row before
        // reading the card.
        Click(*row->button);
        StepFrames(1);
        EXPECT_EQ(Details().timeLeft->text(), c.timeLeft);
        EXPECT_EQ(Details().singleEffect->text(), c.item->ItemEffect());
    }

    // The cycles must run again before time is stepped, or the bar would stay where it was.
    numbers::TimeController::NormalSpeed();
    StepSeconds(1.0);
    auto& gearRow = static_cast<game::RunTimeItemLineItemPrefab&>(Row(0));
    // One second on, 2.5 s less the first frame remain, a fill of about 0.375. The wider tolerance
    // of 0.01 allows 0.04 s of the 4 s cycle for stepping in frames.
    EXPECT_NEAR(gearRow.progressSlider->fillAmount(), 1.0f - (2.5f - kFirst) / 4.0f, 0.01f);
}

// Nothing owned, nothing tapped, or shown again after a tap: the details
// card is empty and its upgrade button invisible and dead.
TEST_F(ItemPanelTest, DetailsStartEmptyAndForgetTheSelectionWhenShownAgain) {
    game::SaveFileModel record = NewRecord();
    Own(record, *gearFlatItem, 1);
    Start(std::move(record));
    StepFrames(1);
    game::SelectedItemDetailsPrefab& details = Details();
    // Run both before the first tap and after the panel is shown again, so a card that was used
    // has to end up exactly like one that never was.
    const auto expectEmpty = [&details] {
        EXPECT_FALSE(details.selected());
        EXPECT_EQ(details.baseItemSO(), nullptr);
        EXPECT_EQ(details.itemAttribute(), game::ItemAttribute::NONE);
        for (const engine::Label* label : {details.itemName, details.qty, details.singleEffect, details.timeLeft,
                                           details.upgradeButtonCost})
            EXPECT_EQ(label->text(), "");
        EXPECT_FALSE(Visible(*details.upgradeButton));
        EXPECT_FALSE(details.upgradeButton->interactable());
        // The same tint an owned item without a grade has, so the colour alone does not tell an
        // empty card from a selected item.
        EXPECT_EQ(details.itemLevel->color(), ItemController::None);
        EXPECT_TRUE(details.emptyHint->gameObject().activeSelf()) << "the empty card says what it is for";
    };
    expectEmpty();

    Click(*Row(0).button);
    StepFrames(1);
    EXPECT_TRUE(details.selected());
    EXPECT_FALSE(details.emptyHint->gameObject().activeSelf());
    EXPECT_EQ(details.itemAttribute(), game::ItemAttribute::RunTime);
    ShowAgain();
    StepFrames(1);
    expectEmpty();
    // The panel is shown at this point, so even a visible card holds no gem listener while nothing
    // is selected. One left over from each selection would pile up and act on an item no longer
    // shown.
    EXPECT_EQ(game::EventsController::UpdateGems.Count(), 0u) << "no listener left behind";
}

// ---------------------------------------------------------------------------
// Sounds

class ItemPanelSoundsTest : public ItemPanelTest {
protected:
    // Listening starts before the economy does, so sounds made while starting are counted too.
    void SetUp() override {
        ItemPanelTest::SetUp();
        ListenToSounds();
    }
    // Past the player's gap for an effect played again at once.
    void Pause() { StepSeconds(0.2); }
};

// The two offers raise no event of their own, so the panel chimes for them;
// a grade and a draw already sound through the item's events.
TEST_F(ItemPanelSoundsTest, OffersChimeAndGradesAndDrawsKeepTheirOwnSounds) {
    game::SaveFileModel record = NewRecord();
    Own(record, *gearBonusItem, 1);
    Start(std::move(record));
    game::ItemPanel& panel = Panel();
    Pause();
    // Counted from here because starting may already have played some; the checks below compare
    // against this number.
    const int purchases = Played(game::SoundEffect::Purchase);

    // Each click is followed by a pause, since a second chime too soon after the first would not
    // be played and the count would fall short.
    Click(*panel.halfPriceButton);
    Pause();
    Click(*panel.changeAutoButton);
    Pause();
    EXPECT_EQ(Played(game::SoundEffect::Purchase), purchases + 2);

    Click(*Row(0).button);
    // Exactly one more purchase sound is expected: if the panel chimed for a grade as well, the
    // item's own event would make it two.
    Click(*Details().upgradeButton);
    Pause();
    EXPECT_EQ(Played(game::SoundEffect::Purchase), purchases + 3);

    ScriptRandom({100, 0});
    Click(*panel.buyItemWithGem);
    Pause();
    EXPECT_EQ(Played(game::SoundEffect::ItemAward), 1);
    // The draw took gems too, yet it adds no purchase sound; the award sound stands alone for it.
    EXPECT_EQ(Played(game::SoundEffect::Purchase), purchases + 3);

}

}  // namespace
}  // namespace ticks::test
