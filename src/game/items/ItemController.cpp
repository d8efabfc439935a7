/*
 * Sells items for an autobuyer's amount or for gems, draws which item the player gets and records
 * it in the save model. Awake builds the lookup by Guid and starts runners for cyclic items
 * already owned; Start then fills in a paying autobuyer if none is saved. A purchase checks that a
 * draw can succeed, takes payment, awaits SpawnNewItem, which draws and credits the item, and only
 * then updates the counters behind the next price. Prestige clears those counters and the ungraded
 * copies.
 */
#include "game/items/ItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/autobuyers/AutoBuyerModelExtensions.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/base/PoolExtensions.h"
#include "game/currency/GemController.h"
#include "game/items/ItemEventController.h"
#include "game/items/ItemKinds.h"
#include "game/items/NewItemAwardPrefab.h"
#include "game/items/RunTimeItemPrefabRunner.h"
#include "game/save/SaveGameController.h"

#include <cfloat>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace game {

using numbers::BigDouble;

namespace {

constexpr std::size_t kItemsCapacity = 100;
constexpr std::size_t kSpawnedCapacity = 10;

// Matches the exact class only; a class derived from the given kind does not count.
bool IsExactly(const BaseItemSO& item, const std::type_info& kind) { return typeid(item) == kind; }

BaseAutoBuyerSO* FirstTickGenerating() {
    AutoBuyerController* controller = AutoBuyerController::Instance();
    return controller != nullptr ? controller->GetOne() : nullptr;
}

Guid GuidOf(const BaseAutoBuyerSO* autobuyer) { return autobuyer != nullptr ? autobuyer->GuidId() : Guid::Empty(); }

} // namespace

// ---------------------------------------------------------------------------
// Creation and scene life

ItemController::ItemController()
    : runTimeItemPrefabRunner(RunTimeItemPrefabRunner::DefaultTemplate()),
      newItemAwardPrefab(NewItemAwardPrefab::DefaultTemplate()) {
    items_.reserve(kItemsCapacity);
    spawnedItems_.reserve(kSpawnedCapacity);
}

void ItemController::Awake() {
    Singleton::Awake();
    droptables_.clear();
    // Without this a second Awake would find its own earlier entries and reject every item as a
    // duplicate.
    items_.clear();
    if (itemList == nullptr) {
        engine::Log::Error("ItemController: no item list is set");
        return;
    }
    for (const auto& entry : itemList->Items) droptables_.push_back(entry.get());
    for (const auto& entry : itemList->Items) {
        BaseItemSO* item = entry.get();
        // One bad item must not keep the others from working.
        try {
            Register(item);
        } catch (const std::exception& error) {
            const std::string id = item != nullptr ? item->ItemId().ToString() : std::string("(empty entry)");
            engine::Log::Error("ItemController: item " + id + " was not registered: " + error.what());
        }
    }
}

void ItemController::Register(BaseItemSO* item) {
    if (item == nullptr) throw std::invalid_argument("the item list holds an empty entry");
    // emplace leaves an existing entry alone, so of two items sharing a Guid the first in list
    // order keeps it and the second gets no runner.
    if (!items_.emplace(item->ItemId(), item).second)
        throw std::invalid_argument("an item with this Guid is already registered");
    // This asks the save record whether the item is owned, so the save model has to be usable by
    // the time Awake runs.
    SpawnItemPrefab(item);
    if (IsExactly(*item, typeid(AutobuyerMultiItemSO))) static_cast<AutobuyerMultiItemSO*>(item)->SetAutobuyerAffected();
    if (IsExactly(*item, typeid(AutobuyerPowerItemSO))) static_cast<AutobuyerPowerItemSO*>(item)->SetAutobuyerAffected();
}

void ItemController::Start() {
    ItemDataModel& model = itemDataModel();
    // Only an empty choice is filled, so a payer from the save survives loading. It stays empty if
    // there is no autobuyer to take.
    if (model.SelectedAutoBuyer.IsEmpty()) model.SelectedAutoBuyer = GuidOf(FirstTickGenerating());
}

