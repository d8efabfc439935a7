/*
 * Serves game time, frame times and the time scale from an installed clock, and formats durations
 * and frame rates. All of it rests on one static state holding the clock pointer, two optional
 * time sources and a shared text builder. Clock reads fall back to fixed values while no clock is
 * installed. Duration texts first pass through a common split into whole-millisecond parts, so
 * rounding happens before the units are chosen.
 */
#include "numbers/clock/TimeController.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "numbers/format/NumberFormat.h"
#include "numbers/notation/NumberFormatExtensions.h"

namespace numbers {

namespace {

// The clock is a plain pointer that is not owned: whoever installs it must keep it alive until it
// is replaced or uninstalled.
struct ClockState {
    IFrameClock* clock = nullptr;
    TimeController::UtcSource lastTimePlayed;
    TimeController::UtcSource utcNow;
    std::string _stringBuilder;

    ClockState() { _stringBuilder.reserve(100); }
};

ClockState& State() {
    static ClockState state;
    return state;
}

// A duration cut into its parts, as a span of 100-ns ticks would be.
struct DurationParts {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t milliseconds = 0;
};

DurationParts SplitSeconds(double value) {
    // Whole milliseconds, halves away from zero, kept to what a 64-bit tick
    // count holds; a broken value reads as no time at all.
    constexpr double maxMilliseconds = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 10000);
    // Adding half and then truncating rounds to the nearest millisecond: 0.0625 s is 62.5, becomes
    // 63.0 and is cut to 63; -0.0625 s gives -63.
    double millis = value * 1000.0;
    millis += value >= 0.0 ? 0.5 : -0.5;
    // NaN fails both limit comparisons below, so it must be zeroed here before the integer cast.
    // Infinities are caught by the limits.
    if (std::isnan(millis))
        millis = 0.0;
    if (millis > maxMilliseconds)
        millis = maxMilliseconds;
    else if (millis < -maxMilliseconds)
        millis = -maxMilliseconds;
    const auto total = static_cast<std::int64_t>(millis);

    DurationParts parts;
    // Days are not wrapped, while each smaller unit is reduced by the size of the next. For 90061
    // s the total is 90061000 ms, giving 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 1
    // second. Division truncates toward zero, so a negative total gives parts that are zero or
    // negative.
    parts.days = total / 86400000;
    parts.hours = total / 3600000 % 24;
    parts.minutes = total / 60000 % 60;
    parts.seconds = total / 1000 % 60;
    parts.milliseconds = total % 1000;
    return parts;
}

} // namespace

void TimeController::SetClock(IFrameClock* clock) { State().clock = clock; }

void TimeController::SetLastTimePlayedSource(UtcSource source) { State().lastTimePlayed = std::move(source); }

void TimeController::SetUtcNowSource(UtcSource source) { State().utcNow = std::move(source); }

float TimeController::Time() {
    const IFrameClock* clock = State().clock;
    // Narrowing to float coarsens long times: from 131072 s on, neighbouring values are 1/64 s
    // apart.
    return clock ? static_cast<float>(clock->time()) : 0.0f;
}

float TimeController::DeltaTime() {
    const IFrameClock* clock = State().clock;
    return clock ? static_cast<float>(clock->deltaTime()) : 0.0f;
}

float TimeController::UnscaledDeltaTime() {
    const IFrameClock* clock = State().clock;
    return clock ? static_cast<float>(clock->unscaledDeltaTime()) : 0.0f;
}

float TimeController::TimeScale() {
    const IFrameClock* clock = State().clock;
    return clock ? static_cast<float>(clock->timeScale()) : 1.0f;
}

void TimeController::SetTimeScale(float scale) {
    if (IFrameClock* clock = State().clock)
        clock->setTimeScale(scale);
}

// Sets the scale to 1 outright; a different scale in force before a freeze is not restored.
void TimeController::NormalSpeed() { SetTimeScale(1.0f); }

