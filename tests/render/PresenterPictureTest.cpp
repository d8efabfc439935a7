// What the presenter draws: the demo scene through a screenshot file, the
// symbol sheet, masks, and the font that layout and drawing share.

#include "PresenterFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "render/PngWriter.h"
#include "render/SpriteIcons.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace ticks::test {
namespace {

struct Rgb {
    int r, g, b;
};

// A pixel is packed with red in the top byte, then green, then blue. The lowest byte is dropped,
// so 0x336699FF reads as 51, 102, 153.
Rgb PixelAt(const render::PixelImage& image, int x, int y) {
    const std::uint32_t p = image.At(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

// Rounds to the nearest step instead of cutting off: a channel of 0.88 is 224.4 and becomes 224,
// and 0.80 becomes 204.
Rgb ToRgb(engine::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// The channels are compared one by one, not summed. With the default tolerance a pixel that is off
// by 3 in all three still matches, while one that is off by 4 in a single channel does not.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult PixelIs(const render::PixelImage& image, engine::Vector2 canvasPoint, float density,
                                   engine::Color expected) {
    // Layout gives canvas units and the picture is in pixels, so the point is scaled first and
    // then cut to a whole pixel. At density 2 the canvas point 270.4, 30 is read at pixel 540, 60.
    // The point must lie inside the picture.
    const int x = static_cast<int>(canvasPoint.x * density);
    const int y = static_cast<int>(canvasPoint.y * density);
    const Rgb got = PixelAt(image, x, y);
    const Rgb want = ToRgb(expected);
    if (Near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel at " << x << "," << y << " is " << got.r << "," << got.g << ","
                                         << got.b << " instead of " << want.r << "," << want.g << "," << want.b;
}

// A coarse picture of a square: the mean colour of each of 6 x 6 cells.
using Signature = std::array<float, 6 * 6 * 3>;

// The box is in picture pixels, so callers scale it by the density beforehand. Averaging over
// cells lets two symbols be compared by where their colours sit, without a pixel-exact reference
// picture.
Signature SignatureOf(const render::PixelImage& image, engine::Rect box) {
    Signature s{};
    std::array<int, 36> counts{};
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
            // Maps the pixel to a column from 0 to 5. With a box at 10.5 and 12 wide, pixel 10
            // gives -0.25, which the cast turns into 0, and pixel 21 gives 5.25, so column 5. The
            // cap keeps a result that float rounding lifts to 6 from spilling into the next row of
            // cells.
            const int cx = std::min(5, static_cast<int>((static_cast<float>(x) - box.x) / box.width * 6));
            const int cy = std::min(5, static_cast<int>((static_cast<float>(y) - box.y) / box.height * 6));
            const Rgb p = PixelAt(image, x, y);
            const int cell = cy * 6 + cx;
            s[cell * 3] += static_cast<float>(p.r);
            s[cell * 3 + 1] += static_cast<float>(p.g);
            s[cell * 3 + 2] += static_cast<float>(p.b);
            ++counts[cell];
        }
    }
    for (int c = 0; c < 36; ++c) {
        // In a box under six pixels wide or high some cells get no pixel. Dividing by at least 1
        // leaves those at zero instead of turning them into NaN, which would spoil any distance
        // taken from them.
        for (int k = 0; k < 3; ++k) s[c * 3 + k] /= static_cast<float>(std::max(1, counts[c]));
    }
    return s;
}

// The mean difference per value, in colour steps from 0 to 255. Two squares that differ by 30 in
// red everywhere and agree in green and blue are 36 * 30 / 108 = 10 apart.
float Distance(const Signature& a, const Signature& b) {
    float d = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
    return d / static_cast<float>(a.size());
}

// Tests that look at pixels call Shoot() first, because it also sets the density they pass on to
// PixelIs.
class PresenterPictureTest : public PresenterFixture {
protected:
    // The demo, drawn and read back, at the density of the drawable.
    render::PixelImage Shoot() {
        render::PixelImage image;
        // A fatal ASSERT needs a function that returns void, so a failed draw is recorded here and
        // the test carries on with whatever the image holds.
        EXPECT_TRUE(presenter().Draw(&image));
        // Pixels per window unit. A picture 1080 wide from a window 540 wide gives 2.
        density_ = static_cast<float>(image.width) / static_cast<float>(presenter().window().size().width);
        return image;
    }

    // Keeps a copy when TICKS_RENDER_SHOT_DIR names a folder, to look at.
    static void Keep(const std::filesystem::path& file) {
        if (const char* dir = std::getenv("TICKS_RENDER_SHOT_DIR")) {
            // With the error code overload a folder that is missing or not writable raises no
            // exception, so keeping a copy cannot fail the test. A rerun replaces the earlier
            // copy.
            std::error_code ec;
            std::filesystem::copy_file(file, std::filesystem::path(dir) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }

    // Stays at 1 until Shoot() has measured it.
    float density_ = 1.0f;
};

TEST_F(PresenterPictureTest, DemoSceneScreenshotShowsTheWidgetTree) {
    const render::DemoScene& demo = LoadDemo();
    const std::filesystem::path file = dataDir() / "demo.png";
    ASSERT_TRUE(presenter().RunFrames(3, file.string())) << presenter().error();
    Keep(file);

    render::PixelImage image;
    std::string error;
    // The checks below read the file back rather than the frame in memory, so they cover writing
    // the PNG as well as drawing.
    ASSERT_TRUE(render::ReadPng(file.string(), image, &error)) << error;
    const render::Size drawable = presenter().window().drawableSize();
    ASSERT_EQ(image.width, drawable.width);
    ASSERT_EQ(image.height, drawable.height);
    // Worked out here because this test takes its picture through RunFrames and not through
    // Shoot(), which would set density_.
    const float density = static_cast<float>(image.width) / static_cast<float>(presenter().window().size().width);

    // Samples every second pixel both ways, about a quarter of the picture. The shift drops the
    // low byte, so pixels that differ in that byte alone count as one colour.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 2) {
        for (int x = 0; x < image.width; x += 2) colours.insert(image.At(x, y) >> 8);
    }
    EXPECT_GT(colours.size(), 100u) << "the picture is nearly blank";

    const engine::Rect header = static_cast<const engine::RectTransform&>(demo.header->transform()).canvasRect();
    // Two opposite corners, 4 units in from the edges, show that the header fills its whole
    // rectangle. The point 8 units below it shows that the fill stops there.
    EXPECT_TRUE(PixelIs(image, {header.x + 4, header.y + 4}, density, render::DemoScene::kHeaderColor));
    EXPECT_TRUE(PixelIs(image, {header.xMax() - 4, header.yMax() - 4}, density, render::DemoScene::kHeaderColor));
    EXPECT_TRUE(PixelIs(image, {270, header.yMax() + 8}, density, render::DemoScene::kBackgroundColor));

    // The title's white letters stand on the header.
    const engine::Rect title = static_cast<const engine::RectTransform&>(demo.title->transform()).canvasRect();
    // Counts pixels whose channels are all 247 or more. Blended letter edges mostly fall short of
    // that, so the count rests on the solid inner parts of the strokes.
    int white = 0;
    for (int y = static_cast<int>(title.y * density); y < static_cast<int>(title.yMax() * density); ++y) {
        for (int x = static_cast<int>(title.x * density); x < static_cast<int>(title.xMax() * density); ++x) {
            white += Near(PixelAt(image, x, y), {255, 255, 255}, 8) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 200);
}

TEST_F(PresenterPictureTest, TheTwelveInlineSymbolsAreDistinctAndTintable) {
    const render::DemoScene& demo = LoadDemo();
    const render::PixelImage image = Shoot();
    const engine::Label& label = *demo.richLabel;
    const engine::Rect rect = static_cast<const engine::RectTransform&>(label.transform()).canvasRect();

    std::vector<Signature> natural;
    std::vector<Signature> tinted;
    for (const engine::TextPiece& piece : label.layout().pieces()) {
        const engine::RichRun& run = label.parsed().runs()[static_cast<std::size_t>(piece.run)];
        if (run.kind != engine::RichRunKind::Sprite) continue;
        // A piece is placed relative to its label, so the label's own corner is added before
        // scaling to pixels.
        const engine::Rect box{(rect.x + piece.x) * density_, (rect.y + piece.y) * density_, piece.width * density_,
                               piece.height * density_};
        const Signature s = SignatureOf(image, box);
        (run.tint ? tinted : natural).push_back(s);
        // The untinted symbols must come in the order of their numbers. That makes the position in
        // natural the symbol number, which the messages and the gear lookup below rely on.
        if (!run.tint) {
            EXPECT_EQ(run.sprite, static_cast<int>(natural.size()) - 1);
        }
    }
    // Fatal, because the code below indexes both lists by these sizes.
    ASSERT_EQ(natural.size(), static_cast<std::size_t>(render::kSpriteIconCount));
    ASSERT_EQ(tinted.size(), 1u);

    // What a symbol's square would give if nothing were drawn in it: the background colour in all
    // 36 cells.
    Signature background{};
    for (std::size_t i = 0; i < background.size(); i += 3) {
        const Rgb bg = ToRgb(render::DemoScene::kBackgroundColor);
        background[i] = static_cast<float>(bg.r);
        background[i + 1] = static_cast<float>(bg.g);
        background[i + 2] = static_cast<float>(bg.b);
    }
    for (int i = 0; i < render::kSpriteIconCount; ++i) {
        EXPECT_GT(Distance(natural[static_cast<std::size_t>(i)], background), 10.0f) << "symbol " << i << " is blank";
        // Starting at i + 1 compares each pair once and no symbol with itself; twelve symbols make
        // 66 pairs.
        for (int j = i + 1; j < render::kSpriteIconCount; ++j) {
            EXPECT_GT(Distance(natural[static_cast<std::size_t>(i)], natural[static_cast<std::size_t>(j)]), 8.0f)
                << "symbols " << i << " and " << j << " look alike";
        }
    }

    // The tinted gear is red all over, the plain one steel grey.
    auto mean = [](const Signature& s, int k) {
        float sum = 0.0f;
        for (std::size_t i = static_cast<std::size_t>(k); i < s.size(); i += 3) sum += s[i];
        return sum / 36.0f;
    };
    const Signature& gear = natural[static_cast<std::size_t>(render::SpriteIcon::Gears)];
    EXPECT_GT(mean(tinted[0], 0), mean(tinted[0], 1) + 30.0f);
    EXPECT_LT(std::fabs(mean(gear, 0) - mean(gear, 1)), 20.0f);
}

TEST_F(PresenterPictureTest, MaskHidesContentOutsideTheScrollView) {
    const render::DemoScene& demo = LoadDemo();
    const engine::Rect view = static_cast<const engine::RectTransform&>(demo.scroll->transform()).canvasRect();
    const engine::Rect content = demo.scroll->content()->canvasRect();
    // Without this the check below the view would prove nothing. The list has to reach more than
    // 10 units past the view, so that unmasked rows would cover the point 6 units under it.
    ASSERT_GT(content.yMax(), view.yMax() + 10.0f) << "the list should run past the view";
    ASSERT_LT(view.yMax() + 6.0f, 960.0f);

    const render::PixelImage image = Shoot();
    // Inside the view a row shows; just under it, where the rest of the list
    // lies, only the background.
    EXPECT_FALSE(PixelIs(image, {view.x + 300, view.y + 20}, density_, render::DemoScene::kBackgroundColor));
    EXPECT_TRUE(PixelIs(image, {view.x + 300, view.yMax() + 6}, density_, render::DemoScene::kBackgroundColor));
}

TEST_F(PresenterPictureTest, AnOpenDropdownListIsDrawnOnTopAndTakesThePick) {
    const render::DemoScene& demo = LoadDemo();
    PushClick(Center(*demo.dropdown));
    // The click is queued input and takes effect in the next frame, so a frame has to run before
    // the list is looked at.
    presenter().Frame(kFrame);
    ASSERT_TRUE(demo.dropdown->isExpanded());

    const render::PixelImage image = Shoot();
    // The rows cover the widgets under them: the chosen row marked, the others white.
    const engine::Rect chosen = demo.dropdown->ItemRect(0);
    const engine::Rect other = demo.dropdown->ItemRect(2);
    // Both points lie 6 units in from the right end of their row, at half its height. The marked
    // row's colour comes to 204, 224, 255.
    EXPECT_TRUE(PixelIs(image, {chosen.xMax() - 6, chosen.center().y}, density_, {0.80f, 0.88f, 1.0f}));
    EXPECT_TRUE(PixelIs(image, {other.xMax() - 6, other.center().y}, density_, engine::Color::white()));

    // The row is asked for while the list is still open. Row 0 was the chosen one, so picking row
    // 1 shows up as a change of value.
    PushClick(demo.dropdown->ItemRect(1).center());
    presenter().Frame(kFrame);
    EXPECT_FALSE(demo.dropdown->isExpanded());
    EXPECT_EQ(demo.dropdown->value(), 1);
    EXPECT_EQ(demo.dropdown->captionText()->text(), "Scientific");
}

TEST_F(PresenterPictureTest, LabelsMeasureWithThePresentersFont) {
    // Compares addresses: layout has to measure with the very object the presenter draws from, or
    // text would not fit the boxes made for it.
    EXPECT_EQ(&engine::ActiveTextMeasurer(), &presenter().fonts());
    const engine::TextMeasurer& font = engine::ActiveTextMeasurer();
    // A real font: wide letters are wide, bold is wider, sizes scale.
    EXPECT_GT(font.Advance("WWWW", 30, false, false), 1.5f * font.Advance("iiii", 30, false, false));
    EXPECT_GT(font.Advance("Gems", 30, true, false), font.Advance("Gems", 30, false, false));
    EXPECT_NEAR(font.Advance("Gems", 60, false, false), 2.0f * font.Advance("Gems", 30, false, false), 0.01f);

    // Closing must take the presenter's font out of use for layout, so that later measuring does
    // not go through a closed presenter.
    presenter().Close();
    EXPECT_NE(&engine::ActiveTextMeasurer(), &presenter().fonts());
    EXPECT_FALSE(presenter().isOpen());
}

TEST_F(PresenterPictureTest, ScreenshotFailuresAreReported) {
    LoadDemo();
    // Zero frames leave no picture to save, which counts as a failure with a message and not as an
    // empty success.
    EXPECT_FALSE(presenter().RunFrames(0, (dataDir() / "none.png").string()));
    EXPECT_FALSE(presenter().error().empty());

    // The folder does not exist, so the write fails after the frame has run. The message has to
    // contain the full path, and the folder must not be created on the way.
    const std::string missing = (dataDir() / "no-such-folder" / "shot.png").string();
    EXPECT_FALSE(presenter().RunFrames(1, missing));
    EXPECT_NE(presenter().error().find(missing), std::string::npos) << presenter().error();
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace ticks::test
