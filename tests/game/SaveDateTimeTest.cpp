/*
 * Checks the save's time type, which counts ticks of 100 nanoseconds and carries a kind beside
 * them. Conversions to and from the system clock must be exact, and a default value stands at tick
 * zero, far before the Unix epoch. Additions keep the kind and stop at the ends of the range
 * instead of wrapping.
 */
#include "game/save/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace {

using game::DateTime;
using game::DateTimeKind;

TEST(SaveDateTimeTest, SystemTimesBecomeUtcTicksAndBack) {
    using namespace std::chrono;
    const sys_days day = year(2024) / March / 5;
    const system_clock::time_point time = day + hours(7) + minutes(8) + seconds(9) + microseconds(123456);
    const DateTime value = DateTime::FromUtc(time);
    // The last seven digits are the fraction of the second: 123456 microseconds are 1234560 ticks.
    EXPECT_EQ(value.Ticks, 638452192891234560);
    EXPECT_EQ(value.Kind, DateTimeKind::Utc);
    EXPECT_EQ(value.ToTimePoint(), time);
    EXPECT_EQ(DateTime::FromUtc(system_clock::time_point()).Ticks, DateTime::UnixEpochTicks);
    // Far from 1970, beyond the reach of the nanosecond clock.
    EXPECT_EQ(DateTime{}.ToTimePoint().time_since_epoch().count(), -DateTime::UnixEpochTicks);

    const DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.Kind, DateTimeKind::Utc);
    // Holds as long as the machine's clock is past March 2024.
    EXPECT_GT(now.Ticks, value.Ticks);
}

TEST(SaveDateTimeTest, AddingTimeKeepsTheKindAndStaysInRange) {
    const DateTime start{DateTime::UnixEpochTicks, DateTimeKind::Utc};
    const DateTime later = start.AddMinutes(2);
    EXPECT_EQ(later.Ticks - start.Ticks, 2 * DateTime::TicksPerMinute);
    EXPECT_EQ(later.Kind, DateTimeKind::Utc);
    EXPECT_EQ(start.AddSeconds(-0.5).Ticks, start.Ticks - 5'000'000);
    EXPECT_EQ(start.AddSeconds(1e300).Ticks, DateTime::MaxTicks);
    EXPECT_EQ(start.AddSeconds(-1e300).Ticks, 0);
    // NaN fits neither end of the range, so it adds nothing.
    EXPECT_EQ(start.AddSeconds(std::numeric_limits<double>::quiet_NaN()).Ticks, start.Ticks);
    // The plain sum would overflow a signed 64-bit integer, so the limit has to be applied before
    // adding.
    EXPECT_EQ(DateTime{DateTime::MaxTicks}.AddTicks(std::numeric_limits<std::int64_t>::max()).Ticks,
              DateTime::MaxTicks);
    EXPECT_EQ(DateTime{}.AddTicks(std::numeric_limits<std::int64_t>::min()).Ticks, 0);
    // Times compare by their instant; the kind is read on its own.
    EXPECT_EQ((DateTime{5, DateTimeKind::Utc}), (DateTime{5, DateTimeKind::Local}));
    EXPECT_LT(DateTime{4}, DateTime{5});
}

} // namespace
