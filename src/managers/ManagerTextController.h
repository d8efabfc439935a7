#pragma once

// ManagerTextController: the manager screens' texts. Each text function
// returns its text by value; the counts come from ManagerController::Instance()
// (without one they read 0).
//
// Ability figures are written as the float's shortest text that reads back to
// the same float, with the display culture's decimal separator: a 3-star card
// at 0.05 per star shows "Armor x1.15".

#include "game/text/TextController.h"
#include "managers/ManagerModel.h"

#include <string>
#include <string_view>

namespace game {

class ManagerTextController {
public:
    // "Unlock ", a line break, " {0} " and the gems symbol.
    inline static const std::string BuyCardSlot = std::string("Unlock \n {0} ") + std::string(TextController::GemsSymbol);
    static constexpr std::string_view ArmorPercent = "Armor x{0}";
    static constexpr std::string_view HealthPercent = "Health x{0}";
    static constexpr std::string_view HealthRegenPercent = "Health Regen x{0}";
    static constexpr std::string_view CoolingPercent = "Cooling x{0}";
    static constexpr std::string_view MaxHeatPercent = "Max Heat x{0}";
    static constexpr std::string_view CreditGrowthPercent = "Credit Growth x{0}";
    static constexpr std::string_view MoneyGrowthPercent = "Money Growth x{0}";
    static constexpr std::string_view CriticalCoolingAmount = "Critical Cooling Amount x{0}";
    static constexpr std::string_view DodgeTime = "Dodge Time x{0}";
    static constexpr std::string_view Speedtime = "x2 Speed Time x{0}";
    static constexpr std::string_view PlusArmor = "+{0} Armor Level";
    static constexpr std::string_view PlusHealth = "+{0} Health Level";
    static constexpr std::string_view PlusHealthRegen = "+{0} Health Regen Level";
    static constexpr std::string_view PlusCooling = "+{0} Cooling Level";
    static constexpr std::string_view PlusSpeed = "+{0} Speed Level";
    static constexpr std::string_view PlusCreditGrowth = "+{0} Credit Growth Level";
    static constexpr std::string_view PlusCashGrowth = "+{0} Cash Growth Level";
    static constexpr std::string_view PlusMaxHeat = "+{0} Heat Level";
    static constexpr std::string_view ResearchSpeed = "Research Speeed +{0}%";
    static constexpr std::string_view sellManagersConfirm =
        "Are you sure you want to sell the selected managers? You'll get {0}. <color=yellow>This Can't be undone!</color>";
    static constexpr std::string_view common = "Common";
    static constexpr std::string_view rare = "<color=orange>Rare</color>";
    static constexpr std::string_view legendary = "<color=yellow>Legendary</color>";
    static constexpr std::string_view maxEquippedManagersText = "Max equipped managers: {0}/{1}";
    static constexpr std::string_view maxPurchasedManagersText = "Max managers: {0}/{1}";
    static constexpr std::string_view oneTwoStarDescrip = "Get 1 - 2 <color=#FFB200><sprite=31 tint></color> Manager";
    static constexpr std::string_view threeFourStarDescrip = "Get 3 - 4 <color=#FFB200><sprite=31 tint></color> Manager";
    static constexpr std::string_view fourFiveStarDescrip = "Get 4 - 5 <color=#FFB200><sprite=31 tint></color> Manager";
    static constexpr std::string_view nineTenStarDescrip = "Get 9 - 10 <color=#FFB200><sprite=31 tint></color> Manager";
    static constexpr std::string_view fourteenFiveteenDescrip =
        "Get 14 - 15 <color=#FFB200><sprite=31 tint></color> Manager";
    static constexpr std::string_view nineTeenTwentyDescrip =
        "Get 19 - 20 <color=#FFB200><sprite=31 tint></color> Manager";

    // "Max equipped managers: <equipped>/<slots>".
    static std::string MaxEquippedManagersText();
    // "Max managers: <owned>/<most a player may own>".
    static std::string MaxPurchasedManagers();
    // BuyCardSlot with the next slot's price as a plain number.
    static std::string GetCardSlotUnlockCost();
    static std::string GetSellManagersConfirmText(int managerCount);
    // Empty for a value outside the enumeration.
    static std::string GetManagerRarityNameText(ManagerRarity rarity);
    // Multiplier kinds show multiplier + 1, flat kinds the multiplier; NONE
    // and unknown kinds give the empty text.
    static std::string GetAbilityText(AbilityType abilityType, float multiplier);
    // The kind's format; empty for NONE and unknown kinds.
    static std::string_view AbilityFormat(AbilityType abilityType);
    // The float's shortest round-trip text in the display culture.
    static std::string FloatText(float value);
};

} // namespace game
