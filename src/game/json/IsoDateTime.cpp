/*
 * Converts between tick counts and ISO 8601 text. Both directions split ticks into whole days,
 * handled by the chrono calendar, and a time within the day, handled by plain arithmetic. Write
 * takes the suffix from the value's kind, while Parse derives the kind from the suffix. Local
 * times depend on the host's zone, looked up through localtime_r for the instant concerned.
 */
#include "game/json/IsoDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace game {

namespace {

// Ticks count from 0001-01-01 but chrono's sys_days from 1970-01-01; Write subtracts this shift
// and Parse adds it.
constexpr std::int64_t kDaysFrom0001To1970 = 719162;

// Rounds toward minus infinity, where C++ division rounds toward zero. One tick before 1970 must
// fall in second -1, not second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Reads exactly count ASCII digits, refusing signs and spaces. The bounds are checked first, so a
// short text fails without being indexed; after a failure value may hold a partial number.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

long IsoDateTime::LocalOffsetAtUtcTicks(std::int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
    std::tm local{};
    // A time the host cannot convert counts as UTC.
    if (localtime_r(&seconds, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

long IsoDateTime::LocalOffsetAtWallTicks(std::int64_t wallTicks) {
    // The offset at the wall time taken as UTC, then once more at the instant
    // that gives: right everywhere except inside a clock change.
    const long first = LocalOffsetAtUtcTicks(wallTicks);
    // With a change from +1 to +2 hours at 01:00 UTC, wall time 01:30 first gives +2; the second
    // lookup, at 23:30 UTC the day before, gives the correct +1.
    return LocalOffsetAtUtcTicks(wallTicks - first * DateTime::TicksPerSecond);
}

std::string IsoDateTime::Write(const DateTime& value) {
    // Clamping keeps the year within four digits, the only width Parse accepts.
    const std::int64_t ticks = value.Ticks < 0 ? 0 : (value.Ticks > DateTime::MaxTicks ? DateTime::MaxTicks : value.Ticks);
    const std::int64_t days = ticks / DateTime::TicksPerDay;
    const std::int64_t inDay = ticks % DateTime::TicksPerDay;
    const std::chrono::year_month_day date{
        std::chrono::sys_days(std::chrono::days(days - kDaysFrom0001To1970))};
    const std::int64_t secondsInDay = inDay / DateTime::TicksPerSecond;
    const std::int64_t fraction = inDay % DateTime::TicksPerSecond;

    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(secondsInDay / 3600), static_cast<int>(secondsInDay / 60 % 60),
                  static_cast<int>(secondsInDay % 60));
    std::string out = text;
    if (fraction != 0) {
        char digits[16];
        // The padding keeps each digit's place: 50 ticks become "0000050", then ".000005" once the
        // zeros are trimmed. The trimming stops because fraction is not zero here.
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        std::string_view fractionText = digits;
        while (fractionText.back() == '0')
            fractionText.remove_suffix(1);
        out += '.';
        out += fractionText;
    }
    if (value.Kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (value.Kind == DateTimeKind::Local) {
        const long offset = LocalOffsetAtWallTicks(ticks);
        // The sign is split off first so that the division and remainder work on a positive
        // number: -12600 seconds is 210 minutes, written "-03:30".
        const long minutes = (offset < 0 ? -offset : offset) / 60;
        std::snprintf(text, sizeof text, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
        out += text;
    }
    return out;
}

std::optional<DateTime> IsoDateTime::Parse(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The order matters: the length test comes before the direct indexing of the separators, which
    // run up to index 16.
    if (!Digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) ||
        text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses days the month lacks, such as 30 February. Hour 24 and second 60 are refused
    // too.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t count = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // The seventh digit is a single tick, so a longer fraction is refused rather than
            // rounded.
            if (++count > 7)
                return std::nullopt;
            fraction = fraction * 10 + (text[at] - '0');
            ++at;
        }
        if (count == 0)
            return std::nullopt;
        // Scales a short fraction to ticks: ".5" reads as 5 and becomes 5000000, half a second.
        for (; count < 7; ++count)
            fraction *= 10;
    }

    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + kDaysFrom0001To1970;
    const std::int64_t wall = days * DateTime::TicksPerDay +
                              (hour * 3600 + minute * 60 + second) * DateTime::TicksPerSecond + fraction;

    DateTime result{wall, DateTimeKind::Unspecified};
    if (at == text.size())
        return result;
    if (text[at] == 'Z' && at + 1 == text.size()) {
        result.Kind = DateTimeKind::Utc;
        return result;
    }
    int offsetHours = 0, offsetMinutes = 0;
    // The exact length is tested before text[at + 3] is read, and it also refuses anything after
    // the offset.
    if ((text[at] != '+' && text[at] != '-') || at + 6 != text.size() || !Digits(text, at + 1, 2, offsetHours) ||
        text[at + 3] != ':' || !Digits(text, at + 4, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
        return std::nullopt;
    const std::int64_t offset =
        (offsetHours * 60 + offsetMinutes) * DateTime::TicksPerMinute * (text[at] == '-' ? -1 : 1);
    // The offset is how far the wall time runs ahead of UTC: 07:00+02:00 is 05:00 UTC. Near either
    // end of the range this can leave the valid ticks, as can the host's offset added below, so
    // both results are checked.
    const std::int64_t utc = wall - offset;
    if (!DateTime::IsValidTicks(utc))
        return std::nullopt;
    const std::int64_t local = utc + LocalOffsetAtUtcTicks(utc) * DateTime::TicksPerSecond;
    if (!DateTime::IsValidTicks(local))
        return std::nullopt;
    return DateTime{local, DateTimeKind::Local};
}

} // namespace game
