// The main scene's economy as BuildEconomy puts it together: the objects in
// their fixed order with the designer references set, and a start in which
// the gear exponent is known before the offline catch-up pays out gears.

#include "EconomyFixture.h"

#include "game/offline/OfflineController.h"
#include "game/save/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::SaveGameController;
using numbers::BigDouble;
using Names = game::EconomySceneNames;

class EconomyScene : public ticks::test::EconomyFixture {};

TEST_F(EconomyScene, ControllersComeInTheFixedOrderWithTheirReferences) {
    StartEconomy();
    std::vector<std::string> economy;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        for (const char* name : {Names::kAutoBuyerController, Names::kTicksController, Names::kGearsController,
                                 Names::kPrestigeController, Names::kItemController, Names::kOfflineController})
            if (root->name() == name) economy.push_back(root->name());
    }
    EXPECT_EQ(economy, (std::vector<std::string>{Names::kAutoBuyerController, Names::kTicksController,
                                                 Names::kGearsController, Names::kPrestigeController,
                                                 Names::kItemController, Names::kOfflineController}));

    ASSERT_NE(game::TicksController::Instance(), nullptr);
    ASSERT_NE(game::OfflineController::Instance(), nullptr);
    const auto& registry = game::AutoBuyerController::Instance()->CombinedAutoBuyers();
    ASSERT_EQ(registry.size(), 3u);
    EXPECT_EQ(registry[0].second, A);
    EXPECT_EQ(registry[2].second, C);

    const game::ItemController& items = *game::ItemController::Instance();
    EXPECT_EQ(items.firstItemPromisedDrop, gearFlatItem);
    EXPECT_EQ(items.requiredToUnlock, B);
    EXPECT_EQ(items.itemList, data->itemList);
    EXPECT_EQ(items.GetItemSO(freeLevelItem->ItemId()), freeLevelItem); // registered while waking
    EXPECT_EQ(game::GearsController::Instance()->gearPercentBonusItemSO, gearBonusItem);
    const game::PrestigeController& prestige = *game::PrestigeController::Instance();
    EXPECT_EQ(prestige.prestigeGearUpgradeSO, data->prestigeGearUpgradeSO.get());
    EXPECT_EQ(prestige.prestigeGearCostUpgradeSO, data->prestigeGearCostUpgradeSO.get());
    EXPECT_EQ(prestige.prestigePointsPercentBonusItemSO, nullptr);
}

TEST_F(EconomyScene, OfflineGearsUseTheExponentOfTheSavedGearLevels) {
    // Five gear levels of A: exponent 1 + 5 / 5 = 2, so 3.5 ^ 2 gears a second.
    const game::DateTime now = game::DateTime::UtcNow();
    game::SaveFileModel record = NewRecord();
    record.AutoBuyers[A->GuidId()].GearLevel = BigDouble(5.0);
    record.LastTimePlayed = now.AddSeconds(-40.0); // below the welcome-back popup
    SaveGameController::SetSaveFile(std::move(record));
    game::OfflineController::SetUtcNowSource([now] { return now; });
    engine::Time::Instance().setTimeScale(0.0); // frames add no gears of their own

    StartEconomy();
    EXPECT_NEAR(game::GearsController::CurrentGears().toDouble(), 12.25 * 40.0, 1e-9);
    EXPECT_EQ(game::GearsController::GearsGeneratedBonus(), BigDouble(2.0));
}

TEST_F(EconomyScene, ASecondSceneLoadBuildsAFreshEconomyOnTheSameData) {
    StartEconomy();
    A->FreeUpgrade(BigDouble(3.0));
    OpenMainScene(); // the old scene is torn down first; the definitions stay
    ASSERT_NE(game::ItemController::Instance(), nullptr);
    EXPECT_EQ(A->CurrentLevel(), BigDouble(3.0));
    EXPECT_EQ(game::AutoBuyerController::Instance()->CombinedAutoBuyers().size(), 3u);
    EXPECT_EQ(game::ItemController::Instance()->itemList, data->itemList);
}

} // namespace
