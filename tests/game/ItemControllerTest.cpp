// The item service in the main scene: the price, the draw, the grant, both
// purchases and their gem offers, prestige, and what creation and scene
// start do with the item list and the saved paying autobuyer.

#include "EconomyFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/base/PoolExtensions.h"
#include "game/items/NewItemAwardPrefab.h"
#include "game/items/RunTimeItemPrefabRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::BaseItemSO;
using game::ItemController;
using game::ItemLevel;
using game::SaveGameController;
using numbers::BigDouble;

double D(const BigDouble& value) { return value.toDouble(); }
// Prices are compared by their exponent because they outgrow a double: one case below reaches 10
// to the power of 2645.
double Log10(const BigDouble& value) { return value.log10().toDouble(); }

// Passes the script on and notes every integer range asked for.
class RecordingRandom final : public engine::IRandomSource {
public:
    // Keeps a plain reference, so the wrapped source has to outlive this object.
    explicit RecordingRandom(engine::IRandomSource& inner) : inner_(inner) {}
    int Range(int minInclusive, int maxExclusive) override {
        ranges.emplace_back(minInclusive, maxExclusive);
        return inner_.Range(minInclusive, maxExclusive);
    }
    float Range(float minInclusive, float maxInclusive) override { return inner_.Range(minInclusive, maxInclusive); }
    float Value() override { return inner_.Value(); }

    std::vector<std::pair<int, int>> ranges;

private:
    engine::IRandomSource& inner_;
};

class ItemService : public ticks::test::EconomyFixture {
protected:
    // Dereferenced without a check, so it may be called only once StartEconomy has created the
    // service.
    static ItemController& Items() { return *ItemController::Instance(); }
    static game::ItemDataModel& Model() { return SaveGameController::ItemDataModel(); }
    static double& Gems() { return SaveGameController::ResourcesModel().Gems; }

    static void SetLevels(game::BaseAutoBuyerSO* autobuyer, double levels) {
        autobuyer->autoBuyerModel().Level = BigDouble(levels);
    }
    // Writes the saved state directly and bypasses the grant, so the purchase counts stay as they
    // were.
    static void Own(const BaseItemSO& item, double copies, ItemLevel level = ItemLevel::NONE, float timeLeft = 0.0f) {
        game::OwnedItemModel& model = ItemController::GetOwnedItem(item.ItemId());
        model.AmountOwned = BigDouble(copies);
        model.ItemLevel = level;
        model.TimeLeft = timeLeft;
    }
    static double Copies(const BaseItemSO& item) { return D(item.AmountOwned()); }

    // A record whose promised first draw is already spent.
    void StartDrawing() {
        // The flag is cleared before the service starts. Were it still set, the first purchase
        // would hand out the promised item without a roll, and the scripted values would go to the
        // wrong draws.
        game::SaveFileModel record = NewRecord();
        record.ItemDataModel.NeverBoughtItem = false;
        SaveGameController::SetSaveFile(std::move(record));
        StartEconomy();
    }

    // The result is read at once, with no frame stepped in between, which works because the task
    // is already complete on return.
    static bool Buy(engine::Task<bool> purchase) {
        EXPECT_TRUE(purchase.IsCompleted()) << "a purchase completes inside its call";
        return purchase.Result();
    }

    // Inactive children are left out, so the count covers only runners in use.
    static std::size_t Runners() {
        std::size_t count = 0;
        for (const engine::GameObject* child : Items().gameObject().children()) {
            if (child->activeSelf() && child->GetComponent<game::RunTimeItemPrefabRunner>() != nullptr) ++count;
        }
        return count;
    }

    // Gives null both when there is no popup area and when the area holds no award, so callers
    // check it before use.
    static game::NewItemAwardPrefab* Award() {
        engine::Transform* area = game::PoolExtensions::PopupSafeArea();
        return area != nullptr ? area->gameObject().GetComponentInChildren<game::NewItemAwardPrefab>() : nullptr;
    }
};

// ---------------------------------------------------------------------------
// Price

