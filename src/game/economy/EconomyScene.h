#pragma once

// The economy half of the main scene: the designer data it runs on and the
// builder that puts its controllers into the scene. The game and the tests
// both go through BuildEconomy, so the scene a test drives is the one the
// player gets.
//
//   auto data = std::make_shared<game::EconomyData>(...);   // content or fixture
//   setup.mainSceneContent.push_back([data](engine::Scene& scene) {
//       game::BuildEconomy(scene, *data);
//   });
//
// The data must outlive every scene built from it: the controllers keep
// plain pointers into the definitions.

#include "engine/core/SceneManager.h"
#include "game/autobuyers/AutoBuyerLists.h"
#include "game/items/BaseItemSO.h"
#include "game/prestige/PrestigeGearUpgradeSO.h"

#include <memory>

namespace game {

class BaseAutoBuyerSO;
class GearFlatIncreaseItemSO;
class GearPercentBonusItemSO;
class PrestigePointsPercentBonusItemSO;
class PrestigePointsGearBonusPercentItemSO;

struct EconomyData {
    std::shared_ptr<TickGeneratingAutobuyerListSO> tickGeneratingAutoBuyers;
    std::shared_ptr<AutobuyerGeneratingAutobuyerListSO> autoBuyerGeneratingAutoBuyers;
    std::shared_ptr<BaseItemListSO> itemList;
    std::shared_ptr<PrestigeGearUpgradeSO> prestigeGearUpgradeSO;
    std::shared_ptr<PrestigeGearCostUpgradeSO> prestigeGearCostUpgradeSO;

    // Scene references into the lists above (not owned).
    GearFlatIncreaseItemSO* firstItemPromisedDrop = nullptr;
    BaseAutoBuyerSO* requiredToUnlock = nullptr;
    GearPercentBonusItemSO* gearPercentBonusItemSO = nullptr;
    PrestigePointsPercentBonusItemSO* prestigePointsPercentBonusItemSO = nullptr;
    PrestigePointsGearBonusPercentItemSO* prestigePointsGearBonusPercentItemSO = nullptr;
};

// Names of the economy's scene objects, in creation order.
struct EconomySceneNames {
    static constexpr const char* kAutoBuyerController = "AutoBuyerController";
    static constexpr const char* kTicksController = "TicksController";
    static constexpr const char* kGearsController = "GearsController";
    static constexpr const char* kPrestigeController = "PrestigeController";
    static constexpr const char* kItemController = "ItemController";
    static constexpr const char* kOfflineController = "OfflineController";
};

// Creates the economy's controllers in the active scene, in the fixed order
// (autobuyers, ticks, gears, prestige, items, offline), with their designer
// references set. Start then runs in that order too, so the gear exponent
// exists before the offline catch-up reads it.
void BuildEconomy(engine::Scene& scene, const EconomyData& data);

} // namespace game
