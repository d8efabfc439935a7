#pragma once

// The twelve item kinds. Each fixes what its effect does and which texts
// and symbol the item screen shows for it.

#include "game/items/BaseItemSO.h"

namespace game {

// -- Cyclic items ---------------------------------------------------------------

// e x n gears per cycle.
class GearFlatIncreaseItemSO : public RunTimeItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    std::string_view Sprite() const override;
    void RunEffect() override;
    void RunOfflineEffect(float deltaTime) override;
};

// Gears per second x e x n gears per cycle.
class GearPercentIncreaseItemSO : public RunTimeItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    std::string_view Sprite() const override;
    BigDouble IncreaseAmountPerCycle() const override;
    void RunEffect() override;
    void RunOfflineEffect(float deltaTime) override;
};

// e x n enhancement orbs per cycle; a copy drawn at NONE becomes Bronze.
class EnhancementOrbPerSecondSO : public RunTimeItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    std::string_view Sprite() const override;
    void AdditionalWork() override;
    void RunEffect() override;
    void RunOfflineEffect(float deltaTime) override;
};

// e x n per cycle, shown as prestige items; a copy drawn at NONE becomes Bronze.
class PrestigeItemPerSecondSO : public RunTimeItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    std::string_view Sprite() const override;
    void AdditionalWork() override;
    void RunEffect() override;
    void RunOfflineEffect(float deltaTime) override;
};

// e x n time shards per cycle.
class PrestigePointsFlatIncreaseItemSO : public RunTimeItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    std::string_view Sprite() const override;
    void RunEffect() override;
    void RunOfflineEffect(float deltaTime) override;
};

// -- Passive items ----------------------------------------------------------------

// Multiplies the gear exponent.
class GearPercentBonusItemSO : public PassiveItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    std::string_view Sprite() const override;
    void AdditionalWork() override;
    bool UpgradeItem() override;
};

// Multiplies the time shards earned per gear upgrade.
class PrestigePointsPercentBonusItemSO : public PassiveItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    std::string_view Sprite() const override;
};

// Multiplies the gear bonus per time shard held.
class PrestigePointsGearBonusPercentItemSO : public PassiveItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    std::string_view Sprite() const override;
};

// -- Autobuyer items ----------------------------------------------------------------

// e x n free levels of the affected autobuyer per cycle, once it owns one.
class AutoBuyerFreeLevelItemSO : public AutobuyerRunTimeItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    std::string_view Sprite() const override;
    void RunEffect() override;
    void RunOfflineEffect(float deltaTime) override;
};

// A burst of the affected autobuyer's production: its rate x e x n.
class AutoBuyerIncreaseItemSO : public AutobuyerRunTimeItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string ItemEffect() const override;
    std::string TotalEffect() const override;
    std::string_view Sprite() const override;
    BigDouble IncreaseAmountPerCycle() const override;
    void RunEffect() override;
    void RunOfflineEffect(float deltaTime) override;
};

// Enters the affected autobuyer's multi effect.
class AutobuyerMultiItemSO : public AutobuyerPassiveItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string_view Sprite() const override;
    bool UpgradeItem() override;
    // Registers this item with its autobuyer.
    void SetAutobuyerAffected();
};

// Enters the affected autobuyer's power effect.
class AutobuyerPowerItemSO : public AutobuyerPassiveItemSO {
public:
    std::string ItemName() const override;
    std::string ItemDescription() const override;
    std::string_view Sprite() const override;
    bool UpgradeItem() override;
    void SetAutobuyerAffected();
};

} // namespace game
