/*
 * Holds the tick lengths of named durations and turns calendar records into text. A record's year
 * is prepared first, then handed with the other fields to a shared routine that picks the layout
 * by the largest field in use. The BigDouble calendar calls the same routine with a year text of
 * its own, so a layout change here affects both.
 */
#include "numbers/calendar/ResultDateTimeExtensions.h"

#include "numbers/BigDouble.h"
#include "numbers/format/NumberFormat.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

namespace numbers {

namespace {

std::string& Builder() {
    // The lambda runs once, on first use, to reserve room; later calls get the same string.
    static std::string builder = [] {
        std::string text;
        text.reserve(100);
        return text;
    }();
    return builder;
}

} // namespace

// Durations are fixed spans, not calendar steps: OneDecade is 3652 days, two more than ten times
// OneYear. A value cast from an unlisted number matches no case and reaches the final return.
double ResultDateTimeExtensions::GetTicks(TickCounts counts) {
    switch (counts) {
    case TickCounts::OneSecond: return 1e7;
    case TickCounts::FiveSeconds: return 5e7;
    case TickCounts::ThirtySeconds: return 3e8;
    case TickCounts::OneMinute: return 6e8;
    case TickCounts::ThirtyMinutes: return 1.8e10;
    case TickCounts::SixHours: return 2.16e11;
    case TickCounts::OneDay: return 8.64e11;
    case TickCounts::OneMonth: return 2.592e13;
    case TickCounts::OneYear: return 3.1536e14;
    case TickCounts::OneDecade: return 3.155328e15;
    case TickCounts::OneCentury: return 3.1556736e16;
    case TickCounts::TenSeconds: return 1e8;
    case TickCounts::FiveteenSeconds: return 1.5e8;
    case TickCounts::TwentySeconds: return 2e8;
    case TickCounts::TwentyFiveSeconds: return 2.5e8;
    case TickCounts::HalfSecond: return 5e6;
    case TickCounts::OneMilisecond: return 1e4;
    }
    return 0.0;
}

// Appends without clearing, so the caller must empty the string first if it wants the date alone.
void ResultDateTimeExtensions::AppendDateText(std::string& out, bool hasYear, std::string_view yearText, int month,
                                              int day, int hour, int minute, int seconds, int milliseconds) {
    const format::Culture& culture = format::Culture::Current();
    // Short texts: each stays in the string's own buffer.
    const std::string mo = format::Composite(twodecimal, {month}, culture);
    const std::string d = format::Composite(twodecimal, {day}, culture);
    const std::string h = format::Composite(twodecimal, {hour}, culture);
    const std::string mi = format::Composite(twodecimal, {minute}, culture);
    const std::string s = format::Composite(twodecimal, {seconds}, culture);
    const std::string ms = format::Composite(threedecimal, {milliseconds}, culture);
    // Order matters: the first field in use decides, and smaller zero fields are still written.
    // Day 3 at 4:05:06.007 with no year or month gives "03 04:05:06:007"; month 2 with day 0 keeps
    // its "00".
    if (hasYear)
        format::AppendComposite(out, dateYearFormat, {yearText, mo, d, h, mi, s, ms}, culture);
    else if (month > 0)
        format::AppendComposite(out, dateMonthFormat, {mo, d, h, mi, s, ms}, culture);
    else if (day > 0)
        format::AppendComposite(out, dateDayFormat, {d, h, mi, s, ms}, culture);
    else
        format::AppendComposite(out, dateFormatNoYear, {h, mi, s, ms}, culture);
}

std::string& ResultDateTimeExtensions::GetResultDateTimeString(const ResultDateTime& resultDateTime) {
    std::string& builder = Builder();
    builder.clear();
    // An elapsed record under one year has Year 0, so it gets no year part.
    const bool hasYear = resultDateTime.Year > 0;
    std::string yearText;
    if (hasYear) {
        if (resultDateTime.Year > 9999)
            yearText = BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble(resultDateTime.Year));
        else
            yearText = format::Composite(fourdecimal, {resultDateTime.Year}, format::Culture::Current());
    }
    AppendDateText(builder, hasYear, yearText, resultDateTime.Month, resultDateTime.Day, resultDateTime.Hour,
                   resultDateTime.Minute, resultDateTime.Seconds, resultDateTime.Milliseconds);
    return builder;
}

// References returned earlier point at this same string and read empty afterwards.
void ResultDateTimeExtensions::ResetForTests() { Builder().clear(); }

} // namespace numbers
