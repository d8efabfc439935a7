#pragma once

// Date texts of the double calendar, the tick counts of named durations, and
// the date layouts both calendars write.

#include <string>
#include <string_view>

#include "numbers/calendar/ResultDateTime.h"

namespace numbers {

enum class TickCounts : int {
    OneSecond = 0,
    FiveSeconds = 1,
    ThirtySeconds = 2,
    OneMinute = 3,
    ThirtyMinutes = 4,
    SixHours = 5,
    OneDay = 6,
    OneMonth = 7,   // 30 days
    OneYear = 8,    // 365 days
    OneDecade = 9,  // 3652 days
    OneCentury = 10, // 36524 days
    TenSeconds = 11,
    FiveteenSeconds = 12,
    TwentySeconds = 13,
    TwentyFiveSeconds = 14,
    HalfSecond = 15,
    OneMilisecond = 16,
};

class ResultDateTimeExtensions {
public:
    static constexpr std::string_view dateYearFormat = "{0}/{1}/{2} {3}:{4}:{5}:{6}";
    static constexpr std::string_view dateMonthFormat = "{0}/{1} {2}:{3}:{4}:{5}";
    static constexpr std::string_view dateDayFormat = "{0} {1}:{2}:{3}:{4}";
    static constexpr std::string_view dateFormatNoYear = "{0}:{1}:{2}:{3}";
    static constexpr std::string_view twodecimal = "{0:00}";
    static constexpr std::string_view threedecimal = "{0:000}";
    static constexpr std::string_view fourdecimal = "{0:0000}";

    // Ticks of a named duration; 0 for a value outside the list.
    static double GetTicks(TickCounts counts);

    // The shared builder holding the text of a record; valid until the next
    // call. A year above 9999 is written in the BigDouble display notation.
    static std::string& GetResultDateTimeString(const ResultDateTime& resultDateTime);

    // Appends the first layout whose leading field is above zero: with a year
    // (yearText, when the year is above zero), with a month, with a day, or
    // the time of day alone. Fields are written with two digits, the
    // milliseconds with three.
    static void AppendDateText(std::string& out, bool hasYear, std::string_view yearText, int month, int day,
                               int hour, int minute, int seconds, int milliseconds);

    // Empties the shared builder (tests).
    static void ResetForTests();
};

} // namespace numbers
