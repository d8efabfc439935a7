#pragma once

// Date texts of the tick calendar: what the time panel, its date widget and
// the statistics show for tick counts and their differences.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "numbers/BigDouble.h"
#include "numbers/calendar/ResultBigDoubleDateTime.h"
#include "numbers/calendar/ResultDateTimeExtensions.h"

namespace numbers {

class ResultBigDoubleDateTimeExtensions {
public:
    static constexpr std::string_view dateYearFormat = ResultDateTimeExtensions::dateYearFormat;
    static constexpr std::string_view dateMonthFormat = ResultDateTimeExtensions::dateMonthFormat;
    static constexpr std::string_view dateDayFormat = ResultDateTimeExtensions::dateDayFormat;
    static constexpr std::string_view dateFormatNoYear = ResultDateTimeExtensions::dateFormatNoYear;
    static constexpr std::string_view twodecimal = ResultDateTimeExtensions::twodecimal;
    static constexpr std::string_view threedecimal = ResultDateTimeExtensions::threedecimal;
    static constexpr std::string_view fourdecimal = ResultDateTimeExtensions::fourdecimal;
    static constexpr std::string_view dateBigYear = "{0} Years";

    // Room of the memo of GetResultDateTimeStringCached; when full it starts over.
    static constexpr std::size_t cacheRoom = 1000;

    static ResultBigDoubleDateTime GetResultDate(const BigDouble& time, bool isCost);

    // The shared builder holding the text of a record; valid until the next
    // call. A year above 1e10 is written as "<year> Years" alone.
    static std::string& GetResultDateTimeString(const ResultBigDoubleDateTime& resultDateTime);

    // The text of a record, memoised by its Ticks, without the "Years" form:
    // a year above 9999 always takes the notation. Valid until the next call.
    static const std::string& GetResultDateTimeStringCached(const ResultBigDoubleDateTime& resultDateTime);

    // True when both records were made from the same tick count.
    static bool Equals(const ResultBigDoubleDateTime& doubleDate, const ResultBigDoubleDateTime& compare);

    // Number of memoised texts (tests, diagnostics).
    static std::size_t CachedCount();
    // Empties the memo and the builders (tests).
    static void ResetForTests();
};

} // namespace numbers
