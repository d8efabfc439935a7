/*
 * Produces the prestige screen's lines: what a prestige would give now, what is held, and the
 * costs and effects of upgrades. Values come from the prestige controllers or the caller, become
 * text in stringBuilder2 and stringBuilder4, and are set into a format in stringBuilder1. The two
 * lines about current holdings are handed to TextController instead, so they leave stringBuilder1
 * as it was. Gear costs choose their decimals by the size of the current value, since small values
 * would otherwise look alike.
 */
#include "game/text/PrestigeTextController.h"

#include "game/text/ResultBuilder.h"

#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeItemController.h"
#include "game/text/TextController.h"
#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace game {

namespace {

using numbers::BigDouble;
using numbers::BigDoubleNumberFormatExtensions;
using numbers::StringBuilderDecimalSpace;

struct Builders {
    ResultBuilder stringBuilder1{PrestigeTextController::builderCapacity};
    std::string stringBuilder2;
    std::string stringBuilder4;
    Builders() {
        stringBuilder2.reserve(PrestigeTextController::builderCapacity);
        stringBuilder4.reserve(PrestigeTextController::builderCapacity);
    }
};

Builders& State() {
    static Builders builders;
    return builders;
}

// Decimals come before checkMin here, so a caller that wants the minimum check has to state the
// decimals as well.
std::string& Number(const BigDouble& amount, std::string& builder,
                    StringBuilderDecimalSpace decimals = StringBuilderDecimalSpace::Two, bool checkMin = false) {
    return BigDoubleNumberFormatExtensions::GetStringBuilderCache(amount, builder, decimals, checkMin);
}

std::string& Compose(std::string_view format, std::initializer_list<numbers::format::FormatArg> args) {
    return State().stringBuilder1.Compose(format, args);
}

// One choice of precision, applied to both numbers of a gear cost line.
struct GearCostPrecision {
    StringBuilderDecimalSpace decimals;
    bool checkMin;
};

// The first bound that the value exceeds decides, so the tests must run from large to small. For
// 0.25 the first two fail and 0.1 passes, giving Three with the minimum check; 0.05 gives Four
// without it. The comparisons are strict, so a value equal to a bound falls to the next row.
GearCostPrecision GearCostPrecisionFor(const BigDouble& current) {
    if (current > BigDouble(0.4)) return {StringBuilderDecimalSpace::Two, false};
    if (current > BigDouble(0.3)) return {StringBuilderDecimalSpace::Two, true};
    if (current > BigDouble(0.1)) return {StringBuilderDecimalSpace::Three, true};
    if (current > BigDouble(0.01)) return {StringBuilderDecimalSpace::Four, false};
    // Takes 0.01 and everything below it, zero and negative values included.
    return {StringBuilderDecimalSpace::Five, false};
}

} // namespace

std::string_view PrestigeTextController::timeShardIcon() { return TextController::TimeShardsSymbol; }

std::string_view PrestigeTextController::prestigeItemSymbol() { return TextController::PrestigeItemSymbol; }

std::string& PrestigeTextController::GetPrestigeNow() {
    Builders& state = State();
    // Shards and items are both held as references until Compose runs, so they must be written to
    // different builders.
    const std::string& shards = Number(PrestigeController::PendingTimeShards(), state.stringBuilder2,
                                       StringBuilderDecimalSpace::Three, true);
    const std::string& items = Number(PrestigeItemController::ItemsPerPrestige(), state.stringBuilder4);
    return Compose(prestigeNowButton, {shards, items});
}

std::string& PrestigeTextController::GetCurrentTimeShards() {
    const std::string& shards = Number(PrestigeController::CurrentTimeShards(), State().stringBuilder2,
                                       StringBuilderDecimalSpace::Three, true);
    // The shard text stays in stringBuilder2 while TextController wraps it, so no other number may
    // be written there in between.
    return TextController::GetYouHave(TextController::TimeShardsSymbol, shards);
}

std::string& PrestigeTextController::GetPrestigeItemsEarned() {
    return TextController::GetYouHave(TextController::PrestigeItemSymbol, PrestigeItemController::PrestigeItems());
}

// Shows a single price; the overload with three arguments shows a name with its current and next
// effect instead.
std::string& PrestigeTextController::GetPrestigeCost(const BigDouble& cost) {
    return Compose(timeShardCost, {Number(cost, State().stringBuilder4)});
}

std::string& PrestigeTextController::GetPrestigePowerAndCost(std::string_view autoName, const BigDouble& currentEffect,
                                                             const BigDouble& nextLevelEffect) {
    Builders& state = State();
    return Compose(prestigePower, {autoName, Number(currentEffect, state.stringBuilder2),
                                   Number(nextLevelEffect, state.stringBuilder4)});
}

std::string& PrestigeTextController::GetPrestigeCost(std::string_view autoName, const BigDouble& currentEffect,
                                                     const BigDouble& nextLevelEffect) {
    Builders& state = State();
    return Compose(prestigeCost, {autoName, Number(currentEffect, state.stringBuilder2),
                                  Number(nextLevelEffect, state.stringBuilder4)});
}

std::string& PrestigeTextController::GetGearPower(const BigDouble& currentEffect, const BigDouble& nextLevelEffect) {
    Builders& state = State();
    return Compose(gearPower, {Number(currentEffect, state.stringBuilder2),
                               Number(nextLevelEffect, state.stringBuilder4)});
}

std::string& PrestigeTextController::GetGearCost(const BigDouble& currentEffect, const BigDouble& nextLevelEffect) {
    Builders& state = State();
    // The current value sets the precision for both numbers so that they can be compared digit by
    // digit. Going from 0.11 to 0.09 prints both with Three; choosing separately would give the
    // second Four.
    const GearCostPrecision precision = GearCostPrecisionFor(currentEffect);
    return Compose(gearCost,
                   {Number(currentEffect, state.stringBuilder2, precision.decimals, precision.checkMin),
                    Number(nextLevelEffect, state.stringBuilder4, precision.decimals, precision.checkMin)});
}

// Results from GetCurrentTimeShards and GetPrestigeItemsEarned come from TextController, so this
// does not clear its builders.
void PrestigeTextController::ResetForTests() {
    Builders& state = State();
    state.stringBuilder1.Clear();
    state.stringBuilder2.clear();
    state.stringBuilder4.clear();
}

} // namespace game
