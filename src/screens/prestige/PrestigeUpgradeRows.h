#pragma once

// The rows of the prestige panel that sell prestige upgrades for time
// shards: gear production, gear-upgrade prices, and one autobuyer's prestige
// power per row. They share one behaviour; a member says only what it
// sells: its effect text, its price, whether the shards held cover it, and
// the purchase.
//
//   auto& row = PoolExtensions::SpawnHere<PrestigeGearUpgradePrefab>(
//       PrestigeGearUpgradePrefab::DefaultTemplate(), spawnArea);
//   row.Setup(*PrestigeController::Instance()->prestigeGearUpgradeSO);
//
// Rows live as long as their scene: the reload after a prestige builds them
// again. The button's state follows the shards held (UpdateShards) while the
// row is shown, and is worked out afresh every time it is shown.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"
#include "numbers/BigDouble.h"

#include <string>

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class BaseAutoBuyerSO;
class PrestigeGearUpgradeSO;
class PrestigeGearCostUpgradeSO;

class PrestigeUpgradeRow : public engine::Component {
public:
    engine::Label* upgradeEffect = nullptr;
    engine::Label* upgradeCost = nullptr;
    engine::Button* buyButton = nullptr;

    void SetupText();
    void UpdateCanBuy();
    // The click: buys when the shards cover the price; true when it bought.
    bool BuyUpgrade();

    virtual bool IsBound() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // What the bound upgrade is; called only while bound.
    virtual std::string EffectText() const = 0;
    virtual numbers::BigDouble Price() const = 0;
    virtual bool CanBuy() const = 0;
    virtual bool Buy() = 0;

    // The widget tree every row shares, with a component T on its card.
    template <class T>
    static engine::PoolTemplate MakeTemplate(const char* name);

private:
    void Click() { BuyUpgrade(); }
    engine::Subscription shardsSubscription_;
};

class PrestigeGearUpgradePrefab final : public PrestigeUpgradeRow {
public:
    PrestigeGearUpgradeSO* prestigeGearUpgrade = nullptr;

    void Setup(PrestigeGearUpgradeSO& upgrade);
    bool IsBound() const override { return prestigeGearUpgrade != nullptr; }
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    std::string EffectText() const override;
    numbers::BigDouble Price() const override;
    bool CanBuy() const override;
    bool Buy() override;
};

class PrestigeGearCostUpgradePrefab final : public PrestigeUpgradeRow {
public:
    PrestigeGearCostUpgradeSO* prestigeGearCostUpgradeSO = nullptr;

    void Setup(PrestigeGearCostUpgradeSO& upgrade);
    bool IsBound() const override { return prestigeGearCostUpgradeSO != nullptr; }
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    std::string EffectText() const override;
    numbers::BigDouble Price() const override;
    bool CanBuy() const override;
    bool Buy() override;
};

// Shown once its autobuyer is unlocked or has a prestige level, and from
// then on for the rest of the scene (isUnlocked latches).
class PrestigeAutoBuyerUpgradePrefab final : public PrestigeUpgradeRow {
public:
    BaseAutoBuyerSO* baseAutoBuyerSO = nullptr;
    bool isUnlocked = false;

    void Setup(BaseAutoBuyerSO& autoBuyer);
    void CheckUnlocked();
    bool IsBound() const override { return baseAutoBuyerSO != nullptr; }
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    // Back in the pool: forget the autobuyer and stop listening, so that a
    // purchase can never show a row nobody owns.
    void OnDespawn() override;
    std::string EffectText() const override;
    numbers::BigDouble Price() const override;
    bool CanBuy() const override;
    bool Buy() override;

private:
    engine::Subscription levelsSubscription_;
};

}  // namespace game
