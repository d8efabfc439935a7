/*
 * Builds the shared small texts by filling a format into _builder1, after a BigDouble amount has
 * been turned into text with _builder2. Callers get a reference to the one result string, so its
 * content changes with the next line composed here.
 */
#include "game/text/TextController.h"

#include "game/text/ResultBuilder.h"

#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace game {

namespace {

struct Builders {
    ResultBuilder _builder1{TextController::builderCapacity};
    std::string _builder2;
    Builders() {
        _builder2.reserve(TextController::builderCapacity);
    }
};

Builders& State() {
    static Builders builders;
    return builders;
}

// The builder the number texts are written through (two decimals, no
// minimum shown).
const std::string& Notation(const numbers::BigDouble& amount) {
    return numbers::BigDoubleNumberFormatExtensions::GetStringBuilderCache(amount, State()._builder2);
}

std::string& Compose(std::string_view format, std::initializer_list<numbers::format::FormatArg> args) {
    return State()._builder1.Compose(format, args);
}

} // namespace

std::string& TextController::GetMultiplier(std::string_view item, const numbers::BigDouble& amnt) {
    // The amount fills {0} and the item {1}, the reverse of the parameter order.
    return Compose(multiplier, {Notation(amnt), item});
}

std::string& TextController::GetGemCost(double cost) { return Compose(GemCost, {cost}); }

std::string& TextController::GetYouHave(std::string_view descrip, const numbers::BigDouble& amount) {
    return Compose(youHave, {Notation(amount), descrip});
}

// The amount is inserted as given, without the notation step. It may even be the previous result,
// since Compose reads its arguments before it swaps the strings.
std::string& TextController::GetYouHave(std::string_view descrip, const std::string& amount) {
    return Compose(youHave, {amount, descrip});
}

void TextController::ResetForTests() {
    State()._builder1.Clear();
    State()._builder2.clear();
}

} // namespace game
