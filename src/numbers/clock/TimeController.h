#pragma once

// The game clock: every part reads game time, frame times and the time scale
// here, and every duration shown as days, hours, minutes and seconds is
// written here.
//
// The frame times come from the engine's clock, installed with SetClock; with
// none installed, times read 0 and the scale 1. The last-played time belongs
// to the save system, which installs a source for it.
//
// The text operations write into one shared builder and return it: the text
// is valid until the next call. Main thread only.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "numbers/clock/FrameClock.h"

namespace numbers {

class TimeController {
public:
    using UtcTime = std::chrono::system_clock::time_point;
    using UtcSource = std::function<UtcTime()>;

    static constexpr std::string_view timeSpanDays = "{0}d:{1}h:{2}m:{3}s";
    static constexpr std::string_view timeSpanHours = "{0}h:{1}m:{2}s";
    static constexpr std::string_view timeSpanMinutes = "{0}m:{1}s";
    static constexpr std::string_view timeSpanSeconds = "{0}s";
    static constexpr std::string_view timeSpanMiliSeconds = "0.{0}s";
    static constexpr std::string_view timeSpanSecondsMiliseconds = "{0}s:{1}m";
    static constexpr std::string_view fps = "FPS:{0}";

    // The clock is not owned; nullptr uninstalls it.
    static void SetClock(IFrameClock* clock);
    // Where TotalOfflineTime reads the last-played time; empty: none known.
    static void SetLastTimePlayedSource(UtcSource source);
    // The current UTC time; empty: the system clock.
    static void SetUtcNowSource(UtcSource source);

    // Scaled game seconds since start.
    static float Time();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Takes effect from the next frame; ignored while no clock is installed.
    static void SetTimeScale(float scale);
    static void NormalSpeed();
    static void FreezeSpeed();

    // Seconds from the last-played time to now; 0 while no source is installed.
    static double TotalOfflineTime();
    static float FPS();

    // A duration as "1d:1h:1m:1s", "1h:0m:0s", "2m:5s", "7s" or "0.250s",
    // first taken to whole milliseconds.
    static std::string& GetTime(double seconds);
    static std::string& GetFPS(float fpsNum);
    // Clears the given builder and writes the seconds and milliseconds parts.
    static std::string& GetTimeSecondsMiliseconds(double time, std::string& stringBuilder);

    // Uninstalls the clock and the sources and empties the builder (tests).
    static void ResetForTests();
};

} // namespace numbers
