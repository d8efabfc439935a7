/*
 * Produces the names, descriptions, effects and price lines of the item screens. Operations with
 * placeholders go through Compose, fixed texts go through Plain, and both leave their text in
 * stringBuilder1 and return that string. An amount is first turned into text in stringBuilder2 by
 * Notation, while durations and gem prices arrive as text from TimeController and TextController.
 * The two grade lookups stand apart: they touch no builder and return views of constant names.
 */
#include "game/text/ItemTextController.h"

#include "game/text/ResultBuilder.h"

#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/items/BaseItemSO.h"
#include "game/items/ItemController.h"
#include "game/text/TextController.h"
#include "numbers/clock/TimeController.h"
#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace game {

namespace {

struct Builders {
    ResultBuilder stringBuilder1{ItemTextController::builderCapacity};
    std::string stringBuilder2;
    Builders() {
        stringBuilder2.reserve(ItemTextController::builderCapacity);
    }
};

Builders& State() {
    static Builders builders;
    return builders;
}

// There is one number buffer, so a line can carry one amount made this way; a second call would
// overwrite the first text.
const std::string& Notation(const numbers::BigDouble& amount) {
    return numbers::BigDoubleNumberFormatExtensions::GetStringBuilderCache(amount, State().stringBuilder2);
}

std::string& Compose(std::string_view format, std::initializer_list<numbers::format::FormatArg> args) {
    return State().stringBuilder1.Compose(format, args);
}

// Copies a constant into the shared builder because callers get a mutable string, which a
// constexpr view cannot supply. A fixed text therefore replaces the previous result too.
std::string& Plain(std::string_view text) {
    return State().stringBuilder1.Assign(text);
}

} // namespace

std::string& ItemTextController::GetUnlockText() {
    const ItemController* items = ItemController::Instance();
    // Both the item service and its required autobuyer may be null. Either case yields an empty
    // name, and the line then ends after "level in ".
    const BaseAutoBuyerSO* required = items != nullptr ? items->requiredToUnlock : nullptr;
    return Compose(unlockReq, {required != nullptr ? std::string_view(required->autoName) : std::string_view()});
}

std::string& ItemTextController::GetFreeAmountName(std::string_view name) { return Compose(freeAmountName, {name}); }

std::string& ItemTextController::GetFreeAmountDescription(std::string_view name) {
    return Compose(freeAmountDescription, {name});
}

std::string& ItemTextController::GetGearBonusName() { return Plain(prestigeGearName); }

std::string& ItemTextController::GetGearBonusDescription() { return Plain(prestigeGearDescription); }

std::string& ItemTextController::GetIncreaseAmountPercent(std::string_view name) {
    return Compose(increaseAmountPercent, {name});
}

std::string& ItemTextController::GetPercentBonusDescription(std::string_view increase) {
    return Compose(gearPercentBonus, {increase});
}

std::string& ItemTextController::GetAutobuyerPowerName(std::string_view autoName) {
    return AppendSingleString(autobuyerPowerName, autoName);
}

std::string& ItemTextController::GetAutobuyerPowerDescription() { return Plain(autobuyerPowerDescription); }

std::string& ItemTextController::GetAutobuyerMultiName(std::string_view autoName) {
    return AppendSingleString(autobuyerMultiName, autoName);
}

std::string& ItemTextController::GetAutobuyerMultiDescription() { return Plain(autobuyerMultiDescription); }

std::string& ItemTextController::GetIncreaseAmountName(std::string_view autoName) {
    return Compose(increaseAmountName, {autoName});
}

std::string& ItemTextController::GetIncreaseAmountSimpleDescription(std::string_view production,
                                                                    const numbers::BigDouble& amount) {
    return Compose(increaseAmountSimpleDescription, {production, Notation(amount)});
}

// The amount is the last parameter but fills {1}, ahead of autoName in {2}: "gears", "Clock" and 5
// give "Free gears production x5 from Clock".
std::string& ItemTextController::GetIncreaseAmountDescription(std::string_view production,
                                                              std::string_view autoName,
                                                              const numbers::BigDouble& amount) {
    return Compose(increaseAmountDescription, {production, Notation(amount), autoName});
}

std::string& ItemTextController::GetEffect(const numbers::BigDouble& singleEffect) {
    return AppendSingleNumber(effect, singleEffect);
}

std::string& ItemTextController::GetTotalEffect(const numbers::BigDouble& totalEffect) {
    return AppendSingleNumber(effectTotal, totalEffect);
}

std::string& ItemTextController::GetIncreaseEffect(std::string_view production, const numbers::BigDouble& amount,
                                                   float time) {
    // The amount goes before the production name in the format, the reverse of the parameter
    // order.
    return Compose(increaseEffect, {Notation(amount), production, numbers::TimeController::GetTime(time)});
}

std::string& ItemTextController::GetIncreaseEffectTotal(std::string_view production,
                                                        const numbers::BigDouble& amount, float time) {
    return Compose(increaseEffectTotal, {Notation(amount), production, numbers::TimeController::GetTime(time)});
}

std::string& ItemTextController::GetItemGemCost(const BaseItemSO& so) {
    // The price is fetched as finished text first; the grade lookup after it writes to no builder,
    // so the price is still intact when the line is composed. An item at Bronze is labelled
    // "Silver", the grade being paid for.
    const std::string& cost = TextController::GetGemCost(ItemControllerExtensions::GetItemGemUpgradeCost(&so));
    return Compose(itemCost, {GetNextItemLevel(so.ItemLevel()), cost});
}

// The string goes wherever {0} stands, not at the end: autobuyerPowerName with "Clock" starts with
// "Clock" and ends with "Power".
std::string& ItemTextController::AppendSingleString(std::string_view text, std::string_view append) {
    return Compose(text, {append});
}

std::string& ItemTextController::AppendSingleNumber(std::string_view text, const numbers::BigDouble& number) {
    return Compose(text, {Notation(number)});
}

std::string_view ItemTextController::GetNextItemLevel(ItemLevel level) {
    // Names are shifted one grade up, so NONE gives "Bronze" and Silver gives "Gold". A new grade
    // needs a case here and in GetItemLevel, or both return an empty name for it.
    switch (level) {
    case ItemLevel::NONE: return bronze;
    case ItemLevel::Bronze: return silver;
    case ItemLevel::Silver: return gold;
    default: return {};
    }
}

std::string_view ItemTextController::GetItemLevel(ItemLevel level) {
    switch (level) {
    case ItemLevel::Bronze: return bronze;
    case ItemLevel::Silver: return silver;
    case ItemLevel::Gold: return gold;
    // NONE lands here along with values outside the enumerators above, so callers must expect an
    // empty name.
    default: return {};
    }
}

// Empties the string that earlier results refer to, so they must be copied before this call.
void ItemTextController::ResetForTests() {
    State().stringBuilder1.Clear();
    State().stringBuilder2.clear();
}

} // namespace game
