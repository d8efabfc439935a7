#include "game/text/GameTextController.h"

#include "game/text/ResultBuilder.h"

#include "game/offline/OfflineController.h"
#include "numbers/clock/TimeController.h"
#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace game {

namespace {

struct Builders {
    ResultBuilder stringBuilder1{GameTextController::builderCapacity};
    std::string stringBuilder2;
    std::string stringBuilder3;
    Builders() {
        stringBuilder2.reserve(GameTextController::builderCapacity);
        stringBuilder3.reserve(GameTextController::builderCapacity);
    }
};

Builders& State() {
    static Builders builders;
    return builders;
}

std::string& Compose(std::string_view format, std::initializer_list<numbers::format::FormatArg> args) {
    return State().stringBuilder1.Compose(format, args);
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
    state.stringBuilder1.Clear();
    state.stringBuilder2.clear();
    state.stringBuilder3.clear();
}

} // namespace game