TEST_F(ItemService, PriceGrowsWithTheRunsLevelPurchasesAndHalvesItsExponent) {
    // The price needs only a record and no running service, so the economy is not started here.
    SaveGameController::SetSaveFile(NewRecord());
    struct Case {
        double bought;
        bool half;
        double log10Price;
    };
    // Above 10 the five running tests multiply the count by 48.
    const Case cases[] = {
        {0, false, 5.0},  {1, false, 10.0},  {10, false, 55.0}, {11, false, 2645.0},
        {0, true, 2.5},   {11, true, 1322.5},
    };
    // The exponent is 5 + 5 * count: 5, 10 and 55 for counts of 0, 1 and 10. At 11 the count
    // becomes 11 * 48 = 528 and the exponent 5 + 2640 = 2645. Half price halves the whole
    // exponent, which gives 1322.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bought << (c.half ? " at half price" : ""));
        Model().ItemsBoughtThisPrestigeWithAutobuyers = c.bought;
        Model().HalfPriceBought = c.half;
        EXPECT_NEAR(Log10(ItemController::NextItemCost()), c.log10Price, 1e-9);
    }
    Model().ItemsBoughtThisPrestigeWithAutobuyers = 0;
    Model().HalfPriceBought = true;
    // Halving the exponent of 5 gives 10 to the power of 2.5, about 316, and not 50000, which
    // would be half the price.
    EXPECT_NEAR(D(ItemController::GetNextItemCost()), 316.2278, 1e-4);
}

// ---------------------------------------------------------------------------
// Draw

TEST_F(ItemService, FirstDrawIsThePromisedItemWithoutARoll) {
    // A drop chance of zero shows that the promise does not depend on it.
    data->firstItemPromisedDrop->dropChance = 0;
    StartEconomy();
    ASSERT_TRUE(Model().NeverBoughtItem);
    ScriptRandom(); // no value: a roll would fail the test
    EXPECT_EQ(Items().DrawItem().Result(), gearFlatItem);
    EXPECT_FALSE(Model().NeverBoughtItem);
}

TEST_F(ItemService, OneRollDecidesTheCandidatesAndThePickIsUniform) {
    auto levelledOnly = std::make_shared<game::AutobuyerMultiItemSO>();
    levelledOnly->itemId.guid = Id("000000000104");
    levelledOnly->dropChance = 100;
    levelledOnly->autobuyerAffected = C;
    // Added before the start, because the service takes in the item list when it is created.
    data->itemList->Items.push_back(levelledOnly);
    StartDrawing();

    // An item is a candidate when its drop chance is at least the roll and the autobuyer it needs
    // owns a level. A roll of 25 therefore still admits gearBonus and 26 does not. With roll 0 and
    // a level on C three remain, since freeLevel lacks its level of A, and index 2 is the added
    // item.
    struct Case {
        int roll;
        double cLevels;
        int pick;
        int count;
        BaseItemSO* expected;
    };
    // Candidates in list order: gearFlat (100), freeLevel (50, needs A), gearBonus (25), multi (100, needs C).
    const Case cases[] = {
        {100, 0, 0, 1, gearFlatItem},
        {100, 1, 1, 2, levelledOnly.get()},
        {25, 0, 1, 2, gearBonusItem},
        {26, 0, 0, 1, gearFlatItem},
        {0, 1, 2, 3, levelledOnly.get()},
    };
    ticks::test::ScriptedRandom& script = ScriptRandom();
    // Wrapped around the script, so the test fixes the answers and still sees which ranges were
    // asked for.
    auto recorder = std::make_shared<RecordingRandom>(script);
    engine::Random::SetSource(recorder);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll);
        SetLevels(C, c.cLevels);
        recorder->ranges.clear();
        // The values are used up in the order of the draws, so the roll has to come before the
        // index.
        script.Push({static_cast<double>(c.roll), static_cast<double>(c.pick)});
        EXPECT_EQ(Items().DrawItem().Result(), c.expected);
        // 0..100 inclusive for the roll, then an index among the candidates.
        EXPECT_EQ(recorder->ranges, (std::vector<std::pair<int, int>>{{0, 101}, {0, c.count}}));
    }
}

