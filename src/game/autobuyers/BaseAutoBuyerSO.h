#pragma once

// BaseAutoBuyerSO: the designer definition of one autobuyer of the chain,
// with its production, level purchase and upgrade rules. The definition holds
// designer numbers and unsaved run-time caches; everything the player owns
// lives in the save record's AutoBuyerModel under the definition's Guid and
// is read through one lookup each time.
//
// Plain fields, so a content loader can fill them: designer numbers are
// SerializedBigDouble, links are non-owning pointers set once the whole
// chain is loaded (child: the autobuyer below, parent: the one above).
//
// Purchases check every price before they take anything, then take in a
// fixed order. Ticks are compared floored and taken exactly.

#include "game/autobuyers/AutoBuyerType.h"
#include "game/helpers/SerializableGuid.h"
#include "game/save/AutoBuyerModel.h"
#include "game/save/BuyAmountPercent.h"
#include "numbers/BigDouble.h"
#include "numbers/SerializedBigDouble.h"

#include <string>
#include <string_view>

namespace game {

class AutobuyerMultiItemSO;
class AutobuyerPowerItemSO;

class BaseAutoBuyerSO {
public:
    using BigDouble = numbers::BigDouble;
    using SerializedBigDouble = numbers::SerializedBigDouble;

    BaseAutoBuyerSO() = default;
    BaseAutoBuyerSO(const BaseAutoBuyerSO&) = delete;
    BaseAutoBuyerSO& operator=(const BaseAutoBuyerSO&) = delete;
    virtual ~BaseAutoBuyerSO() = default;

    // -- Designer data ------------------------------------------------------
    std::string autoName;
    SerializableGuid Id;
    SerializedBigDouble tickCost = 1.0;
    SerializedBigDouble gearCost = 1.0;
    SerializedBigDouble childCost = 1.0;
    BaseAutoBuyerSO* child = nullptr;
    BaseAutoBuyerSO* parent = nullptr;
    game::AutoBuyerType autoBuyerType = game::AutoBuyerType::AutoBuyerGenerating;
    SerializedBigDouble generatedPerLevel = 1.0;

    // -- Run-time state: not saved, defaults at load ------------------------
    AutobuyerMultiItemSO* autobuyerMultiItem = nullptr;
    AutobuyerPowerItemSO* autobuyerPowerItem = nullptr;
    BigDouble autobuyerMultiItemEffect = BigDouble::dOne;
    BigDouble autobuyerPowerItemEffect = BigDouble::dOne;

    SerializedBigDouble powerLevelCost = 10.0;
    SerializedBigDouble powerGearCost = 2.0;
    BigDouble internalPowerLevelCost = BigDouble::dZero;
    BigDouble internalPowerGearCost = BigDouble::dZero;
    BigDouble internalPowerCanPurchase = BigDouble::dZero;

    SerializedBigDouble multiLevelCost = 10.0;
    SerializedBigDouble multiGearCost = 2.0;
    BigDouble internalMultiLevelCost = BigDouble::dZero;
    BigDouble internalMultiGearCost = BigDouble::dZero;
    BigDouble internalMultiCanPurchase = BigDouble::dZero;

    SerializedBigDouble gearUpgradeLevelCost = 5.0;
    SerializedBigDouble gearUpgradeTimeCost = 50.0;
    SerializedBigDouble gearUpgradePriceIncreaseRatio = 5.0;
    BigDouble internalGearLevelCost = BigDouble::dZero;
    BigDouble internalGearTimeCost = BigDouble::dZero;
    BigDouble internalGearCanPurchase = BigDouble::dZero;
    BigDouble gearLevelDivider = BigDouble::dFive;

    SerializedBigDouble prestigeCost = 5.0;
    SerializedBigDouble prestigeCostPerLevel = 1.0;
    SerializedBigDouble prestigeEffectPerLevel = 0.05;

    BigDouble automateAutobuyLevelTimeLeft = BigDouble(0.5);
    BigDouble automateAutobuyPowerLevelTimeLeft = BigDouble(0.5);
    BigDouble automateAutobuyGearLevelTimeLeft = BigDouble(0.5);

