/*
 * Lays out a small set of UI children with the auto-expanding grid and compares the resulting
 * rectangles, reported sizes and queued rebuilds with values worked out by hand. Build creates a
 * container and its cells, the test then changes the grid's settings, and Layout forces a rebuild
 * and reads the cells back in top-left coordinates. The container, grid and cell pointers are
 * shared through the fixture, so Build has to run before anything else touches them.
 */
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/base/AutoExpandGridLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Grid = game::AutoExpandGridLayoutGroup;
using engine::Rect;
using engine::RectOffset;
using engine::TextAnchor;
using engine::Vector2;

// Rectangles below are (left, top, width, height) inside the container,
// measured from its top-left corner.
class BaseAutoExpandGrid : public ticks::test::EngineFixture {
protected:
    // Replaces the fixture's pointers with those of a newly built grid, so a test can call it once
    // per table row and start from default settings.
    void Build(Vector2 size, int children) {
        BuildScene("Grid", [&](engine::Scene&) {
            engine::GameObject& root = engine::GameObject::CreateUI("grid");
            container = static_cast<engine::RectTransform*>(&root.transform());
            container->SetSizeDelta(size);
            grid = &root.AddComponent<Grid>();
            // Drops the pointers gathered by an earlier Build, which would otherwise be measured
            // along with the new cells.
            cells.clear();
            for (int i = 0; i < children; ++i) {
                engine::GameObject& child = engine::GameObject::CreateUI("cell " + std::to_string(i), &root);
                cells.push_back(static_cast<engine::RectTransform*>(&child.transform()));
            }
        });
    }
    // Forces the rebuild at once instead of waiting for a frame, then returns the cells in
    // creation order, which is the order the expected lists use.
    std::vector<Rect> Layout() {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
        std::vector<Rect> placed;
        const Rect outer = container->worldRect();
        for (const engine::RectTransform* cell : cells) {
            const Rect r = cell->worldRect();
            // World y grows upwards, so the distance from the top is the container's top edge
            // minus the cell's top edge. A cell hanging above the container gets a negative y.
            placed.emplace_back(r.x - outer.x, outer.yMax() - r.yMax(), r.width, r.height);
        }
        return placed;
    }

    // Borrowed pointers into the scene, null until Build has run.
    engine::RectTransform* container = nullptr;
    Grid* grid = nullptr;
    std::vector<engine::RectTransform*> cells;
};

// Expands a list of top-left corners into rectangles that share one size, since the grid gives its
// cells equal sizes.
std::vector<Rect> Cells(float w, float h, std::initializer_list<Vector2> corners) {
    std::vector<Rect> rects;
    for (const Vector2 c : corners) rects.emplace_back(c.x, c.y, w, h);
    return rects;
}