TEST_F(ItemService, DrawWithNoCandidateStillGrantsAndKeepsThePayment) {
    gearFlatItem->dropChance = 40;
    StartDrawing();
    // Roll 100 beats every drop chance: the roll is ignored, freeLevel is
    // still out (A owns no level), the pick is among the other two.
    ScriptRandom({100, 1});
    ASSERT_TRUE(Buy(Items().SpendGemOnItem()));
    // An item costs 10 of the 100 gems, and the payment stands although no drop chance met the
    // roll.
    EXPECT_DOUBLE_EQ(Gems(), 90.0);
    EXPECT_DOUBLE_EQ(Copies(*gearBonusItem), 1.0);
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtEver, 1.0);
}

TEST_F(ItemService, DrawWithNothingLeftFallsBackToThePromisedItem) {
    // The promised item is not in the list; the only listed one needs A.
    const std::vector<std::shared_ptr<BaseItemSO>> kept = data->itemList->Items; // the scene still points at them
    // Removes gearFlat at the front and gearBonus at the end. What remains is freeLevel, which
    // stays out because A owns no level.
    data->itemList->Items.erase(data->itemList->Items.begin());
    data->itemList->Items.pop_back();
    StartDrawing();
    // One value is enough: the roll is made, but with no candidates there is no index to draw.
    ScriptRandom({100});
    ASSERT_TRUE(Buy(Items().SpendGemOnItem()));
    EXPECT_DOUBLE_EQ(Copies(*gearFlatItem), 1.0);
    EXPECT_DOUBLE_EQ(Copies(*freeLevelItem), 0.0);
}

TEST_F(ItemService, PurchaseWithoutAPromisedItemIsRefusedBeforeAnythingIsPaid) {
    data->firstItemPromisedDrop = nullptr;
    StartDrawing();
    // Ten times the price of 100000, so the refusal below cannot come from a lack of levels.
    SetLevels(A, 1e6);
    EXPECT_FALSE(Buy(Items().SpendGemOnItem()));
    EXPECT_FALSE(Buy(Items().SpendAutobuyerOnItem()));
    EXPECT_DOUBLE_EQ(Gems(), 100.0);
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 1e6);
}

// ---------------------------------------------------------------------------
// Grant

TEST_F(ItemService, GrantCountsShowsAndStartsACycleRunnerOnce) {
    StartEconomy();
    std::vector<BaseItemSO*> told;
    // The comparison inside the handler works because every purchase in this test yields the same
    // item: copies and total go to 1 together, then to 2.
    game::ItemEventController::UpdateItemQty.Add([&](BaseItemSO* item) {
        told.push_back(item);
        EXPECT_DOUBLE_EQ(Copies(*item), Model().ItemsBoughtEver) << "raised after the copy and the count";
    });
    EXPECT_EQ(Runners(), 0u);
    ASSERT_TRUE(Buy(Items().SpendGemOnItem()));
    EXPECT_EQ(Runners(), 1u);
    ASSERT_NE(Award(), nullptr);
    EXPECT_EQ(Award()->baseItemSO(), gearFlatItem);
    EXPECT_EQ(Award()->itemName->text(), gearFlatItem->ItemName());
    EXPECT_EQ(Award()->itemImage->text(), "<sprite=5>");
    EXPECT_EQ(Award()->qty->text(), "Qty: 1");

    // The runner drives the cycle: the fresh copy fires in its first frame.
    StepFrames(1);
    EXPECT_FLOAT_EQ(gearFlatItem->TimeLeft(), 4.0f);

    // A second copy of the same item gets no second runner.
    ScriptRandom({100, 0});
    // The first purchase used up the promise, so this one rolls. At 100 gearFlat is the only
    // candidate, and index 0 picks it again.
    ASSERT_TRUE(Buy(Items().SpendGemOnItem()));
    EXPECT_EQ(Runners(), 1u);
    EXPECT_EQ(told, (std::vector<BaseItemSO*>{gearFlatItem, gearFlatItem}));
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtThisPrestigeWithGems, 2.0);

    // A tap closes the popup.
    game::NewItemAwardPrefab* award = Award();
    award->closeButton->Press();
    // Runs any deferred part of the closing before the popup's state is checked. The pointer was
    // taken before the tap, so the same popup can still be looked at.
    engine().FlushDeferred();
    EXPECT_FALSE(award->gameObject().activeSelf());
    EXPECT_EQ(award->baseItemSO(), nullptr);
}