    // -- The chain and the saved model --------------------------------------
    Guid GuidId() const { return Id.guid; }
    const std::string& AutoName() const { return autoName; }
    BaseAutoBuyerSO* Child() const { return child; }
    BaseAutoBuyerSO* Parent() const { return parent; }
    game::AutoBuyerType AutoBuyerType() const { return autoBuyerType; }

    // Made on first use; see AutoBuyerModelExtensions.
    AutoBuyerModel& autoBuyerModel() const;
    BigDouble CurrentLevel() const;
    bool LevelsBought() const;
    // True without a child, else once the child owns any level.
    bool Unlocked() const;
    // Shown, never enforced.
    static BigDouble MaxLevel();
    // Both the child's name; empty without a child.
    std::string_view AutoBuyerEffectedName() const;
    std::string_view AutoBuyerRequiredName() const;
    bool Equals(const BaseAutoBuyerSO* other) const;

    // The autobuyer's levels as a currency.
    bool CanTakeAmount(const BigDouble& amount) const;
    bool TakeAmountNoNotify(const BigDouble& amount);
    bool TakeAmount(const BigDouble& amount);
    // Credits levels with no check and no event (production, items).
    virtual void FreeUpgrade(const BigDouble& amount);
    void ResetAutoBuyer();
    // min(amount / levels, 1) x 100.
    virtual double GetPercentOfAmount(const BigDouble& amount) const;
    // The child's name or the tick symbol.
    virtual std::string_view GetProduces() const;

    // -- Production -----------------------------------------------------------
    BigDouble PrestigePowerEffect() const;
    BigDouble powerEffect() const;
    BigDouble PowerEffect() const { return powerEffect(); }
    BigDouble multiEffect() const;
    BigDouble MultiEffect() const { return multiEffect(); }
    virtual BigDouble GetAmountPerLevel() const;
    virtual BigDouble GetIncreaseAmount(const BigDouble& AmountPerLevel) const;
    virtual BigDouble GetIncreaseAmount() const;
    virtual void RunGenerator(float deltaTime);
    virtual void RunGeneratorItem(const BigDouble& itemEffect);
    void UpdatePowerCostItemEffect();
    void SetAutobuyerPowerItemSO(AutobuyerPowerItemSO* item);
    void SetAutobuyerMultiItemSO(AutobuyerMultiItemSO* item);

    // -- Buying levels --------------------------------------------------------
    BuyAmountPercent buyAmountPercent() const;
    BigDouble buyAmountToPercent() const;
    BigDouble CalculateTickCost() const;
    BigDouble TickCost() const { return CalculateTickCost(); }
    BigDouble CalculateGearCost() const;
    BigDouble GearCost() const { return CalculateGearCost(); }
    BigDouble CalculateChildCost() const;
    BigDouble ChildCost() const { return CalculateChildCost(); }
    virtual BigDouble HowManyCanBuyMethod() const;
    BigDouble HowManyCanBuy() const { return HowManyCanBuyMethod(); }
    virtual BigDouble HowManyChildCanBuy() const;
    virtual bool CanAffordUpgrade() const;
    virtual BigDouble GetMultiAdjusted(const BigDouble& howMany) const;
    virtual bool UpgradeAutoBuyer();
    // Ticks, then child levels, then gears.
    virtual bool UpgradeAutoBuyer(const BigDouble& howMany);

    // -- Power, multi and gear upgrades ---------------------------------------
    BigDouble PowerLevel() const;
    BigDouble MultiLevel() const;
    BigDouble GearLevel() const;
    BigDouble HowManyPowerUpgradeCanBuy() const { return internalPowerCanPurchase; }
    BigDouble PowerLevelCost() const { return internalPowerLevelCost; }
    BigDouble PowerGearCost() const { return internalPowerGearCost; }
    BigDouble HowManyMultiUpgradeCanBuy() const { return internalMultiCanPurchase; }
    BigDouble MultiLevelCost() const { return internalMultiLevelCost; }
    BigDouble MultiGearCost() const { return internalMultiGearCost; }
    BigDouble HowManyGearUpgradeCanBuy() const { return internalGearCanPurchase; }
    BigDouble GearLevelCost() const { return internalGearLevelCost; }
    BigDouble GearTimeCost() const { return internalGearTimeCost; }
    BigDouble internalPowerAdjustedLevelCost() const { return powerLevelCost.ActualValue; }
    BigDouble internalPowerAdjustedGearCost() const { return powerGearCost.ActualValue; }
    BigDouble internalMultiAdjustedLevelCost() const { return multiLevelCost.ActualValue; }
    BigDouble internalMultiAdjustedGearCost() const { return multiGearCost.ActualValue; }
    // First prices of the upgrade series: power (in own levels and gears),
    // multi (in the parent's levels and gears), gear upgrades (in own levels
    // and in ticks).
    BigDouble BasePrice() const;
    BigDouble MultiBasePrice() const;
    BigDouble GearUpgradeLevelBasePrice() const;
    BigDouble GearUpgradeTimeBasePrice() const;
    BigDouble gearUpgradeCostEffect() const;
    BigDouble EnhancementPowerCost_ImplementedEffect() const;
    BigDouble EnhancementCostCost_ImplementedEffect() const;
    BigDouble EnhancementGearUpgrade_ImplementedEffect() const;
    BigDouble GearEffect() const;
    BigDouble GearUIEffect() const;
    BigDouble GearNextLevelUIEffect() const;