void ItemController::OnDestroy() {
    Singleton::OnDestroy();
    DebugModeOn = false;
}

void ItemController::ResetForTests() {
    Singleton<ItemController>::ResetForTests();
    DebugModeOn = false;
}

// ---------------------------------------------------------------------------
// State

bool ItemController::IsUnlocked() const {
    return isUnlocked_ || (requiredToUnlock != nullptr && requiredToUnlock->LevelsBought());
}

const std::string& ItemController::GetItemRequiredToUnlockName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return requiredToUnlock != nullptr ? requiredToUnlock->AutoName() : none;
}

const std::vector<std::shared_ptr<BaseItemSO>>& ItemController::itemSOs() const {
    static const std::vector<std::shared_ptr<BaseItemSO>> none;
    return itemList != nullptr ? itemList->Items : none;
}

game::ItemDataModel& ItemController::itemDataModel() { return SaveGameController::ItemDataModel(); }

OwnedItemModel& ItemController::GetOwnedItem(const Guid& itemId) {
    // try_emplace returns the existing record or inserts a default one, so callers need no null
    // check, but any lookup can add an entry.
    return itemDataModel().ItemsOwned.try_emplace(itemId).first->second;
}

BaseItemSO* ItemController::GetItemSO(const Guid& itemId) const {
    // Repeated lookups of the same item skip the map. A miss is not remembered and leaves the last
    // found item in place.
    if (cachedItemSO_ != nullptr && cachedItemSO_->ItemId() == itemId) return cachedItemSO_;
    const auto found = items_.find(itemId);
    if (found == items_.end()) return nullptr;
    cachedItemSO_ = found->second;
    return cachedItemSO_;
}

BaseAutoBuyerSO* ItemController::PayingAutoBuyer() {
    // The saved Guid may name no known autobuyer; the fallback is not written back to the record
    // here.
    if (BaseAutoBuyerSO* saved = AutoBuyerModelExtensions::GetBaseAutoBuyerSO(itemDataModel().SelectedAutoBuyer))
        return saved;
    // A record made with other autobuyer data pays like a new one.
    return FirstTickGenerating();
}

Guid ItemController::AutoBuyerToSpend() {
    if (const BaseAutoBuyerSO* payer = PayingAutoBuyer()) return payer->GuidId();
    return itemDataModel().SelectedAutoBuyer;
}

bool ItemController::HalfPriceBought() { return itemDataModel().HalfPriceBought; }

bool ItemController::ChangeAutoBought() { return itemDataModel().ChangeAutoBought; }

BigDouble ItemController::GetNextItemCost() {
    const ItemDataModel& model = itemDataModel();
    // Each test sees the value the one before produced.
    double x = model.ItemsBoughtThisPrestigeWithAutobuyers;
    // At 10 bought no test passes and the exponent is 11. At 11 all five do: 22, 44, 88, 176, 528,
    // so the exponent is 529.
    if (x > 10.0) x *= 2.0;
    if (x > 20.0) x *= 2.0;
    if (x > 30.0) x *= 2.0;
    if (x > 40.0) x *= 2.0;
    if (x > 50.0) x *= 3.0;
    double exponent = x + 1.0;
    // Halving the exponent takes the square root of the price: an exponent of 4 becomes 2, so a
    // price of 10000 would become 100.
    if (model.HalfPriceBought) exponent *= 0.5;
    return BaseItemCost.Power(BigDouble(exponent));
}

// ---------------------------------------------------------------------------
// Purchases

namespace {

// Every draw ends in the promised item at worst, so a purchase can only be
// granted when that item is set. Checked before anything is paid.
bool CanGrant(const ItemController& controller) {
    if (controller.firstItemPromisedDrop != nullptr) return true;
    engine::Log::Error("ItemController: no promised first item is set, so no item can be drawn");
    return false;
}

} // namespace

