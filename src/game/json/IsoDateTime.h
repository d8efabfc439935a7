#pragma once

// The round-trip ISO 8601 text of a DateTime in the cloud copy:
// "2024-03-05T07:08:09.1234567Z". Up to seven fractional digits, trailing
// zeros and a zero fraction left out; "Z" for UTC, the host's offset
// ("+02:00") for local, nothing for unspecified. Reading gives UTC for "Z",
// local (the instant moved to the host's zone) for an offset and unspecified
// for no suffix.

#include "game/save/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct IsoDateTime {
    static std::string Write(const DateTime& value);
    // None for a text that is not this form or names a time outside 0001-9999.
    static std::optional<DateTime> Parse(std::string_view text);

    // The host zone's offset from UTC in seconds: at a local wall time, and at
    // a UTC instant (both given as ticks).
    static long LocalOffsetAtWallTicks(std::int64_t wallTicks);
    static long LocalOffsetAtUtcTicks(std::int64_t utcTicks);
};

} // namespace game
