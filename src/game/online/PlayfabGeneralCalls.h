#pragma once

// PlayfabGeneralCalls: the backend's clock, which the daily offers and the
// visit calendar trust over the device's.

#include "engine/async/Task.h"
#include "game/save/DateTime.h"

namespace game {

class PlayfabGeneralCalls {
public:
    // The server's UTC time; the minimum date when it cannot be had (the
    // failure is logged, except when the client holds no login yet).
    static engine::Task<DateTime> GetServerTime();
};

} // namespace game
