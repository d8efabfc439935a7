#pragma once
// The desktop source of the app's lifecycle: the window's focus, minimise
// and close events, handed to the engine as focus, pause and quit.
//
//   focus gained / lost     -> NotifyFocus(true / false)
//   minimised / restored    -> NotifyPause(true / false)
//   window closed, app quit -> NotifyQuit()
//
// Events are collected as the presenter drains SDL's queue and delivered in
// the order they came by Pump(), before the next frame.

#include "engine/app/AppEvents.h"

#include <vector>

union SDL_Event;

namespace engine {
class Engine;
}

namespace render {

class SdlAppEvents final : public engine::IAppEvents {
public:
    explicit SdlAppEvents(engine::Engine& engine);

    // Takes the event when it is one of the app's lifecycle; false otherwise.
    bool Handle(const SDL_Event& event);
    void Pump() override;

    // True once a close or quit event came (kept after Pump).
    bool quitRequested() const { return quitRequested_; }

private:
    enum class Kind { Focus, Pause, Quit };
    struct Pending {
        Kind kind;
        bool value;
    };

    engine::Engine& engine_;
    std::vector<Pending> pending_;
    std::vector<Pending> delivering_;
    bool quitRequested_ = false;
};

}  // namespace render
