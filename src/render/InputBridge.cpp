/*
 * Turns SDL events into calls on the engine's event system. PumpEvents empties SDL's queue into
 * Handle, which offers an event to the app events first and translates what they leave. The result
 * is a small closure queued on the engine, which carries its own copy of the position, text or
 * key, as the SDL event is gone when it runs. Conversion to canvas coordinates happens inside the
 * closure, so it uses the canvases of that later moment.
 */
#include "render/InputBridge.h"

#include "engine/app/Clipboard.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "render/SdlAppEvents.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace render {

namespace {

// Keys without a widget meaning give nullopt and are dropped by Handle. Printable characters are
// not missing here: they arrive as SDL_TEXTINPUT.
std::optional<engine::UiKey> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: return engine::UiKey::Backspace;
        case SDLK_DELETE: return engine::UiKey::Delete;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return engine::UiKey::Enter;
        case SDLK_TAB: return engine::UiKey::Tab;
        case SDLK_ESCAPE: return engine::UiKey::Escape;
        case SDLK_LEFT: return engine::UiKey::Left;
        case SDLK_RIGHT: return engine::UiKey::Right;
        case SDLK_HOME: return engine::UiKey::Home;
        case SDLK_END: return engine::UiKey::End;
        default: return std::nullopt;
    }
}

// Fields are one line: a pasted line break would end up as a stray glyph.
std::string OneLine(std::string text) {
    // Characters are replaced one for one, so a "\r\n" pair becomes two spaces.
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    return text;
}

}  // namespace

InputBridge::InputBridge(engine::Engine& engine, SdlAppEvents& appEvents, const engine::IClipboard* clipboard)
    : engine_(engine), appEvents_(appEvents), clipboard_(clipboard) {}

engine::Vector2 InputBridge::ToCanvas(engine::Vector2 window) {
    // Called once per event at the start of a frame; the vector keeps its
    // capacity.
    static std::vector<engine::Canvas*> canvases;
    engine::Canvas::GetCanvases(canvases);
    // Without a canvas there is no scale to apply, and the window position is returned unchanged.
    return canvases.empty() ? window : canvases.front()->ScreenToCanvas(window);
}

void InputBridge::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
}

void InputBridge::Handle(const SDL_Event& event) {
    // An event the app events claim by returning true goes no further and reaches no widget.
    if (appEvents_.Handle(event)) return;
    using engine::EventSystem;
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            pointer_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            // A copy, because pointer_ may have moved on before the closure runs; queued events
            // must each keep their own position.
            const engine::Vector2 p = pointer_;
            engine_.QueueInput([p] { EventSystem::current().PointerMove(ToCanvas(p)); });
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Other buttons are ignored entirely, and pointer_ is not updated from them either.
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pointer_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            const engine::Vector2 p = pointer_;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // The press lands where the pointer is, also when no motion
                // came before it (touch, a click right after focus).
                engine_.QueueInput([p] {
                    EventSystem::current().PointerMove(ToCanvas(p));
                    EventSystem::current().PointerDown(ToCanvas(p));
                });
            } else {
                engine_.QueueInput([p] { EventSystem::current().PointerUp(ToCanvas(p)); });
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            float x = event.wheel.preciseX;
            float y = event.wheel.preciseY;
            // SDL marks a wheel whose signs are reversed by the system's scroll setting. Negating
            // brings both kinds to one convention: a flipped y of -1.5 becomes 1.5.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                x = -x;
                y = -y;
            }
            // The scroll is aimed at the last position taken from a motion or left-button event.
            const engine::Vector2 p = pointer_;
            const engine::Vector2 steps{x, y};
            engine_.QueueInput([p, steps] { EventSystem::current().PointerScroll(ToCanvas(p), steps); });
            break;
        }
        case SDL_TEXTINPUT: {
            std::string text(event.text.text);
            if (text.empty()) break;
            engine_.QueueInput([text = std::move(text)] { EventSystem::current().TextInput(text); });
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            const Uint16 mod = event.key.keysym.mod;
            // Either the left or the right modifier will do. Whatever the clipboard holds, the
            // shortcut ends here and is not looked up as a key.
            if (key == SDLK_v && (mod & (KMOD_CTRL | KMOD_GUI)) != 0) {
                if (!clipboard_) break;
                std::string text = OneLine(clipboard_->GetText());
                if (text.empty()) break;
                engine_.QueueInput([text = std::move(text)] { EventSystem::current().TextInput(text); });
                break;
            }
            // A key held down arrives as repeated SDL_KEYDOWN events, and each is passed on, so
            // holding Backspace keeps sending Backspace.
            if (const auto k = KeyOf(key)) {
                const engine::UiKey uiKey = *k;
                engine_.QueueInput([uiKey] { EventSystem::current().KeyDown(uiKey); });
            }
            break;
        }
        default: break;
    }
}

}  // namespace render
