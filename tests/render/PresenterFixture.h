#pragma once
// Tests of the presenter on a real window and GL context (a virtual X
// display or SDL's offscreen driver with Mesa's software renderer). Without
// either the tests fail, unless TICKS_SKIP_RENDER_TESTS=1 says the machine
// has no way to draw.

#include "support/EngineFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "render/DemoScene.h"
#include "render/Presenter.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace ticks::test {

// The GL stack loads its drivers on demand and unloads them when the window
// closes. Kept loaded, what they leave behind at exit is reported with their
// names, which the leak checker's suppressions for those libraries can match;
// unloaded, it shows as an unknown module nothing can be said about.
inline void PinGraphicsDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (!name || !*name) return 0;
            static const char* const kParts[] = {"/dri/", "libGLX", "libEGL", "libGL.so", "libglapi", "libgallium",
                                                 "libLLVM"};
            for (const char* part : kParts) {
                if (std::strstr(name, part)) {
                    dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
}

class PresenterFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::EventSystem::current().Reset();
        engine::LayoutRebuilder::Reset();
        presenter_ = std::make_unique<render::Presenter>();
        if (!presenter_->Open()) {
            const char* skip = std::getenv("TICKS_SKIP_RENDER_TESTS");
            if (skip && std::string(skip) == "1") GTEST_SKIP() << "cannot draw here: " << presenter_->error();
            FAIL() << "cannot open the presenter (no display and no offscreen video driver?): "
                   << presenter_->error();
        }
        PinGraphicsDrivers();
        // Whatever the window system sent on opening (shown, exposed, focus)
        // is handled before the test begins.
        presenter_->PumpEvents();
    }

    void TearDown() override {
        presenter_.reset();
        engine::EventSystem::current().Reset();
        EngineFixture::TearDown();
    }

    render::Presenter& presenter() { return *presenter_; }

    // Builds the demo scene and runs two frames (starts, layout).
    render::DemoScene& LoadDemo() {
        BuildScene("Demo", [this](engine::Scene&) { demo_ = render::BuildDemoScene(); });
        presenter_->Frame(kFrame);
        presenter_->Frame(kFrame);
        return demo_;
    }

    static engine::Vector2 Center(const engine::Component& widget) {
        const auto& rt = static_cast<const engine::RectTransform&>(widget.transform());
        return rt.canvasRect().center();
    }

    // A canvas point as the window's logical pixel.
    engine::Vector2 ToWindow(engine::Vector2 canvasPoint) const { return demo_.canvas->CanvasToScreen(canvasPoint); }

    void PushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    void PushMotion(engine::Vector2 canvasPoint, bool held) {
        const engine::Vector2 p = ToWindow(canvasPoint);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = presenter_->window().windowId();
        e.motion.x = static_cast<Sint32>(p.x);
        e.motion.y = static_cast<Sint32>(p.y);
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        PushEvent(e);
    }

    void PushButton(engine::Vector2 canvasPoint, bool down) {
        const engine::Vector2 p = ToWindow(canvasPoint);
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = presenter_->window().windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
        PushEvent(e);
    }

    void PushClick(engine::Vector2 canvasPoint) {
        PushMotion(canvasPoint, false);
        PushButton(canvasPoint, true);
        PushButton(canvasPoint, false);
    }

    void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = presenter_->window().windowId();
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        PushEvent(e);
    }

    void PushText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = presenter_->window().windowId();
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        PushEvent(e);
    }

    void PushWindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = presenter_->window().windowId();
        e.window.event = which;
        PushEvent(e);
    }

    std::unique_ptr<render::Presenter> presenter_;
    render::DemoScene demo_;
};

}  // namespace ticks::test
