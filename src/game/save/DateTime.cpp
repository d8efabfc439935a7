/*
 * Converts between the system clock and 100-ns ticks, and shifts an instant without leaving the
 * valid range. Minutes become seconds, seconds become ticks, and AddTicks does the clamping for
 * both.
 */
#include "game/save/DateTime.h"

#include <cmath>

namespace game {

DateTime DateTime::UtcNow() { return FromUtc(std::chrono::system_clock::now()); }

DateTime DateTime::FromUtc(std::chrono::system_clock::time_point time) {
    // The clock counts from 1970, so its count is added to the epoch's own ticks; a time before
    // 1970 gives a negative count and moves back from there.
    const auto sinceEpoch = std::chrono::duration_cast<TickDuration>(time.time_since_epoch());
    return DateTime{UnixEpochTicks, DateTimeKind::Utc}.AddTicks(sinceEpoch.count());
}

DateTime::TimePoint DateTime::ToTimePoint() const { return TimePoint(TickDuration(Ticks - UnixEpochTicks)); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Both operands lie in [0, MaxTicks] or are bounded by int64, so compare
    // against the room left rather than adding first.
    DateTime result = *this;
    if (ticks > 0 && ticks > MaxTicks - Ticks)
        result.Ticks = MaxTicks;
    else if (ticks < 0 && ticks < -Ticks)
        result.Ticks = 0;
    else
        result.Ticks = Ticks + ticks;
    return result;
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // NaN fails both comparisons below and would reach the integer cast, which is undefined for
    // it.
    if (std::isnan(ticks))
        return *this;
    // Huge and infinite amounts do not fit the cast either, so they are cut to the full range
    // first.
    if (ticks >= static_cast<double>(MaxTicks))
        return AddTicks(MaxTicks);
    if (ticks <= -static_cast<double>(MaxTicks))
        return AddTicks(-MaxTicks);
    return AddTicks(static_cast<std::int64_t>(ticks));
}

DateTime DateTime::AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }

} // namespace game