engine::Task<bool> ItemController::SpendAutobuyerOnItem() {
    if (!CanGrant(*this)) co_return false;
    if (!DebugModeOn) {
        BaseAutoBuyerSO* payer = PayingAutoBuyer();
        // Nothing has been drawn or counted yet, so a missing payer or a failed payment ends the
        // purchase with the record unchanged.
        if (payer == nullptr || !payer->TakeAmount(NextItemCost())) co_return false;
    }
    // The counters below change only after the item is granted. The model is fetched after the
    // wait, so no reference to it is held across the suspension.
    co_await SpawnNewItem();
    ItemDataModel& model = itemDataModel();
    model.ItemsBoughtThisPrestigeWithAutobuyers += 1.0;
    // The half price and the payer change each last for one autobuyer purchase; buying with gems
    // leaves them alone.
    model.HalfPriceBought = false;
    model.ChangeAutoBought = false;
    // With nobody levelled there is no one to draw: the payer stays.
    AutoBuyerController* autobuyers = AutoBuyerController::Instance();
    if (const BaseAutoBuyerSO* next = autobuyers != nullptr ? autobuyers->DrawLevelledAutobuyer() : nullptr)
        model.SelectedAutoBuyer = next->GuidId();
    co_return true;
}

engine::Task<bool> ItemController::SpendGemOnItem() {
    if (!CanGrant(*this)) co_return false;
    // Debug mode is tested first, so in that mode SpendGems is not called and no gems are taken.
    if (!DebugModeOn && !GemController::SpendGems(GemCostToBuy)) co_return false;
    co_await SpawnNewItem();
    // GetNextItemCost does not read this counter, so gem purchases do not raise the autobuyer
    // price.
    itemDataModel().ItemsBoughtThisPrestigeWithGems += 1.0;
    co_return true;
}

bool ItemController::BuyHalfPrice() {
    ItemDataModel& model = itemDataModel();
    // Tested before the gems are spent, so a discount still waiting to be used cannot be paid for
    // twice.
    if (model.HalfPriceBought) return false;
    if (!GemController::SpendGems(HalfPriceCost)) return false;
    model.HalfPriceBought = true;
    return true;
}

bool ItemController::BuyChangeAutoBuyer() {
    AutoBuyerController* autobuyers = AutoBuyerController::Instance();
    // This has to come before the payment, or gems would be spent with no autobuyer to switch to.
    if (autobuyers == nullptr) {
        engine::Log::Error("ItemController: no autobuyers to change the payer to");
        return false;
    }
    if (!GemController::SpendGems(ChangeAutoGemCost)) return false;
    ItemDataModel& model = itemDataModel();
    // The current price goes into the choice, so it takes a waiting half price into account.
    model.SelectedAutoBuyer = autobuyers->GetHighestUnlockedAutobuyer(NextItemCost());
    model.ChangeAutoBought = true;
    return true;
}

engine::Task<BaseItemSO*> ItemController::DrawItem() {
    drawCompletion_ = std::make_shared<engine::TaskCompletionSource<BaseItemSO*>>();
    engine::Task<BaseItemSO*> task = drawCompletion_->task();

    ItemDataModel& model = itemDataModel();
    // The very first draw skips the roll and gives the promised item. Clearing the flag here makes
    // that happen once per record.
    if (model.NeverBoughtItem) {
        model.NeverBoughtItem = false;
        drawCompletion_->SetResult(static_cast<BaseItemSO*>(firstItemPromisedDrop));
        return task;
    }

    // One roll for every item.
    const int roll = engine::Random::Range(0, 101);
    droptables_.clear();
    for (const auto& entry : itemSOs()) {
        // A roll of 30 admits items with a dropChance of 30 or more; 100 passes every roll. Some
        // kinds add conditions of their own in CanDrop.
        if (entry != nullptr && entry->CanDrop(roll)) droptables_.push_back(entry.get());
    }
    // The price is already paid: a roll above every drop chance is ignored
    // rather than wasted, and at worst the promised item comes again.
    if (droptables_.empty()) {
        for (const auto& entry : itemSOs()) {
            // The smallest int passes any dropChance, but the other conditions still hold: an
            // autobuyer item whose autobuyer owns no level stays out.
            if (entry != nullptr && entry->CanDrop(std::numeric_limits<int>::min())) droptables_.push_back(entry.get());
        }
    }
    BaseItemSO* result = firstItemPromisedDrop;
    if (!droptables_.empty()) {
        // Every item in the table is equally likely; dropChance decides only whether it gets in.
        const int index = engine::Random::Range(0, static_cast<int>(droptables_.size()));
        result = droptables_[static_cast<std::size_t>(index)];
    }
    drawCompletion_->SetResult(result);
    return task;
}

