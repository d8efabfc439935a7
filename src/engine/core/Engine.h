#pragma once

// Engine: the frame loop. Step(realSeconds) runs one frame, in this order:
//   1. work requested between frames (destruction, loads)
//   2. the frame clock (the time scale read now applies to this frame)
//   3. input queued by the presenter, then the main-thread dispatcher and
//      due task delays
//   4. pending Start steps (in execution order, then creation order)
//   5. Update of every started, active and enabled component, same order
//   6. routines and timed invokes
//   7. LateUpdate
//   8. end-of-frame routines
//   9. delayed destruction and despawns that fell due, then every
//      destruction and load requested during the frame (in the order
//      asked), then asynchronous loads (progress, activation)
// A despawn is not deferred: it takes effect when asked (see Pool.h).
// While the app is paused no frame runs: the game credits the time away when
// it resumes.

#include "engine/core/Time.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
struct EngineCore;
}

class Engine {
public:
    static Engine& Instance();

    // One frame of realSeconds (>= 0, finite; std::invalid_argument otherwise).
    void Step(double realSeconds);
    // Runs work requested between frames now. Not inside a frame.
    void FlushDeferred();
    // True while Step runs.
    bool inFrame() const;

    // Queued by the presenter; runs at the start of the next frame.
    void QueueInput(std::function<void()> event);

    // App lifecycle, delivered to every active and enabled component.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool isPaused() const;
    bool hasFocus() const;
    // Asks the app to quit: the quit notification is delivered (at the end of
    // the frame when asked inside one) and isQuitting() turns true.
    void Quit();
    bool isQuitting() const;

    Time& time() { return Time::Instance(); }

    // Tears everything down (OnDisable/OnDestroy of every object), frees it,
    // and resets the engine's static state: time, log, random, scenes, pool,
    // dispatcher. The calling thread becomes the main thread.
    void Reset();

    // Live objects and components (for tests and benchmarks).
    std::size_t objectCount() const;
    std::size_t componentCount() const;

    detail::EngineCore& core() { return *core_; }

    ~Engine();

private:
    Engine();
    std::unique_ptr<detail::EngineCore> core_;
};

// Holds back Awake/OnEnable of everything activated while it lives; they run
// when the outermost batch ends, in execution order, then creation order. Scene
// builds and pool spawns run inside one.
class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

} // namespace engine
