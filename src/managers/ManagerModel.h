#pragma once

// One manager card and the two enumerations it is made of.
//
// A card's identity is the object itself: the collection's lists hold cards
// by shared pointer and find and remove them by address. Two cards with the
// same fields are still two cards, so never copy one into a list.

#include "game/helpers/RandomEnum.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

enum class ManagerRarity : std::int32_t { Common = 0, Rare = 1, Legendary = 2 };

// Kinds 1 to 10 are multipliers, 11 to 18 flat additions.
enum class AbilityType : std::int32_t {
    NONE = 0,
    IncreaseArmorPercent = 1,
    IncreaseHealthPercent = 2,
    IncreaseHealthRegenPercent = 3,
    IncreaseCoolingPercent = 4,
    IncreaseMaxHeatPercent = 5,
    IncreaseCreditGrowthPercent = 6,
    IncreaseMoneyGrowthPercent = 7,
    IncreaseCriticalCoolingAmount = 8,
    IncreaseDodgeTime = 9,
    IncreaseSpeedtime = 10,
    PlusArmor = 11,
    PlusHealth = 12,
    PlusHealthRegen = 13,
    PlusCooling = 14,
    PlusSpeed = 15,
    PlusCreditGrowth = 16,
    PlusCashGrowth = 17,
    PlusMaxHeat = 18,
};

inline constexpr int kAbilityTypeCount = 19;

template <>
struct EnumValues<AbilityType> {
    static constexpr std::array values{
        AbilityType::NONE,
        AbilityType::IncreaseArmorPercent,
        AbilityType::IncreaseHealthPercent,
        AbilityType::IncreaseHealthRegenPercent,
        AbilityType::IncreaseCoolingPercent,
        AbilityType::IncreaseMaxHeatPercent,
        AbilityType::IncreaseCreditGrowthPercent,
        AbilityType::IncreaseMoneyGrowthPercent,
        AbilityType::IncreaseCriticalCoolingAmount,
        AbilityType::IncreaseDodgeTime,
        AbilityType::IncreaseSpeedtime,
        AbilityType::PlusArmor,
        AbilityType::PlusHealth,
        AbilityType::PlusHealthRegen,
        AbilityType::PlusCooling,
        AbilityType::PlusSpeed,
        AbilityType::PlusCreditGrowth,
        AbilityType::PlusCashGrowth,
        AbilityType::PlusMaxHeat,
    };
};

// The kind's multiplier formats (1 to 10) start from 1, the flat ones from 0.
constexpr bool IsMultiplierAbility(AbilityType type) {
    const auto kind = static_cast<std::int32_t>(type);
    return kind >= 1 && kind <= 10;
}
constexpr bool IsFlatAbility(AbilityType type) {
    const auto kind = static_cast<std::int32_t>(type);
    return kind >= 11 && kind <= 18;
}

struct ManagerModel {
    std::int32_t Id = 0;
    std::string ManagerName;
    bool isMale = false;
    std::int32_t ImageId = 0;
    std::int32_t StarLevel = 0;
    ManagerRarity Rarity = ManagerRarity::Common;
    AbilityType AbilityOne = AbilityType::NONE;
    AbilityType AbilityTwo = AbilityType::NONE;
    AbilityType AbilityThree = AbilityType::NONE;
};

using ManagerPtr = std::shared_ptr<ManagerModel>;

// The card's fields by their names, in order, for a host's save data.
nlohmann::ordered_json ToJson(const ManagerModel& card);
// Throws std::invalid_argument naming the field when one is missing or of
// the wrong type, or an enumeration value is outside its range.
ManagerModel ManagerModelFromJson(const nlohmann::ordered_json& json);

} // namespace game
