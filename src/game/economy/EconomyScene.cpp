#include "game/economy/EconomyScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/gears/GearsController.h"
#include "game/items/ItemController.h"
#include "game/items/ItemKinds.h"
#include "game/offline/OfflineController.h"
#include "game/prestige/PrestigeController.h"
#include "game/ticks/TicksController.h"

namespace game {

void BuildEconomy(engine::Scene& scene, const EconomyData& data) {
    (void)scene; // objects go into the active scene, which is the one being built
    using engine::GameObject;
    using Names = EconomySceneNames;
    // Awake waits until every reference below is set, also outside a scene build.
    engine::ActivationBatch batch;

    // The registry first: items link to autobuyers when they wake.
    GameObject::Create(Names::kAutoBuyerController)
        .AddComponent<AutoBuyerController>(data.tickGeneratingAutoBuyers, data.autoBuyerGeneratingAutoBuyers);
    GameObject::Create(Names::kTicksController).AddComponent<TicksController>();

    auto& gears = GameObject::Create(Names::kGearsController).AddComponent<GearsController>();
    gears.gearPercentBonusItemSO = data.gearPercentBonusItemSO;

    auto& prestige = GameObject::Create(Names::kPrestigeController).AddComponent<PrestigeController>();
    prestige.prestigeGearUpgradeSO = data.prestigeGearUpgradeSO.get();
    prestige.prestigeGearCostUpgradeSO = data.prestigeGearCostUpgradeSO.get();
    prestige.prestigePointsPercentBonusItemSO = data.prestigePointsPercentBonusItemSO;
    prestige.prestigePointsGearBonusPercentItemSO = data.prestigePointsGearBonusPercentItemSO;

    auto& items = GameObject::Create(Names::kItemController).AddComponent<ItemController>();
    items.firstItemPromisedDrop = data.firstItemPromisedDrop;
    items.requiredToUnlock = data.requiredToUnlock;
    items.itemList = data.itemList;

    // Last: its Start runs the catch-up on everything above.
    GameObject::Create(Names::kOfflineController).AddComponent<OfflineController>();
}

} // namespace game
