#pragma once

// GameTextController: the screens' text catalogue. It holds the titles and
// descriptions of the enhancement and automation buttons, the formats of the
// cost, production, level and offline lines, and copies of the resource
// symbols.
//
// Each text operation clears one shared result builder, writes its text
// there and returns it: the text is valid until the next call of any of
// them, so copy it to keep it. Numbers go through two further builders, so
// a format and its number texts never share a buffer. Unless an operation
// says otherwise a number is the display notation with two optional
// decimals. Main thread only.

#include "game/text/TextController.h"
#include "numbers/BigDouble.h"

#include <string>
#include <string_view>

namespace game {

class GameTextController {
public:
    static constexpr std::string_view GemsSymbol = TextController::GemsSymbol;
    static constexpr std::string_view TimeShardsSymbol = TextController::TimeShardsSymbol;
    // The symbol of ticks.
    static constexpr std::string_view TimeSymbol = TextController::TimeSymbol;
    static constexpr std::string_view GearsSymbol = TextController::GearsSymbol;
    static constexpr std::string_view EnhancementOrbsSymbol = TextController::EnhancementOrbsSymbol;
    static constexpr std::string_view MaxText = TextController::Max;
    static constexpr std::string_view PrestigeItemSymbol = TextController::PrestigeItemSymbol;

    static constexpr std::string_view baseRateTitle = "Base Rate";
    static constexpr std::string_view baseRateDescription =
        "Increase the autobuyer base production rate, before modifiers are applied";
    static constexpr std::string_view gearUpgradeTitle = "Gear Upgrade";
    static constexpr std::string_view gearUpgradeDescription = "Increase the base rate of the gear upgrades";
    static constexpr std::string_view powerPriceTitle = "Power Price";
    // "deacrease" is how the players have always read it.
    static constexpr std::string_view powerPriceDescription =
        "Reducing the base price will deacrease the rate power prices increase";
    static constexpr std::string_view costPriceTitle = "Cost Price";
    static constexpr std::string_view costPriceDescription =
        "Reducing the base price will deacrease the rate cost prices increase";
    static constexpr std::string_view autobuyTitle = "Autobuyer Auto";
    static constexpr std::string_view autobuyDescription = "Automatically attempt to buy levels";
    static constexpr std::string_view autobuyPowerTitle = "Power Auto";
    static constexpr std::string_view autobuyPowerDescription = "Automatically attempts to buy power levels";
    // The gears symbol, then " Auto".
    static constexpr std::string_view autobuyGearTitle = "<sprite=5> Auto";
    // "Automatically attempt to buy ", the gears symbol, " levels".
    static constexpr std::string_view autobuyGearDescription = "Automatically attempt to buy <sprite=5> levels";
    // "Exchange resources for ", the orbs symbol, " or ", the gems symbol, "!".
    static constexpr std::string_view exchangeExplain = "Exchange resources for <sprite=4> or <sprite=6>!";
    static constexpr std::string_view increasedBy = "{0} increased by {1}";
    static constexpr std::string_view youroffline = "You were offline {0}";
    static constexpr std::string_view maxOffline = "Max offline {0}";
    static constexpr std::string_view levelText = "Lv.{0}";
    static constexpr std::string_view plusAmount = "+ {0}";
    static constexpr std::string_view minusAmount = "- {0}";
    static constexpr std::string_view amountDescrip = "{0} {1}";
    static constexpr std::string_view plusAmountDescrip = "+ {0} {1}";
    static constexpr std::string_view minusAmountDescrip = "- {0} {1}";
    static constexpr std::string_view plusPercent = "+ {0}%";
    static constexpr std::string_view amountAndTotal = "{0}/{1}";
    static constexpr std::string_view parentProduction = "+ {0} from {1} /s";
    static constexpr std::string_view singleProduction = "Each produces {0} {1} /s";
    static constexpr std::string_view totalProduction = "Total {0} production is {1} /s";
    static constexpr std::string_view autobuyerUpgradeCostTitle = "Buying {0} will cost:";
    static constexpr std::string_view autobuyerUpgradeCost = "{0}% of {1}";
    static constexpr std::string_view cost = "- {0} {1}";
    static constexpr std::string_view powerLevel = "Power {0}";
    static constexpr std::string_view multiLevel = "Multi {0}";
    static constexpr std::string_view qty = "Qty: {0}";
    static constexpr std::string_view increaseAmount = "<color=orange>{0}</color> -> <color=orange>{1}</color>";
    static constexpr std::string_view increaseAmountPerMinute =
        "<color=orange>{0}</color> -> <color=orange>{1}</color> /min";
    static constexpr std::string_view youCanBuy = "You can buy {0} /s with production";
    static constexpr std::string_view multiEffect = "Multi effect: x{0}";
    static constexpr std::string_view powerEffect = "Power effect: x{0}";
    // The gears symbol, a blank, then increaseAmount.
    static constexpr std::string_view gearsPerSecondUpgrade =
        "<sprite=5> <color=orange>{0}</color> -> <color=orange>{1}</color>";

