/*
 * Checks how sprite ids map to shapes and icon numbers, that the symbol colours differ, and that
 * the clipboard works without SDL video. The tests call the render helpers directly and open no
 * window.
 */
#include "render/SdlClipboard.h"
#include "render/SpriteIcons.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ticks::test {
namespace {

TEST(SpriteIconsTest, ImageSpriteIdsNameTheirShapes) {
    struct Case {
        const char* id;
        render::SpriteShape shape;
        int icon;
    };
    const Case cases[] = {
        {"", render::SpriteShape::Rectangle, -1},  {"icon/0", render::SpriteShape::Icon, 0},
        {"icon/11", render::SpriteShape::Icon, 11}, {"icon/7x", render::SpriteShape::Icon, -1},
        {"icon/", render::SpriteShape::Icon, -1},   {"circle", render::SpriteShape::Circle, -1},
        {"check", render::SpriteShape::Check, -1},  {"star", render::SpriteShape::Star, -1},  {"panel", render::SpriteShape::Rounded, -1},
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a call that leaves the number unset fails, even
        // where -1 is the answer.
        int icon = 99;
        EXPECT_EQ(render::SpriteShapeOf(c.id, icon), c.shape) << c.id;
        EXPECT_EQ(icon, c.icon) << c.id;
    }
}

TEST(SpriteIconsTest, EverySymbolHasItsOwnColour) {
    std::set<std::string> colours;
    for (int i = 0; i < render::kSpriteIconCount; ++i) {
        const engine::Color c = render::SpriteIconColor(i);
        // Colours are compared as text with six decimals, so a duplicate makes the set smaller
        // than the symbol count.
        colours.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    EXPECT_EQ(colours.size(), static_cast<std::size_t>(render::kSpriteIconCount));
}

TEST(SdlClipboardTest, KeepsTheTextWhenSdlVideoIsDown) {
    // Must hold first, or the text could come back through the system clipboard.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    render::SdlClipboard clipboard;
    clipboard.SetText("copied");
    EXPECT_EQ(clipboard.GetText(), "copied");
}

}  // namespace
}  // namespace ticks::test
