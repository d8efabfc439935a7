#include "game/text/GameTextController.h"

#include "game/offline/OfflineController.h"
#include "numbers/clock/TimeController.h"
#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace game {

namespace {

struct Builders {
    std::string stringBuilder1;
    std::string stringBuilder2;
    std::string stringBuilder3;
    std::string scratch;
    Builders() {
        stringBuilder1.reserve(GameTextController::builderCapacity);
        stringBuilder2.reserve(GameTextController::builderCapacity);
        stringBuilder3.reserve(GameTextController::builderCapacity);
        scratch.reserve(GameTextController::builderCapacity);
    }
};

Builders& State() {
    static Builders builders;
    return builders;
}

// Written into the spare builder and swapped in, so an argument that views
// an earlier result is still whole while it is read.
std::string& Compose(std::string_view format, std::initializer_list<numbers::format::FormatArg> args) {
    Builders& state = State();
    state.scratch.clear();
    numbers::format::AppendComposite(state.scratch, format, args, numbers::format::Culture::Current());
    state.stringBuilder1.swap(state.scratch);
    return state.stringBuilder1;
}

} // namespace

std::string& GameTextController::GetMaxOfflineTime() {
    const OfflineController* offline = OfflineController::Instance();
    const float cap = offline != nullptr ? offline->maxOfflineBase : OfflineController::defaultMaxOfflineBase;
    return Compose(maxOffline, {numbers::TimeController::GetTime(cap)});
}

std::string& GameTextController::GetYourOfflineTime() {
    return Compose(youroffline, {numbers::TimeController::GetTime(OfflineController::OfflineTime())});
}

std::string& GameTextController::GetIncreasedBy(std::string_view item, const numbers::BigDouble& amount) {
    const std::string& number =
        numbers::BigDoubleNumberFormatExtensions::GetStringBuilderCache(amount, State().stringBuilder3);
    return Compose(increasedBy, {item, number});
}

void GameTextController::ResetForTests() {
    Builders& state = State();
    state.stringBuilder1.clear();
    state.stringBuilder2.clear();
    state.stringBuilder3.clear();
    state.scratch.clear();
}

} // namespace game
