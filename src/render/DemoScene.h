#pragma once
// A small screen built from code that shows every kind of widget the
// presenter draws: a header, a column of buttons, a grid of the symbol
// sheet, a label with every rich-text tag and all twelve inline symbols, a
// dropdown, a slider, a toggle, an input field and a masked scroll list. The presenter's tests draw it, and it
// is a quick look at the drawing without the game.

#include "engine/core/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Dropdown;
class GameObject;
class GridLayoutGroup;
class Image;
class InputField;
class ScrollRect;
class Label;
class Slider;
class Toggle;
}  // namespace engine

namespace render {

struct DemoScene {
    static constexpr engine::Color kHeaderColor{0.18f, 0.36f, 0.78f, 1.0f};
    static constexpr engine::Color kBackgroundColor{0.11f, 0.13f, 0.18f, 1.0f};
    static constexpr int kButtonCount = 4;
    // Every tag the labels understand, and the twelve symbols in sheet order.
    static constexpr std::string_view kRichText =
        "<b>Bold</b> <i>italic</i> <b><i>both</i></b> <color=orange>orange</color> "
        "<color=#4CC35A>green</color> <size=150%>big</size> <size=18>small</size> "
        "<link=help><color=#66CCFF>a link</color></link><br>"
        "<sprite=0> <sprite=1> <sprite=2> <sprite=3> <sprite=4> <sprite=5> "
        "<sprite=6> <sprite=7> <sprite=8> <sprite=9> <sprite=10> <sprite=11>\n"
        "Tinted: <color=#FF4040><sprite=5 tint=1></color> \xE2\x86\x92 \xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2";

    engine::Canvas* canvas = nullptr;
    engine::Image* header = nullptr;
    engine::Label* title = nullptr;
    std::vector<engine::Button*> buttons;
    engine::GridLayoutGroup* grid = nullptr;
    engine::Label* richLabel = nullptr;
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::InputField* input = nullptr;
    engine::Dropdown* dropdown = nullptr;
    // A masked list taller than its view, moved by drag and wheel.
    engine::ScrollRect* scroll = nullptr;
    static constexpr int kRowCount = 6;
    // Clicks of each button, counted by its click handler.
    std::shared_ptr<std::vector<int>> clicks;
};

// Builds the demo under a new canvas in the active scene.
DemoScene BuildDemoScene();

}  // namespace render