TEST_F(ItemService, OwnedCyclicItemsGetRunnersWhenTheSceneStarts) {
    // The copies are put into the record and not bought, so a runner can come only from the scene
    // start. Of the two items, gearFlat is the one with a cycle.
    game::SaveFileModel record = NewRecord();
    record.ItemDataModel.ItemsOwned[gearFlatItem->ItemId()].AmountOwned = BigDouble(1.0);
    record.ItemDataModel.ItemsOwned[gearBonusItem->ItemId()].AmountOwned = BigDouble(1.0);
    SaveGameController::SetSaveFile(std::move(record));
    StartEconomy();
    EXPECT_EQ(Runners(), 1u) << "the passive item runs no cycle";
}

TEST_F(ItemService, GrantedAutobuyerPassiveItemReachesItsAutobuyer) {
    auto multi = std::make_shared<game::AutobuyerMultiItemSO>();
    multi->itemId.guid = Id("000000000104");
    multi->dropChance = 100;
    multi->effectAmountPer = 0.5;
    multi->autobuyerAffected = A;
    const std::vector<std::shared_ptr<BaseItemSO>> kept = data->itemList->Items; // the scene still points at them
    // With just these two in the list, index 1 below means multi.
    data->itemList->Items = {kept[0], multi};
    StartDrawing();
    EXPECT_EQ(A->autobuyerMultiItem, multi.get()) << "linked when the service is created";
    // multi needs a level on A to be a candidate, so this has to come before the purchase.
    SetLevels(A, 1);
    ScriptRandom({100, 1});
    ASSERT_TRUE(Buy(Items().SpendGemOnItem()));
    // One copy at 0.5 each gives a factor of 1 + 0.5.
    EXPECT_DOUBLE_EQ(D(A->autobuyerMultiItemEffect), 1.5);
}

TEST_F(ItemService, DrawnOrbItemComesAtBronzeAndSurvivesPrestige) {
    auto orbs = std::make_shared<game::EnhancementOrbPerSecondSO>();
    orbs->itemId.guid = Id("000000000105");
    orbs->dropChance = 100;
    orbs->effectAmountPer = 1.0;
    orbs->timeToRun = 10.0f;
    // Placed at the end of the list. A roll of 100 leaves gearFlat and this item, so index 1 picks
    // it.
    data->itemList->Items.push_back(orbs);
    StartDrawing();
    ScriptRandom({100, 1});
    ASSERT_TRUE(Buy(Items().SpendGemOnItem()));
    EXPECT_EQ(orbs->ItemLevel(), ItemLevel::Bronze);
    Items().PrestigeReset();
    // The copy survives because the draw gave it a grade; an ungraded item would be back at 0.
    EXPECT_DOUBLE_EQ(Copies(*orbs), 1.0);
}

// ---------------------------------------------------------------------------
// Purchases

TEST_F(ItemService, LevelPurchasePaysRaisesThePriceAndDrawsTheNextPayer) {
    StartEconomy();
    ASSERT_EQ(ItemController::AutoBuyerToSpend(), A->GuidId());
    // One level short of the price. The refusal must leave the levels, the promise and the count
    // that drives the price untouched.
    SetLevels(A, 99999);
    EXPECT_FALSE(Buy(Items().SpendAutobuyerOnItem()));
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 99999.0);
    EXPECT_TRUE(Model().NeverBoughtItem);
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtThisPrestigeWithAutobuyers, 0.0);

    // Exactly the price, which is enough and leaves A at 0. A is then out of the draw for the next
    // payer, where C remains with its 3 levels.
    SetLevels(A, 100000);
    SetLevels(C, 3);
    Model().HalfPriceBought = false;
    Model().ChangeAutoBought = true;
    ScriptRandom({0}); // the next payer among the levelled: C alone
    // The promise is still open, so the item itself takes no scripted value, and the single 0 is
    // left for the payer.
    ASSERT_TRUE(Buy(Items().SpendAutobuyerOnItem()));
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 0.0);
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtThisPrestigeWithAutobuyers, 1.0);
    EXPECT_FALSE(Model().ChangeAutoBought);
    EXPECT_EQ(Model().SelectedAutoBuyer, C->GuidId());
    // The count went from 0 to 1, which lifts the exponent from 5 to 10.
    EXPECT_NEAR(Log10(ItemController::NextItemCost()), 10.0, 1e-9);
}

