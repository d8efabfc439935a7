#pragma once

// The display notation of BigDouble: every big number on screen goes through
// here. Texts are written by BigDouble::ToStringBuilderScientificNotation and
// memoised per value, one table per (decimal places, decimals always shown),
// since the screens ask for the same few values every frame.
//
// Each overload returns the builder holding the text. Without a builder of
// the caller's, that is one shared builder: copy or show the text before the
// next call. Main thread only.

#include <string>
#include <unordered_map>

#include "numbers/BigDouble.h"
#include "numbers/notation/StringBuilderDecimalSpace.h"

namespace numbers {

class BigDoubleNumberFormatExtensions {
public:
    using Cache = std::unordered_map<BigDouble, std::string>;

    // Room of each memo table; a table that fills up is emptied and starts over.
    static constexpr std::size_t cacheRoom = 100000;
    static constexpr StringBuilderDecimalSpace defaultDecimal = StringBuilderDecimalSpace::Two;

    static std::string& GetStringBuilderCache(const BigDouble& number);
    static std::string& GetStringBuilderCache(const BigDouble& number, StringBuilderDecimalSpace decimalSpace);
    static std::string& GetStringBuilderCache(const BigDouble& number, std::string& stringBuilder);
    static std::string& GetStringBuilderCache(const BigDouble& number, std::string& stringBuilder, bool checkMinSetting);
    static std::string& GetStringBuilderCache(const BigDouble& number, std::string& stringBuilder,
                                              StringBuilderDecimalSpace decimalSpace, bool checkMinSetting);
    // The worker. With checkMinSetting, a number below 0.01 other than zero
    // (negatives too) reads ">0.01". A decimal count outside 0..5 has no
    // table and no text: the builder comes back empty.
    static std::string& GetStringBuilderCache(const BigDouble& number, std::string& stringBuilder,
                                              StringBuilderDecimalSpace decimalSpace, bool forceShowDecimal,
                                              bool checkMinSetting);

    // The memo step: clears the builder, then appends the stored text of the
    // number or writes it and stores it. NaN and infinite numbers are written
    // every time (NaN never finds itself in a table).
    static std::string& GetCache(Cache& cache, const BigDouble& number, std::string& builder,
                                 StringBuilderDecimalSpace decimalSpace, bool forceShowDecimal);

    // Number of texts held over all tables (tests, diagnostics).
    static std::size_t CachedCount();
    // Empties the tables and the shared builder (tests).
    static void ResetForTests();
};

} // namespace numbers
