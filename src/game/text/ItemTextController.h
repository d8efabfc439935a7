#pragma once

// ItemTextController: the lines of the item screens (names, descriptions,
// effects and grade prices of the item kinds).
//
// Each text operation clears one shared result builder, writes its text
// there and returns it: the text is valid until the next call of any of
// them, so copy it to keep it. Main thread only.

#include "game/save/ItemLevel.h"
#include "numbers/BigDouble.h"

#include <string>
#include <string_view>

namespace game {

class BaseItemSO;

class ItemTextController {
public:
    static constexpr std::string_view bronze = "Bronze";
    static constexpr std::string_view silver = "Silver";
    static constexpr std::string_view gold = "Gold";
    static constexpr std::string_view unlockReq = "Items are available after buying at least one level in {0}";
    static constexpr std::string_view increaseAmountPercent = "+{0}%";
    static constexpr std::string_view gearPercentBonus = "Increase {0} production rate";
    static constexpr std::string_view increaseAmountName = "{0} \n Production";
    static constexpr std::string_view increaseAmountDescription = "Free {0} production x{1} from {2}";
    static constexpr std::string_view increaseAmountSimpleDescription = "Free {0} production x{1}";
    static constexpr std::string_view freeAmountName = "{0} \n Free";
    static constexpr std::string_view freeAmountDescription = "Get {0} free. (You must have at least one level)";
    // The gears symbol, then " Bonus".
    static constexpr std::string_view prestigeGearName = "<sprite=5> Bonus";
    // "+", gears symbol, " bonus from ", time-shards symbol.
    static constexpr std::string_view prestigeGearDescription = "+<sprite=5> bonus from <sprite=11>";
    static constexpr std::string_view autobuyerMultiName = "{0} \n Multi";
    static constexpr std::string_view autobuyerMultiDescription = "Increase multi effect";
    static constexpr std::string_view autobuyerPowerName = "{0} \n Power";
    static constexpr std::string_view autobuyerPowerDescription = "Increase power effect";
    static constexpr std::string_view effect = "+{0}";
    static constexpr std::string_view effectTotal = "Total: +{0}";
    static constexpr std::string_view increaseEffect = "+{0} {1} per {2}";
    static constexpr std::string_view increaseEffectTotal = "Total: +{0} {1} per {2}";
    static constexpr std::string_view itemCost = "{0}: {1}";

    static constexpr std::size_t builderCapacity = 100;

    // "Items are available after buying at least one level in <name>", the
    // name of the item service's required autobuyer (empty while none).
    static std::string& GetUnlockText();
    static std::string& GetFreeAmountName(std::string_view name);
    static std::string& GetFreeAmountDescription(std::string_view name);
    static std::string& GetGearBonusName();
    static std::string& GetGearBonusDescription();
    static std::string& GetIncreaseAmountPercent(std::string_view name);
    static std::string& GetPercentBonusDescription(std::string_view increase);
    static std::string& GetAutobuyerPowerName(std::string_view autoName);
    static std::string& GetAutobuyerPowerDescription();
    static std::string& GetAutobuyerMultiName(std::string_view autoName);
    static std::string& GetAutobuyerMultiDescription();
    static std::string& GetIncreaseAmountName(std::string_view autoName);
    static std::string& GetIncreaseAmountSimpleDescription(std::string_view production,
                                                           const numbers::BigDouble& amount);
    static std::string& GetIncreaseAmountDescription(std::string_view production, std::string_view autoName,
                                                     const numbers::BigDouble& amount);
    static std::string& GetEffect(const numbers::BigDouble& singleEffect);
    static std::string& GetTotalEffect(const numbers::BigDouble& totalEffect);
    // "+<amount> <production> per <time as a duration>".
    static std::string& GetIncreaseEffect(std::string_view production, const numbers::BigDouble& amount,
                                          float time);
    static std::string& GetIncreaseEffectTotal(std::string_view production, const numbers::BigDouble& amount,
                                               float time);
    // "<next grade>: <gem price of the next grade>". At Gold the grade part
    // is empty (the detail view hides the line there).
    static std::string& GetItemGemCost(const BaseItemSO& so);

    // The format with {0} = append.
    static std::string& AppendSingleString(std::string_view text, std::string_view append);
    // The format with {0} = the number in the display notation.
    static std::string& AppendSingleNumber(std::string_view text, const numbers::BigDouble& number);

    // Name of the grade after this one; empty at Gold or beyond.
    static std::string_view GetNextItemLevel(ItemLevel level);
    // Name of the grade; empty for NONE.
    static std::string_view GetItemLevel(ItemLevel level);

    // Empties the builders (tests).
    static void ResetForTests();
};

} // namespace game
