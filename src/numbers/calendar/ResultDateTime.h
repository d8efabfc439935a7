#pragma once

// The calendar record of a tick count held in a double.

namespace numbers {

struct ResultDateTime {
    double Year = 0.0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Seconds = 0;
    int Milliseconds = 0;
};

} // namespace numbers
