/*
 * Writes a BigDouble as display text and remembers it, so that a repeated number costs one table
 * lookup and a copy. The short overloads fill in defaults and meet in the five-argument one, which
 * handles the price floor and the decimal range, picks a table and hands over to GetCache. Tables
 * and shared builder live in one static state without a lock. Results refer to a builder, never to
 * a stored text, so emptying a table does not touch a text already returned.
 */
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

#include <array>
#include <cmath>

namespace numbers {

namespace {

// Decimal counts 0 to 5 index the tables directly; a count beyond that needs a larger value here,
// or it is answered with an empty text.
constexpr int kDecimalCounts = 6;

struct NotationState {
    // tables[decimalSpace][forceShowDecimal]
    std::array<std::array<BigDoubleNumberFormatExtensions::Cache, 2>, kDecimalCounts> tables;
    std::string builder;

    NotationState() { builder.reserve(50); }
};

NotationState& State() {
    static NotationState state;
    return state;
}

} // namespace

std::string& BigDoubleNumberFormatExtensions::GetStringBuilderCache(const BigDouble& number) {
    return GetStringBuilderCache(number, State().builder, StringBuilderDecimalSpace::Two, false, false);
}

std::string& BigDoubleNumberFormatExtensions::GetStringBuilderCache(const BigDouble& number,
                                                                   StringBuilderDecimalSpace decimalSpace) {
    return GetStringBuilderCache(number, State().builder, decimalSpace, false, false);
}

std::string& BigDoubleNumberFormatExtensions::GetStringBuilderCache(const BigDouble& number,
                                                                   std::string& stringBuilder) {
    return GetStringBuilderCache(number, stringBuilder, StringBuilderDecimalSpace::Two, false, false);
}

std::string& BigDoubleNumberFormatExtensions::GetStringBuilderCache(const BigDouble& number,
                                                                   std::string& stringBuilder,
                                                                   bool checkMinSetting) {
    return GetStringBuilderCache(number, stringBuilder, StringBuilderDecimalSpace::Two, false, checkMinSetting);
}

std::string& BigDoubleNumberFormatExtensions::GetStringBuilderCache(const BigDouble& number,
                                                                   std::string& stringBuilder,
                                                                   StringBuilderDecimalSpace decimalSpace,
                                                                   bool checkMinSetting) {
    // The one bool of this overload is checkMinSetting; forceShowDecimal stays false and can be
    // set only through the five-argument form.
    return GetStringBuilderCache(number, stringBuilder, decimalSpace, false, checkMinSetting);
}

std::string& BigDoubleNumberFormatExtensions::GetStringBuilderCache(const BigDouble& number,
                                                                   std::string& stringBuilder,
                                                                   StringBuilderDecimalSpace decimalSpace,
                                                                   bool forceShowDecimal, bool checkMinSetting) {
    // Prices that round to nothing still cost something: show the floor.
    if (checkMinSetting && number < BigDouble::dZeroPointZeroZeroOne && number != BigDouble::dZero) {
        // The floor is tested before the decimal count and stays out of the tables, so it reads
        // the same for every count.
        stringBuilder.clear();
        stringBuilder.append(BigDouble::dMinimumAutoCostString);
        return stringBuilder;
    }
    const int decimals = static_cast<int>(decimalSpace);
    // Must come before the table is picked, since a negative count cast to size_t would index far
    // outside the array.
    if (decimals < 0 || decimals >= kDecimalCounts) {
        stringBuilder.clear();
        return stringBuilder;
    }
    Cache& cache = State().tables[static_cast<std::size_t>(decimals)][forceShowDecimal ? 1 : 0];
    return GetCache(cache, number, stringBuilder, decimalSpace, forceShowDecimal);
}

// The key is the number alone. Decimal count and style are told apart only by the table passed in,
// so the caller must hand over the table that belongs to them.
std::string& BigDoubleNumberFormatExtensions::GetCache(Cache& cache, const BigDouble& number, std::string& builder,
                                                      StringBuilderDecimalSpace decimalSpace,
                                                      bool forceShowDecimal) {
    builder.clear();
    const int decimals = static_cast<int>(decimalSpace);
    if (!std::isfinite(number.mag)) {
        BigDouble::ToStringBuilderScientificNotation(number, builder, decimals, forceShowDecimal);
        return builder;
    }
    if (const auto stringMatch = cache.find(number); stringMatch != cache.end()) {
        builder.append(stringMatch->second);
        return builder;
    }
    BigDouble::ToStringBuilderScientificNotation(number, builder, decimals, forceShowDecimal);
    // The tick stock changes every frame, so a table would grow without end:
    // start it over once it is full. Texts stay the same, only rebuilt.
    if (cache.size() >= cacheRoom)
        cache.clear();
    else if (cache.empty())
        cache.reserve(cacheRoom);
    // The builder was cleared at the start, so an earlier text of the caller's does not get into
    // the table with this one.
    cache.emplace(number, builder);
    return builder;
}

std::size_t BigDoubleNumberFormatExtensions::CachedCount() {
    std::size_t count = 0;
    for (const auto& pair : State().tables)
        for (const auto& table : pair)
            count += table.size();
    return count;
}

// References to the shared builder handed out earlier stay valid but now show an empty text.
void BigDoubleNumberFormatExtensions::ResetForTests() {
    NotationState& state = State();
    for (auto& pair : state.tables)
        for (auto& table : pair)
            table.clear();
    state.builder.clear();
}

} // namespace numbers
