// Item kinds: passive and cyclic effects, the cycle timer, offline amounts,
// the autobuyer kinds' conditions, grades and each kind's texts. Most cases
// need only a save record; the ones that reach a scene controller start the
// economy.

#include "EconomyFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/save/PrestigeModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <memory>
#include <string>

namespace {

using game::BaseItemSO;
using game::ItemLevel;
using game::RunTimeItemSO;
using game::SaveGameController;
using game::TextController;
using numbers::BigDouble;

// Turns a BigDouble into a double so the gtest floating-point macros can compare it. This suits
// the small amounts used here; a value beyond the range of double could not be checked this way.
double D(const BigDouble& value) { return value.toDouble(); }

// The tests lean on the fixture's ready-made definitions, whose numbers explain the expected
// values below: gearBonusItem adds 0.5 per copy, gearFlatItem pays 10 gears per copy every 4 s,
// and freeLevelItem gives 2 levels of A per copy every 2 s. Definitions hold no owned state;
// copies, grade and time left sit in the save record under the item's id.
class ItemDefinitions : public ticks::test::EconomyFixture {
protected:
    // The new record is installed after the base set-up, so whatever save state that leaves
    // behind, each test reads and writes this one. Tests that expect exactly 0 gears at the start
    // depend on it.
    void SetUp() override {
        EconomyFixture::SetUp();
        SaveGameController::SetSaveFile(NewRecord());
    }

    // Overwrites the item's owned record instead of adding to it, so a loop can call it again to
    // reset copies, grade and timer together. It writes the fields directly: no event is raised
    // and no effect held elsewhere is refreshed, which is why some tests call AdditionalWork() or
    // UpgradeItem() afterwards. With the default timeLeft of 0 the next RunItem() completes a
    // cycle at once.
    static void Own(const BaseItemSO& item, double copies, ItemLevel level = ItemLevel::NONE, float timeLeft = 0.0f) {
        game::OwnedItemModel& model = game::ItemController::GetOwnedItem(item.ItemId());
        model.AmountOwned = BigDouble(copies);
        model.ItemLevel = level;
        model.TimeLeft = timeLeft;
    }

    // Sets the level outright, without a purchase. Levels matter here because they decide whether
    // an item may drop, whether it pays out and whether the next autobuyer is unlocked.
    static void SetLevels(game::BaseAutoBuyerSO* autobuyer, double levels) {
        autobuyer->autoBuyerModel().Level = BigDouble(levels);
    }

    // Builds a definition that is not part of the fixture's set. Owned state is looked up by guid,
    // so each item needs its own last12; two items sharing one would share copies, grade and
    // timer. Kinds tied to an autobuyer still need autobuyerAffected set by the caller.
    template <class T>
    static std::shared_ptr<T> Make(const char* last12, double effect, float period = 0.0f) {
        auto item = std::make_shared<T>();
        item->itemId.guid = Id(last12);
        item->effectAmountPer = effect;
        // Only kinds derived from RunTimeItemSO have timeToRun, so the assignment must be
        // discarded at compile time for passive kinds. For those, a period passed in is silently
        // ignored.
        if constexpr (std::is_base_of_v<RunTimeItemSO, T>) item->timeToRun = period;
        return item;
    }

