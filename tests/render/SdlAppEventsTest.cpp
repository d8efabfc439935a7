// The window's lifecycle events as the engine hears them, without a window.

#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "render/SdlAppEvents.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace ticks::test {
namespace {

// Writes down each lifecycle call as a word, in the order of arrival, so a test can compare the
// whole sequence at once and notice extra or missing calls.
class Listener : public engine::Component {
public:
    std::vector<std::string> heard;

protected:
    void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

SDL_Event WindowEvent(Uint8 which) {
    // Zeroed first, so the fields a test does not set have known values.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

SDL_Event Event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class SdlAppEventsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BuildScene("Listen", [this](engine::Scene&) {
            // The component belongs to its game object; listener_ merely points at it and is valid
            // as long as the scene keeps that object.
            listener_ = &engine::GameObject::Create("Listener").AddComponent<Listener>();
        });
    }
    Listener* listener_ = nullptr;
};

TEST_F(SdlAppEventsTest, WindowEventsBecomeFocusPauseAndQuitInOrder) {
    render::SdlAppEvents events(engine());
    const SDL_Event sequence[] = {
        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
        WindowEvent(SDL_WINDOWEVENT_MINIMIZED),  WindowEvent(SDL_WINDOWEVENT_RESTORED),
        WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_CLOSE),
    };
    // Handle() answers true for the repeated focus loss too: the event is taken even though it
    // adds nothing. Six events therefore become five words below.
    for (const SDL_Event& e : sequence) EXPECT_TRUE(events.Handle(e));
    EXPECT_TRUE(listener_->heard.empty()) << "nothing is delivered before the pump";
    // Handle() just takes events in, and Pump() passes them on to the engine.
    events.Pump();
    // A repeated focus loss is heard once.
    EXPECT_EQ(listener_->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_TRUE(engine().isQuitting());
    EXPECT_TRUE(events.quitRequested());
}

TEST_F(SdlAppEventsTest, MinimisingPausesTheEngineUntilRestored) {
    render::SdlAppEvents events(engine());
    events.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // Pumped after each event, so the paused state can be seen between the two.
    events.Pump();
    EXPECT_TRUE(engine().isPaused());
    events.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    events.Pump();
    EXPECT_FALSE(engine().isPaused());
    EXPECT_EQ(listener_->heard, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(SdlAppEventsTest, OtherEventsAreLeftForTheWidgets) {
    render::SdlAppEvents events(engine());
    EXPECT_FALSE(events.Handle(Event(SDL_MOUSEMOTION)));
    EXPECT_FALSE(events.Handle(Event(SDL_KEYDOWN)));
    // Being a window event is not enough to be taken; this kind has no lifecycle meaning here and
    // is passed over like mouse and key events.
    EXPECT_FALSE(events.Handle(WindowEvent(SDL_WINDOWEVENT_EXPOSED)));
    EXPECT_TRUE(events.Handle(Event(SDL_QUIT)));
    events.Pump();
    // The quit event works without a window close before it, and the three refused events left
    // nothing behind for the pump to deliver.
    EXPECT_EQ(listener_->heard, std::vector<std::string>{"quit"});
}

}  // namespace
}  // namespace ticks::test
