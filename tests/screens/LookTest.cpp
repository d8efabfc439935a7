/*
 * Measures the geometry that the look builders produce. Each test builds a scene inside a lambda,
 * steps one frame, rebuilds the dirty layouts and compares canvas rectangles, in which y grows
 * downwards from the top of the screen. The parts are kept in locals declared outside the lambda,
 * because the expectations run after the scene is built. Content added after a rebuild needs
 * another rebuild before it is measured.
 */
#include "ScreensFixture.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"
#include "screens/look/Look.h"

#include <gtest/gtest.h>

namespace ticks::test {
namespace {

using game::look::ScreenLayout;

class LookTest : public EngineFixture {};

engine::Rect CanvasRect(const engine::GameObject& object) {
    // The cast is unchecked, so only objects whose transform is a RectTransform may be passed in.
    return static_cast<const engine::RectTransform&>(object.transform()).canvasRect();
}

TEST_F(LookTest, ScreenLayoutStacksHeaderPanelAreaAndFooter) {
    ScreenLayout layout;
    BuildScene("Look", [&](engine::Scene&) { layout = game::look::MakeScreenLayout(); });
    StepFrames(1);
    engine::LayoutRebuilder::RebuildDirty();
    const engine::Rect header = CanvasRect(*layout.header), area = CanvasRect(*layout.panelArea),
                       footer = CanvasRect(*layout.footer);
    EXPECT_FLOAT_EQ(header.y, 0.0f);
    EXPECT_FLOAT_EQ(header.height, game::look::kHeaderHeight);
    EXPECT_FLOAT_EQ(area.y, game::look::kHeaderHeight);
    EXPECT_FLOAT_EQ(footer.yMax(), game::look::kScreenHeight);
    EXPECT_FLOAT_EQ(footer.height, game::look::kFooterHeight);
    // Together with the checks above this leaves no gap or overlap: the area starts at the
    // header's height and ends at the screen height less the footer's, which is where the footer
    // begins.
    EXPECT_FLOAT_EQ(area.height, game::look::kScreenHeight - game::look::kHeaderHeight - game::look::kFooterHeight);
    EXPECT_FLOAT_EQ(area.width, game::look::kScreenWidth);
}

// A popup's card is as tall as its content and stays centred when the
// content grows.
TEST_F(LookTest, PopupCardGrowsWithItsBodyAroundTheCentre) {
    game::look::PopupParts popup;
    BuildScene("Look", [&](engine::Scene&) {
        ScreenLayout layout = game::look::MakeScreenLayout();
        popup = game::look::Popup("Popup", layout.canvas, "Title", 400.0f);
        game::look::Text(*popup.body, "Line", "one", game::look::kBodySize);
    });
    StepFrames(1);
    engine::LayoutRebuilder::RebuildDirty();
    // A copy of the rectangle, so the rebuild after the second line leaves the first measurement
    // as it was.
    const engine::Rect small = CanvasRect(*popup.card);
    EXPECT_FLOAT_EQ(small.width, 400.0f);
    EXPECT_NEAR(small.center().y, game::look::kScreenHeight / 2, 0.5f);

    game::look::Text(*popup.body, "Line2", "two", game::look::kBodySize);
    engine::LayoutRebuilder::RebuildDirty();
    const engine::Rect large = CanvasRect(*popup.card);
    // One more line adds its own height and the gap of 10 before it, and nothing else.
    EXPECT_NEAR(large.height - small.height, game::look::LineHeight(game::look::kBodySize) + 10.0f, 0.5f);
    EXPECT_NEAR(large.center().y, game::look::kScreenHeight / 2, 0.5f);
}

// Rows of a scroll list stand one under the other from the top of the
// viewport, and the content is as tall as its rows.
TEST_F(LookTest, ScrollColumnContentGrowsWithItsRows) {
    game::look::ScrollList list;
    BuildScene("Look", [&](engine::Scene&) {
        ScreenLayout layout = game::look::MakeScreenLayout();
        engine::GameObject& panel = game::look::PanelRoot("Panel", *layout.panelArea);
        list = game::look::ScrollColumn("List", panel, 8.0f);
        for (int i = 0; i < 30; ++i) game::look::Size(engine::GameObject::CreateUI("Row", list.content), -1, 100);
    });
    StepFrames(1);
    engine::LayoutRebuilder::RebuildDirty();
    const engine::Rect viewport = CanvasRect(*list.viewport), content = CanvasRect(*list.content);
    EXPECT_FLOAT_EQ(content.y, viewport.y);
    // Thirty rows have 29 gaps between them: 3000 + 232 = 3232.
    EXPECT_FLOAT_EQ(content.height, 30 * 100.0f + 29 * 8.0f);
    // The rows must overflow the viewport, or a content merely stretched to the viewport could not
    // be told from one that follows its rows.
    EXPECT_LT(viewport.height, content.height);
    const engine::Rect second = CanvasRect(*list.content->children()[1]);
    EXPECT_FLOAT_EQ(second.y, viewport.y + 108.0f);
}

}  // namespace
}  // namespace ticks::test

namespace ticks::test {
namespace {

// A card with a flexible child inside stands in a cell of its own height:
// the scroll list under it gets the space left over.
TEST_F(LookTest, ACardNeverClaimsTheSpaceLeftInItsColumn) {
    engine::GameObject* card = nullptr;
    game::look::ScrollList list;
    BuildScene("Look", [&](engine::Scene&) {
        ScreenLayout layout = game::look::MakeScreenLayout();
        engine::GameObject& panel = game::look::PanelRoot("Panel", *layout.panelArea);
        card = &game::look::Card("Card", panel);
        game::look::Size(game::look::Row("Flexible", *card), -1.0f, 40.0f, -1.0f, 1.0f);
        list = game::look::ScrollColumn("List", panel);
    });
    StepFrames(1);
    engine::LayoutRebuilder::RebuildDirty();
    const engine::Rect cardRect = CanvasRect(*card), listRect = CanvasRect(*list.viewport);
    // The row's 40 plus the 24 the card adds around its content gives 64, although the row inside
    // is flexible.
    EXPECT_FLOAT_EQ(cardRect.height, 40.0f + 24.0f);
    EXPECT_FLOAT_EQ(listRect.y, cardRect.yMax() + game::look::kSpacing);
    // The list reaches down to the panel's bottom padding, which shows that the leftover height
    // went to it and not to the card.
    EXPECT_FLOAT_EQ(listRect.yMax(), game::look::kScreenHeight - game::look::kFooterHeight - game::look::kPanelPadding);
}

}  // namespace
}  // namespace ticks::test