engine::Task<void> ItemController::SpawnNewItem() {
    BaseItemSO* item = co_await DrawItem();
    // CanGrant rules this out for purchases by requiring the promised item; throwing here comes
    // before the record is changed.
    if (item == nullptr) throw std::logic_error("ItemController: the draw found no item to grant");

    OwnedItemModel& owned = GetOwnedItem(item->ItemId());
    // The copy must be counted before SpawnItemPrefab runs, since that returns early for an item
    // not owned.
    owned.AmountOwned = owned.AmountOwned.Add(BigDouble::dOne);
    itemDataModel().ItemsBoughtEver += 1.0;
    // A second runner for the same item would count down the same TimeLeft twice as fast. Items
    // that are not cyclic never enter the set, so for them the call simply returns.
    if (!spawnedItems_.contains(item->ItemId())) SpawnItemPrefab(item);
    ShowNewItemUI(item);
    ItemEventController::FireUpdateItemQty(item);
    item->AdditionalWork();
    // A passive effect grows with the number of copies, so the autobuyer must read it again now
    // that one was added.
    if (IsExactly(*item, typeid(AutobuyerMultiItemSO)) || IsExactly(*item, typeid(AutobuyerPowerItemSO)))
        static_cast<AutobuyerPassiveItemSO*>(item)->UpdateAffectedAutobuyer();
}

void ItemController::ShowNewItemUI(BaseItemSO* item) {
    PoolExtensions::SpawnHere<NewItemAwardPrefab>(newItemAwardPrefab).Setup(item);
}

void ItemController::SpawnItemPrefab(BaseItemSO* item) {
    if (item == nullptr || !item->HasItem()) return;
    RunTimeItemSO* cyclic = AsCyclicItem(item);
    if (cyclic == nullptr) return;
    PoolExtensions::SpawnHere<RunTimeItemPrefabRunner>(runTimeItemPrefabRunner, transform()).Setup(cyclic);
    // Marked only once a runner exists, so an item not owned at Awake can still get one with its
    // first copy.
    spawnedItems_.insert(item->ItemId());
}

// ---------------------------------------------------------------------------
// Prestige

void ItemController::PrestigeReset() {
    ItemDataModel& model = itemDataModel();
    model.HalfPriceBought = false;
    model.ChangeAutoBought = false;
    // With the count at 0 the next price is back to an exponent of 1. ItemsBoughtEver and
    // NeverBoughtItem are kept, so the promised first item is not given again for a prestige.
    model.ItemsBoughtThisPrestigeWithAutobuyers = 0.0;
    model.ItemsBoughtThisPrestigeWithGems = 0.0;
    model.SelectedAutoBuyer = GuidOf(FirstTickGenerating());
    for (const auto& entry : itemSOs()) {
        if (entry != nullptr) entry->PrestigeReset();
    }
}

// ---------------------------------------------------------------------------
// ItemControllerExtensions

BaseItemSO* ItemControllerExtensions::GetItemSO(const Guid& itemId) {
    const ItemController* controller = ItemController::Instance();
    return controller != nullptr ? controller->GetItemSO(itemId) : nullptr;
}

double ItemControllerExtensions::GetItemGemUpgradeCost(const BaseItemSO* item) {
    // DBL_MAX stands for "cannot be upgraded", for no item as well as for Gold. The three steps up
    // to Gold cost 10 + 20 + 25 = 55 gems in all.
    if (item == nullptr) return DBL_MAX;
    switch (item->ItemLevel()) {
    case ItemLevel::NONE: return 10.0;
    case ItemLevel::Bronze: return 20.0;
    case ItemLevel::Silver: return 25.0;
    case ItemLevel::Gold: break;
    }
    return DBL_MAX;
}

} // namespace game
