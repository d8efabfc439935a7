/*
 * Opens an SDL window with an OpenGL context and provides the steps around a frame's drawing. Open
 * works upwards (SDL video, window, context, GL functions) and hands a failure past the first step
 * to Close, which takes down whatever exists in the reverse order. The members themselves record
 * how far things got, and gl_ is set last, so it also marks a window that is ready to draw. In a
 * frame, BeginFrame comes before the drawing and ReadPixels before Present, because it reads the
 * back buffer.
 */
#include "render/GlWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>

namespace render {

// The few GL calls of our own (the ImGui renderer loads the rest itself),
// looked up through SDL so they work with GLX and EGL contexts alike.
struct GlWindow::Gl {
    void(APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void(APIENTRY* Clear)(GLbitfield) = nullptr;
    void(APIENTRY* PixelStorei)(GLenum, GLint) = nullptr;
    void(APIENTRY* ReadBuffer)(GLenum) = nullptr;
    void(APIENTRY* ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
    GLenum(APIENTRY* GetError)() = nullptr;

    bool Load() {
        return Get(Viewport, "glViewport") && Get(ClearColor, "glClearColor") && Get(Clear, "glClear") &&
               Get(PixelStorei, "glPixelStorei") && Get(ReadBuffer, "glReadBuffer") &&
               Get(ReadPixels, "glReadPixels") && Get(GetError, "glGetError");
    }

private:
    template <class F>
    static bool Get(F& fn, const char* name) {
        // F is deduced from the member passed in, so the declarations above decide the signature
        // the untyped address is cast to. A null address ends the chain in Load at the first
        // missing function.
        fn = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return fn != nullptr;
    }
};

namespace {

struct ContextKind {
    int major;
    int minor;
    // 0 asks for no particular profile: profiles came with OpenGL 3.2, so a 3.0 context has none
    // to name.
    int profile;
    const char* glsl;
};

// Newest first; the ImGui renderer needs 3.0 at least.
constexpr ContextKind kContexts[] = {
    {3, 3, SDL_GL_CONTEXT_PROFILE_CORE, "#version 330 core"},
    {3, 0, 0, "#version 130"},
};

}  // namespace

GlWindow::~GlWindow() { Close(); }

bool GlWindow::Open(const WindowOptions& options, std::string& error) {
    // Opening again starts over: the former window is gone even if this attempt fails.
    Close();
    if (options.width <= 0 || options.height <= 0) {
        error = "the window needs a positive size";
        return false;
    }
    // The first click on a window without focus still reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Noted as soon as SDL's video is up, so that Close on the later failure paths gives back
    // exactly this one start.
    videoUp_ = true;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::string failures;
    for (const ContextKind& kind : kContexts) {
        // The attributes are global to SDL and outlast a failed attempt, so each round starts
        // again from the defaults.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        // SDL chooses the window's pixel format when the window is created, so the attributes must
        // be set by then. A second round keeps the window and asks for another context version on
        // it.
        if (!window_) {
            window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
            if (!window_) {
                error = std::string("cannot open the window: ") + SDL_GetError();
                Close();
                return false;
            }
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            glsl_ = kind.glsl;
            break;
        }
        // With both attempts failed this reads "OpenGL 3.3: reason; OpenGL 3.0: reason".
        failures += std::string(failures.empty() ? "" : "; ") + "OpenGL " + std::to_string(kind.major) + "." +
                    std::to_string(kind.minor) + ": " + SDL_GetError();
    }
    if (!context_) {
        error = "cannot create an OpenGL context (" + failures + ")";
        Close();
        return false;
    }
    // Comes before the lookup of the functions, because on some platforms the addresses belong to
    // the context that is current.
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        error = std::string("cannot use the OpenGL context: ") + SDL_GetError();
        Close();
        return false;
    }
    // One table serves all windows and is filled again by each Open; gl_ only points to it and
    // owns nothing.
    static Gl gl;
    if (!gl.Load()) {
        error = "the OpenGL context lacks basic functions";
        Close();
        return false;
    }
    gl_ = &gl;
    // The result is not checked: a driver that refuses the interval still leaves a usable window.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return true;
}

void GlWindow::Close() {
    // The context goes before its window, and the window before SDL's video. Each handle is
    // cleared once released, so a further Close, such as the destructor's, finds nothing to do.
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoUp_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoUp_ = false;
        // The last part of SDL going down takes SDL's own state with it.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    gl_ = nullptr;
}

unsigned GlWindow::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0u; }

Size GlWindow::size() const {
    Size s;
    // A closed window reports 0 by 0, the defaults of Size.
    if (window_) SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

Size GlWindow::drawableSize() const {
    Size s;
    if (window_) SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

void GlWindow::BeginFrame(float r, float g, float b) const {
    if (!gl_) return;
    const Size d = drawableSize();
    // Set anew each frame, since the window can be resized between frames.
    gl_->Viewport(0, 0, d.width, d.height);
    gl_->ClearColor(r, g, b, 1.0f);
    gl_->Clear(GL_COLOR_BUFFER_BIT);
}

bool GlWindow::ReadPixels(PixelImage& out) const {
    if (!gl_) return false;
    const Size d = drawableSize();
    if (d.width <= 0 || d.height <= 0) return false;
    // Bytes in a row at four per pixel: 540 pixels make 2160 bytes.
    const std::size_t row = static_cast<std::size_t>(d.width) * 4;
    out.width = d.width;
    out.height = d.height;
    out.rgba.resize(row * static_cast<std::size_t>(d.height));
    // Errors left by earlier calls are drained first, so that the check after the read concerns
    // this read alone.
    while (gl_->GetError() != GL_NO_ERROR) {
    }
    gl_->PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_->ReadBuffer(GL_BACK);
    gl_->ReadPixels(0, 0, d.width, d.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // By now the image has its new size, so after false its contents mean nothing.
    if (gl_->GetError() != GL_NO_ERROR) return false;
    // GL's rows run bottom up; a picture's top down.
    for (int y = 0; y < d.height / 2; ++y) {
        // Rows are swapped in pairs from the outside in. With 5 rows, 0 goes with 4 and 1 with 3,
        // and row 2 stays where it is.
        std::uint8_t* a = out.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = out.rgba.data() + static_cast<std::size_t>(d.height - 1 - y) * row;
        std::swap_ranges(a, a + row, b);
    }
    // Blending leaves arbitrary alpha in the back buffer, which would make the picture partly
    // see-through. Alpha is the fourth byte of a pixel, hence 3, 7, 11 and so on.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

void GlWindow::Present() const {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace render
