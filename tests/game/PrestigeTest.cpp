// Prestige: the shard and prestige-item wallets, the shard payout and gear
// bonus, and PrestigeNow on the economy fixture: what the reset changes,
// what it keeps, what it saves and submits, and the reload that follows.

#include "EconomyFixture.h"

#include "engine/core/Log.h"
#include "game/autobuyers/AutoBuyerModelExtensions.h"
#include "game/online/LeaderBoardFunctions.h"
#include "game/online/PlayFabLogin.h"
#include "game/json/JsonSerializationFunctions.h"
#include "game/prestige/PrestigeItemController.h"
#include "numbers/clock/TimeController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

namespace {

using game::PrestigeController;
using game::PrestigeItemController;
using game::SaveGameController;
using numbers::BigDouble;
using Json = nlohmann::ordered_json;

double D(const BigDouble& value) { return value.toDouble(); }

// -- Wallets ------------------------------------------------------------------------

class PrestigeWallets : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveGameController::SetSaveFile(game::SaveFileModel{});
    }
};

// Shards and prestige items spend the same way: all or nothing, one event
// per success. Only prestige items count their gains for the leaderboard.
TEST_F(PrestigeWallets, SpendAllOrNothingAndRaiseTheirEvent) {
    // One row per wallet, so that both go through the same steps. The event is held by reference
    // because Add and Remove have to act on the controller's own event, not on a copy.
    struct Wallet {
        const char* name;
        engine::Event<>& event;
        std::function<void(const BigDouble&)> add;
        std::function<bool(const BigDouble&)> canAfford;
        std::function<bool(const BigDouble&)> take;
        std::function<BigDouble()> held;
        // Events expected from one add: shards raise none when added, prestige items raise one.
        int addEvents;
        double leaderboardGain;
    };
    const Wallet wallets[] = {
        {"shards", game::PrestigeEventController::UpdateShards, PrestigeController::AddTimeShards,
         PrestigeController::CanAfford, PrestigeController::TakeTimeShards, PrestigeController::CurrentTimeShards, 0,
         0.0},
        {"prestige items", game::PrestigeEventController::UpdatePrestigeItems, PrestigeItemController::AddPrestigeItem,
         PrestigeItemController::CanAfford, PrestigeItemController::SpendPrestigeItems,
         PrestigeItemController::PrestigeItems, 1, 1.5},
    };
    for (const auto& wallet : wallets) {
        SCOPED_TRACE(wallet.name);
        // Held amount and leaderboard record both start from nothing for each row, so the figures
        // below come from this wallet's own add.
        SaveGameController::PrestigeModel() = game::PrestigeModel{};
        game::LeaderBoardFunctions::ResetForTests();
        int events = 0;
        // The handler writes to a counter local to this pass of the loop, while the event lives on
        // after it. That is why the subscription is kept and removed at the end of the pass.
        const auto subscription = wallet.event.Add([&events] { ++events; });

        wallet.add(BigDouble(1.5));
        EXPECT_EQ(wallet.held(), BigDouble(1.5));
        EXPECT_EQ(events, wallet.addEvents);
        EXPECT_EQ(game::LeaderBoardFunctions::playerData().MostPrestigeItems, BigDouble(wallet.leaderboardGain));

        events = 0;
        EXPECT_TRUE(wallet.canAfford(BigDouble(1.5)));
        // The whole balance may be spent: 1.5 held affords 1.5 but not 1.6. The refused take that
        // follows has to leave both the balance and the event count alone.
        EXPECT_FALSE(wallet.canAfford(BigDouble(1.6)));
        EXPECT_FALSE(wallet.take(BigDouble(1.6)));
        EXPECT_EQ(wallet.held(), BigDouble(1.5));
        EXPECT_EQ(events, 0);
        EXPECT_TRUE(wallet.take(BigDouble(1.5)));
        EXPECT_EQ(wallet.held(), BigDouble::dZero);
        EXPECT_EQ(events, 1);
        // After this pass the counter is gone, so a handler left on the event would write through
        // a dangling reference the next time it is raised.
        wallet.event.Remove(subscription);
    }
}

// -- Economy ------------------------------------------------------------------------

