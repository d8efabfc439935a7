#pragma once

// A tick count read as a calendar: either a date from year 1, month 1, day 1,
// or (for costs and durations) elapsed whole years, months and days from 0.

#include "numbers/BigDouble.h"

namespace numbers {

struct ResultBigDoubleDateTime {
    BigDouble Year;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Seconds = 0;
    int Milliseconds = 0;
    // The tick count the record was made from; the text memo is keyed by it.
    BigDouble Ticks;
};

} // namespace numbers
