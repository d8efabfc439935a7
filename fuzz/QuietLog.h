#pragma once

// The engine log between inputs: written from this thread (anything else is
// queued for a main thread that never runs, and piles up), no copy on
// standard error, and no records kept from the input before.

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

namespace ticks::fuzz {

inline void QuietLog() {
    engine::MainThreadDispatcher::SetMainThread();
    engine::Log::Reset();
    engine::Log::SetEcho(false);
}

}  // namespace ticks::fuzz
