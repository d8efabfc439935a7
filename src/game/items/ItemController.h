#pragma once

// ItemController: the main scene's item service. It registers every item of
// the list asset, runs the cyclic ones through a runner each, and sells
// items: with levels of the paying autobuyer (the price grows with each
// item bought that way in the run) or with gems. It also sells grades, the
// half price and a change of paying autobuyer, and does the item part of
// prestige.
//
// A draw completes inside the call that starts it, so the purchase tasks
// are already complete when they are returned.

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/pool/Pool.h"
#include "game/base/Singleton.h"
#include "game/helpers/Guid.h"
#include "game/items/BaseItemSO.h"
#include "game/save/ItemDataModel.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace game {

class GearFlatIncreaseItemSO;

class ItemController : public Singleton<ItemController> {
public:
    // Both templates start as the game's own runner and award popup.
    ItemController();

    // -- Designer references ------------------------------------------------------
    GearFlatIncreaseItemSO* firstItemPromisedDrop = nullptr;
    // Template of the per-item cycle runner; the default builds a bare
    // object with a RunTimeItemPrefabRunner.
    engine::PoolTemplate runTimeItemPrefabRunner;
    // Template of the award popup (a NewItemAwardPrefab).
    engine::PoolTemplate newItemAwardPrefab;
    BaseAutoBuyerSO* requiredToUnlock = nullptr;
    std::shared_ptr<BaseItemListSO> itemList;

    // -- Constants -------------------------------------------------------------------
    inline static const numbers::BigDouble BaseItemCost = numbers::BigDouble(100000.0);
    static constexpr int GemCostToBuy = 10;
    static constexpr int ChangeAutoGemCost = 5;
    static constexpr int HalfPriceCost = 5;
    // Grade tints.
    static constexpr engine::Color None{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr engine::Color Bronze{0.7f, 0.4f, 0.0f, 1.0f};
    static constexpr engine::Color Silver{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr engine::Color Gold{1.0f, 1.0f, 0.0f, 1.0f};
    // Purchases take no payment (debug tools); cleared when the controller goes.
    inline static bool DebugModeOn = false;

    // -- State -------------------------------------------------------------------------
    bool IsUnlocked() const;
    void Unlock() { isUnlocked_ = true; }
    const std::string& GetItemRequiredToUnlockName() const;
    const std::vector<std::shared_ptr<BaseItemSO>>& itemSOs() const;

    static game::ItemDataModel& itemDataModel();
    // The saved model of an item, made (and so saved) on first use.
    static OwnedItemModel& GetOwnedItem(const Guid& itemId);
    BaseItemSO* GetItemSO(const Guid& itemId) const;

    // The saved paying autobuyer; the first tick-generating one when the saved
    // Guid names no registered autobuyer.
    static Guid AutoBuyerToSpend();
    static BaseAutoBuyerSO* PayingAutoBuyer();
    static bool HalfPriceBought();
    static bool ChangeAutoBought();
    // In levels of the paying autobuyer: 100000 ^ (x + 1), halved exponent at
    // half price, where x is the count of items bought with levels this run
    // (x 48 once above 10).
    static numbers::BigDouble GetNextItemCost();
    static numbers::BigDouble NextItemCost() { return GetNextItemCost(); }

    // -- Purchases -----------------------------------------------------------------------
    engine::Task<bool> SpendAutobuyerOnItem();
    engine::Task<bool> SpendGemOnItem();
    bool BuyHalfPrice();
    bool BuyChangeAutoBuyer();

    engine::Task<BaseItemSO*> DrawItem();
    engine::Task<void> SpawnNewItem();
    void ShowNewItemUI(BaseItemSO* item);
    void SpawnItemPrefab(BaseItemSO* item);

    // Run counters and flags back to a new run; copies below Bronze are lost.
    void PrestigeReset();

    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Register(BaseItemSO* item);

    std::unordered_map<Guid, BaseItemSO*> items_;
    std::unordered_set<Guid> spawnedItems_;
    std::vector<BaseItemSO*> droptables_;
    mutable BaseItemSO* cachedItemSO_ = nullptr;
    bool isUnlocked_ = false;
    std::shared_ptr<engine::TaskCompletionSource<BaseItemSO*>> drawCompletion_;
};

class ItemControllerExtensions {
public:
    static BaseItemSO* GetItemSO(const Guid& itemId);
    // Gems for the item's next grade; the largest double at Gold (never payable).
    static double GetItemGemUpgradeCost(const BaseItemSO* item);
};

} // namespace game