TEST_F(ItemService, LevelPurchaseKeepsThePayerWhenNobodyOwnsALevelAfterIt) {
    StartDrawing();
    // Exactly the price again: paying takes B to 0, so no autobuyer has a level when the next
    // payer would be drawn.
    SetLevels(B, 100000);
    Model().SelectedAutoBuyer = B->GuidId();
    ScriptRandom({100, 0}); // the draw only: no payer is drawn
    ASSERT_TRUE(Buy(Items().SpendAutobuyerOnItem()));
    EXPECT_EQ(Model().SelectedAutoBuyer, B->GuidId());
}

TEST_F(ItemService, StalePayerGuidPaysWithTheFirstTickAutobuyer) {
    game::SaveFileModel record = NewRecord();
    // Belongs to no autobuyer, as in a record whose payer is no longer in the game.
    record.ItemDataModel.SelectedAutoBuyer = Id("00000000dead");
    SaveGameController::SetSaveFile(std::move(record));
    StartEconomy();
    EXPECT_EQ(ItemController::AutoBuyerToSpend(), A->GuidId());
    SetLevels(A, 100000);
    ASSERT_TRUE(Buy(Items().SpendAutobuyerOnItem()));
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 0.0);
}

TEST_F(ItemService, GemPurchaseLeavesThePriceAndTheOffersAlone) {
    StartEconomy();
    Model().HalfPriceBought = true;
    Model().ChangeAutoBought = true;
    Model().SelectedAutoBuyer = B->GuidId();
    // The price of exactly one item, so the second attempt at the end must be refused and must not
    // raise the total.
    Gems() = 10.0;
    ASSERT_TRUE(Buy(Items().SpendGemOnItem()));
    EXPECT_DOUBLE_EQ(Gems(), 0.0);
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtThisPrestigeWithGems, 1.0);
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtThisPrestigeWithAutobuyers, 0.0);
    EXPECT_TRUE(Model().HalfPriceBought);
    EXPECT_TRUE(Model().ChangeAutoBought);
    EXPECT_EQ(Model().SelectedAutoBuyer, B->GuidId());

    EXPECT_FALSE(Buy(Items().SpendGemOnItem()));
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtEver, 1.0);
}

TEST_F(ItemService, DebugModePurchasesTakeNoPayment) {
    StartEconomy();
    ItemController::DebugModeOn = true;
    Gems() = 0.0;
    EXPECT_TRUE(Buy(Items().SpendGemOnItem()));
    // Roll and index only. The promise went with the gem purchase, and no autobuyer owns a level,
    // so there is no payer to draw.
    ScriptRandom({100, 0});
    EXPECT_TRUE(Buy(Items().SpendAutobuyerOnItem()));
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtEver, 2.0);
    // Purchases that cost nothing are still counted, so the price goes on rising in debug mode.
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtThisPrestigeWithAutobuyers, 1.0);

    // The flag is static and would carry over into later tests. Destroying the service clears it,
    // and the destruction itself waits for the flush.
    engine::GameObject::Destroy(Items().gameObject());
    engine().FlushDeferred();
    EXPECT_FALSE(ItemController::DebugModeOn);
}

