/*
 * Writes the date text of calendar records whose year is a BigDouble. The conversion from ticks is
 * handed to the BigDouble calendar, and the layout choice to the double calendar's text code, so
 * both calendars print alike. One path rebuilds the text on each call, the other remembers texts
 * by tick count. Both keep their results in one static state.
 */
#include "numbers/calendar/ResultBigDoubleDateTimeExtensions.h"

#include <cmath>

#include "numbers/calendar/BigDoubleDoubleDateTime.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace numbers {

namespace {

constexpr BigDouble kLargestPaddedYear = BigDouble::RawSLM(1, 0, 9999.0);

// The two text paths return different strings, so a text from one is not overwritten by a call to
// the other.
struct DateTextState {
    std::string stringBuilder;
    std::unordered_map<BigDouble, std::string> cacheddates;
    std::string cachedResult;

    DateTextState() { stringBuilder.reserve(100); }
};

DateTextState& State() {
    static DateTextState state;
    return state;
}

// Everything but the "Years" form.
void AppendRecord(std::string& out, const ResultBigDoubleDateTime& record) {
    // A year of zero or less leaves yearText empty, and the layout then starts at the month, day
    // or hour.
    const bool hasYear = record.Year > BigDouble::dZero;
    std::string yearText;
    if (hasYear) {
        // Year 9999 still prints as four padded digits, and year 12 as 0012; larger years switch
        // to the notation.
        if (record.Year > kLargestPaddedYear)
            yearText = BigDoubleNumberFormatExtensions::GetStringBuilderCache(record.Year);
        else
            yearText = format::Composite(ResultBigDoubleDateTimeExtensions::fourdecimal, {record.Year.toDouble()},
                                         format::Culture::Current());
    }
    ResultDateTimeExtensions::AppendDateText(out, hasYear, yearText, record.Month, record.Day, record.Hour,
                                             record.Minute, record.Seconds, record.Milliseconds);
}

} // namespace

ResultBigDoubleDateTime ResultBigDoubleDateTimeExtensions::GetResultDate(const BigDouble& time, bool isCost) {
    return BigDoubleDoubleDateTime::GetResultDate(time, isCost);
}

std::string& ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(const ResultBigDoubleDateTime& resultDateTime) {
    std::string& builder = State().stringBuilder;
    builder.clear();
    // Returns early, so month, day and time are dropped from such a text.
    if (resultDateTime.Year > BigDouble::MaxDateString) {
        format::AppendComposite(builder, dateBigYear,
                                {BigDoubleNumberFormatExtensions::GetStringBuilderCache(resultDateTime.Year)},
                                format::Culture::Current());
        return builder;
    }
    AppendRecord(builder, resultDateTime);
    return builder;
}

const std::string& ResultBigDoubleDateTimeExtensions::GetResultDateTimeStringCached(
    const ResultBigDoubleDateTime& resultDateTime) {
    DateTextState& state = State();
    std::string& result = state.cachedResult;
    const BigDouble& key = resultDateTime.Ticks;
    // A tick count whose mag is NaN or infinite bypasses the memo: its text is built afresh and
    // not stored.
    if (!std::isfinite(key.mag)) {
        result.clear();
        AppendRecord(result, resultDateTime);
        return result;
    }
    if (const auto found = state.cacheddates.find(key); found != state.cacheddates.end()) {
        // Copied out instead of returning the map's own string, since a later clear of the full
        // memo would leave that reference dangling.
        result = found->second;
        return result;
    }
    result.clear();
    AppendRecord(result, resultDateTime);
    // Clearing comes before the insert, so the new text survives: with 1000 texts held, the next
    // new key leaves just one.
    if (state.cacheddates.size() >= cacheRoom)
        state.cacheddates.clear();
    state.cacheddates.emplace(key, result);
    return result;
}

bool ResultBigDoubleDateTimeExtensions::Equals(const ResultBigDoubleDateTime& doubleDate,
                                               const ResultBigDoubleDateTime& compare) {
    // Compares tick counts alone; the calendar fields play no part.
    return doubleDate.Ticks.eq(compare.Ticks);
}

std::size_t ResultBigDoubleDateTimeExtensions::CachedCount() { return State().cacheddates.size(); }

void ResultBigDoubleDateTimeExtensions::ResetForTests() {
    DateTextState& state = State();
    state.stringBuilder.clear();
    state.cacheddates.clear();
    state.cachedResult.clear();
}

} // namespace numbers