class Prestige : public ticks::test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // The two shard items are added to the data after the base SetUp and before the tests call
        // StartEconomy, so the economy starts with them in place.
        auto shardItem = std::make_shared<game::PrestigePointsPercentBonusItemSO>();
        shardItem->itemId.guid = Id("000000000104");
        shardItem->effectAmountPer = 0.2;
        auto gearItem = std::make_shared<game::PrestigePointsGearBonusPercentItemSO>();
        gearItem->itemId.guid = Id("000000000105");
        gearItem->effectAmountPer = 0.5;
        shardBonusItem = shardItem.get();
        shardGearBonusItem = gearItem.get();
        // The list takes a share in the ownership of both items. The raw pointers kept in the
        // fixture and in the data fields stay valid for as long as the list holds them.
        data->itemList->Items.push_back(shardItem);
        data->itemList->Items.push_back(gearItem);
        data->prestigePointsPercentBonusItemSO = shardBonusItem;
        data->prestigePointsGearBonusPercentItemSO = shardGearBonusItem;
    }

    static game::AutoBuyerModel& Model(const game::BaseAutoBuyerSO* autobuyer) {
        return SaveGameController::AutoBuyers()[autobuyer->GuidId()];
    }
    // Writes the owned-item record directly, without a purchase. Zero copies makes the item
    // unowned again, which lets one table switch between rows with and without it.
    static void Own(const game::BaseItemSO* item, game::ItemLevel grade, double copies = 1.0) {
        auto& owned = game::ItemController::GetOwnedItem(item->ItemId());
        owned.AmountOwned = BigDouble(copies);
        owned.ItemLevel = grade;
    }
    // The levels go straight into the save, past the gears controller, so it has to be told to
    // work out its bonus again. The test calls this after StartEconomy, when the controller's
    // instance exists.
    static void SetGearLevels(double a, double b) {
        SaveGameController::AutoBuyers()[Id("00000000000a")].GearLevel = BigDouble(a);
        SaveGameController::AutoBuyers()[Id("00000000000b")].GearLevel = BigDouble(b);
        game::GearsController::Instance()->UpdateGearsGeneratedBonus();
    }

    game::PrestigePointsPercentBonusItemSO* shardBonusItem = nullptr;
    game::PrestigePointsGearBonusPercentItemSO* shardGearBonusItem = nullptr;
};