void TimeController::FreezeSpeed() { SetTimeScale(0.0f); }

double TimeController::TotalOfflineTime() {
    const ClockState& state = State();
    // An empty std::function throws when called, so it is tested first.
    if (!state.lastTimePlayed)
        return 0.0;
    const UtcTime now = state.utcNow ? state.utcNow() : std::chrono::system_clock::now();
    using Seconds = std::chrono::duration<double>;
    const UtcTime last = state.lastTimePlayed();
    // Exact in the clock's own count; two dates further apart than that count
    // reaches are subtracted in seconds instead.
    UtcTime::rep span = 0;
    // The builtin returns true on overflow, so span is used only when the subtraction fitted. The
    // result is negative if the last-played time lies after now.
    if (!__builtin_sub_overflow(now.time_since_epoch().count(), last.time_since_epoch().count(), &span))
        return Seconds(UtcTime::duration(span)).count();
    // Each side becomes a double before subtracting, which avoids the integer overflow at the cost
    // of rounding.
    return Seconds(now.time_since_epoch()).count() - Seconds(last.time_since_epoch()).count();
}

float TimeController::FPS() {
    // Uses the real frame duration, so slowing or freezing game time does not change the rate.
    const float unscaled = UnscaledDeltaTime();
    // 1 / 0 is infinite, said outright.
    return unscaled == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / unscaled;
}

std::string& TimeController::GetTime(double seconds) {
    // GetFPS writes into this same builder, so either call replaces the text returned by the
    // other.
    std::string& builder = State()._stringBuilder;
    builder.clear();
    const format::Culture& culture = format::Culture::Current();
    const DurationParts parts = SplitSeconds(seconds);
    // The largest unit above zero picks the layout, and milliseconds appear only below one second:
    // 7.9 s gives "7s". Since rounding came first, 59.9996 s is already 60000 ms and gives
    // "1m:0s", not "59s".
    if (parts.days > 0)
        format::AppendComposite(builder, timeSpanDays, {parts.days, parts.hours, parts.minutes, parts.seconds},
                                culture);
    else if (parts.hours > 0)
        format::AppendComposite(builder, timeSpanHours, {parts.hours, parts.minutes, parts.seconds}, culture);
    else if (parts.minutes > 0)
        format::AppendComposite(builder, timeSpanMinutes, {parts.minutes, parts.seconds}, culture);
    else if (parts.seconds > 0)
        format::AppendComposite(builder, timeSpanSeconds, {parts.seconds}, culture);
    else
        format::AppendComposite(builder, timeSpanMiliSeconds,
                                {format::Composite("{0:000}", {parts.milliseconds}, culture)}, culture);
    return builder;
}

std::string& TimeController::GetFPS(float fpsNum) {
    // The notation writes into its own shared builder; copy it over.
    const std::string& number = NumberFormatExtensions::GetStringBuilderCache(fpsNum, 2, true);
    std::string& builder = State()._stringBuilder;
    builder.clear();
    format::AppendComposite(builder, fps, {number}, format::Culture::Current());
    return builder;
}

// Writes into the caller's string, leaving the shared builder untouched. Minutes and larger units
// are left out and milliseconds are not padded: 61.25 s gives "1s:250m", and 1.005 s gives
// "1s:5m".
std::string& TimeController::GetTimeSecondsMiliseconds(double time, std::string& stringBuilder) {
    stringBuilder.clear();
    const DurationParts parts = SplitSeconds(time);
    format::AppendComposite(stringBuilder, timeSpanSecondsMiliseconds, {parts.seconds, parts.milliseconds},
                            format::Culture::Current());
    return stringBuilder;
}

void TimeController::ResetForTests() {
    ClockState& state = State();
    state.clock = nullptr;
    // Assigning nullptr empties a std::function, which brings back the defaults: no offline time,
    // and the system clock for now.
    state.lastTimePlayed = nullptr;
    state.utcNow = nullptr;
    state._stringBuilder.clear();
}

} // namespace numbers