    // Returns a copy, so a value read before a cycle does not change when the cycle pays out.
    static BigDouble Gears() { return SaveGameController::ResourcesModel().Gears; }
};

// ---------------------------------------------------------------------------
// Effects

TEST_F(ItemDefinitions, PassiveEffectIsOneUntilOwnedThenScalesWithCopiesAndGrade) {
    // The effect is 1 + copies x 0.5 x grade factor, where the factor is 1 for NONE and Bronze, 2
    // for Silver and 4 for Gold. Two Gold copies give 1 + 2 x 0.5 x 4 = 5. The single effect is
    // the same sum for one copy, so it reads 1.5 even when none is owned.
    struct Case {
        double copies;
        ItemLevel level;
        double effect;
        double single;
    };
    const Case cases[] = {
        {0, ItemLevel::NONE, 1.0, 1.5},  {1, ItemLevel::NONE, 1.5, 1.5}, {1, ItemLevel::Bronze, 1.5, 1.5},
        {1, ItemLevel::Silver, 2.0, 2.0}, {1, ItemLevel::Gold, 3.0, 3.0}, {2, ItemLevel::Gold, 5.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " copies at grade " << static_cast<int>(c.level));
        Own(*gearBonusItem, c.copies, c.level);
        EXPECT_DOUBLE_EQ(D(gearBonusItem->Effect()), c.effect);
        EXPECT_DOUBLE_EQ(D(gearBonusItem->SingleEffect()), c.single);
        EXPECT_EQ(gearBonusItem->HasItem(), c.copies > 0);
    }
}

TEST_F(ItemDefinitions, CyclicAmountIgnoresTheGradeWhileThePeriodShrinks) {
    // Silver halves the 4 s period and Gold quarters it, while Bronze leaves it alone. Two copies
    // pay 2 x 10 = 20 at each grade, so a cyclic item's grade raises its rate through the period
    // and never through the amount.
    const std::pair<ItemLevel, float> periods[] = {
        {ItemLevel::NONE, 4.0f}, {ItemLevel::Bronze, 4.0f}, {ItemLevel::Silver, 2.0f}, {ItemLevel::Gold, 1.0f}};
    for (const auto& [level, period] : periods) {
        SCOPED_TRACE(static_cast<int>(level));
        Own(*gearFlatItem, 2, level);
        EXPECT_DOUBLE_EQ(D(gearFlatItem->IncreaseAmountPerCycle()), 20.0);
        EXPECT_FLOAT_EQ(gearFlatItem->TimeToRun(), period);
        EXPECT_FLOAT_EQ(gearFlatItem->BaseTimeToRun(), 4.0f);

        // A fresh copy (time left 0) fires in its first frame and restarts.
        const double before = D(Gears());
        gearFlatItem->RunItem(0.01f);
        EXPECT_DOUBLE_EQ(D(Gears()) - before, 20.0);
        EXPECT_FLOAT_EQ(gearFlatItem->TimeLeft(), period);
    }
}

TEST_F(ItemDefinitions, CycleRunsAtMostOncePerFrameAndDropsTheOvershoot) {
    // Starts with 1 s left of a 4 s period. The first half second leaves 0.5 s, so 0.875 of the
    // cycle is done and nothing has been paid yet.
    Own(*gearFlatItem, 1, ItemLevel::NONE, 1.0f);
    gearFlatItem->RunItem(0.5f);
    EXPECT_DOUBLE_EQ(D(Gears()), 0.0);
    EXPECT_FLOAT_EQ(gearFlatItem->PercentDone(), 1.0f - 0.5f / 4.0f);

    // Reaching exactly 0 is not yet past the end.
    gearFlatItem->RunItem(0.5f);
    EXPECT_DOUBLE_EQ(D(Gears()), 0.0);

    // Ten seconds in one frame: one cycle, and the timer starts over whole.
    gearFlatItem->RunItem(10.0f);
    // Had the overshoot carried over, ten seconds would have covered further 4 s periods. One
    // payment of 10 and a full 4 s on the clock show that the surplus is discarded.
    EXPECT_DOUBLE_EQ(D(Gears()), 10.0);
    EXPECT_FLOAT_EQ(gearFlatItem->TimeLeft(), 4.0f);
    EXPECT_FLOAT_EQ(gearFlatItem->PercentDone(), 0.0f);
}

TEST_F(ItemDefinitions, CycleStandsStillWhilePrestigeIsUnlocked) {
    // Twice the required ticks puts the record clearly past the prestige threshold, so the test
    // does not depend on how the exact boundary is treated.
    SaveGameController::ResourcesModel().Ticks = game::PrestigeController::TicksRequiredForPrestige().Multiply(BigDouble(2.0));
    ASSERT_TRUE(game::PrestigeController::PrestigeUnlocked());
    Own(*gearFlatItem, 1, ItemLevel::NONE, 1.0f);
    // Five seconds would easily finish the remaining 1 s. The timer keeps its value, so the cycle
    // is paused rather than run without a payout.
    gearFlatItem->RunItem(5.0f);
    EXPECT_FLOAT_EQ(gearFlatItem->TimeLeft(), 1.0f);
    EXPECT_DOUBLE_EQ(D(Gears()), 0.0);
}

TEST_F(ItemDefinitions, OfflineEffectPaysAFractionalNumberOfCyclesIntoTheKindsResource) {
    const std::function<double()> gears = [] { return D(Gears()); };
    const std::function<double()> orbs = [] { return D(SaveGameController::ResourcesModel().EnhancementOrb); };
    const std::function<double()> shards = [] { return D(SaveGameController::PrestigeModel().CurrentPrestigePoints); };
    struct Case {
        const char* name;
        std::shared_ptr<RunTimeItemSO> item;
        ItemLevel level;
        std::function<double()> resource;
        double expected;
    };
    // 90 s of a 60 s period is 1.5 cycles, and 1.5 x 10 = 15. Silver shortens the period to 30 s,
    // which makes 3 cycles and 30 gears. Unlike RunItem(), the offline path pays part cycles and
    // more than one at a time.
    const Case cases[] = {
        {"gears", Make<game::GearFlatIncreaseItemSO>("000000000201", 10, 60), ItemLevel::NONE, gears, 15.0},
        {"gears at Silver", Make<game::GearFlatIncreaseItemSO>("000000000202", 10, 60), ItemLevel::Silver, gears, 30.0},
        {"orbs", Make<game::EnhancementOrbPerSecondSO>("000000000203", 10, 60), ItemLevel::NONE, orbs, 15.0},
        // Shown as prestige items, paid in orbs.
        {"prestige items", Make<game::PrestigeItemPerSecondSO>("000000000204", 10, 60), ItemLevel::NONE, orbs, 15.0},
        {"shards", Make<game::PrestigePointsFlatIncreaseItemSO>("000000000205", 10, 60), ItemLevel::NONE, shards, 15.0},
    };
    int shardEvents = 0;
    game::PrestigeEventController::UpdateShards.Add([&] { ++shardEvents; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(*c.item, 1, c.level);
        // Several rows pay into the same resource and the record is not reset between them, so
        // only the difference belongs to the current row.
        const double before = c.resource();
        c.item->RunOfflineEffect(90.0f);
        EXPECT_DOUBLE_EQ(c.resource() - before, c.expected);
    }
    // One event for the whole table: the shard row raises it once for its 1.5 cycles, and the gear
    // and orb rows do not raise it.
    EXPECT_EQ(shardEvents, 1);
    EXPECT_DOUBLE_EQ(D(SaveGameController::PrestigeModel().CurrentPrestigeItems), 0.0);
}

TEST_F(ItemDefinitions, PercentGearItemPaysGearProductionTimesItsEffect) {
    auto item = Make<game::GearPercentIncreaseItemSO>("000000000206", 0.5, 10);
    // Two copies at 0.5 give a factor of 1, so one cycle pays exactly one second's worth of gear
    // production. The 25 s offline run covers 2.5 of the 10 s periods.
    Own(*item, 2);
    const double rate = D(game::GearsController::GearsGeneratedPerSecond());
    // Without a positive rate the comparisons below would hold trivially as 0 == 0.
    ASSERT_GT(rate, 0.0);
    EXPECT_DOUBLE_EQ(D(item->IncreaseAmountPerCycle()), rate);
    item->RunOfflineEffect(25.0f);
    EXPECT_DOUBLE_EQ(D(Gears()), rate * 2.5);
}

// ---------------------------------------------------------------------------
// Autobuyer kinds

TEST_F(ItemDefinitions, FreeLevelItemWaitsForALevelButItsTimerStillRestarts) {
    // A is still at level 0. The timer stands at 0, so the 0.1 s frame completes a cycle: it
    // grants no level, yet the clock restarts at the full 2 s. The offline run grants nothing
    // either.
    Own(*freeLevelItem, 1);
    EXPECT_FALSE(freeLevelItem->CanDrop(0));
    freeLevelItem->RunItem(0.1f);
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 0.0);
    EXPECT_FLOAT_EQ(freeLevelItem->TimeLeft(), 2.0f);
    freeLevelItem->RunOfflineEffect(60.0f);
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 0.0);