    static constexpr std::size_t builderCapacity = 100;

    // "Multi effect: x<amount>".
    static std::string& MultiEffect(const numbers::BigDouble& amount);
    // "Power effect: x<amount>".
    static std::string& PowerEffect(const numbers::BigDouble& amount);
    // "You can buy <amount> /s with production"; an amount below 0.01 other
    // than zero (negatives too) reads ">0.01".
    static std::string& GetYouCanBuy(const numbers::BigDouble& amount);
    // "Max offline <cap as a duration>"; the default cap while no offline
    // controller exists.
    static std::string& GetMaxOfflineTime();
    // "You were offline <time since the last save as a duration>".
    static std::string& GetYourOfflineTime();
    // "<item> increased by <amount>".
    static std::string& GetIncreasedBy(std::string_view item, const numbers::BigDouble& amount);
    // Both numbers orange, joined by an arrow, then " /min".
    static std::string& GetIncreaseAmountPerMinute(const numbers::BigDouble& current, const numbers::BigDouble& next);
    // Both numbers orange, joined by an arrow.
    static std::string& GetIncreaseAmount(const numbers::BigDouble& current, const numbers::BigDouble& next);
    // "Qty: <amount>".
    static std::string& GetQty(const numbers::BigDouble& amount);
    // The gears symbol, then both numbers orange, joined by an arrow.
    static std::string& GetGearsPerSecondUpgrade(const numbers::BigDouble& current, const numbers::BigDouble& next);
    // "Multi <level>".
    static std::string& GetMultiLevel(const numbers::BigDouble& level);
    // "Power <level>".
    static std::string& GetPowerLevel(const numbers::BigDouble& level);
    // "Buying <autoName> will cost:".
    static std::string& GetAutobuyerUpgradeCostDescription(std::string_view autoName);
    // "<percent>% of <requirement>": the percent to two decimals, halves away
    // from zero, in the letter-suffix notation (100 reads "100").
    static std::string& GetAutobuyerUpgradeCost(std::string_view requirement, double percent);
    // "Each produces <amount to 2 decimals> <produced> /s".
    static std::string& GetSingleProduction(std::string_view produced, const numbers::BigDouble& amount);
    // "Total <produced> production is <amount to 2 decimals> /s".
    static std::string& GetTotalProduction(std::string_view produced, const numbers::BigDouble& amount);
    // "+ <amount to 2 decimals> from <parentName> /s".
    static std::string& GetParentProduction(std::string_view parentName, const numbers::BigDouble& amount);
    // "+ <amount>".
    static std::string& GetPlusAmount(const numbers::BigDouble& amount);
    // "+ <text>", the text as it stands (it may be this class's last result).
    static std::string& GetPlusAmount(std::string_view text);
    // "- <amount> <paid>".
    static std::string& GetMinusAmountDescript(std::string_view paid, const numbers::BigDouble& amount);
    // "+ <amount>%".
    static std::string& GetPlusPercentAmount(const numbers::BigDouble& amount);
    // "- <amount to 2 decimals> <paid>".
    static std::string& GetNumberCost(std::string_view paid, const numbers::BigDouble& amount);
    // "+ <amount> <gained>".
    static std::string& GetPlusAmountDescrip(std::string_view gained, const numbers::BigDouble& amount);
    // "<amount> <symbol>".
    static std::string& GetAmountDescrip(std::string_view symbol, const numbers::BigDouble& amount);
    // The number text alone.
    static std::string& GetNumber(const numbers::BigDouble& number);
    // "<amount>/<total>".
    static std::string& GetAmountAndTotal(const numbers::BigDouble& amount, const numbers::BigDouble& total);
    // "Lv.<amount>".
    static std::string& GetLevel(const numbers::BigDouble& amount);

    // Empties the builders (tests).
    static void ResetForTests();
};

} // namespace game
