// What the drawer leaves out and fades: rows a scroll view's mask hides are
// not built at all, and the caption of a button the player cannot use is
// drawn faint.

#include "PresenterFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/WidgetBuilders.h"

namespace ticks::test {
namespace {

class DrawerCulling : public PresenterFixture {
protected:
    // A masked view 300 units tall over a column of `rows` rows of 50.
    void BuildList(int rows) {
        // The row count is captured by value, the only thing the builder needs from outside.
        BuildScene("List", [rows](engine::Scene&) {
            engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::GameObject& view = engine::CreateTopLeft("View", canvas, 20, 20, 500, 300);
            engine::AddImage(view, {0, 0, 0, 1});
            view.AddComponent<engine::Mask>();
            // The column is as tall as all its rows together: ten rows make 500 units, already
            // more than the 300 the mask shows.
            engine::GameObject& column = engine::CreateTopLeft("Column", view, 0, 0, 500, 50.0f * rows);
            auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
            // Rows are meant to keep their preferred 50 units and not be stretched.
            group.SetChildForceExpandHeight(false);
            for (int i = 0; i < rows; ++i) {
                engine::GameObject& row = engine::GameObject::CreateUI("Row", &column);
                row.AddComponent<engine::LayoutElement>().SetPreferredHeight(50.0f);
                engine::AddImage(row, {0.3f, 0.4f, 0.6f, 1.0f}, "round");
                engine::AddLabel(engine::CreateStretched("Text", row), "A row of the list", 20, {1, 1, 1, 1});
            }
        });
        // The layout has to place the rows before a draw list can tell which of them are in view.
        presenter().Frame(kFrame);
    }
};

TEST_F(DrawerCulling, RowsOutsideTheMaskCostNothing) {
    BuildList(10);
    const int ten = presenter().BuildDrawList();
    BuildList(1000);
    const int thousand = presenter().BuildDrawList();
    // Guards the comparison below, which two empty lists would also satisfy.
    EXPECT_GT(ten, 0);
    // The view has room for 300 / 50 = 6 rows in both lists, so the 990 extra rows must add
    // nothing.
    EXPECT_EQ(thousand, ten) << "only the rows in view are built";
}

TEST_F(DrawerCulling, ACaptionUnderAButtonOutOfUseIsFaint) {
    engine::Button* button = nullptr;
    BuildScene("Button", [&](engine::Scene&) {
        engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& object = engine::CreateTopLeft("Button", canvas, 20, 20, 300, 80);
        engine::AddImage(object, {0, 0, 0, 1});
        button = &object.AddComponent<engine::Button>();
        engine::AddLabel(engine::CreateStretched("Caption", object), "MMMMMMMM", 60, {1, 1, 1, 1},
                         engine::TextAnchor::MiddleCenter);
    });
    presenter().Frame(kFrame);
    // Draws the current state and returns the highest red value found in the caption's area. Red
    // is enough, because the caption is white on a black image.
    const auto brightest = [&] {
        render::PixelImage image;
        EXPECT_TRUE(presenter().Draw(&image));
        // The picture may have more pixels than the window has logical units. At twice the width
        // the density is 2, and rows 30 to 90 become 60 to 180.
        const float density = static_cast<float>(image.width) / static_cast<float>(presenter().window().size().width);
        int best = 0;
        // The area scanned stays inside the button, which spans 20 to 320 across and 20 to 100
        // down, so its surroundings do not count.
        for (int y = static_cast<int>(30 * density); y < static_cast<int>(90 * density); ++y) {
            for (int x = static_cast<int>(40 * density); x < static_cast<int>(300 * density); ++x) {
                // At() packs a pixel with red in the top byte, hence the shift by 24.
                best = std::max(best, static_cast<int>(image.At(x, y) >> 24));
            }
        }
        return best;
    };
    const int live = brightest();
    button->SetInteractable(false);
    // No engine frame runs after the change, so drawing alone must pick up the new state.
    const int outOfUse = brightest();
    EXPECT_GT(live, 200);
    // The limit is relative to the live caption: a live value of 240 requires less than 160.
    EXPECT_LT(outOfUse, live * 2 / 3);

    // A button that keeps an opaque look when out of use keeps its text too.
    engine::ColorBlock colors = button->colors();
    // The alpha of 1 is what makes this look opaque. The other channels exceed 1, yet the caption
    // must come out exactly as bright as the live one.
    colors.disabledColor = {1.2f, 1.2f, 1.2f, 1.0f};
    button->SetColors(colors);
    EXPECT_EQ(brightest(), live);
}

}  // namespace
}  // namespace ticks::test
