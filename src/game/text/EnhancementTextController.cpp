#include "game/text/EnhancementTextController.h"

#include "game/gears/EnhancementOrbsController.h"
#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace game {

namespace {

struct Builders {
    std::string stringBuilder1;
    std::string stringBuilder2;
    Builders() {
        stringBuilder1.reserve(EnhancementTextController::builderCapacity);
        stringBuilder2.reserve(EnhancementTextController::builderCapacity);
    }
};

Builders& State() {
    static Builders builders;
    return builders;
}

} // namespace

std::string& EnhancementTextController::GetPrestigeOrbs() {
    Builders& state = State();
    const std::string& orbs = numbers::BigDoubleNumberFormatExtensions::GetStringBuilderCache(
        EnhancementOrbsController::EnhancementOrb(), state.stringBuilder2);
    state.stringBuilder1.clear();
    numbers::format::AppendComposite(state.stringBuilder1, prestigeOrbs, {orbs}, numbers::format::Culture::Current());
    return state.stringBuilder1;
}

void EnhancementTextController::ResetForTests() {
    State().stringBuilder1.clear();
    State().stringBuilder2.clear();
}

} // namespace game
