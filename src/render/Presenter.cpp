/*
 * Ties the window, input, engine and ImGui renderer together into frames. Frame passes on events,
 * applies the window size and sleep setting, steps the engine and then draws the widget tree into
 * ImGui's background list, which OpenGL renders. Run repeats this until a budget, a quit or a stop
 * ends it, and RunFrames adds the screenshot. Elapsed and WaitForNextFrame share lastCounter_, so
 * the pacing covers a frame's whole work. Whether the presenter is open is judged by imgui_, which
 * Close resets.
 */
#include "render/Presenter.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#ifndef TICKS_FONT_PATH
#define TICKS_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace render {

namespace {

// Glyphs are baked at this size (times the screen's pixel density) and
// scaled for other sizes.
constexpr float kBakeSize = 40.0f;

}  // namespace

// input_ is handed appEvents_ and clipboard_, and drawer_ is handed fonts_. Members are built in
// the order of their declaration, so those must stay declared ahead of their users.
Presenter::Presenter(engine::Engine& engine)
    : engine_(engine), appEvents_(engine), input_(engine, appEvents_, &clipboard_), drawer_(fonts_) {}

Presenter::Presenter() : Presenter(engine::Engine::Instance()) {}

Presenter::~Presenter() { Close(); }

// ---------------------------------------------------------------------------
// Opening and closing

bool Presenter::Open(const PresenterOptions& options) {
    Close();
    error_.clear();
    if (!window_.Open(options.window, error_)) return false;

    imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // we keep no ImGui settings file
    io.LogFilename = nullptr;

    const Size points = window_.size();
    const Size pixels = window_.drawableSize();
    // Drawable pixels per logical pixel, at least 1: a 540 wide window with 1080 pixels has
    // density 2, and the glyphs are baked at 80 instead of 40.
    const float density = points.width > 0 ? std::max(1.0f, static_cast<float>(pixels.width) / points.width) : 1.0f;
    const std::string font = options.fontPath.empty() ? std::string(TICKS_FONT_PATH) : options.fontPath;
    if (!fonts_.Load(*io.Fonts, font, kBakeSize * density, error_)) {
        Close();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init(window_.glslVersion())) {
        error_ = "cannot start the ImGui OpenGL renderer";
        Close();
        return false;
    }
    // From here on Close must also shut the renderer down; in the failures above only the ImGui
    // context exists.
    rendererUp_ = true;
    engine::SetTextMeasurer(&fonts_);
    std::copy(options.clearColor, options.clearColor + 3, clear_);
    SDL_StartTextInput();
    // Makes the first ApplySettings set the screen saver, even if the engine's value equals the
    // one remembered.
    sleepApplied_ = false;
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void Presenter::Close() {
    // Taken back only if it is still ours; another presenter may have installed its font since.
    if (&engine::ActiveTextMeasurer() == &fonts_) engine::SetTextMeasurer(nullptr);
    if (imgui_) {
        ImGui::SetCurrentContext(imgui_);
        // Needs both the ImGui context and the GL context, so it runs before either is destroyed.
        if (rendererUp_) ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext(imgui_);
        imgui_ = nullptr;
    }
    rendererUp_ = false;
    // The font was loaded into the atlas of the ImGui context, which has just gone.
    fonts_.Clear();
    if (window_.isOpen()) SDL_StopTextInput();
    window_.Close();
}

// ---------------------------------------------------------------------------
// Frames

void Presenter::PumpEvents() {
    input_.PumpEvents();
    appEvents_.Pump();
}

void Presenter::ApplySettings() {
    // Canvases follow the window (in logical pixels, as pointer events are).
    const Size s = window_.size();
    const engine::Vector2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
    engine::Canvas::GetCanvases(canvases_);
    for (engine::Canvas* canvas : canvases_) {
        // Canvases that already have this size are left alone. New ones are caught too, because
        // the check is made per canvas and not on a change of the window.
        if (!(canvas->screenSize() == screen)) canvas->SetScreenSize(screen);
    }
    const int sleep = engine::Time::Instance().sleepTimeout();
    if (!sleepApplied_ || sleep != appliedSleepTimeout_) {
        if (sleep == engine::SleepTimeout::NeverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
        appliedSleepTimeout_ = sleep;
        sleepApplied_ = true;
    }
}

bool Presenter::BeginImGuiFrame() {
    const Size points = window_.size();
    const Size pixels = window_.drawableSize();
    // Guards the divisions below, and must come before NewFrame so that no ImGui frame is left
    // half done.
    if (points.width <= 0 || points.height <= 0 || pixels.width <= 0 || pixels.height <= 0) return false;

    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(points.width), static_cast<float>(points.height));
    // Turns logical pixels into drawable ones when rendering: 1080 over 540 gives a scale of 2.
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(pixels.width) / static_cast<float>(points.width),
                                        static_cast<float>(pixels.height) / static_cast<float>(points.height));
    io.DeltaTime = 1.0f / 60.0f;  // ImGui's own clock drives nothing we draw

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The list exists only between NewFrame and Render. Widgets are drawn straight into it,
    // without an ImGui window.
    drawer_.Draw(*ImGui::GetBackgroundDrawList());
    ImGui::Render();
    return true;
}

