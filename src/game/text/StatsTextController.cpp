/*
 * Turns prestige and gear figures into finished lines of text: a value is read from its
 * controller, made into text and filled into a format. Plain amounts are written with
 * stringBuilder2, spans of ticks come from the calendar helper, and the finished line lands in
 * stringBuilder1. GetYouHave is the exception and hands its work to TextController.
 */
#include "game/text/StatsTextController.h"

#include "game/text/ResultBuilder.h"

#include "game/gears/GearsController.h"
#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeItemController.h"
#include "numbers/calendar/ResultBigDoubleDateTimeExtensions.h"
#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace game {

namespace {

using numbers::BigDouble;
using numbers::StringBuilderDecimalSpace;

// The line and the amount inside it need separate strings, because the amount is still read while
// the line is being filled. The capacity is only a starting size; a longer text makes a string
// grow.
struct Builders {
    ResultBuilder stringBuilder1{StatsTextController::builderCapacity};
    std::string stringBuilder2;
    Builders() {
        stringBuilder2.reserve(StatsTextController::builderCapacity);
    }
};

Builders& State() {
    static Builders builders;
    return builders;
}

// Each call is given the same stringBuilder2, so a line with two amounts would have to copy the
// first before asking for the second.
const std::string& Number(const BigDouble& amount,
                          StringBuilderDecimalSpace decimals = StringBuilderDecimalSpace::Two) {
    return numbers::BigDoubleNumberFormatExtensions::GetStringBuilderCache(amount, State().stringBuilder2, decimals,
                                                                           false);
}

// Tick counts from zero, as the calendar writes a span.
const std::string& ElapsedDate(const BigDouble& ticks) {
    using numbers::ResultBigDoubleDateTimeExtensions;
    return ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(
        ResultBigDoubleDateTimeExtensions::GetResultDate(ticks, true));
}

std::string& Compose(std::string_view format, std::initializer_list<numbers::format::FormatArg> args) {
    return State().stringBuilder1.Compose(format, args);
}

} // namespace

std::string& StatsTextController::GetMaxTime() {
    return Compose(maxTime, {ElapsedDate(PrestigeController::TicksRequiredForPrestige())});
}

// The item count goes through ToString instead of Number, and is held in a local string so that it
// lives until Compose has read it. The span is a difference: if 300 ticks are required now and 500
// next time, the line shows the date form of 200 ticks.
std::string& StatsTextController::GetNextPrestigeTime() {
    const std::string items = PrestigeItemController::ItemsPerPrestige().ToString();
    const BigDouble added =
        PrestigeController::NextPrestigeTicksRequired().Subtract(PrestigeController::TicksRequiredForPrestige());
    return Compose(nextPrestigeTime, {items, ElapsedDate(added)});
}

std::string& StatsTextController::GetPrestigeItemPerPrestige() {
    return Compose(prestigeItemPerPrestige, {Number(PrestigeItemController::ItemsPerPrestige())});
}

std::string& StatsTextController::GetTimeShardExplain() {
    return Compose(timeShardExplain, {Number(PrestigeController::TimeShardsEarnedPer())});
}

std::string& StatsTextController::GetTimeShardGainedPerPrestige() {
    return Compose(timeShardsGainedPer, {Number(PrestigeController::BaseTimeShardsEarnedPer())});
}

std::string& StatsTextController::GetGearBonusExplain() {
    // Rounding follows the multiplication, so the four decimals belong to the percent and not to
    // the fraction: 0.00123456 becomes 0.123456 and then 0.1235.
    const BigDouble percent = PrestigeController::GearBonusPercent().Multiply(BigDouble::dHundred).round(4);
    return Compose(timeShardGearBonusExplain, {Number(percent, StringBuilderDecimalSpace::Four)});
}

std::string& StatsTextController::GetCurrentGearBonus() {
    const BigDouble percent = PrestigeController::GearTimeShardBonus().Multiply(BigDouble::dHundred).round(2);
    return Compose(timeShardGearBonus, {Number(percent)});
}

std::string& StatsTextController::GetGearsGeneratedPerSecond() {
    return Compose(gearsGenerated, {Number(GearsController::GearsGeneratedPerSecond().round(2))});
}

std::string& StatsTextController::GetGearsTimeShardPerSecond() {
    return Compose(gearsFromShards, {Number(GearsController::GearsGeneratedFromTimeShards().round(2))});
}

// Fills TextController's result, so the last line composed by this class stays as it was.
std::string& StatsTextController::GetYouHave(std::string_view descrip, const BigDouble& amount) {
    return TextController::GetYouHave(descrip, amount);
}

void StatsTextController::ResetForTests() {
    State().stringBuilder1.Clear();
    State().stringBuilder2.clear();
}

} // namespace game
