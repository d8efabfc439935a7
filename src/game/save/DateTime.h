#pragma once

// DateTime: an instant as 100-ns ticks since 0001-01-01 00:00:00 plus a kind,
// the form the save record keeps its times in. The default is tick 0 with
// kind Unspecified. Like the times the record was designed around, two values
// compare by their ticks alone; read Kind where it matters.

#include <chrono>
#include <compare>
#include <cstdint>

namespace game {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

constexpr bool IsDefinedValue(DateTimeKind kind) {
    return static_cast<int>(kind) >= 0 && static_cast<int>(kind) <= 2;
}

struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    // The system clock in units of one tick: unlike its nanosecond clock, it
    // reaches every year a DateTime holds.
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, TickDuration>;

    static constexpr bool IsValidTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= MaxTicks; }

    // The system clock's time as a UTC value.
    static DateTime UtcNow();
    static DateTime FromUtc(std::chrono::system_clock::time_point time);
    // The instant of a UTC or unspecified value read as UTC.
    TimePoint ToTimePoint() const;

    // Saturates at the ends of the range instead of leaving it.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks == b.Ticks; }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.Ticks <=> b.Ticks;
    }
};

} // namespace game