TEST_F(ItemService, HalfPriceIsSoldOncePerLevelPurchase) {
    StartDrawing();
    ASSERT_TRUE(Items().BuyHalfPrice());
    EXPECT_DOUBLE_EQ(Gems(), 95.0);
    // Refused because the offer is already taken, not for lack of gems: 95 are left and it costs
    // 5.
    EXPECT_FALSE(Items().BuyHalfPrice());
    EXPECT_DOUBLE_EQ(Gems(), 95.0);
    EXPECT_NEAR(D(ItemController::NextItemCost()), 316.2278, 1e-4);

    // Enough for the halved price of about 316 but far below the full 100000. Some 83 levels
    // remain, so A still counts as levelled when the next payer is drawn.
    SetLevels(A, 400);
    ScriptRandom({100, 0, 0}); // roll, pick, then the next payer: A, the only one levelled
    ASSERT_TRUE(Buy(Items().SpendAutobuyerOnItem()));
    EXPECT_FALSE(ItemController::HalfPriceBought());
    // The offer is used up, so the exponent for one purchase is the full 10 and not 5.
    EXPECT_NEAR(Log10(ItemController::NextItemCost()), 10.0, 1e-9);

    // One gem short of the offer's price, and the flag must stay clear after the refusal.
    Gems() = 4.0;
    EXPECT_FALSE(Items().BuyHalfPrice());
    EXPECT_FALSE(ItemController::HalfPriceBought());
}

TEST_F(ItemService, ChangeOfPayerPicksTheLastAutobuyerAboveThePrice) {
    StartEconomy();
    struct Case {
        double a, b, c;
        game::BaseAutoBuyerSO* expected;
    };
    // No item is bought in the loop, so the price stays at 100000. When nobody is above it the
    // choice falls back to A, even with no levels at all. 100000 on C is not enough, while 100001
    // on A is.
    const Case cases[] = {
        {0, 0, 0, A},
        {0, 0, 100000, A}, // strictly above the price only
        {100001, 0, 0, A},
        {100001, 3e5, 0, B},
        {100001, 3e5, 1e6, C},
    };
    for (const Case& c : cases) {
        SetLevels(A, c.a);
        SetLevels(B, c.b);
        SetLevels(C, c.c);
        // Set to C before each case, so that a result of A or B proves a real change.
        Model().SelectedAutoBuyer = C->GuidId();
        const double gems = Gems();
        // Sold again in every round although ChangeAutoBought is already set after the first,
        // unlike the half price. Five rounds take 25 gems in all.
        ASSERT_TRUE(Items().BuyChangeAutoBuyer());
        EXPECT_DOUBLE_EQ(Gems(), gems - 5.0);
        EXPECT_EQ(Model().SelectedAutoBuyer, c.expected->GuidId()) << c.expected->AutoName();
        EXPECT_TRUE(ItemController::ChangeAutoBought());
    }
    Gems() = 4.0;
    Model().SelectedAutoBuyer = B->GuidId();
    EXPECT_FALSE(Items().BuyChangeAutoBuyer());
    EXPECT_EQ(Model().SelectedAutoBuyer, B->GuidId());
}

// ---------------------------------------------------------------------------
// Prestige, creation and scene start

TEST_F(ItemService, PrestigeResetsTheRunButKeepsGradedItems) {
    StartEconomy();
    // One ungraded item and two graded ones: the reset must empty the first and leave copies,
    // grade and running time of the others alone.
    Own(*gearFlatItem, 3, ItemLevel::NONE, 2.0f);
    Own(*freeLevelItem, 2, ItemLevel::Bronze, 1.5f);
    Own(*gearBonusItem, 1, ItemLevel::Gold);
    Model().ItemsBoughtThisPrestigeWithAutobuyers = 4;
    Model().ItemsBoughtThisPrestigeWithGems = 2;
    Model().ItemsBoughtEver = 6;
    Model().HalfPriceBought = true;
    Model().ChangeAutoBought = true;
    Model().NeverBoughtItem = false;
    Model().SelectedAutoBuyer = C->GuidId();

    Items().PrestigeReset();
    // Four purchases would give an exponent of 25, halved to 12.5 by the offer. A result of 5
    // needs both the count and the offer to be cleared.
    EXPECT_NEAR(Log10(ItemController::NextItemCost()), 5.0, 1e-9);
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtThisPrestigeWithGems, 0.0);
    EXPECT_FALSE(Model().HalfPriceBought);
    EXPECT_FALSE(Model().ChangeAutoBought);
    EXPECT_EQ(Model().SelectedAutoBuyer, A->GuidId());
    // The total and the promise belong to the whole save and not to the run. If the flag were set
    // again, every prestige would hand out the promised item once more.
    EXPECT_DOUBLE_EQ(Model().ItemsBoughtEver, 6.0);
    EXPECT_FALSE(Model().NeverBoughtItem);
    EXPECT_DOUBLE_EQ(Copies(*gearFlatItem), 0.0);
    EXPECT_DOUBLE_EQ(Copies(*freeLevelItem), 2.0);
    EXPECT_FLOAT_EQ(freeLevelItem->TimeLeft(), 1.5f);
    EXPECT_DOUBLE_EQ(Copies(*gearBonusItem), 1.0);
    EXPECT_EQ(gearBonusItem->ItemLevel(), ItemLevel::Gold);
}

