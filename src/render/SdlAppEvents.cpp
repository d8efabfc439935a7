/*
 * Sorts SDL events into a queue of focus, pause and quit entries and later replays that queue to
 * the engine. Handle only records, so no engine handler runs from inside it; Pump does the
 * calling. The two vectors trade places on each pump, which reuses their storage and keeps the
 * list being walked apart from the one being filled.
 */
#include "render/SdlAppEvents.h"

#include "engine/core/Engine.h"

#include <SDL.h>

namespace render {

SdlAppEvents::SdlAppEvents(engine::Engine& engine) : engine_(engine) {
    pending_.reserve(8);
    delivering_.reserve(8);
}

bool SdlAppEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            pending_.push_back({Kind::Quit, true});
            // Set on arrival, not on delivery, so quitRequested() is already true before Pump has
            // told the engine.
            quitRequested_ = true;
            return true;
        case SDL_APP_WILLENTERBACKGROUND: pending_.push_back({Kind::Pause, true}); return true;
        case SDL_APP_DIDENTERFOREGROUND: pending_.push_back({Kind::Pause, false}); return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: pending_.push_back({Kind::Focus, true}); return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: pending_.push_back({Kind::Focus, false}); return true;
                case SDL_WINDOWEVENT_MINIMIZED: pending_.push_back({Kind::Pause, true}); return true;
                case SDL_WINDOWEVENT_RESTORED: pending_.push_back({Kind::Pause, false}); return true;
                case SDL_WINDOWEVENT_CLOSE:
                    pending_.push_back({Kind::Quit, true});
                    quitRequested_ = true;
                    return true;
                default: return false;
            }
        default: return false;
    }
}

void SdlAppEvents::Pump() {
    // A handler may make SDL calls that queue more events; those wait for the
    // next pump.
    delivering_.swap(pending_);
    for (const Pending& p : delivering_) {
        switch (p.kind) {
            case Kind::Focus:
                // Window systems repeat focus events (mapping, then focus-in);
                // the game hears only changes.
                if (p.value != engine_.hasFocus()) engine_.NotifyFocus(p.value);
                break;
            // Pauses are not compared with the engine's state as focus is: each queued entry
            // becomes one call.
            case Kind::Pause: engine_.NotifyPause(p.value); break;
            case Kind::Quit: engine_.NotifyQuit(); break;
        }
    }
    // The next swap hands this vector to Handle, so it must be empty by then or old events would
    // be delivered twice.
    delivering_.clear();
}

}  // namespace render
