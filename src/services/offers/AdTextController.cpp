/*
 * Composes the offer widgets' short texts in one shared builder. A number or duration is turned
 * into text first, then put in place of {0} in a format, so 300 seconds become "5m:0s" and then
 * "+5m:0s".
 */
#include "services/offers/AdTextController.h"

#include "game/text/ResultBuilder.h"
#include "game/text/TextController.h"
#include "numbers/clock/TimeController.h"
#include "numbers/notation/NumberFormatExtensions.h"

namespace game {

namespace {

ResultBuilder& Builder() {
    static ResultBuilder builder(AdTextController::builderCapacity);
    return builder;
}

// The notation's text lives in its own shared builder: copied before it is
// composed into ours.
std::string& WithInteger(std::string_view format, int number) {
    const std::string text = numbers::NumberFormatExtensions::GetStringBuilderCache(number);
    return Builder().Compose(format, {text});
}

}  // namespace

std::string_view AdTextController::getGemsText() {
    // Built on the first call and kept for the run, so the returned view stays valid; {0} is left
    // in for the amount.
    static const std::string text = "+{0} " + std::string(TextController::GemsSymbol);
    return text;
}

std::string& AdTextController::GetGemsText(int gems) { return WithInteger(getGemsText(), gems); }

std::string& AdTextController::GetTimeSkipText(int seconds) {
    // Held as a string of its own, so composing does not depend on the clock's text.
    const std::string duration = numbers::TimeController::GetTime(seconds);
    return Builder().Compose(plusText, {duration});
}

std::string& AdTextController::GetFastForwardText(int minutes) { return WithInteger(fastForwardText, minutes); }

std::string& AdTextController::GetWatchAdText() { return Builder().Assign(watchAdText); }

void AdTextController::ResetForTests() { Builder().Clear(); }

}  // namespace game
