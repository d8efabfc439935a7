#pragma once
// The presenter: the game's window on the desktop. Each frame it drains the
// window's events (pointer, wheel and keys to the widgets, focus, minimise
// and close to the app's lifecycle), runs one engine frame, draws the active
// widget tree with Dear ImGui over OpenGL and shows it.
//
//   render::Presenter presenter;
//   if (!presenter.Open()) { report presenter.error(); }
//   presenter.Run();                          // until the player quits
//   presenter.RunFrames(10, "shot.png");      // or: ten frames, then a PNG
//
// Run is the game's one frame loop for the window: it paces frames to the
// engine's target frame rate and waits out a minimised window. The program
// adds what only it knows through RunOptions (a frame budget, a picture of
// the last frame, a quit signal, its own work after each frame).
//
// While the presenter is open, labels measure text with its font, so what
// the layout computes is what is drawn.

#include "engine/app/AppEvents.h"
#include "render/FontSet.h"
#include "render/GlWindow.h"
#include "render/InputBridge.h"
#include "render/PngWriter.h"
#include "render/SdlAppEvents.h"
#include "render/SdlClipboard.h"
#include "render/WidgetDrawer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ImGuiContext;

namespace engine {
class Canvas;
class Engine;
}  // namespace engine

namespace render {

struct PresenterOptions {
    WindowOptions window;
    std::string fontPath;  // empty: the game's DejaVu Sans
    float clearColor[3] = {0.07f, 0.08f, 0.11f};
};

struct RunOptions {
    // Frames to run; 0 runs until the engine quits or `stop` ends the run.
    int frames = 0;
    // Above 0, every frame is this many seconds whatever the clock says, and
    // none is paced or waited for: a run that must not depend on the
    // machine's speed (a picture) is as fast as it can be.
    double fixedFrameSeconds = 0.0;
    // Asked before every frame; true ends the run before that frame.
    std::function<bool()> stop;
    // Called after every frame with the frame's length.
    std::function<void(double)> afterFrame;
    // The last of `frames` is read back here (frames must be set).
    PixelImage* capture = nullptr;
};

enum class RunEnd {
    Done,           // the frame budget ran out
    Quit,           // the engine quit (the window closed, or Quit asked)
    Stopped,        // `stop` said so
    CaptureFailed,  // the last frame could not be read back
    NotOpen,
};

class Presenter {
public:
    explicit Presenter(engine::Engine& engine);
    Presenter();
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Opens the window, the GL context, ImGui and the font. False, with the
    // reason in error(), when any of it fails; nothing stays open then.
    bool Open(const PresenterOptions& options = {});
    void Close();
    bool isOpen() const { return imgui_ != nullptr; }
    const std::string& error() const { return error_; }

    // Hands every waiting window event on: widget input is queued for the
    // next engine frame, lifecycle events reach the engine at once.
    void PumpEvents();

    // One frame of realSeconds: events, the engine's Step, drawing, showing.
    // With `capture` the drawn frame is read back into it before it is shown.
    // False only when a capture was asked for and could not be read.
    bool Frame(double realSeconds, PixelImage* capture = nullptr);

    // Draws the widget tree as it stands, without an engine frame; with
    // `capture` the picture is read back. False when the read-back fails.
    bool Draw(PixelImage* capture = nullptr);

    // Builds the frame's draw lists as Render does, without handing them to
    // GL: what drawing costs the processor. Returns the vertices built.
    int BuildDrawList();

    // Frames as the options say, until the budget runs out, the engine
    // quits or `stop` ends them; on the real clock (paced to the engine's
    // target frame rate when one is set) unless the frames are fixed. A
    // minimised window is waited for instead of spun on.
    RunEnd Run(const RunOptions& options = {});

    // `frames` frames on the real clock; with a path, the last frame is
    // written there as a PNG. False, with the reason in error(), when the
    // run ended early or the picture cannot be written.
    bool RunFrames(int frames, const std::string& screenshotPath = {});

    GlWindow& window() { return window_; }
    SdlClipboard& clipboard() { return clipboard_; }
    SdlAppEvents& appEvents() { return appEvents_; }
    const FontSet& fonts() const { return fonts_; }
    const WidgetDrawer& drawer() const { return drawer_; }

private:
    void ApplySettings();
    bool Render(PixelImage* capture);
    bool BeginImGuiFrame();
    double Elapsed();
    void WaitForNextFrame();

    engine::Engine& engine_;
    GlWindow window_;
    SdlClipboard clipboard_;
    SdlAppEvents appEvents_;
    InputBridge input_;
    FontSet fonts_;
    WidgetDrawer drawer_;
    ImGuiContext* imgui_ = nullptr;
    bool rendererUp_ = false;
    std::string error_;
    std::vector<engine::Canvas*> canvases_;
    float clear_[3] = {0.0f, 0.0f, 0.0f};
    int appliedSleepTimeout_ = 0;
    bool sleepApplied_ = false;
    std::uint64_t lastCounter_ = 0;
};

}  // namespace render
