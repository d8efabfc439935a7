/*
 * Works out what an item's effect is worth, raises its grade and runs its cycle timer. The
 * definition supplies the fixed numbers, while copies, grade and time left are fetched through
 * itemDataModel from the save record kept under the item's Guid, so changing that Guid cuts an
 * item off from what the player owns. The UpgradeItem overrides let the base class pay and raise
 * the grade first, then adjust what depends on it: the running timer or the affected autobuyer.
 */
#include "game/items/BaseItemSO.h"

#include "engine/ui/Image.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/currency/GemController.h"
#include "game/items/ItemController.h"
#include "game/items/ItemEventController.h"
#include "game/prestige/PrestigeController.h"
#include "game/text/ItemTextController.h"

namespace game {

using numbers::BigDouble;

// ---------------------------------------------------------------------------
// BaseItemSO

BigDouble BaseItemSO::SingleEffect() const { return EffectAmountPer(); }

BigDouble BaseItemSO::Effect() const { return EffectAmountPer().Multiply(AmountOwned()); }

bool BaseItemSO::UpgradeItem() {
    if (ItemLevel() == ItemLevel::Gold) return false;
    // The price depends on the current grade, so it is paid before the grade moves; a failed
    // payment leaves the record as it was.
    if (!GemController::SpendGems(ItemControllerExtensions::GetItemGemUpgradeCost(this))) return false;
    OwnedItemModel& model = itemDataModel();
    // Stepping by one relies on the grades being numbered consecutively, and on the Gold test
    // above to stop at the last one.
    model.ItemLevel = static_cast<game::ItemLevel>(static_cast<int>(model.ItemLevel) + 1);
    ItemEventController::FireUpdateItemLevel(this);
    return true;
}

void BaseItemSO::OnBeforeSerialize() {
    // An existing Guid is kept because save records are filed under it. The new one must be set
    // before the next call, which copies it into the text.
    if (itemId.guid.IsEmpty()) itemId.guid = Guid::NewGuid();
    itemId.OnBeforeSerialize();
}

void BaseItemSO::SetupNewItem(int dropchance, const BigDouble& effectamountper) {
    dropChance = dropchance;
    effectAmountPer = numbers::SerializedBigDouble(effectamountper);
}

// The record is created on first access, so reading an item that was never owned also adds an
// entry for it.
OwnedItemModel& BaseItemSO::itemDataModel() const { return ItemController::GetOwnedItem(ItemId()); }

BigDouble BaseItemSO::AmountOwned() const { return itemDataModel().AmountOwned; }

bool BaseItemSO::HasItem() const { return AmountOwned() > BigDouble::dZero; }

game::ItemLevel BaseItemSO::ItemLevel() const { return itemDataModel().ItemLevel; }

double BaseItemSO::GetItemLevelBonus(game::ItemLevel level) {
    switch (level) {
    case ItemLevel::Silver: return 2.0;
    case ItemLevel::Gold: return 4.0;
    case ItemLevel::NONE:
    case ItemLevel::Bronze: break;
    }
    // A grade outside the four (a damaged record) counts as none.
    return 1.0;
}

void BaseItemSO::SetImageLevel(engine::Image& image) const {
    switch (ItemLevel()) {
    case ItemLevel::Bronze: image.SetColor(ItemController::Bronze); return;
    case ItemLevel::Silver: image.SetColor(ItemController::Silver); return;
    case ItemLevel::Gold: image.SetColor(ItemController::Gold); return;
    case ItemLevel::NONE: break;
    }
    image.SetColor(ItemController::None);
}

void BaseItemSO::PrestigeReset() {
    OwnedItemModel& model = itemDataModel();
    // Grading an item once, to Bronze or higher, keeps all its copies through prestige; grade and
    // time left are not touched here.
    if (model.AmountOwned > BigDouble::dZero && model.ItemLevel == ItemLevel::NONE) model.AmountOwned = BigDouble::dZero;
}

bool BaseItemSO::Equals(const BaseItemSO* other) const { return other != nullptr && other->ItemId() == ItemId(); }

// ---------------------------------------------------------------------------
// PassiveItemSO

BigDouble PassiveItemSO::SingleEffect() const {
    // With e = 0.5 at Silver this is 1 + 2 x 0.5 = 2, whatever the number of copies.
    return BigDouble::dOne.Add(BigDouble(GetItemLevelBonus()).Multiply(EffectAmountPer()));
}

BigDouble PassiveItemSO::Effect() const {
    // With e = 0.5, three copies and Silver this is 1 + 0.5 x 3 x 2 = 4.
    return BigDouble::dOne.Add(EffectAmountPer().Multiply(AmountOwned().Multiply(BigDouble(GetItemLevelBonus()))));
}

// ---------------------------------------------------------------------------
// RunTimeItemSO

bool RunTimeItemSO::UpgradeItem() {
    if (!BaseItemSO::UpgradeItem()) return false;
    // A faster grade never leaves more of the cycle than its whole period.
    const float period = TimeToRun();
    // TimeToRun already uses the new grade. With timeToRun 60, going from Bronze to Silver cuts
    // the period from 60 to 30, so 45 seconds left become 30.
    if (TimeLeft() > period) SetTimeLeft(period);
    return true;
}

void RunTimeItemSO::RunItem(float deltaTime) {
    // The timer stands still, keeping its TimeLeft, whenever PrestigeNotUnlocked answers false.
    if (!PrestigeController::PrestigeNotUnlocked()) return;
    OwnedItemModel& model = itemDataModel();
    model.TimeLeft -= deltaTime;
    if (model.TimeLeft < 0.0f) {
        // One cycle a frame; the overshoot is dropped.
        model.TimeLeft = TimeToRun();
        // The timer is restarted before the effect runs, so RunEffect already sees a full period
        // in TimeLeft.
        RunEffect();
    }
}

// 75 seconds at a period of 30 give 2.5 cycles; the fraction is kept.
float RunTimeItemSO::GetCyclesRunGivenTime(float deltaTime) const { return deltaTime / TimeToRun(); }

float RunTimeItemSO::TimeToRun() const { return timeToRun / static_cast<float>(GetItemLevelBonus()); }

float RunTimeItemSO::TimeLeft() const { return itemDataModel().TimeLeft; }

void RunTimeItemSO::SetTimeLeft(float value) { itemDataModel().TimeLeft = value; }

// A fraction rather than a percentage: 7.5 seconds left of 30 give 0.75.
float RunTimeItemSO::PercentDone() const { return 1.0f - TimeLeft() / TimeToRun(); }

RunTimeItemSO* AsCyclicItem(BaseItemSO* item) {
    if (item == nullptr) return nullptr;
    const ItemAttribute kind = item->Attribute();
    if (kind != ItemAttribute::RunTime && kind != ItemAttribute::AutobuyerRunTime) return nullptr;
    // The attribute only says which kind the item claims to be; the cast still gives null when the
    // object is not a RunTimeItemSO.
    return dynamic_cast<RunTimeItemSO*>(item);
}

// ---------------------------------------------------------------------------
// AutobuyerPassiveItemSO

std::string AutobuyerPassiveItemSO::ItemEffect() const { return std::string(ItemTextController::GetEffect(SingleEffect())); }

std::string AutobuyerPassiveItemSO::TotalEffect() const {
    return std::string(ItemTextController::GetTotalEffect(Effect()));
}

bool AutobuyerPassiveItemSO::CanDrop(int dropOdds) const {
    // Without an affected autobuyer the item never drops, whatever the odds; the null test must
    // precede the LevelsBought call.
    return PassiveItemSO::CanDrop(dropOdds) && autobuyerAffected != nullptr && autobuyerAffected->LevelsBought();
}

bool AutobuyerPassiveItemSO::UpgradeItem() {
    if (!PassiveItemSO::UpgradeItem()) return false;
    // The grade bonus is part of Effect, so the autobuyer has to read it again after the grade has
    // changed.
    UpdateAffectedAutobuyer();
    return true;
}

void AutobuyerPassiveItemSO::SetupNewItem(BaseAutoBuyerSO* affected, int dropchance, const BigDouble& effectamountper) {
    autobuyerAffected = affected;
    PassiveItemSO::SetupNewItem(dropchance, effectamountper);
}

void AutobuyerPassiveItemSO::UpdateAffectedAutobuyer() {
    if (autobuyerAffected != nullptr) autobuyerAffected->UpdatePowerCostItemEffect();
}

// ---------------------------------------------------------------------------
// AutobuyerRunTimeItemSO

bool AutobuyerRunTimeItemSO::CanDrop(int dropOdds) const {
    return RunTimeItemSO::CanDrop(dropOdds) && autobuyerAffected != nullptr && autobuyerAffected->LevelsBought();
}

void AutobuyerRunTimeItemSO::SetupNewItem(BaseAutoBuyerSO* affected, float timeToRunSeconds, int dropchance,
                                          const BigDouble& effectamountper) {
    autobuyerAffected = affected;
    timeToRun = timeToRunSeconds;
    RunTimeItemSO::SetupNewItem(dropchance, effectamountper);
}

} // namespace game
