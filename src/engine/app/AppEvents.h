#pragma once

// Where the app's focus, pause and quit come from: the window's events on the
// desktop (the SDL presenter), a test's calls without one. Either way they
// reach the engine's NotifyFocus, NotifyPause and NotifyQuit, which deliver
// them to the components.

namespace engine {

class Engine;

class IAppEvents {
public:
    virtual ~IAppEvents() = default;
    // Hands what happened since the last call to the engine; the frame loop
    // calls it once before each frame.
    virtual void Pump() = 0;
};

// Forwards each call to the engine at once.
class HeadlessAppEvents : public IAppEvents {
public:
    HeadlessAppEvents();
    explicit HeadlessAppEvents(Engine& engine) : engine_(&engine) {}

    void Pump() override {}

    void Focus(bool hasFocus);
    void Pause(bool paused);
    void Quit();

private:
    Engine* engine_;
};

} // namespace engine
