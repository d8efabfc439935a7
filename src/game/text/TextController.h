#pragma once

// TextController: the inline symbols and small texts every screen shares.
// The symbols are rich-text sprite tags naming the twelve pictures of the
// label's symbol sheet, in this order.
//
// Each text operation clears one shared builder, writes its text there and
// returns it: the text is valid until the next call of any of them, so copy
// it to keep it. Main thread only.

#include "numbers/BigDouble.h"

#include <string>
#include <string_view>

namespace game {

class TextController {
public:
    static constexpr std::string_view AutobuyerCostItemSymbol = "<sprite=0>";
    static constexpr std::string_view AutobuyerFreeLevelItemSymbol = "<sprite=1>";
    static constexpr std::string_view AutobuyerIncreaseItemSymbol = "<sprite=2>";
    static constexpr std::string_view AutobuyerPowerItemSymbol = "<sprite=3>";
    static constexpr std::string_view EnhancementOrbsSymbol = "<sprite=4>";
    static constexpr std::string_view GearsSymbol = "<sprite=5>";
    static constexpr std::string_view GemsSymbol = "<sprite=6>";
    static constexpr std::string_view PrestigeItemSymbol = "<sprite=7>";
    static constexpr std::string_view WatchAdSymbol = "<sprite=8>";
    static constexpr std::string_view WatchAdNoAdvertSymbol = "<sprite=9>";
    static constexpr std::string_view TimeSymbol = "<sprite=10>";
    static constexpr std::string_view TimeShardsSymbol = "<sprite=11>";

    static constexpr std::string_view Max = "Max";
    static constexpr std::string_view youHave = "You have <color=orange>{0}</color> {1}";
    static constexpr std::string_view multiplier = "x {0} {1}";
    // "{0} " and the gems symbol.
    static constexpr std::string_view GemCost = "{0} <sprite=6>";

    static constexpr std::size_t builderCapacity = 100;

    // "x <amnt in the display notation> <item>".
    static std::string& GetMultiplier(std::string_view item, const numbers::BigDouble& amnt);
    // "<cost> <gems symbol>", the cost in the general number form of the
    // display culture.
    static std::string& GetGemCost(double cost);
    // "You have <color=orange><amount></color> <descrip>".
    static std::string& GetYouHave(std::string_view descrip, const numbers::BigDouble& amount);
    static std::string& GetYouHave(std::string_view descrip, const std::string& amount);

    // Empties both builders (tests).
    static void ResetForTests();
};

} // namespace game