    // Refresh the cached offers from the player's share.
    void RunPowerCosts();
    void RunMultiCosts();
    void RunGearCosts();
    // Buy the cached offer. A successful buy refreshes the offer at once, so a
    // second press pays the series price of the levels now held.
    bool UpgradePower();
    bool UpgradeMulti();
    bool UpgradeGears();
    // Buy a given number at prices computed now (automation).
    bool UpgradePower(const BigDouble& howMany);
    bool UpgradeGears(const BigDouble& amount);

    // -- Enhancements (paid in orbs, kept through prestige) --------------------
    // Price factors per level; the price of the next level is factor x (L + 1).
    inline static const SerializedBigDouble enhancementBaseProductionCostPerLevel = 1.0;
    inline static const SerializedBigDouble enhancementPowerCostPerLevel = 2.0;
    static constexpr int enhancementPowerCostMaxLevel = 4;
    inline static const SerializedBigDouble enhancementCostCostPerLevel = 2.0;
    static constexpr int enhancementCostCostMaxLevel = 4;
    inline static const SerializedBigDouble enhancementGearUpgradeCostPerLevel = 3.0;
    static constexpr int enhancementGearUpgradeCostMaxLevel = 10;

    BigDouble EnhancementBaseProductionLevel() const;
    BigDouble EnhancementBaseProductionCost() const;
    bool EnhancementBaseProduction_IsMaxLevel() const { return false; } // no maximum
    BigDouble EnhancementBaseProduction_Effect() const;
    BigDouble EnhancementBaseProduction_NextLevelEffect() const;
    bool EnhancementBaseProduction_BuyUpgrade();

    BigDouble EnhancementPowerCostLevel() const;
    BigDouble EnhancementPowerCostCost() const;
    bool EnhancementPowerCost_IsMaxLevel() const;
    BigDouble EnhancementPowerCost_Effect() const;
    BigDouble EnhancementPowerCost_NextLevelEffect() const;
    bool EnhancementPowerCost_BuyUpgrade();

    BigDouble EnhancementCostCostLevel() const;
    BigDouble EnhancementCostCost() const;
    bool EnhancementCostCost_IsMaxLevel() const;
    BigDouble EnhancementCostCost_Effect() const;
    BigDouble EnhancementCostCost_NextLevelEffect() const;
    bool EnhancementCostCost_BuyUpgrade();

    // The level is saved as EnhancementGearUpgradeCost; this Cost is the price.
    BigDouble EnhancementGearUpgradeLevel() const;
    BigDouble EnhancementGearUpgradeCost() const;
    bool EnhancementGearUpgrade_IsMaxLevel() const;
    BigDouble EnhancementGearUpgrade_Effect() const;
    BigDouble EnhancementGearUpgrade_NextLevelEffect() const;
    bool EnhancementGearUpgrade_BuyUpgrade();

    // -- Automation (paid in orbs, kept through prestige) -----------------------
    inline static const SerializedBigDouble automateAutobuyLevelCostPerLevel = 1.0;
    static constexpr int automateAutobuyLevelAmountPerLevel = 5;
    static constexpr float automateAutobuyLevelPerSecond = 60.0f;
    inline static const SerializedBigDouble automateAutobuyPowerLevelCostPerLevel = 1.0;
    static constexpr int automateAutobuyPowerLevelAmountPerLevel = 2;
    static constexpr float automateAutobuyPowerLevelPerSecond = 60.0f;
    inline static const SerializedBigDouble automateAutobuyGearLevelCostPerLevel = 1.0;
    static constexpr int automateAutobuyGearLevelAmountPerLevel = 2;
    static constexpr float automateAutobuyGearLevelPerSecond = 60.0f;