TEST_F(ItemService, DuplicateGuidIsLoggedAndSkipped) {
    auto twin = std::make_shared<game::GearFlatIncreaseItemSO>();
    twin->itemId.guid = gearFlatItem->ItemId();
    twin->timeToRun = 1.0f;
    data->itemList->Items.push_back(twin);
    game::SaveFileModel record = NewRecord();
    // Ownership is stored by id, so the twin would count as owned too and get a second runner if
    // it were not skipped.
    record.ItemDataModel.ItemsOwned[gearFlatItem->ItemId()].AmountOwned = BigDouble(1.0);
    SaveGameController::SetSaveFile(std::move(record));
    StartEconomy();

    bool logged = false;
    // Looks for the id within the error text, so neither the exact wording nor other log entries
    // matter.
    for (const engine::LogRecord& entry : engine::Log::Records()) {
        if (entry.type == engine::LogType::Error && entry.message.find(gearFlatItem->ItemId().ToString()) != std::string::npos)
            logged = true;
    }
    EXPECT_TRUE(logged);
    // Compares pointers: the first item in the list keeps the id, not the twin added later.
    EXPECT_EQ(Items().GetItemSO(gearFlatItem->ItemId()), gearFlatItem);
    EXPECT_EQ(game::ItemControllerExtensions::GetItemSO(gearBonusItem->ItemId()), gearBonusItem);
    EXPECT_EQ(Items().GetItemSO(Id("00000000dead")), nullptr);
    EXPECT_EQ(Runners(), 1u) << "the twin gets no runner of its own";
}

TEST_F(ItemService, SceneStartChoosesAPayerAndItemsOpenWithTheRequiredAutobuyer) {
    StartEconomy();
    EXPECT_EQ(Model().SelectedAutoBuyer, A->GuidId());
    EXPECT_EQ(Items().GetItemRequiredToUnlockName(), "B");
    EXPECT_FALSE(Items().IsUnlocked());
    SetLevels(B, 1);
    EXPECT_TRUE(Items().IsUnlocked());
    // The lock follows the current level of B in both directions. After Unlock() the items stay
    // open even with B at 0.
    SetLevels(B, 0);
    EXPECT_FALSE(Items().IsUnlocked());
    Items().Unlock();
    EXPECT_TRUE(Items().IsUnlocked());
}

TEST_F(ItemService, GemPricesOfTheGrades) {
    // These prices are read without a running service, so a record is all that is needed.
    SaveGameController::SetSaveFile(NewRecord());
    // The price of Gold is the largest finite double, so no real balance of gems can pay for a
    // step beyond it.
    const std::pair<ItemLevel, double> cases[] = {
        {ItemLevel::NONE, 10.0}, {ItemLevel::Bronze, 20.0}, {ItemLevel::Silver, 25.0},
        {ItemLevel::Gold, std::numeric_limits<double>::max()}};
    for (const auto& [level, price] : cases) {
        Own(*gearBonusItem, 1, level);
        EXPECT_EQ(game::ItemControllerExtensions::GetItemGemUpgradeCost(gearBonusItem), price);
    }
}

} // namespace