// Each gear upgrade of the run is worth 1.5 x (1 + I) shards, times the
// shard-percent item's effect once it is owned.
TEST_F(Prestige, PendingShardsCountTheRunsGearUpgrades) {
    StartEconomy();
    // Pending shards are the upgrades of all autobuyers together times the price of one. With 1.5
    // items and gear levels 2 and 1 that is 3 x 1.5 x 2.5 = 11.25. The zeros in the last row are
    // not expectations; they are replaced in the loop.
    const struct {
        double items, gearA, gearB;
        bool itemOwned;
        double perUpgrade, pending;
    } cases[] = {
        {0, 0, 0, false, 1.5, 0.0},   {0, 1, 0, false, 1.5, 1.5},    {1.5, 1, 0, false, 3.75, 3.75},
        {1.5, 2, 1, false, 3.75, 11.25}, {0, 1, 0, true, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, gear " << c.gearA << "+" << c.gearB);
        Own(shardBonusItem, game::ItemLevel::NONE, c.itemOwned ? 1.0 : 0.0);
        SaveGameController::PrestigeModel().CurrentPrestigeItems = BigDouble(c.items);
        SetGearLevels(c.gearA, c.gearB);
        double perUpgrade = c.perUpgrade;
        double pending = c.pending;
        if (c.itemOwned) {
            const double effect = D(shardBonusItem->Effect());
            // An effect of 1 would give the same numbers as not owning the item, so the row would
            // prove nothing.
            ASSERT_GT(effect, 1.0);
            // This row has a single gear upgrade, so the price of one and the pending total are
            // the same number.
            perUpgrade = pending = 1.5 * effect;
        }
        EXPECT_NEAR(D(PrestigeController::TimeShardsEarnedPer()), perUpgrade, 1e-12);
        EXPECT_NEAR(D(PrestigeController::PendingTimeShards()), pending, 1e-12);
    }
}

TEST_F(Prestige, HeldShardsRaiseGearProduction) {
    StartEconomy();
    // Taken before any shards are set, as the base that each row's production is divided by.
    // Everything else that feeds production cancels out of the ratio, leaving 1 + bonus.
    const BigDouble unboosted = game::GearsController::GearsGeneratedPerSecond();
    // Each held shard adds 0.0001 to the bonus: 100 shards give 0.01 and 2500 give 0.25. The bonus
    // of the last row is filled in from the item's effect.
    const struct {
        double shards;
        bool itemOwned;
        double bonus;
    } cases[] = {{0, false, 0.0}, {100, false, 0.01}, {2500, false, 0.25}, {100, true, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shards << (c.itemOwned ? " with item" : ""));
        Own(shardGearBonusItem, game::ItemLevel::NONE, c.itemOwned ? 1.0 : 0.0);
        SaveGameController::PrestigeModel().CurrentPrestigePoints = BigDouble(c.shards);
        double bonus = c.bonus;
        if (c.itemOwned) {
            const double effect = D(shardGearBonusItem->Effect());
            ASSERT_GT(effect, 1.0);
            // The item multiplies the bonus itself, not the whole production: 100 shards give 1 +
            // 0.01 x effect, not 1.01 x effect.
            bonus = 0.01 * effect;
        }
        EXPECT_NEAR(D(PrestigeController::GearTimeShardBonus()), bonus, 1e-15);
        EXPECT_NEAR(D(game::GearsController::GearsGeneratedPerSecond().div(unboosted)), 1.0 + bonus, 1e-12);
    }
}

// One prestige in full, then a second one in the rebuilt scene with no gear
// upgrades bought: it pays no shards but still grants items and counts.
TEST_F(Prestige, PrestigeNowEndsTheRunKeepsTheRestAndReloads) {
    const game::Guid a = Id("00000000000a");
    const game::Guid c = Id("00000000000c");
    {
        // Nearly every field gets a value that differs from what a reset would leave, so the
        // checks below can tell a field that was kept from one that was cleared.
        game::SaveFileModel record = NewRecord();
        record.Resources.Ticks = BigDouble(1.0e6);
        record.Resources.Gears = BigDouble(500.0);
        record.Resources.EnhancementOrb = BigDouble(40.0);
        record.Resources.Gems = 55.0;
        record.PrestigeModel.CurrentPrestigeItems = BigDouble(1.5);
        record.PrestigeModel.CurrentPrestigePoints = BigDouble(20.0);
        record.PrestigeModel.PrestigeGearLevel = BigDouble(3.0);
        record.PrestigeModel.PrestigeGearUpgradeCostLevel = BigDouble(2.0);
        record.Stats.TotalTicksEver = BigDouble(5.0e6);
        record.Stats.TotalPrestigePointsEver = BigDouble(4.0);
        record.ExchangeModel.GemsBought = 3.0;
        record.PercentBuying = game::BuyAmountPercent::Fifty;
        record.SoundVolume = 0.3f;
        // Set to the third autobuyer because the reset selects the first. Starting on the first
        // would hide whether anything changed.
        record.LastSelectedAutoBuyer = c;
        game::AutoBuyerModel& model = record.AutoBuyers[a];
        model.Level = BigDouble(10.0);
        model.PowerLevel = BigDouble(2.0);
        model.MultiLevel = BigDouble(1.0);
        model.GearLevel = BigDouble(2.0);
        model.PrestigLevel = BigDouble(4.0);
        model.EnhancementBaseProductionLevel = BigDouble(1.0);
        model.EnhancementGearUpgradeCost = BigDouble(2.0);
        model.AutomateAutobuyLevelBuyLevel = BigDouble(3.0);
        model.AutomateAutobuyLevelBuyEnabled = false;
        model.AutomateAutobuyPowerLevelBuyEnabled = false;
        model.AutomateAutobuyGearLevelBuyEnabled = false;
        // Together with the two levels on the first autobuyer this makes the three gear upgrades
        // that the shard payout is counted from.
        record.AutoBuyers[Id("00000000000b")].GearLevel = BigDouble(1.0);
        record.AutoBuyers[Id("00000000000b")].Level = BigDouble(3.0);
        record.ItemDataModel.ItemsBoughtThisPrestigeWithAutobuyers = 2.0;
        SaveGameController::SetSaveFile(std::move(record));
    }
    // A graded and an ungraded item, because the prestige treats them differently: the Bronze
    // copies stay and the ungraded one is lost.
    Own(gearFlatItem, game::ItemLevel::Bronze, 2.0);
    Own(freeLevelItem, game::ItemLevel::NONE, 1.0);
    ConnectBackend();
    StartEconomy();
    // A speed other than 1 is needed here, or the later check that the transition scene runs at
    // normal speed would pass without anything having set it.
    numbers::TimeController::SetTimeScale(40.0f);
    // One running frame adds to the lifetime ticks, so the total submitted later is the live one
    // and not simply the 5.0e6 that was loaded.
    StepFrames(1);
    ASSERT_EQ(game::GearsController::GearUpgradesPurchased(), BigDouble(3.0));
    // Copied by value after the frame has run. It is compared with both the submitted score and
    // the lifetime total after the prestige, which must not lose what the run earned.
    const BigDouble ticksEverBefore = SaveGameController::Stats().TotalTicksEver;
    // Counted only now, so that writes made while the economy started are left out of the
    // comparison.
    const int writesBefore = Writes();

    PrestigeController::Instance()->PrestigeNow();

    // Submitted with the run's total as it was, under the player's name: a
    // new device player has none, so the board shows the player id.
    const game::GetScoreDataModel board = ticks::test::OnlineBackend::Await(
        game::LeaderBoardFunctions::GetLeaderboardFunction(game::LeaderBoardFunctions::horaVel_MostTime));
    ASSERT_EQ(board.ScoreData.size(), 1u);
    // The text form keeps 15 digits.
    EXPECT_NEAR(D(board.ScoreData[0].Score), D(ticksEverBefore), 1e-6);
    EXPECT_GT(ticksEverBefore, BigDouble(5.0e6));
    EXPECT_EQ(board.ScoreData[0].PlayfabId, game::PlayFabLogin::playfabId());
    EXPECT_EQ(board.ScoreData[0].PlayerName, std::optional<std::string>(game::PlayFabLogin::playfabId()));

    // Shards priced with the items held before: 3 upgrades x 1.5 x (1 + 1.5).
    const auto& prestige = SaveGameController::PrestigeModel();
    // The order inside PrestigeNow matters: had the new items been granted first, the price would
    // be 1.5 x (1 + 3) = 6 and the payout 18 instead of 11.25.
    EXPECT_NEAR(D(prestige.CurrentPrestigePoints), 20.0 + 11.25, 1e-12);
    EXPECT_NEAR(D(SaveGameController::Stats().TotalPrestigePointsEver), 4.0 + 11.25, 1e-12);
    EXPECT_EQ(prestige.TimesPrestiged, BigDouble::dOne);
    // Each prestige grants 1.5 items: 1.5 held before, 3.0 now, and 4.5 after the second one
    // below.
    EXPECT_EQ(prestige.CurrentPrestigeItems, BigDouble(3.0));
    // Items granted by the prestige itself are not counted as a gain here, unlike those that go
    // through AddPrestigeItem.
    EXPECT_EQ(game::LeaderBoardFunctions::playerData().MostPrestigeItems, BigDouble::dZero);
    EXPECT_EQ(prestige.PrestigeGearLevel, BigDouble(3.0));
    EXPECT_EQ(prestige.PrestigeGearUpgradeCostLevel, BigDouble(2.0));

    // The run is reset...
    const game::AutoBuyerModel& model = SaveGameController::AutoBuyers()[a];
    // Pointers to the live levels, so that one loop checks every level the reset clears, on both
    // autobuyers, without copying them.
    for (const BigDouble* level : std::initializer_list<const BigDouble*>{&model.Level, &model.PowerLevel, &model.MultiLevel, &model.GearLevel,
                                   &SaveGameController::AutoBuyers()[Id("00000000000b")].Level})
        EXPECT_EQ(*level, BigDouble::dZero);
    EXPECT_EQ(game::GearsController::GearUpgradesPurchased(), BigDouble::dZero);
    // The bonus is derived from the gear levels, so clearing the levels is not enough. It has to
    // be worked out again, or the old run's bonus would carry over.
    EXPECT_EQ(game::GearsController::GearsGeneratedBonus(), BigDouble::dOne);
    // A new run starts with five ticks, not with none.
    EXPECT_EQ(SaveGameController::ResourcesModel().Ticks, BigDouble::dFive);
    EXPECT_EQ(SaveGameController::ResourcesModel().Gears, BigDouble::dZero);
    EXPECT_EQ(SaveGameController::LastSelectedAutobuyer(), a);
    EXPECT_EQ(SaveGameController::ItemDataModel().ItemsBoughtThisPrestigeWithAutobuyers, 0.0);
    EXPECT_EQ(game::ItemController::GetOwnedItem(freeLevelItem->ItemId()).AmountOwned, BigDouble::dZero);

    // ...and the rest kept.
    EXPECT_EQ(model.PrestigLevel, BigDouble(4.0));
    EXPECT_EQ(model.EnhancementBaseProductionLevel, BigDouble(1.0));
    EXPECT_EQ(model.EnhancementGearUpgradeCost, BigDouble(2.0));
    EXPECT_EQ(model.AutomateAutobuyLevelBuyLevel, BigDouble(3.0));
    EXPECT_FALSE(model.AutomateAutobuyLevelBuyEnabled);
    EXPECT_EQ(SaveGameController::ResourcesModel().EnhancementOrb, BigDouble(40.0));
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 55.0);
    EXPECT_EQ(SaveGameController::ExchangeModel().GemsBought, 3.0);
    EXPECT_EQ(SaveGameController::PercentBuying(), game::BuyAmountPercent::Fifty);
    EXPECT_EQ(SaveGameController::SoundVolume(), 0.3f);
    EXPECT_EQ(SaveGameController::Stats().TotalTicksEver, ticksEverBefore);
    const auto& bronze = game::ItemController::GetOwnedItem(gearFlatItem->ItemId());
    EXPECT_EQ(bronze.AmountOwned, BigDouble(2.0));
    EXPECT_EQ(bronze.ItemLevel, game::ItemLevel::Bronze);

    // Saved after the resets, cloud copy included.
    ASSERT_EQ(Writes(), writesBefore + 1);
    // Reading the stored text back, instead of the model in memory, shows that the save was made
    // after the resets. Saved any earlier, it would hold the old ticks and levels.
    const auto saved = game::JsonSerializationFunctions::Deserialize<game::SaveFileModel>(Stored("Cloud Save").value());
    EXPECT_EQ(saved.Resources.Ticks, BigDouble::dFive);
    EXPECT_EQ(saved.Resources.Gears, BigDouble::dZero);
    EXPECT_EQ(saved.LastSelectedAutoBuyer, a);
    EXPECT_EQ(saved.PrestigeModel.CurrentPrestigeItems, BigDouble(3.0));
    EXPECT_EQ(saved.AutoBuyers.at(a).Level, BigDouble::dZero);

    // The transition scene at the end of the frame, counting at normal speed.
    EXPECT_EQ(ActiveScene(), "MainGameScene");
    // PrestigeNow only asks for the scene change. The main scene is still active when it returns,
    // so code later in the same frame still runs in the old scene.
    StepFrames(1);
    EXPECT_EQ(ActiveScene(), "ReloadGameScene");
    EXPECT_EQ(numbers::TimeController::TimeScale(), 1.0f);
    // The transition scene stays for a while: it is still there after half a second and has given
    // way to the main scene a second later.
    StepSeconds(0.5);
    EXPECT_EQ(ActiveScene(), "ReloadGameScene");
    StepSeconds(1.0);
    ASSERT_EQ(ActiveScene(), "MainGameScene");
    // Asserted because the rest of the test calls through the instance, which has to be the one of
    // the rebuilt scene.
    ASSERT_NE(PrestigeController::Instance(), nullptr);

    // The name prestige is a reference into the live save, so the totals are copied before the
    // second prestige. Compared with itself, the reference could never show a change.
    const BigDouble shardsAfterFirst = prestige.CurrentPrestigePoints;
    const BigDouble shardsEverAfterFirst = SaveGameController::Stats().TotalPrestigePointsEver;
    // No gear upgrades have been bought since the reset, so the payout is zero whatever the price
    // of one upgrade.
    EXPECT_EQ(PrestigeController::PendingTimeShards(), BigDouble::dZero);
    // Requests still under way are finished before counting. One that landed after the count was
    // taken would be mistaken for the second prestige's submission.
    ticks::test::OnlineBackend::Drain();
    const int functionCalls = online->server.controls().CallCount("CloudScript/ExecuteFunction");
    PrestigeController::Instance()->PrestigeNow();
    EXPECT_EQ(prestige.CurrentPrestigePoints, shardsAfterFirst);
    EXPECT_EQ(SaveGameController::Stats().TotalPrestigePointsEver, shardsEverAfterFirst);
    EXPECT_EQ(prestige.CurrentPrestigeItems, BigDouble(4.5));
    EXPECT_EQ(prestige.TimesPrestiged, BigDouble::dTwo);
    EXPECT_EQ(SaveGameController::ResourcesModel().Ticks, BigDouble::dFive);
    ticks::test::OnlineBackend::Drain();
    EXPECT_EQ(online->server.controls().CallCount("CloudScript/ExecuteFunction"), functionCalls + 1)
        << "every prestige submits";
    StepFrames(1);
    EXPECT_EQ(ActiveScene(), "ReloadGameScene");
    // Covers the whole test, including both prestiges and the scene changes.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Exception), 0u);
}

} // namespace