    SetLevels(A, 1);
    // The argument is the drop roll, and the item's chance of 50 is inclusive: 50 passes and 51
    // fails. At level 0 even a roll of 0 was refused.
    EXPECT_TRUE(freeLevelItem->CanDrop(50));
    EXPECT_FALSE(freeLevelItem->CanDrop(51));
    // 2.5 s gets past the 2 s left from the restart above, so one cycle adds 2 levels to the 1
    // already there.
    freeLevelItem->RunItem(2.5f);
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 3.0);
    // 3 s of a 2 s period: 1.5 cycles of 2 levels.
    freeLevelItem->RunOfflineEffect(3.0f);
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 6.0);
}

TEST_F(ItemDefinitions, IncreaseItemBurstsOnlyOnceItsAutobuyerIsUnlocked) {
    auto item = Make<game::AutoBuyerIncreaseItemSO>("000000000207", 3, 5);
    // The item is tied to B, but its payout lands in A's level, so A is the one to watch below.
    item->autobuyerAffected = B;
    Own(*item, 2);
    // B's own levels do not unlock it. It stays locked while A is at 0, and both the direct and
    // the offline effect do nothing.
    SetLevels(B, 4);
    ASSERT_FALSE(B->Unlocked());
    item->RunEffect();
    item->RunOfflineEffect(10.0f);
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 0.0);

    SetLevels(A, 1);
    ASSERT_TRUE(B->Unlocked());
    // The factor 6 is 2 copies x 3 per copy, applied to what B yields in one increase.
    const double burst = D(B->GetIncreaseAmount()) * 6.0;
    ASSERT_GT(burst, 0.0);
    EXPECT_DOUBLE_EQ(D(item->IncreaseAmountPerCycle()), burst);
    item->RunEffect();
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 1.0 + burst);
    item->RunOfflineEffect(10.0f);
    // 10 s of a 5 s period is 2 more bursts on top of the one just run, hence 3 in total above A's
    // starting level of 1.
    EXPECT_DOUBLE_EQ(D(A->CurrentLevel()), 1.0 + 3.0 * burst);
}

