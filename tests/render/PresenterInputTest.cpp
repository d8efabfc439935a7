// Input through the presenter's own path: SDL events pushed onto SDL's
// queue, drained by the presenter and handed to the widgets in the next
// engine frame; window events to the app's lifecycle.

#include "PresenterFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

using PresenterInputTest = PresenterFixture;

TEST_F(PresenterInputTest, ClickAtAButtonFiresOnlyThatButton) {
    const render::DemoScene& demo = LoadDemo();
    for (int i = 0; i < render::DemoScene::kButtonCount; ++i) {
        PushClick(Center(*demo.buttons[static_cast<std::size_t>(i)]));
        presenter().Frame(kFrame);
        std::vector<int> expected(render::DemoScene::kButtonCount, 0);
        for (int k = 0; k <= i; ++k) expected[static_cast<std::size_t>(k)] = 1;
        EXPECT_EQ(*demo.clicks, expected) << "after clicking button " << i;
    }
    // The header takes the pointer but is no button.
    PushClick(Center(*demo.header));
    presenter().Frame(kFrame);
    EXPECT_EQ(*demo.clicks, std::vector<int>(render::DemoScene::kButtonCount, 1));
}

TEST_F(PresenterInputTest, InputReachesTheWidgetsOnlyInTheNextFrame) {
    const render::DemoScene& demo = LoadDemo();
    PushClick(Center(*demo.buttons[1]));
    presenter().PumpEvents();
    EXPECT_EQ((*demo.clicks)[1], 0);
    presenter().Frame(kFrame);
    EXPECT_EQ((*demo.clicks)[1], 1);
}

TEST_F(PresenterInputTest, PressAndDragMoveTheSliderAndAClickFlipsTheToggle) {
    const render::DemoScene& demo = LoadDemo();
    const engine::Rect track = static_cast<const engine::RectTransform&>(demo.slider->transform()).canvasRect();
    const float y = track.center().y;
    PushMotion({track.x + track.width * 0.25f, y}, false);
    PushButton({track.x + track.width * 0.25f, y}, true);
    presenter().Frame(kFrame);
    EXPECT_NEAR(demo.slider->value(), 0.25, 0.03);
    PushMotion({track.x + track.width * 0.9f, y}, true);
    PushButton({track.x + track.width * 0.9f, y}, false);
    presenter().Frame(kFrame);
    EXPECT_NEAR(demo.slider->value(), 0.9, 0.03);

    ASSERT_TRUE(demo.toggle->isOn());
    PushClick(Center(*demo.toggle->targetGraphic()));
    presenter().Frame(kFrame);
    EXPECT_FALSE(demo.toggle->isOn());
}

TEST_F(PresenterInputTest, WheelScrollsTheListUnderThePointer) {
    const render::DemoScene& demo = LoadDemo();
    ASSERT_FLOAT_EQ(demo.scroll->verticalNormalizedPosition(), 1.0f);
    PushMotion(Center(*demo.scroll), false);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = presenter().window().windowId();
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    PushEvent(wheel);
    presenter().Frame(kFrame);
    EXPECT_LT(demo.scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(PresenterInputTest, TypedTextKeysAndPasteReachTheInputField) {
    const render::DemoScene& demo = LoadDemo();
    PushClick(Center(*demo.input));
    presenter().Frame(kFrame);
    ASSERT_TRUE(demo.input->isFocused());

    PushText("H\xC3\xA9llo");  // "Héllo"
    PushText(" world");
    PushKey(SDLK_BACKSPACE);
    presenter().Frame(kFrame);
    EXPECT_EQ(demo.input->text(), "H\xC3\xA9llo worl");

    // Paste goes in where the caret is, one line. The clipboard is the
    // system's, through SDL.
    presenter().clipboard().SetText("A\nB");
    char* system = SDL_GetClipboardText();
    EXPECT_STREQ(system, "A\nB");
    SDL_free(system);
    PushKey(SDLK_HOME);
    PushKey(SDLK_v, KMOD_LCTRL);
    presenter().Frame(kFrame);
    EXPECT_EQ(demo.input->text(), "A BH\xC3\xA9llo worl");

    // The picture with the caret and the typed text draws.
    render::PixelImage image;
    EXPECT_TRUE(presenter().Draw(&image));

    PushKey(SDLK_RETURN);
    presenter().Frame(kFrame);
    EXPECT_FALSE(demo.input->isFocused());
    PushText("ignored");
    presenter().Frame(kFrame);
    EXPECT_EQ(demo.input->text(), "A BH\xC3\xA9llo worl");
}

// ---------------------------------------------------------------------------
// App lifecycle through the window's event queue. The mapping itself is
// tested on its own; here real focus events of a shared display may come in
// between, so only what the window system never sends by itself is counted.

class LifecycleProbe : public engine::Component {
public:
    std::vector<std::string> heard;
    int count(const std::string& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }

protected:
    void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

TEST_F(PresenterInputTest, MinimiseRestoreAndCloseFromTheQueueReachTheEngine) {
    LifecycleProbe* probe = nullptr;
    BuildScene("Probe", [&](engine::Scene&) { probe = &engine::GameObject::Create("Probe").AddComponent<LifecycleProbe>(); });
    presenter().Frame(kFrame);

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    const long long frames = engine().time().frameCount();
    presenter().Frame(kFrame);
    EXPECT_TRUE(engine().isPaused());
    EXPECT_EQ(engine().time().frameCount(), frames) << "no game frame runs while minimised";

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    presenter().Frame(kFrame);
    EXPECT_FALSE(engine().isPaused());
    EXPECT_EQ(engine().time().frameCount(), frames + 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    PushEvent(quit);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    presenter().PumpEvents();
    EXPECT_TRUE(engine().isQuitting());
    EXPECT_TRUE(presenter().appEvents().quitRequested());
    EXPECT_EQ(probe->count("pause"), 1);
    EXPECT_EQ(probe->count("resume"), 1);
    EXPECT_EQ(probe->count("quit"), 1);
}

}  // namespace
}  // namespace ticks::test
