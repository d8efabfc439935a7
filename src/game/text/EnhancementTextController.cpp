/*
 * Builds the line that tells the player how many enhancement orbs they hold. The count is first
 * written as text to stringBuilder2 and then set into the format in stringBuilder1, whose string
 * the caller receives.
 */
#include "game/text/EnhancementTextController.h"

#include "game/gears/EnhancementOrbsController.h"
#include "game/text/ResultBuilder.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace game {

namespace {

struct Builders {
    ResultBuilder stringBuilder1{EnhancementTextController::builderCapacity};
    std::string stringBuilder2;
    Builders() {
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
    // The number needs a buffer of its own because stringBuilder1 receives the finished line; 12
    // orbs put "12" in place of {0}.
    const std::string& orbs = numbers::BigDoubleNumberFormatExtensions::GetStringBuilderCache(
        EnhancementOrbsController::EnhancementOrb(), state.stringBuilder2);
    return state.stringBuilder1.Compose(prestigeOrbs, {orbs});
}

void EnhancementTextController::ResetForTests() {
    State().stringBuilder1.Clear();
    State().stringBuilder2.clear();
}

} // namespace game