TEST_F(ItemDefinitions, AutobuyerPassiveItemsFeedTheirAutobuyerAndRaiseTheirEvent) {
    auto multi = Make<game::AutobuyerMultiItemSO>("000000000208", 0.5);
    auto power = Make<game::AutobuyerPowerItemSO>("000000000209", 0.25);
    multi->autobuyerAffected = A;
    power->autobuyerAffected = A;
    // This call links the item to its autobuyer, which then points at the very same object;
    // setting autobuyerAffected alone covers only the item's side. The shared_ptrs in this test
    // remain the owners.
    multi->SetAutobuyerAffected();
    power->SetAutobuyerAffected();
    EXPECT_EQ(A->autobuyerMultiItem, multi.get());
    EXPECT_EQ(A->autobuyerPowerItem, power.get());
    EXPECT_FALSE(multi->CanDrop(0));
    SetLevels(A, 1);
    EXPECT_TRUE(multi->CanDrop(0));

    int multiEvents = 0;
    int powerEvents = 0;
    game::EventsController::MultiUpgraded.Add([&] { ++multiEvents; });
    game::EventsController::PowerUpgraded.Add([&] { ++powerEvents; });
    Own(*multi, 1);
    Own(*power, 2);
    // The upgrade to Bronze leaves the grade factor at 1, so the values below come from copies
    // alone: 1 + 1 x 0.5 for multi and 1 + 2 x 0.25 for power. Own() did not touch the effects
    // stored on A; the upgrade does.
    ASSERT_TRUE(multi->UpgradeItem());
    // Both effects re-read, the power item's new copies too.
    EXPECT_DOUBLE_EQ(D(A->autobuyerMultiItemEffect), 1.5);
    EXPECT_DOUBLE_EQ(D(A->autobuyerPowerItemEffect), 1.5);
    ASSERT_TRUE(power->UpgradeItem());
    // Checked after both upgrades, so it also shows that neither kind raises the other's event.
    EXPECT_EQ(multiEvents, 1);
    EXPECT_EQ(powerEvents, 1);
}

// ---------------------------------------------------------------------------
// Grades

