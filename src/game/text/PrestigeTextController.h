#pragma once

// PrestigeTextController: the lines of the prestige screen (the prestige
// button, time shards, prestige items and the prestige upgrades).
//
// Each text operation clears one shared result builder, writes its text
// there and returns it: the text is valid until the next call of any of
// them, so copy it to keep it. The "you have" lines come from
// TextController's builder instead. Main thread only.

#include "numbers/BigDouble.h"

#include <string>
#include <string_view>

namespace game {

class PrestigeTextController {
public:
    static constexpr std::string_view prestigeNowButton =
        "Prestige now: + <color=orange>{0}</color> <sprite=11> & + <color=orange>{1}</color> <sprite=7>";
    static constexpr std::string_view timeShardCost = "{0} <sprite=11>";
    static constexpr std::string_view prestigePower = "{0} Power {1} -> {2}";
    static constexpr std::string_view prestigeCost = "{0} Cost {1} -> {2}";
    static constexpr std::string_view gearPower = "<sprite=5> {0} -> {1}";
    static constexpr std::string_view gearCost = "<sprite=5> Upgrade Cost {0} -> {1}";

    static constexpr std::size_t builderCapacity = 100;

    static std::string_view timeShardIcon();
    static std::string_view prestigeItemSymbol();

    // Shards pending (3 decimals, ">0.01" below a hundredth) and the items
    // a prestige gives.
    static std::string& GetPrestigeNow();
    // "You have ..." of the shards held (3 decimals, ">0.01" below a hundredth).
    static std::string& GetCurrentTimeShards();
    // "You have ..." of the prestige items held.
    static std::string& GetPrestigeItemsEarned();
    static std::string& GetPrestigeCost(const numbers::BigDouble& cost);
    static std::string& GetPrestigePowerAndCost(std::string_view autoName, const numbers::BigDouble& currentEffect,
                                                const numbers::BigDouble& nextLevelEffect);
    static std::string& GetPrestigeCost(std::string_view autoName, const numbers::BigDouble& currentEffect,
                                        const numbers::BigDouble& nextLevelEffect);
    static std::string& GetGearPower(const numbers::BigDouble& currentEffect,
                                     const numbers::BigDouble& nextLevelEffect);
    // Both factors with the precision the current one calls for: the factor
    // falls from 1 toward 0, so smaller ones get more decimals.
    static std::string& GetGearCost(const numbers::BigDouble& currentEffect,
                                    const numbers::BigDouble& nextLevelEffect);

    // Empties the builders (tests).
    static void ResetForTests();
};

} // namespace game
