/*
 * Fills the catalogue's formats with numbers, names and durations to make the lines shown on
 * screen. A typical operation turns its numbers into text through the Number helpers, which write
 * to stringBuilder2 or stringBuilder3, and Compose then joins the format and those texts in
 * stringBuilder1, whose string is returned. GetNumber skips Compose and writes straight to that
 * result string. The builders sit in one static object behind State() with no lock, so calls must
 * stay on one thread and two results cannot be held at once. Static assertions tie four catalogue
 * texts to the symbols they contain.
 */
#include "game/text/GameTextController.h"

#include "game/text/ResultBuilder.h"

#include "game/helpers/MathExtensions.h"
#include "game/offline/OfflineController.h"
#include "numbers/clock/TimeController.h"
#include "numbers/format/Culture.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"
#include "numbers/notation/NumberFormatExtensions.h"

namespace game {

namespace {

using numbers::BigDouble;
using numbers::BigDoubleNumberFormatExtensions;
using numbers::StringBuilderDecimalSpace;

// The composed texts are written out in the header so they stay readable
// there; these keep them in step with the symbols they are made of.
constexpr bool Joins(std::string_view whole, std::initializer_list<std::string_view> parts) {
    // Each part must match the front of what is left and is then cut off. For autobuyGearTitle the
    // gears symbol goes first and leaves " Auto", and the second part leaves nothing, so the
    // result is true. substr clamps its length, so a part longer than the rest compares unequal
    // and returns before remove_prefix could run past the end.
    for (std::string_view part : parts) {
        if (whole.substr(0, part.size()) != part) return false;
        whole.remove_prefix(part.size());
    }
    // Text left over after the last part means the whole says more than its parts, which has to
    // fail as well.
    return whole.empty();
}
using GTC = GameTextController;
static_assert(Joins(GTC::autobuyGearTitle, {GTC::GearsSymbol, " Auto"}));
static_assert(Joins(GTC::autobuyGearDescription, {"Automatically attempt to buy ", GTC::GearsSymbol, " levels"}));
static_assert(Joins(GTC::exchangeExplain,
                    {"Exchange resources for ", GTC::EnhancementOrbsSymbol, " or ", GTC::GemsSymbol, "!"}));
// gearsPerSecondUpgrade repeats increaseAmount in full, so changing one format without the other
// stops the build here.
static_assert(Joins(GTC::gearsPerSecondUpgrade, {GTC::GearsSymbol, " ", GTC::increaseAmount}));

struct Builders {
    ResultBuilder stringBuilder1{GameTextController::builderCapacity};
    // Lines with a current and a next value put the current one here and the next one in
    // stringBuilder3, so writing the second number leaves the first intact.
    std::string stringBuilder2;
    std::string stringBuilder3;
    // Spare room for the screens' texts; nothing writes it yet.
    std::string stringBuilder4;
    Builders() {
        stringBuilder2.reserve(GameTextController::builderCapacity);
        stringBuilder3.reserve(GameTextController::builderCapacity);
        stringBuilder4.reserve(GameTextController::builderCapacity);
    }
};

// Built on the first call, so static objects elsewhere cannot reach the builders before they are
// constructed.
Builders& State() {
    static Builders builders;
    return builders;
}

// checkMin is off by default, and GetYouCanBuy is the one operation here that turns it on.
const std::string& Number(const BigDouble& amount, std::string& builder, bool checkMin = false) {
    return BigDoubleNumberFormatExtensions::GetStringBuilderCache(amount, builder, checkMin);
}

const std::string& Number2(const BigDouble& amount) { return Number(amount, State().stringBuilder2); }
const std::string& Number3(const BigDouble& amount) { return Number(amount, State().stringBuilder3); }

// Production and cost lines round to two decimals, halves to even, before
// the notation sees them: a rate of 2.125 reads 2.12 here and 2.13 elsewhere.
const std::string& Rounded2(const BigDouble& amount) { return Number2(BigDouble::round(amount, 2)); }

std::string& Compose(std::string_view format, std::initializer_list<numbers::format::FormatArg> args) {
    return State().stringBuilder1.Compose(format, args);
}

} // namespace

std::string& GameTextController::MultiEffect(const BigDouble& amount) {
    return Compose(multiEffect, {Number3(amount)});
}

std::string& GameTextController::PowerEffect(const BigDouble& amount) {
    return Compose(powerEffect, {Number3(amount)});
}

std::string& GameTextController::GetYouCanBuy(const BigDouble& amount) {
    // A trickle of production still buys something; "0.00" would say it does not.
    return Compose(youCanBuy, {Number(amount, State().stringBuilder3, true)});
}

std::string& GameTextController::GetMaxOfflineTime() {
    const OfflineController* offline = OfflineController::Instance();
    // The line can be asked for while no offline controller exists, so a null instance selects the
    // class default instead of being dereferenced.
    const float cap = offline != nullptr ? offline->maxOfflineBase : OfflineController::defaultMaxOfflineBase;
    return Compose(maxOffline, {numbers::TimeController::GetTime(cap)});
}

std::string& GameTextController::GetYourOfflineTime() {
    return Compose(youroffline, {numbers::TimeController::GetTime(OfflineController::OfflineTime())});
}

std::string& GameTextController::GetIncreasedBy(std::string_view item, const BigDouble& amount) {
    return Compose(increasedBy, {item, Number3(amount)});
}

std::string& GameTextController::GetIncreaseAmountPerMinute(const BigDouble& current, const BigDouble& next) {
    return Compose(increaseAmountPerMinute, {Number2(current), Number3(next)});
}

// Going from 5 to 8 puts "5" in {0} and "8" in {1}; each keeps its own builder until the line is
// composed.
std::string& GameTextController::GetIncreaseAmount(const BigDouble& current, const BigDouble& next) {
    return Compose(increaseAmount, {Number2(current), Number3(next)});
}

std::string& GameTextController::GetQty(const BigDouble& amount) { return Compose(qty, {Number2(amount)}); }

std::string& GameTextController::GetGearsPerSecondUpgrade(const BigDouble& current, const BigDouble& next) {
    return Compose(gearsPerSecondUpgrade, {Number2(current), Number3(next)});
}

std::string& GameTextController::GetMultiLevel(const BigDouble& level) {
    return Compose(multiLevel, {Number2(level)});
}

std::string& GameTextController::GetPowerLevel(const BigDouble& level) {
    return Compose(powerLevel, {Number2(level)});
}

std::string& GameTextController::GetAutobuyerUpgradeCostDescription(std::string_view autoName) {
    return Compose(autobuyerUpgradeCostTitle, {autoName});
}

std::string& GameTextController::GetAutobuyerUpgradeCost(std::string_view requirement, double percent) {
    // Rounding comes before the notation and sends halves away from zero: 0.125 becomes 0.13 here,
    // while Rounded2 would make it 0.12.
    const double rounded = MathExtensions::round(percent, 2, MidpointRounding::AwayFromZero);
    const std::string& number =
        numbers::NumberFormatExtensions::GetStringBuilderCache(rounded, State().stringBuilder2, 2, false);
    return Compose(autobuyerUpgradeCost, {number, requirement});
}

std::string& GameTextController::GetSingleProduction(std::string_view produced, const BigDouble& amount) {
    return Compose(singleProduction, {Rounded2(amount), produced});
}

std::string& GameTextController::GetTotalProduction(std::string_view produced, const BigDouble& amount) {
    return Compose(totalProduction, {produced, Rounded2(amount)});
}

std::string& GameTextController::GetParentProduction(std::string_view parentName, const BigDouble& amount) {
    return Compose(parentProduction, {Rounded2(amount), parentName});
}

std::string& GameTextController::GetPlusAmount(const BigDouble& amount) {
    return Compose(plusAmount, {Number3(amount)});
}

// The "Qty: 5" returned by GetQty can be passed straight in and comes back as "+ Qty: 5".
std::string& GameTextController::GetPlusAmount(std::string_view text) {
    // Composed aside and swapped in, so the last result may be passed back.
    return Compose(plusAmount, {text});
}

std::string& GameTextController::GetMinusAmountDescript(std::string_view paid, const BigDouble& amount) {
    return Compose(minusAmountDescrip, {Number3(amount), paid});
}

std::string& GameTextController::GetPlusPercentAmount(const BigDouble& amount) {
    return Compose(plusPercent, {Number3(amount)});
}

std::string& GameTextController::GetNumberCost(std::string_view paid, const BigDouble& amount) {
    return Compose(cost, {Rounded2(amount), paid});
}

std::string& GameTextController::GetPlusAmountDescrip(std::string_view gained, const BigDouble& amount) {
    return Compose(plusAmountDescrip, {Number2(amount), gained});
}

std::string& GameTextController::GetAmountDescrip(std::string_view symbol, const BigDouble& amount) {
    return Compose(amountDescrip, {Number2(amount), symbol});
}

// With no format to fill, the number is written directly into the result string, so it replaces
// the last composed line just as Compose would.
std::string& GameTextController::GetNumber(const BigDouble& number) {
    return BigDoubleNumberFormatExtensions::GetStringBuilderCache(number, State().stringBuilder1.result());
}

std::string& GameTextController::GetAmountAndTotal(const BigDouble& amount, const BigDouble& total) {
    // The amount uses the overload that takes no builder, which leaves stringBuilder2 to the total
    // alone; 3 of 10 reads "3/10".
    return Compose(amountAndTotal, {BigDoubleNumberFormatExtensions::GetStringBuilderCache(amount), Number2(total)});
}

std::string& GameTextController::GetLevel(const BigDouble& amount) {
    const std::string& number =
        BigDoubleNumberFormatExtensions::GetStringBuilderCache(amount, StringBuilderDecimalSpace::Two);
    return Compose(levelText, {number});
}

// Lines returned earlier refer to the string in stringBuilder1, so a test must copy what it still
// wants to compare before calling this.
void GameTextController::ResetForTests() {
    Builders& state = State();
    state.stringBuilder1.Clear();
    state.stringBuilder2.clear();
    state.stringBuilder3.clear();
    state.stringBuilder4.clear();
}

} // namespace game