TEST_F(ItemDefinitions, DrawnOrbAndPrestigeItemsSkipNoneSoPrestigeKeepsThem) {
    struct Case {
        std::shared_ptr<BaseItemSO> item;
        ItemLevel before;
        ItemLevel after;
    };
    const Case cases[] = {
        {Make<game::EnhancementOrbPerSecondSO>("000000000301", 1, 1), ItemLevel::NONE, ItemLevel::Bronze},
        {Make<game::EnhancementOrbPerSecondSO>("000000000302", 1, 1), ItemLevel::Silver, ItemLevel::Silver},
        {Make<game::PrestigeItemPerSecondSO>("000000000303", 1, 1), ItemLevel::NONE, ItemLevel::Bronze},
        {Make<game::GearFlatIncreaseItemSO>("000000000304", 1, 1), ItemLevel::NONE, ItemLevel::NONE},
    };
    for (const Case& c : cases) {
        Own(*c.item, 1, c.before);
        // AdditionalWork() lifts an orb or prestige item from NONE to Bronze but leaves a higher
        // grade alone, as the Silver row shows. Gear items stay at NONE.
        c.item->AdditionalWork();
        EXPECT_EQ(c.item->ItemLevel(), c.after) << c.item->ItemId().ToString();
    }
}

TEST_F(ItemDefinitions, GradePurchaseWalksTheLadderAndGoldCostsNothing) {
    struct Case {
        ItemLevel from;
        bool bought;
        ItemLevel to;
        double gemsLeft;
    };
    const Case cases[] = {
        {ItemLevel::NONE, true, ItemLevel::Bronze, 90.0},
        {ItemLevel::Bronze, true, ItemLevel::Silver, 80.0},
        {ItemLevel::Silver, true, ItemLevel::Gold, 75.0},
        {ItemLevel::Gold, false, ItemLevel::Gold, 100.0},
    };
    int levelEvents = 0;
    game::ItemEventController::UpdateItemLevel.Add([&](BaseItemSO* item) {
        EXPECT_EQ(item, gearBonusItem);
        ++levelEvents;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        // Refilled for each row, so gemsLeft gives the price of a single step: 10 to Bronze, 10 to
        // Silver and 25 to Gold. At Gold the purchase is refused and the gems stay at 100.
        SaveGameController::ResourcesModel().Gems = 100.0;
        // Not owning the item does not stop a grade purchase.
        Own(*gearBonusItem, 0, c.from);
        EXPECT_EQ(gearBonusItem->UpgradeItem(), c.bought);
        EXPECT_EQ(gearBonusItem->ItemLevel(), c.to);
        EXPECT_DOUBLE_EQ(SaveGameController::ResourcesModel().Gems, c.gemsLeft);
    }
    // Three purchases succeeded, and the refused one at Gold raised no event.
    EXPECT_EQ(levelEvents, 3);

    // One gem short of the Bronze price: the purchase must fail without changing the grade or
    // taking any gems.
    SaveGameController::ResourcesModel().Gems = 9.0;
    Own(*gearBonusItem, 1, ItemLevel::NONE);
    EXPECT_FALSE(gearBonusItem->UpgradeItem());
    EXPECT_EQ(gearBonusItem->ItemLevel(), ItemLevel::NONE);
    EXPECT_DOUBLE_EQ(SaveGameController::ResourcesModel().Gems, 9.0);
}

TEST_F(ItemDefinitions, FasterGradeCutsTheTimerToTheNewPeriodOnly) {
    auto item = Make<game::GearFlatIncreaseItemSO>("000000000305", 1, 40);
    // Silver runs the 40 s period in 20 s and Gold in 10 s. With 15 s left the timer is cut to 10;
    // with 5 s left it is already within the new period and stays. The upgrade never lengthens the
    // wait.
    const std::pair<float, float> cases[] = {{15.0f, 10.0f}, {5.0f, 5.0f}};
    for (const auto& [left, after] : cases) {
        Own(*item, 1, ItemLevel::Silver, left);
        ASSERT_TRUE(item->UpgradeItem());
        EXPECT_FLOAT_EQ(item->TimeLeft(), after);
    }
}

TEST_F(ItemDefinitions, GearBonusItemRefreshesTheGearExponentWhenGrantedOrGraded) {
    StartEconomy();
    Own(*gearBonusItem, 1);
    // Own() only changed the record, so this call makes the gear controller take up the new bonus.
    // It reaches a scene controller, which is why the economy was started first.
    gearBonusItem->AdditionalWork();
    const double granted = D(game::GearsController::GearsGeneratedBonus());
    EXPECT_DOUBLE_EQ(granted, 1.5);
    ASSERT_TRUE(gearBonusItem->UpgradeItem()); // Bronze: still 1 + 0.5
    ASSERT_TRUE(gearBonusItem->UpgradeItem()); // Silver: 1 + 0.5 x 2
    EXPECT_DOUBLE_EQ(D(game::GearsController::GearsGeneratedBonus()), 2.0);
}

TEST_F(ItemDefinitions, GradeTintsThePicture) {
    const std::pair<ItemLevel, engine::Color> cases[] = {
        {ItemLevel::NONE, {0.0f, 0.0f, 0.0f, 0.0f}},
        {ItemLevel::Bronze, {0.7f, 0.4f, 0.0f, 1.0f}},
        {ItemLevel::Silver, {0.7f, 0.7f, 0.7f, 1.0f}},
        {ItemLevel::Gold, {1.0f, 1.0f, 0.0f, 1.0f}},
    };
    // A single image serves all rows, so each call has to overwrite all four channels, alpha
    // included. NONE is fully transparent, which hides the picture.
    engine::GameObject& object = engine::GameObject::CreateUI("Level");
    auto& image = object.AddComponent<engine::Image>();
    for (const auto& [level, color] : cases) {
        Own(*gearFlatItem, 1, level);
        gearFlatItem->SetImageLevel(image);
        // Exact comparison is fine because the colours are fixed values passed through, not
        // results of arithmetic.
        EXPECT_EQ(image.color().r, color.r);
        EXPECT_EQ(image.color().g, color.g);
        EXPECT_EQ(image.color().b, color.b);
        EXPECT_EQ(image.color().a, color.a);
    }
}

// ---------------------------------------------------------------------------
// Identity and texts

TEST_F(ItemDefinitions, NewDefinitionGetsAGuidOnceAndSetupFillsItsNumbers) {
    game::GearFlatIncreaseItemSO fresh;
    fresh.OnBeforeSerialize();
    const game::Guid given = fresh.ItemId();
    EXPECT_FALSE(given.IsEmpty());
    // A second call must keep the guid. Owned state is found by it, so a new one would cut the
    // item off from its saved copies.
    fresh.OnBeforeSerialize();
    EXPECT_EQ(fresh.ItemId(), given);
    EXPECT_EQ(fresh.DropChance(), 50);

    game::AutoBuyerFreeLevelItemSO free;
    // The arguments are the autobuyer, the period, the drop chance and the effect per copy. The 7
    // replaces the default chance of 50 seen on the other definition.
    free.SetupNewItem(B, 12.0f, 7, BigDouble(3.0));
    EXPECT_EQ(free.autobuyerAffected, B);
    EXPECT_FLOAT_EQ(free.BaseTimeToRun(), 12.0f);
    EXPECT_EQ(free.DropChance(), 7);
    EXPECT_DOUBLE_EQ(D(free.EffectAmountPer()), 3.0);
    EXPECT_TRUE(fresh.Equals(&fresh));
    EXPECT_FALSE(fresh.Equals(&free));
}

TEST_F(ItemDefinitions, EachKindNamesItselfWithItsOwnSymbol) {
    // Autobuyer kinds start their name with the autobuyer's, so the link has to be set before
    // ItemName() is read. The shared_ptr is passed by value, but it still refers to the same item.
    auto on = [this](auto item) {
        item->autobuyerAffected = A;
        return item;
    };
    struct Case {
        std::shared_ptr<BaseItemSO> item;
        game::ItemAttribute attribute;
        std::string name;
        std::string_view sprite;
    };
    using game::ItemAttribute;
    // The name and the symbol are separate answers: PrestigePointsGearBonusPercentItemSO names the
    // gear sprite in its text but shows the time shards symbol. The items are never owned here,
    // since none of these three answers needs a copy.
    const Case cases[] = {
        {Make<game::GearFlatIncreaseItemSO>("000000000401", 1), ItemAttribute::RunTime, "<sprite=5> \n Production",
         TextController::GearsSymbol},
        {Make<game::GearPercentIncreaseItemSO>("000000000402", 1), ItemAttribute::RunTime, "<sprite=5> \n Production",
         TextController::GearsSymbol},
        {Make<game::EnhancementOrbPerSecondSO>("000000000403", 1), ItemAttribute::RunTime, "<sprite=4> \n Production",
         TextController::EnhancementOrbsSymbol},
        {Make<game::PrestigeItemPerSecondSO>("000000000404", 1), ItemAttribute::RunTime, "<sprite=7> \n Production",
         TextController::PrestigeItemSymbol},
        {Make<game::PrestigePointsFlatIncreaseItemSO>("000000000405", 1), ItemAttribute::RunTime,
         "<sprite=11> \n Production", TextController::TimeShardsSymbol},
        {Make<game::GearPercentBonusItemSO>("000000000406", 1), ItemAttribute::Passive, "<sprite=5> \n Power",
         TextController::GearsSymbol},
        {Make<game::PrestigePointsPercentBonusItemSO>("000000000407", 1), ItemAttribute::Passive,
         "<sprite=11> \n Power", TextController::TimeShardsSymbol},
        {Make<game::PrestigePointsGearBonusPercentItemSO>("000000000408", 1), ItemAttribute::Passive,
         "<sprite=5> Bonus", TextController::TimeShardsSymbol},
        {on(Make<game::AutoBuyerFreeLevelItemSO>("000000000409", 1)), ItemAttribute::AutobuyerRunTime, "A \n Free",
         TextController::AutobuyerFreeLevelItemSymbol},
        {on(Make<game::AutoBuyerIncreaseItemSO>("000000000410", 1)), ItemAttribute::AutobuyerRunTime,
         "A \n Production", TextController::AutobuyerIncreaseItemSymbol},
        {on(Make<game::AutobuyerMultiItemSO>("000000000411", 1)), ItemAttribute::AutobuyerPassive, "A \n Multi",
         TextController::AutobuyerCostItemSymbol},
        {on(Make<game::AutobuyerPowerItemSO>("000000000412", 1)), ItemAttribute::AutobuyerPassive, "A \n Power",
         TextController::AutobuyerPowerItemSymbol},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->ItemName(), c.name);
        EXPECT_EQ(c.item->Sprite(), c.sprite) << c.name;
        EXPECT_EQ(c.item->Attribute(), c.attribute) << c.name;
    }
}