TEST_F(BaseAutoExpandGrid, PlacesFiveChildrenForEachSetting) {
    using C = Grid::Constraint;
    using A = Grid::Axis;
    using K = Grid::Corner;
    // One combination of settings and the rectangles expected for five children, listed by child
    // index rather than by position on screen.
    struct Case {
        const char* name;
        C constraint;
        A axis;
        K corner;
        bool flexibleSize;
        Vector2 spacing;
        RectOffset padding;
        TextAnchor alignment;
        Vector2 container;
        std::vector<Rect> expected;
    };
    const Vector2 box{300.0f, 200.0f};
    // Padding is not subtracted when the expanded cell size is worked out: the padded case below
    // has 20 of it across, yet its cells still share the full 300.
    const float third = 280.0f / 3.0f;  // (300 - 2 x 10) / 3 columns
    // Two columns for five children make three rows, so a cell is (300 - 10) / 2 = 145 wide and
    // (200 - 2 x 10) / 3 = 60 high. The centred case takes its start offset from nominal 100 x 100
    // cells: across, 2 x 100 + 10 + 20 padding = 230 leaves 70, and half of that plus the left
    // padding gives 45; down, 3 x 100 + 20 + 20 = 340 exceeds 200 by 140, giving -70 + 10 = -60.
    // Rows then advance by the expanded 60 + 10.
    const Case cases[] = {
        {"two fixed columns", C::FixedColumnCount, A::Horizontal, K::UpperLeft, true, {10, 10}, {}, TextAnchor::UpperLeft,
         box, Cells(145, 60, {{0, 0}, {155, 0}, {0, 70}, {155, 70}, {0, 140}})},
        {"upper right mirrors columns", C::FixedColumnCount, A::Horizontal, K::UpperRight, true, {10, 10}, {},
         TextAnchor::UpperLeft, box, Cells(145, 60, {{155, 0}, {0, 0}, {155, 70}, {0, 70}, {155, 140}})},
        {"lower left mirrors rows", C::FixedColumnCount, A::Horizontal, K::LowerLeft, true, {10, 10}, {},
         TextAnchor::UpperLeft, box, Cells(145, 60, {{0, 140}, {155, 140}, {0, 70}, {155, 70}, {0, 0}})},
        {"lower right mirrors both", C::FixedColumnCount, A::Horizontal, K::LowerRight, true, {10, 10}, {},
         TextAnchor::UpperLeft, box, Cells(145, 60, {{155, 140}, {0, 140}, {155, 70}, {0, 70}, {155, 0}})},
        {"flexible with FlexibleSize is two fixed rows", C::Flexible, A::Horizontal, K::UpperLeft, true, {0, 0}, {},
         TextAnchor::UpperLeft, box, Cells(100, 100, {{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}})},
        {"fixed rows filled vertically, padded", C::FixedRowCount, A::Vertical, K::UpperLeft, true, {10, 20},
         {5, 15, 10, 0}, TextAnchor::UpperLeft, box,
         Cells(third, 90, {{5, 10}, {5, 120}, {5 + third + 10, 10}, {5 + third + 10, 120}, {5 + 2 * (third + 10), 10}})},
        {"centred block overflows the padding", C::FixedColumnCount, A::Horizontal, K::UpperLeft, true, {10, 10},
         {10, 10, 10, 10}, TextAnchor::MiddleCenter, box,
         Cells(145, 60, {{45, -60}, {200, -60}, {45, 10}, {200, 10}, {45, 80}})},
        {"FlexibleSize off keeps the nominal height", C::FixedColumnCount, A::Horizontal, K::UpperLeft, false, {10, 10},
         {}, TextAnchor::UpperLeft, box, Cells(145, 100, {{0, 0}, {155, 0}, {0, 110}, {155, 110}, {0, 220}})},
        {"flexible fits whole cells, widened", C::Flexible, A::Horizontal, K::UpperLeft, false, {0, 0}, {},
         TextAnchor::UpperLeft, {320, 250},
         Cells(320.0f / 3.0f, 100,
               {{0, 0}, {320.0f / 3.0f, 0}, {640.0f / 3.0f, 0}, {0, 100}, {320.0f / 3.0f, 100}})},
        {"flexible fits whole cells, vertical axis", C::Flexible, A::Vertical, K::UpperLeft, false, {0, 0}, {},
         TextAnchor::UpperLeft, box, Cells(100, 100, {{0, 0}, {0, 100}, {100, 0}, {100, 100}, {200, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.container, 5);
        grid->SetConstraint(c.constraint);
        // Also matters for the Flexible case with FlexibleSize on, which uses the count as its
        // number of rows. With FlexibleSize off, Flexible derives the count from the container:
        // 320 / 100 gives three columns.
        grid->SetConstraintCount(2);
        grid->SetStartAxis(c.axis);
        grid->SetStartCorner(c.corner);
        grid->FlexibleSize = c.flexibleSize;
        grid->SetSpacing(c.spacing);
        grid->SetPadding(c.padding);
        grid->SetChildAlignment(c.alignment);
        const std::vector<Rect> placed = Layout();
        // Stops here on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(placed.size(), c.expected.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            EXPECT_NEAR(placed[i].x, c.expected[i].x, 1e-3f);
            EXPECT_NEAR(placed[i].y, c.expected[i].y, 1e-3f);
            EXPECT_NEAR(placed[i].width, c.expected[i].width, 1e-3f);
            EXPECT_NEAR(placed[i].height, c.expected[i].height, 1e-3f);
        }
        // The layout pins both anchors of each cell to the container's top-left corner, whichever
        // start corner was chosen, and registers the grid as the cell's driver.
        for (const engine::RectTransform* cell : cells) {
            EXPECT_EQ(cell->anchorMin(), Vector2(0.0f, 1.0f));
            EXPECT_EQ(cell->anchorMax(), Vector2(0.0f, 1.0f));
            EXPECT_EQ(cell->drivenBy(), grid);
        }
    }
}

// Leaves the constraint count at its default, so the expected width of (300 - 10) / 2 = 145 also
// depends on that default being two. Two rows in a height of 200 give 100 each.
TEST_F(BaseAutoExpandGrid, ThreeChildrenInTwoColumnsStartTheSecondRowAtTheLeft) {
    Build({300, 200}, 3);
    grid->SetConstraint(Grid::Constraint::FixedColumnCount);
    grid->SetSpacing({10, 0});
    const std::vector<Rect> placed = Layout();
    EXPECT_EQ(placed[0], Rect(0, 0, 145, 100));
    EXPECT_EQ(placed[1], Rect(155, 0, 145, 100));
    EXPECT_EQ(placed[2], Rect(0, 100, 145, 100));
}

TEST_F(BaseAutoExpandGrid, ReportsItsSizesPerMode) {
    using C = Grid::Constraint;
    // The single height serves as both the minimum and the preferred height.
    struct Case {
        const char* name;
        C constraint;
        bool flexibleSize;
        float minWidth;
        float preferredWidth;
        float height;
    };
    // Padding 20 across and 10 down, spacing 10, cells 100, five children.
    const Case cases[] = {
        {"fixed columns", C::FixedColumnCount, true, 230, 230, 330},
        {"fixed rows", C::FixedRowCount, true, 340, 340, 220},
        {"flexible as rows", C::Flexible, true, 340, 340, 220},
        {"flexible square", C::Flexible, false, 120, 340, 330},
    };
    // Sizes are built from nominal cells, not expanded ones: two columns need 20 + 2 x 100 + 10 =
    // 230, three need 340. The square mode needs at least one column, 20 + 100 = 120, and prefers
    // three for five children. Its height follows the columns that fit in 300, which is two, so
    // three rows take 10 + 3 x 100 + 20 = 330.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({300, 200}, 5);
        grid->SetConstraint(c.constraint);
        grid->FlexibleSize = c.flexibleSize;
        grid->SetSpacing({10, 10});
        grid->SetPadding({10, 10, 5, 5});
        // Run for its side effect of recomputing the sizes read below; the rectangles are not
        // needed.
        Layout();
        EXPECT_EQ(grid->minWidth(), c.minWidth);
        EXPECT_EQ(grid->preferredWidth(), c.preferredWidth);
        EXPECT_EQ(grid->flexibleWidth(), -1.0f);
        EXPECT_EQ(grid->minHeight(), c.height);
        EXPECT_EQ(grid->preferredHeight(), c.height);
        EXPECT_EQ(grid->flexibleHeight(), -1.0f);
    }
}

TEST_F(BaseAutoExpandGrid, SettingAPropertyQueuesALayout) {
    Build({300, 200}, 2);
    // Flushes whatever building the grid has queued, so the counts below reflect only the setter
    // calls.
    engine::LayoutRebuilder::RebuildDirty();
    ASSERT_EQ(engine::LayoutRebuilder::pendingCount(), 0u);
    grid->SetCellSize({50, 50});
    EXPECT_EQ(engine::LayoutRebuilder::pendingCount(), 1u);
    engine::LayoutRebuilder::RebuildDirty();
    grid->SetCellSize({50, 50});
    EXPECT_EQ(engine::LayoutRebuilder::pendingCount(), 0u) << "an unchanged value queues nothing";
    // A count below one is raised to one.
    grid->SetConstraintCount(0);
    EXPECT_EQ(grid->constraintCount(), 1);
}

} // namespace
