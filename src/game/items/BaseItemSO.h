#pragma once

// Items: designer definitions of twelve kinds in one class tree. A passive
// item multiplies a rate while it is owned; a cyclic (run-time) item fires
// its effect every period while the game runs, and the matching fraction of
// cycles for time spent away. What the player owns of an item (copies,
// grade, time left in the cycle) lives in the save record's OwnedItemModel
// under the item's Guid and is read on every access.
//
// Notation in the comments: e = effectAmountPer, n = copies owned,
// b = grade bonus (1, 1, 2, 4 for NONE, Bronze, Silver, Gold).
//
// Texts come back by value: they are built in ItemTextController's shared
// builder and copied out, so an item's texts stay valid. An empty text is
// "no text" (the base class has none).

#include "game/helpers/Guid.h"
#include "game/helpers/SerializableGuid.h"
#include "game/save/ItemLevel.h"
#include "game/save/OwnedItemModel.h"
#include "numbers/BigDouble.h"
#include "numbers/SerializedBigDouble.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
}

namespace game {

class BaseAutoBuyerSO;

enum class ItemAttribute : int { NONE = 0, RunTime = 1, Passive = 2, AutobuyerRunTime = 3, AutobuyerPassive = 4 };

class BaseItemSO {
public:
    using BigDouble = numbers::BigDouble;

    BaseItemSO() = default;
    BaseItemSO(const BaseItemSO&) = delete;
    BaseItemSO& operator=(const BaseItemSO&) = delete;
    virtual ~BaseItemSO() = default;

    // -- Designer data ------------------------------------------------------
    SerializableGuid itemId;
    numbers::SerializedBigDouble effectAmountPer = 0.0;
    // Largest roll (0-100) at which the item can be drawn.
    int dropChance = 50;

    Guid ItemId() const { return itemId.guid; }
    int DropChance() const { return dropChance; }
    BigDouble EffectAmountPer() const { return effectAmountPer.ActualValue; }

    // -- What the kind does -------------------------------------------------
    virtual ItemAttribute Attribute() const { return ItemAttribute::NONE; }
    virtual std::string ItemName() const { return {}; }
    virtual std::string ItemDescription() const { return {}; }
    virtual std::string ItemEffect() const { return {}; }
    virtual std::string TotalEffect() const { return {}; }
    // An inline symbol of TextController; empty for the base.
    virtual std::string_view Sprite() const { return {}; }
    // e
    virtual BigDouble SingleEffect() const;
    // e x n
    virtual BigDouble Effect() const;
    // Runs after each copy is granted.
    virtual void AdditionalWork() {}
    virtual bool CanDrop(int dropOdds) const { return dropChance >= dropOdds; }
    // Buys the next grade with gems; false at Gold or when the gems fall short.
    virtual bool UpgradeItem();
    // Gives an empty itemId a new Guid (before the definition is written).
    virtual void OnBeforeSerialize();
    void OnAfterDeserialize() {}
    virtual void SetupNewItem(int dropchance, const BigDouble& effectamountper);

    // -- Ownership and grade (the save record) --------------------------------
    OwnedItemModel& itemDataModel() const;
    BigDouble AmountOwned() const;
    bool HasItem() const;
    game::ItemLevel ItemLevel() const;
    static double GetItemLevelBonus(game::ItemLevel level);
    double GetItemLevelBonus() const { return GetItemLevelBonus(ItemLevel()); }
    double ItemLevelBonus() const { return GetItemLevelBonus(); }
    // Tints the picture with the grade's colour.
    void SetImageLevel(engine::Image& image) const;
    // A copy below Bronze does not survive prestige.
    void PrestigeReset();
    bool Equals(const BaseItemSO* other) const;
};

// Multiplies a rate: 1 + e x n x b, exactly 1 while not owned.
class PassiveItemSO : public BaseItemSO {
public:
    ItemAttribute Attribute() const override { return ItemAttribute::Passive; }
    // 1 + b x e
    BigDouble SingleEffect() const override;
    BigDouble Effect() const override;

    // The effect of an item reference the data may leave unset: 1, the
    // effect of an item nobody owns.
    static BigDouble EffectOrUnowned(const PassiveItemSO* item) {
        return item != nullptr ? item->Effect() : BigDouble::dOne;
    }
};

// Fires every timeToRun / b seconds while the run is open. The amount per
// cycle is not scaled by the grade; the grade shortens the period.
class RunTimeItemSO : public BaseItemSO {
public:
    // Base period in seconds.
    float timeToRun = 0.0f;

    ItemAttribute Attribute() const override { return ItemAttribute::RunTime; }
    bool UpgradeItem() override;

    virtual BigDouble IncreaseAmountPerCycle() const { return Effect(); }
    // The cycle timer; called every frame by the item's runner.
    virtual void RunItem(float deltaTime);
    virtual void RunEffect() {}
    // deltaTime seconds away: the amount of a fractional number of cycles.
    virtual void RunOfflineEffect(float deltaTime) { (void)deltaTime; }
    virtual float GetCyclesRunGivenTime(float deltaTime) const;

    float BaseTimeToRun() const { return timeToRun; }
    float TimeToRun() const;
    float TimeLeft() const;
    void SetTimeLeft(float value);
    float PercentDone() const;
};

// The item as a cyclic one when its kind runs cycles (RunTime or
// AutobuyerRunTime); null for every other item and for null.
RunTimeItemSO* AsCyclicItem(BaseItemSO* item);

// A passive item that works on one autobuyer (its power or multi effect).
class AutobuyerPassiveItemSO : public PassiveItemSO {
public:
    BaseAutoBuyerSO* autobuyerAffected = nullptr;

    ItemAttribute Attribute() const override { return ItemAttribute::AutobuyerPassive; }
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    // Also needs the affected autobuyer to own a level.
    bool CanDrop(int dropOdds) const override;
    bool UpgradeItem() override;
    void SetupNewItem(BaseAutoBuyerSO* affected, int dropchance, const BigDouble& effectamountper);
    using PassiveItemSO::SetupNewItem;
    // Makes the affected autobuyer re-read both of its item effects.
    void UpdateAffectedAutobuyer();
};

// A cyclic item that works on one autobuyer (free levels, production bursts).
class AutobuyerRunTimeItemSO : public RunTimeItemSO {
public:
    BaseAutoBuyerSO* autobuyerAffected = nullptr;

    ItemAttribute Attribute() const override { return ItemAttribute::AutobuyerRunTime; }
    // Also needs the affected autobuyer to own a level.
    bool CanDrop(int dropOdds) const override;
    void SetupNewItem(BaseAutoBuyerSO* affected, float timeToRunSeconds, int dropchance,
                      const BigDouble& effectamountper);
    using RunTimeItemSO::SetupNewItem;
};

// The list asset: every item definition, in list order. The list owns them.
struct BaseItemListSO {
    std::vector<std::shared_ptr<BaseItemSO>> Items;
};

} // namespace game