TEST_F(ItemDefinitions, EffectTextsShowOneCopyAndTheWholeStack) {
    // Silver shows only in the period, 2 s instead of 4 s. The single text keeps 10 per copy,
    // while the total and the description use 2 x 10 = 20.
    Own(*gearFlatItem, 2, ItemLevel::Silver);
    EXPECT_EQ(gearFlatItem->ItemDescription(), "Free <sprite=5> production x20");
    EXPECT_EQ(gearFlatItem->ItemEffect(), "+10 <sprite=5> per 2s");
    EXPECT_EQ(gearFlatItem->TotalEffect(), "Total: +20 <sprite=5> per 2s");

    Own(*freeLevelItem, 3);
    EXPECT_EQ(freeLevelItem->ItemDescription(), "Get A free. (You must have at least one level)");
    EXPECT_EQ(freeLevelItem->ItemEffect(), "+2 A per 2s");
    EXPECT_EQ(freeLevelItem->TotalEffect(), "Total: +6 A per 2s");

    Own(*gearBonusItem, 2);
    EXPECT_EQ(gearBonusItem->ItemDescription(), "Increase <sprite=5> production rate");
    // A passive text prints the whole factor including the base 1, not the bare 0.5 a copy adds: 1
    // + 0.5 for one copy and 1 + 2 x 0.5 = 2 for the stack.
    EXPECT_EQ(gearBonusItem->ItemEffect(), "+1.5");
    EXPECT_EQ(gearBonusItem->TotalEffect(), "Total: +2");
}

} // namespace
