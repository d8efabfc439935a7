#pragma once

// The letter-suffix notation of plain numbers: from 1000 up, a value between 1
// and 1000 with two decimals and a letter code (1.00a, 12.35b, ..., 17.00cy);
// below that, the number itself with the decimals asked for.
//
// Texts are memoised. Below 1000 a table is keyed by the value alone, so the
// first decimal count a value is written with stays its text. From 1000 up the
// key is the value cut to five significant digits, so all values sharing a key
// show the text of the first one written. Each overload returns the builder
// holding the text; without a builder of the caller's, one shared builder.
// Main thread only.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "numbers/notation/NumberAbbrev.h"

namespace numbers {

class NumberFormatExtensions {
public:
    // Room of each memo table; a table that fills up is emptied and starts over.
    static constexpr std::size_t cacheRoom = 100000;

    static constexpr std::string_view twoDecimalFormat = "0.00";
    static constexpr std::string_view threeDecimalFormat = "0.000";
    static constexpr std::string_view fourDecimalFormat = "0.0000";
    static constexpr std::string_view twoDecimalOptionalFormat = "#.##";
    static constexpr std::string_view threeDecimalOptionalFormat = "#.###";
    static constexpr std::string_view fourDecimalOptionalFormat = "#.####";

    // The thresholds and codes, in rising order, exactly as the game has always
    // shown them: "r" sits at 1e55 (nothing at 1e54), there is no "ar", and
    // from "bi" on each threshold is ten times the regular one.
    static constexpr std::array<NumberAbbrev, 102> numberFormats = {{
    NumberAbbrev(1e3, "a"), NumberAbbrev(1e6, "b"), NumberAbbrev(1e9, "c"), NumberAbbrev(1e12, "d"), NumberAbbrev(1e15, "e"), NumberAbbrev(1e18, "f"),
    NumberAbbrev(1e21, "g"), NumberAbbrev(1e24, "h"), NumberAbbrev(1e27, "i"), NumberAbbrev(1e30, "j"), NumberAbbrev(1e33, "k"), NumberAbbrev(1e36, "l"),
    NumberAbbrev(1e39, "m"), NumberAbbrev(1e42, "n"), NumberAbbrev(1e45, "o"), NumberAbbrev(1e48, "p"), NumberAbbrev(1e51, "q"), NumberAbbrev(1e55, "r"),
    NumberAbbrev(1e57, "s"), NumberAbbrev(1e60, "t"), NumberAbbrev(1e63, "u"), NumberAbbrev(1e66, "v"), NumberAbbrev(1e69, "w"), NumberAbbrev(1e72, "x"),
    NumberAbbrev(1e75, "y"), NumberAbbrev(1e78, "z"), NumberAbbrev(1e81, "aa"), NumberAbbrev(1e84, "ab"), NumberAbbrev(1e87, "ac"), NumberAbbrev(1e90, "ad"),
    NumberAbbrev(1e93, "ae"), NumberAbbrev(1e96, "af"), NumberAbbrev(1e99, "ag"), NumberAbbrev(1e102, "ah"), NumberAbbrev(1e105, "ai"), NumberAbbrev(1e108, "aj"),
    NumberAbbrev(1e111, "ak"), NumberAbbrev(1e114, "al"), NumberAbbrev(1e117, "am"), NumberAbbrev(1e120, "an"), NumberAbbrev(1e123, "ao"), NumberAbbrev(1e126, "ap"),
    NumberAbbrev(1e129, "aq"), NumberAbbrev(1e132, "as"), NumberAbbrev(1e135, "at"), NumberAbbrev(1e138, "au"), NumberAbbrev(1e141, "av"), NumberAbbrev(1e144, "aw"),
    NumberAbbrev(1e147, "ax"), NumberAbbrev(1e150, "ay"), NumberAbbrev(1e153, "az"), NumberAbbrev(1e156, "ba"), NumberAbbrev(1e159, "bb"), NumberAbbrev(1e162, "bc"),
    NumberAbbrev(1e165, "bd"), NumberAbbrev(1e168, "be"), NumberAbbrev(1e171, "bf"), NumberAbbrev(1e174, "bg"), NumberAbbrev(1e177, "bh"), NumberAbbrev(1e181, "bi"),
    NumberAbbrev(1e184, "bj"), NumberAbbrev(1e187, "bk"), NumberAbbrev(1e190, "bl"), NumberAbbrev(1e193, "bm"), NumberAbbrev(1e196, "bn"), NumberAbbrev(1e199, "bo"),
    NumberAbbrev(1e202, "bp"), NumberAbbrev(1e205, "bq"), NumberAbbrev(1e208, "br"), NumberAbbrev(1e211, "bs"), NumberAbbrev(1e214, "bt"), NumberAbbrev(1e217, "bu"),
    NumberAbbrev(1e220, "bv"), NumberAbbrev(1e223, "bw"), NumberAbbrev(1e226, "bx"), NumberAbbrev(1e229, "by"), NumberAbbrev(1e232, "bz"), NumberAbbrev(1e235, "ca"),
    NumberAbbrev(1e238, "cb"), NumberAbbrev(1e241, "cc"), NumberAbbrev(1e244, "cd"), NumberAbbrev(1e247, "ce"), NumberAbbrev(1e250, "cf"), NumberAbbrev(1e253, "cg"),
    NumberAbbrev(1e256, "ch"), NumberAbbrev(1e259, "ci"), NumberAbbrev(1e262, "cj"), NumberAbbrev(1e265, "ck"), NumberAbbrev(1e268, "cl"), NumberAbbrev(1e271, "cm"),
    NumberAbbrev(1e274, "cn"), NumberAbbrev(1e277, "co"), NumberAbbrev(1e280, "cp"), NumberAbbrev(1e283, "cq"), NumberAbbrev(1e286, "cr"), NumberAbbrev(1e289, "cs"),
    NumberAbbrev(1e292, "ct"), NumberAbbrev(1e295, "cu"), NumberAbbrev(1e298, "cv"), NumberAbbrev(1e301, "cw"), NumberAbbrev(1e304, "cx"), NumberAbbrev(1e307, "cy"),
    }};

    static std::string& GetStringBuilderCache(double number);
    static std::string& GetStringBuilderCache(double number, int decimalSpace);
    static std::string& GetStringBuilderCache(int number);
    static std::string& GetStringBuilderCache(int number, std::string& stringBuilder);
    static std::string& GetStringBuilderCache(float number, int decimalSpace);
    static std::string& GetStringBuilderCache(float number, int decimalSpace, bool forceShowDecimal);
    // An int with decimals means the float form; without this the call would
    // be ambiguous between the double and the float forms.
    static std::string& GetStringBuilderCache(int number, int decimalSpace);
    // The worker.
    static std::string& GetStringBuilderCache(double number, std::string& stringBuilder, int decimalSpace,
                                              bool forceShowDecimal);

    // The general-format text (15 significant digits), memoised.
    static std::string& GetStringBuilderCacheNoRound(double number, std::string& stringBuilder);

    // d cut toward zero to `digits` significant digits, in double arithmetic.
    static double TruncateToSignificantDigits(double d, int digits);

    // Number of texts held over all tables (tests, diagnostics).
    static std::size_t CachedCount();
    // Empties the tables and the shared builder (tests).
    static void ResetForTests();
};

} // namespace numbers