int Presenter::BuildDrawList() {
    if (!isOpen()) return 0;
    ApplySettings();
    if (!BeginImGuiFrame()) return 0;
    return ImGui::GetDrawData()->TotalVtxCount;
}

bool Presenter::Render(PixelImage* capture) {
    // Having no area to draw on is a failure only for a caller who wants the picture.
    if (!BeginImGuiFrame()) return capture == nullptr;

    window_.BeginFrame(clear_[0], clear_[1], clear_[2]);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Read before Present, as the back buffer's contents are undefined after the swap.
    const bool captured = capture == nullptr || window_.ReadPixels(*capture);
    window_.Present();
    return captured;
}

bool Presenter::Frame(double realSeconds, PixelImage* capture) {
    if (!isOpen()) return capture == nullptr;
    PumpEvents();
    ApplySettings();
    engine_.Step(realSeconds);
    // Nothing to show while minimised, unless a picture is asked for.
    if (engine_.isPaused() && !capture) return true;
    // Applied a second time because the step may have created canvases or changed the sleep
    // timeout; the first call gave the step itself the current window size.
    ApplySettings();
    return Render(capture);
}

bool Presenter::Draw(PixelImage* capture) {
    if (!isOpen()) return false;
    ApplySettings();
    return Render(capture);
}

double Presenter::Elapsed() {
    // Returns the time since the last call, or since Open, and moves the mark. WaitForNextFrame
    // reads the same mark without moving it.
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return seconds;
}

void Presenter::WaitForNextFrame() {
    // With a null event SDL only waits and leaves the event queued for the next PumpEvents. The
    // limit of 100 ms lets Run check for a quit or stop even if nothing arrives.
    if (engine_.isPaused()) {
        // Minimised: wait for the window to come back instead of spinning.
        SDL_WaitEventTimeout(nullptr, 100);
        return;
    }
    const int fps = engine::Time::Instance().targetFrameRate();
    if (fps <= 0) return;
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Slept to the microsecond: whole milliseconds would run a 60 Hz game at 62.
    const double left = 1.0 / fps - spent;
    // At 60 frames a second a frame has 16.7 ms; if 5 ms are spent, 11.7 are slept. A frame that
    // ran over is followed by the next at once.
    if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

RunEnd Presenter::Run(const RunOptions& options) {
    if (!isOpen()) return RunEnd::NotOpen;
    const bool fixed = options.fixedFrameSeconds > 0.0;
    Elapsed();  // the first frame counts from here, not from Open
    // 64 bits: an endless run at 60 frames a second never wraps.
    for (std::int64_t frame = 1; options.frames <= 0 || frame <= options.frames; ++frame) {
        // Checked before a frame, so a quit during the last budgeted frame still ends as Done.
        if (engine_.isQuitting()) return RunEnd::Quit;
        if (options.stop && options.stop()) return RunEnd::Stopped;
        // Frames count from 1, so with a budget of 0 no frame is the last and the capture stays
        // unused.
        const bool last = frame == options.frames;
        const double seconds = fixed ? options.fixedFrameSeconds : Elapsed();
        if (!Frame(seconds, last ? options.capture : nullptr)) return RunEnd::CaptureFailed;
        if (options.afterFrame) options.afterFrame(seconds);
        // No wait after the last frame: the caller goes on at once.
        if (!last && !fixed) WaitForNextFrame();
    }
    return RunEnd::Done;
}

bool Presenter::RunFrames(int frames, const std::string& screenshotPath) {
    if (!isOpen()) {
        error_ = "the presenter is not open";
        return false;
    }
    if (frames < 1) {
        error_ = "at least one frame is needed";
        return false;
    }
    PixelImage shot;
    RunOptions options;
    options.frames = frames;
    if (!screenshotPath.empty()) options.capture = &shot;
    // Without a stop function or an unlimited budget, the reasons besides Done are a failed
    // read-back or an engine that quit.
    switch (Run(options)) {
        case RunEnd::Done: break;
        case RunEnd::CaptureFailed: error_ = "cannot read the frame back for " + screenshotPath; return false;
        case RunEnd::Quit:
        case RunEnd::Stopped:
        case RunEnd::NotOpen: error_ = "the run ended before its last frame"; return false;
    }
    return screenshotPath.empty() || WritePng(screenshotPath, shot, &error_);
}

}  // namespace render
