#include "game/text/TextController.h"

#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace game {

namespace {

struct Builders {
    std::string _builder1;
    std::string _builder2;
    std::string scratch;
    Builders() {
        _builder1.reserve(TextController::builderCapacity);
        _builder2.reserve(TextController::builderCapacity);
        scratch.reserve(TextController::builderCapacity);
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

// Writes into the spare builder and swaps it in, so an argument that views
// the result builder of an earlier call is still whole while it is read.
std::string& Compose(std::string_view format, std::initializer_list<numbers::format::FormatArg> args) {
    Builders& state = State();
    state.scratch.clear();
    numbers::format::AppendComposite(state.scratch, format, args, numbers::format::Culture::Current());
    state._builder1.swap(state.scratch);
    return state._builder1;
}

} // namespace

std::string& TextController::GetMultiplier(std::string_view item, const numbers::BigDouble& amnt) {
    return Compose(multiplier, {Notation(amnt), item});
}

std::string& TextController::GetGemCost(double cost) { return Compose(GemCost, {cost}); }

std::string& TextController::GetYouHave(std::string_view descrip, const numbers::BigDouble& amount) {
    return Compose(youHave, {Notation(amount), descrip});
}

std::string& TextController::GetYouHave(std::string_view descrip, const std::string& amount) {
    return Compose(youHave, {amount, descrip});
}

void TextController::ResetForTests() {
    State()._builder1.clear();
    State()._builder2.clear();
    State().scratch.clear();
}

} // namespace game
