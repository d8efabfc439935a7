#pragma once
// The game's window and its OpenGL context, through SDL. Without a display
// it opens on SDL's offscreen driver (SDL_VIDEODRIVER=offscreen, EGL) or in
// a virtual X display; Mesa's software renderer does the drawing then.

#include "render/PngWriter.h"

#include <string>

struct SDL_Window;

namespace render {

struct WindowOptions {
    int width = 540;   // logical pixels (portrait)
    int height = 960;
    std::string title = "Quorvane Ticks";
    bool hidden = false;
    bool vsync = true;
};

struct Size {
    int width = 0;
    int height = 0;
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Brings up SDL's video, the window and a context (OpenGL 3.3 core, else
    // 3.0). False, with the reason in `error`, when any of it fails; nothing
    // is left open then.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* sdlWindow() const { return window_; }
    unsigned windowId() const;
    // The GLSL version line the context takes, for the ImGui renderer.
    const char* glslVersion() const { return glsl_; }

    // Window size in logical pixels (what mouse events use) and in pixels
    // of the drawable (more on high-density screens).
    Size size() const;
    Size drawableSize() const;

    // Viewport over the whole drawable, cleared to the colour.
    void BeginFrame(float r, float g, float b) const;
    // The frame drawn so far (the back buffer), top row first, opaque.
    bool ReadPixels(PixelImage& out) const;
    void Present() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    const char* glsl_ = "#version 130";
    bool videoUp_ = false;

    struct Gl;
    const Gl* gl_ = nullptr;
};

}  // namespace render
