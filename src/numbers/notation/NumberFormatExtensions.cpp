/*
 * Writes plain doubles for display, below 1000 with a decimal pattern and from 1000 up as a
 * multiple of a table row with its suffix. The int and float overloads convert the number and end
 * in the four-argument form, which looks for a stored text or else writes one.
 * GetStringBuilderCacheNoRound goes its own way to the general form, with its own table. The
 * tables and the shared builder sit in one static state without a lock.
 */
#include "numbers/notation/NumberFormatExtensions.h"

#include <cmath>

#include "numbers/format/NumberFormat.h"

namespace numbers {

namespace {

using Table = std::unordered_map<double, std::string>;

struct SuffixState {
    Table numberCache;
    Table numberCacheForcedDecimal;
    Table nonRoundedNumberCache;
    std::string builder;

    SuffixState() { builder.reserve(30); }
};

SuffixState& State() {
    static SuffixState state;
    return state;
}

// A full table starts over rather than growing without end; texts stay the
// same, only rebuilt.
const std::string& Remember(Table& table, double key, const std::string& text) {
    // The key must not be in the table yet, since emplace would keep the old text. Nor may text
    // refer into the table, because clear would destroy it before the copy. The returned reference
    // lasts until the table is next emptied.
    if (table.size() >= NumberFormatExtensions::cacheRoom)
        table.clear();
    else if (table.empty())
        table.reserve(NumberFormatExtensions::cacheRoom);
    return table.emplace(key, text).first->second;
}

std::string_view BelowThousandPattern(int decimalSpace, bool forceShowDecimal) {
    switch (decimalSpace) {
    case 4: return forceShowDecimal ? NumberFormatExtensions::fourDecimalFormat
                                    : NumberFormatExtensions::fourDecimalOptionalFormat;
    case 3: return forceShowDecimal ? NumberFormatExtensions::threeDecimalFormat
                                    : NumberFormatExtensions::threeDecimalOptionalFormat;
    case 2: return forceShowDecimal ? NumberFormatExtensions::twoDecimalFormat
                                    : NumberFormatExtensions::twoDecimalOptionalFormat;
    // Counts other than 2, 3 and 4 get the empty pattern, which means up to 15 significant digits;
    // forceShowDecimal does not change it.
    default: return {}; // general
    }
}

} // namespace

std::string& NumberFormatExtensions::GetStringBuilderCache(double number) {
    return GetStringBuilderCache(number, State().builder, 2, false);
}

std::string& NumberFormatExtensions::GetStringBuilderCache(double number, int decimalSpace) {
    return GetStringBuilderCache(number, State().builder, decimalSpace, false);
}

std::string& NumberFormatExtensions::GetStringBuilderCache(int number) {
    return GetStringBuilderCache(static_cast<double>(number), State().builder, 0, false);
}

std::string& NumberFormatExtensions::GetStringBuilderCache(int number, std::string& stringBuilder) {
    return GetStringBuilderCache(static_cast<double>(number), stringBuilder, 0, false);
}

std::string& NumberFormatExtensions::GetStringBuilderCache(float number, int decimalSpace) {
    // Widening keeps the float's binary value: 0.1f becomes about 0.100000001490116, a different
    // key from the double 0.1.
    return GetStringBuilderCache(static_cast<double>(number), State().builder, decimalSpace, false);
}

std::string& NumberFormatExtensions::GetStringBuilderCache(float number, int decimalSpace, bool forceShowDecimal) {
    return GetStringBuilderCache(static_cast<double>(number), State().builder, decimalSpace, forceShowDecimal);
}

std::string& NumberFormatExtensions::GetStringBuilderCache(int number, int decimalSpace) {
    return GetStringBuilderCache(static_cast<float>(number), decimalSpace);
}

std::string& NumberFormatExtensions::GetStringBuilderCache(double number, std::string& stringBuilder,
                                                          int decimalSpace, bool forceShowDecimal) {
    SuffixState& state = State();
    const format::Culture& culture = format::Culture::Current();
    stringBuilder.clear();

    // Also takes -0.0. Zero reads "0" in every decimal setting, where a pattern such as "#.##"
    // would leave the text empty.
    if (number == 0.0) {
        const auto found = state.numberCache.find(0.0);
        stringBuilder.append(found != state.numberCache.end() ? found->second : Remember(state.numberCache, 0.0, "0"));
        return stringBuilder;
    }

    if (number < 1000.0) {
        const std::string_view pattern = BelowThousandPattern(decimalSpace, forceShowDecimal);
        // Only negative infinity gets in here, as NaN and positive infinity fail the comparison
        // with 1000. It is written afresh and not stored.
        if (!std::isfinite(number)) {
            format::AppendFormat(stringBuilder, number, pattern, culture);
            return stringBuilder;
        }
        Table& table = forceShowDecimal ? state.numberCacheForcedDecimal : state.numberCache;
        if (const auto stringMatch = table.find(number); stringMatch != table.end()) {
            stringBuilder.append(stringMatch->second);
            return stringBuilder;
        }
        format::AppendFormat(stringBuilder, number, pattern, culture);
        Remember(table, number, stringBuilder);
        return stringBuilder;
    }

    // NaN and +infinity give a NaN key: no row takes it and nothing is stored.
    const double numberRounded = TruncateToSignificantDigits(number, 5);
    // Numbers that agree in their first five digits share a key: 1234567 and 1234599 both become
    // 1234500 and find the same stored text.
    if (!std::isnan(numberRounded)) {
        if (const auto stringMatch = state.numberCache.find(numberRounded); stringMatch != state.numberCache.end()) {
            stringBuilder.append(stringMatch->second);
            return stringBuilder;
        }
    }
    // Taking the first row from the back that is not above the key finds the largest fitting one
    // only while numberFormats stands in ascending order.
    for (auto row = numberFormats.rbegin(); row != numberFormats.rend(); ++row) {
        const NumberAbbrev& numberFormatAlloc = *row;
        if (numberFormatAlloc.number <= numberRounded) {
            // The full number is divided, not the key: with a row at 1000, 12345.6 gives 12.3456,
            // where the key would give 12.345.
            const double numberCalc = number / numberFormatAlloc.number;
            format::AppendFormat(stringBuilder, numberCalc, twoDecimalFormat, culture);
            stringBuilder.append(numberFormatAlloc.abbrev);
            Remember(state.numberCache, numberRounded, stringBuilder);
            return stringBuilder;
        }
    }
    format::AppendFormat(stringBuilder, number, decimalSpace == 4 ? fourDecimalFormat : twoDecimalFormat, culture);
    return stringBuilder;
}

std::string& NumberFormatExtensions::GetStringBuilderCacheNoRound(double number, std::string& stringBuilder) {
    stringBuilder.clear();
    const format::Culture& culture = format::Culture::Current();
    // A NaN key is never found again, so storing it would add one more entry at each call.
    if (!std::isfinite(number)) {
        format::AppendGeneral(stringBuilder, number, culture);
        return stringBuilder;
    }
    Table& table = State().nonRoundedNumberCache;
    if (const auto found = table.find(number); found != table.end()) {
        stringBuilder.append(found->second);
        return stringBuilder;
    }
    format::AppendGeneral(stringBuilder, number, culture);
    Remember(table, number, stringBuilder);
    return stringBuilder;
}

double NumberFormatExtensions::TruncateToSignificantDigits(double d, int digits) {
    if (d == 0.0)
        return 0.0;
    // log10 of zero is minus infinity, hence the early return. For 1234567 and 5 digits the power
    // is 6 + 1 - 5 = 2, so scale is 100, 12345.67 is cut to 12345 and the result is 1234500.
    // Negative numbers are cut toward zero as well.
    const double scale = std::pow(10.0, std::floor(std::log10(std::abs(d))) + 1.0 - digits);
    return scale * std::trunc(d / scale);
}

std::size_t NumberFormatExtensions::CachedCount() {
    const SuffixState& state = State();
    return state.numberCache.size() + state.numberCacheForcedDecimal.size() + state.nonRoundedNumberCache.size();
}

void NumberFormatExtensions::ResetForTests() {
    SuffixState& state = State();
    state.numberCache.clear();
    state.numberCacheForcedDecimal.clear();
    state.nonRoundedNumberCache.clear();
    state.builder.clear();
}

} // namespace numbers
