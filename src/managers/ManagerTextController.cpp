/*
 * Builds the manager screens' texts by filling the header's format strings through Compose, in the
 * current culture. Ability texts go through three steps: AbilityFormat picks the format,
 * GetAbilityText works out the figure, and FloatText writes it. The count and price texts read
 * ManagerController afresh on each call, so a screen must ask again after a change.
 */
#include "managers/ManagerTextController.h"

#include "managers/ManagerController.h"
#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"

#include <charconv>
#include <limits>
#include <cstdint>

namespace game {

namespace {

std::string Compose(std::string_view format, std::initializer_list<numbers::format::FormatArg> args) {
    return numbers::format::Composite(format, args, numbers::format::Culture::Current());
}

} // namespace

std::string ManagerTextController::FloatText(float value) {
    const auto& culture = numbers::format::Culture::Current();
    // NaN is the only value unequal to itself. It and the infinities are handled first because
    // to_chars would write them as plain "nan" and "inf" rather than the culture's symbols.
    if (value != value) return culture.nanSymbol;
    if (value == std::numeric_limits<float>::infinity()) return culture.positiveInfinitySymbol;
    if (value == -std::numeric_limits<float>::infinity()) return culture.negativeInfinitySymbol;
    // The shortest text of a float takes at most about 15 characters, as in -1.17549435e-38, so 32
    // leave ample room and the write cannot run out of space.
    char buffer[32];
    // The float's own shortest text, not that of its double widening
    // (1.15f widened reads 1.14999997615814).
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text;
    // to_chars ignores culture, so its marks are swapped one by one: with a comma as separator
    // 1.15 becomes 1,15, and 1e+20 becomes 1E+20 where the plus sign is "+".
    for (const char* c = buffer; c != written.ptr; ++c) {
        if (*c == '.') {
            text += culture.decimalSeparator;
        } else if (*c == '-') {
            text += culture.negativeSign;
        } else if (*c == 'e') {
            text += 'E';
        } else if (*c == '+') {
            text += culture.positiveSign;
        } else {
            text += *c;
        }
    }
    return text;
}

std::string_view ManagerTextController::AbilityFormat(AbilityType abilityType) {
    // With no default label, a compiler can warn when a new kind lacks a case; until it has one,
    // its ability text stays empty.
    switch (abilityType) {
    case AbilityType::IncreaseArmorPercent: return ArmorPercent;
    case AbilityType::IncreaseHealthPercent: return HealthPercent;
    case AbilityType::IncreaseHealthRegenPercent: return HealthRegenPercent;
    case AbilityType::IncreaseCoolingPercent: return CoolingPercent;
    case AbilityType::IncreaseMaxHeatPercent: return MaxHeatPercent;
    case AbilityType::IncreaseCreditGrowthPercent: return CreditGrowthPercent;
    case AbilityType::IncreaseMoneyGrowthPercent: return MoneyGrowthPercent;
    case AbilityType::IncreaseCriticalCoolingAmount: return CriticalCoolingAmount;
    case AbilityType::IncreaseDodgeTime: return DodgeTime;
    case AbilityType::IncreaseSpeedtime: return Speedtime;
    case AbilityType::PlusArmor: return PlusArmor;
    case AbilityType::PlusHealth: return PlusHealth;
    case AbilityType::PlusHealthRegen: return PlusHealthRegen;
    case AbilityType::PlusCooling: return PlusCooling;
    case AbilityType::PlusSpeed: return PlusSpeed;
    case AbilityType::PlusCreditGrowth: return PlusCreditGrowth;
    case AbilityType::PlusCashGrowth: return PlusCashGrowth;
    case AbilityType::PlusMaxHeat: return PlusMaxHeat;
    case AbilityType::NONE: break;
    }
    return {};
}

std::string ManagerTextController::GetAbilityText(AbilityType abilityType, float multiplier) {
    const std::string_view format = AbilityFormat(abilityType);
    if (format.empty()) return {};
    // A bonus of 0.15 on IncreaseArmorPercent shows as 1.15, giving "Armor x1.15", while 2 on
    // PlusArmor stays 2, giving "+2 Armor Level".
    const float shown = IsMultiplierAbility(abilityType) ? multiplier + 1.0f : multiplier;
    // Passed on as finished text, so the format call inserts it without formatting the float
    // itself.
    const std::string figure = FloatText(shown);
    return Compose(format, {figure});
}

std::string ManagerTextController::MaxEquippedManagersText() {
    const ManagerController* controller = ManagerController::Instance();
    const int equipped = controller ? controller->TotalAssignedCards() : 0;
    const int slots = controller ? controller->CurrentCardSlotst() : 0;
    // The order matters: {0} is the number in use and {1} the limit.
    return Compose(maxEquippedManagersText, {equipped, slots});
}

std::string ManagerTextController::MaxPurchasedManagers() {
    const ManagerController* controller = ManagerController::Instance();
    const int owned = controller ? controller->TotalPurchasedCards() : 0;
    const int most = controller ? controller->MaxPurchasedManagers() : 0;
    return Compose(maxPurchasedManagersText, {owned, most});
}

std::string ManagerTextController::GetCardSlotUnlockCost() {
    const ManagerController* controller = ManagerController::Instance();
    const double cost = controller ? controller->GetManagerSlotCost() : 0.0;
    return Compose(BuyCardSlot, {cost});
}

std::string ManagerTextController::GetSellManagersConfirmText(int managerCount) {
    return Compose(sellManagersConfirm, {managerCount});
}

std::string ManagerTextController::GetManagerRarityNameText(ManagerRarity rarity) {
    switch (rarity) {
    // Rare and Legendary carry their colour tags inside the text, so the result suits a label that
    // reads rich text, not a comparison with the bare name.
    case ManagerRarity::Common: return std::string(common);
    case ManagerRarity::Rare: return std::string(rare);
    case ManagerRarity::Legendary: return std::string(legendary);
    }
    // Reached only by a number cast to the enumeration that matches no rarity.
    return {};
}

} // namespace game