    // Levels: one autobuyer level per period.
    BigDouble AutomateAutobuyLevel() const;
    bool AutomateAutobuyLevel_IsEnabled() const;
    BigDouble AutomateAutobuyLevelCost() const;
    bool AutomateAutobuyLevel_IsMaxLevel() const;
    // Purchases per minute.
    BigDouble AutomateAutobuyLevel_Effect() const;
    BigDouble AutomateAutobuyLevel_NextLevelEffect() const;
    BigDouble AutomateAutobuyLevel_ImplementedEffect() const { return AutomateAutobuyLevel_Effect(); }
    // Seconds between purchases; infinite at level 0.
    BigDouble AutomateAutobuyLevel_TimeToBuyOne() const;
    float AutomateAutobuyLevelTimeLeftPercent() const;
    void Toggle_AutomateAutobuyLevel(bool state);
    bool AutomateAutobuyLevel_BuyUpgrade();

    // Power: one power upgrade per period.
    BigDouble AutomateAutobuyPowerLevel() const;
    bool AutomateAutobuyPowerLevel_IsEnabled() const;
    BigDouble AutomateAutobuyPowerLevelCost() const;
    bool AutomateAutobuyPowerLevel_IsMaxLevel() const;
    BigDouble AutomateAutobuyPowerLevel_Effect() const;
    BigDouble AutomateAutobuyPowerLevel_NextLevelEffect() const;
    BigDouble AutomateAutobuyPowerLevel_ImplementedEffect() const { return AutomateAutobuyPowerLevel_Effect(); }
    BigDouble AutomateAutobuyPowerLevel_TimeToBuyOne() const;
    float AutomateAutobuyPowerLevelTimeLeftPercent() const;
    void Toggle_AutomateAutobuyPower(bool state);
    bool AutomateAutobuyPowerLevel_BuyUpgrade();

    // Gear: one gear upgrade per period.
    BigDouble AutomateAutobuyGearLevel() const;
    bool AutomateAutobuyGearLevel_IsEnabled() const;
    BigDouble AutomateAutobuyGearLevelCost() const;
    bool AutomateAutobuyGearLevel_IsMaxLevel() const;
    BigDouble AutomateAutobuyGearLevel_Effect() const;
    BigDouble AutomateAutobuyGearLevel_NextLevelEffect() const;
    BigDouble AutomateAutobuyGearLevel_ImplementedEffect() const { return AutomateAutobuyGearLevel_Effect(); }
    BigDouble AutomateAutobuyGearLevel_TimeToBuyOne() const;
    float AutomateAutobuyGearLevelTimeLeftPercent() const;
    void Toggle_AutomateAutobuyGear(bool state);
    bool AutomateAutobuyGearLevel_BuyUpgrade();

    // Every frame with the scaled frame time: levels, then power, then gear;
    // at most one purchase of each per frame, whatever the frame's length.
    virtual void RunAutomate(float deltaTime);
    // True while automation buys: those purchases are not the player's and
    // make no purchase sound (at full automation they come many a second).
    static bool IsAutomating() { return automating_ > 0; }

    // -- Prestige level (paid in time shards, kept through prestige) ----------
    BigDouble PrestigeLevel() const;
    bool PrestigeUnlocked() const;
    BigDouble PrestigeCost() const;
    BigDouble PrestigeEffectNextLevel() const;
    bool CanUpgradePrestige() const;
    bool UpgradePrestige();

protected:
    // Checks ticks, child levels (when childLevels > 0 is asked of a child)
    // and gears, takes them in that order, credits the multiplied levels and
    // raises AutobuyerLevelBought. Nothing is taken when any check fails.
    bool PayLevels(const BigDouble& ticks, BaseAutoBuyerSO* payingChild, const BigDouble& childLevels,
                   const BigDouble& gears, const BigDouble& howMany);

private:
    inline static int automating_ = 0;
};

} // namespace game
