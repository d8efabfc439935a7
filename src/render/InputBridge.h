#pragma once
// Drains SDL's event queue once per frame. Pointer, wheel, text and keys go
// to the widgets through the engine's event system, queued so they run at
// the start of the engine's next frame; lifecycle events go to the app
// events. Window coordinates become canvas coordinates when the event runs,
// with the scale of the canvases at that moment.
//
// Ctrl+V (Cmd+V) types the clipboard's text into the selected field.

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {
class Engine;
class IClipboard;
}  // namespace engine

namespace render {

class SdlAppEvents;

class InputBridge {
public:
    InputBridge(engine::Engine& engine, SdlAppEvents& appEvents, const engine::IClipboard* clipboard);

    // Every event waiting in SDL's queue.
    void PumpEvents();
    void Handle(const SDL_Event& event);

    // Last pointer position seen, in window coordinates.
    engine::Vector2 pointer() const { return pointer_; }

    // Window coordinates to canvas coordinates, by the scale of the live
    // canvases (the bottom one when several differ).
    static engine::Vector2 ToCanvas(engine::Vector2 window);

private:
    engine::Engine& engine_;
    SdlAppEvents& appEvents_;
    const engine::IClipboard* clipboard_;
    engine::Vector2 pointer_{};
};

}  // namespace render
