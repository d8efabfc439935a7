/*
 * Fills in what a routine waits for, with the frame and pass in which the wait began; nothing here
 * resumes it.
 */
#include "engine/async/Routine.h"

#include "engine/core/EngineCore.h"
#include "engine/core/Time.h"

namespace engine::detail {

void SetRoutineWait(RoutineState* state, WaitKind kind, double seconds) {
    const Time& time = Time::Instance();
    state->wait = kind;
    state->condition = nullptr;
    state->yieldFrame = time.frameCount();
    state->yieldPass = Core().passSerial;
    switch (kind) {
    // At scaled time 10.0, a wait of 0.5 is due at 10.5.
    case WaitKind::ScaledUntil: state->until = time.time() + seconds; break;
    case WaitKind::RealUntil: state->until = time.realtimeSinceStartup() + seconds; break;
    default: state->until = 0.0; break;
    }
}

void SetRoutineCondition(RoutineState* state, std::function<bool()> condition) {
    // This call clears the condition, so the new one must be stored after it.
    SetRoutineWait(state, WaitKind::Condition, 0.0);
    state->condition = std::move(condition);
}

void LogRoutineException(std::exception_ptr error) { LogException(error, "routine"); }

} // namespace engine::detail
