// Rectangles of rect transforms and the layout groups that place them.

#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace engine;
using ticks::test::ExpectRect;
using ticks::test::UiFixture;

// Checks where rectangles end up: canvas size and safe area, anchored rect transforms, then the
// vertical, horizontal and grid groups. The tests set sizes and options, run a rebuild where a
// group is involved, and compare the result mostly in canvas units, counted from the upper-left
// corner with y downwards. That rebuild has to stand between a change to a group or its children
// and the check that reads the rectangles. The derived fixtures add a list with three rows or a
// grid to this one.
class UiLayoutTest : public UiFixture {
protected:
    // A 400 x 200 panel centred on the canvas: canvas-space (70, 380).
    GameObject& Panel() {
        GameObject& panel = GameObject::CreateUI("Panel", canvasObject);
        Rt(panel).SetSizeDelta({400.0f, 200.0f});
        return panel;
    }
};

// A window of another shape: the geometric blend gives a wide window less
// than the reference height; expand keeps both reference sides and adds room.
TEST_F(UiLayoutTest, AnExpandingCanvasNeverFallsShortOfTheReference) {
    struct Case {
        float width, height;
        bool expand;
        float canvasWidth, canvasHeight;
    };
    // Expanding rows divide the screen by the smaller of width / 540 and height / 960. For 900 x
    // 800 these are 1.667 and 0.833, and dividing by 0.833 gives 1080 x 960. The last row divides
    // by the geometric mean of 2 and 1, about 1.414.
    const Case cases[] = {
        {900, 800, true, 1080, 960},   // wide: room across
        {540, 1200, true, 540, 1200},  // tall: room downwards
        {405, 720, true, 540, 960},    // the reference shape, smaller
        {1080, 960, false, 763.68f, 678.82f},  // the blend: shorter than the reference
    };
    for (const Case& c : cases) {
        canvas->SetExpand(c.expand);
        canvas->SetScreenSize({c.width, c.height});
        EXPECT_NEAR(canvas->size().x, c.canvasWidth, 0.01f) << c.width << " x " << c.height;
        EXPECT_NEAR(canvas->size().y, c.canvasHeight, 0.01f) << c.width << " x " << c.height;
    }
}

TEST_F(UiLayoutTest, CanvasCoversTheReferenceResolution) {
    ExpectRect(Rt(*canvasObject).canvasRect(), 0, 0, 540, 960);
    ExpectRect(Rt(*canvasObject).worldRect(), 0, 0, 540, 960);
    canvas->SetScreenSize({1080.0f, 1920.0f});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    ExpectRect(Rt(*canvasObject).canvasRect(), 0, 0, 540, 960);

    // The safe area follows the screen's free region, in canvas units.
    GameObject& safe = GameObject::CreateUI("Popup Safe Area", canvasObject);
    auto& area = safe.AddComponent<SafeArea>();
    ExpectRect(Rt(safe).canvasRect(), 0, 0, 540, 960);
    // Given in screen pixels. At scale 2 the 80 pixels at the top become 40 units and the height
    // of 1760 becomes 880. The rect is read after a frame has run, while appliedArea keeps the
    // pixel values.
    canvas->SetSafeArea({0.0f, 80.0f, 1080.0f, 1760.0f});
    StepFrames(1);
    ExpectRect(Rt(safe).canvasRect(), 0, 40, 540, 880);
    EXPECT_EQ(area.appliedArea(), Rect(0.0f, 80.0f, 1080.0f, 1760.0f));

    // Another aspect keeps a blend of the reference width and height.
    canvas->SetScreenSize({1080.0f, 1080.0f});
    // The two factors are 1080 / 540 = 2 and 1080 / 960 = 1.125. The root of their product is 1.5,
    // and 1080 / 1.5 = 720.
    EXPECT_NEAR(canvas->size().x, 720.0f, 1e-2f);
    EXPECT_NEAR(canvas->size().y, 720.0f, 1e-2f);
}

TEST_F(UiLayoutTest, RectsForAnchorsAndPivots) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect local, onCanvas;
    };
    // Size is the span between the anchors plus the size delta; local rectangles count from the
    // pivot with y up. The inset row gets 400 - 40 = 360 by 200 - 60 = 140. Its anchored position
    // moves the centre from (270, 480) by 10 left and 10 down to (260, 490), which puts the canvas
    // corner at (80, 420).
    const Case cases[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {70, 380, 400, 200}},
        {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-10, -10}, {-180, -70, 360, 140},
         {80, 420, 360, 140}},
        {"top-left point", {0, 1}, {0, 1}, {0, 1}, {50, 30}, {5, -6}, {0, -30, 50, 30}, {75, 386, 50, 30}},
        {"centre point, pivot lower-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {50, 30}, {0, 0}, {-50, 0, 50, 30},
         {220, 450, 50, 30}},
        {"horizontal stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-20, 40}, {0, 0}, {-190, -20, 380, 40},
         {80, 460, 380, 40}},
        {"bottom-right point", {1, 0}, {1, 0}, {1, 0}, {100, 20}, {-4, 8}, {-100, 0, 100, 20}, {366, 552, 100, 20}},
    };
    GameObject& panel = Panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = Rt(GameObject::CreateUI(c.name, &panel));
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt.rect(), c.local.x, c.local.y, c.local.width, c.local.height);
        ExpectRect(rt.canvasRect(), c.onCanvas.x, c.onCanvas.y, c.onCanvas.width, c.onCanvas.height);
    }
}

TEST_F(UiLayoutTest, OffsetsAndEdgesAndParentResize) {
    GameObject& panel = Panel();
    RectTransform& rt = Rt(GameObject::CreateUI("Child", &panel));
    rt.SetAnchors({0, 0}, {1, 1});
    // Offsets move the lower-left and upper-right corners with y up. On the canvas the child then
    // runs from x 80 to 440 and from y 420 to 560, so the upper offset of -40 sets the top edge.
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
    ExpectRect(rt.canvasRect(), 80, 420, 360, 140);

    // A stretched child follows its parent.
    Rt(panel).SetSizeDelta({500.0f, 300.0f});
    ExpectRect(rt.canvasRect(), 30, 370, 460, 240);

    // Each call ties one axis to an edge with a fixed size in place of stretching, so it takes
    // both to pin the child into the corner.
    rt.SetInsetAndSizeFromParentEdge(RectEdge::Right, 15, 60);
    rt.SetInsetAndSizeFromParentEdge(RectEdge::Top, 5, 25);
    ExpectRect(rt.canvasRect(), 20 + 500 - 15 - 60, 330 + 5, 60, 25);

    // The plain transform is kept in step: world positions are canvas units, y up.
    const Vector3 world = rt.position();
    // The position is that of the pivot, here the centre, hence half the width and height.
    // Subtracting from 960 turns y upwards.
    EXPECT_NEAR(world.x, 445 + 30, 1e-3f);
    EXPECT_NEAR(world.y, 960 - 335 - 12.5f, 1e-3f);
}

// Exposes the base's start offset to check it against the rule.
class ProbeGroup : public LayoutGroup {
public:
    using LayoutGroup::GetStartOffset;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
};

TEST_F(UiLayoutTest, StartOffsetAppliesPaddingAndAlignment) {
    GameObject& box = Box("Box", nullptr, 0, 0, 300, 200);
    auto& group = box.AddComponent<ProbeGroup>();
    // The order is left, right, top, bottom, so padding takes 40 of the width and 20 of the
    // height, and a block starts at (10, 5) at the earliest.
    group.SetPadding({10, 30, 5, 15});
    struct Case {
        TextAnchor alignment;
        float x, y;  // for a block of 100 x 50
    };
    // x = 10 + (300 - 40 - 100) * f, y = 5 + (200 - 20 - 50) * f
    const Case cases[] = {
        {TextAnchor::UpperLeft, 10, 5},      {TextAnchor::UpperCenter, 90, 5},  {TextAnchor::UpperRight, 170, 5},
        {TextAnchor::MiddleLeft, 10, 70},    {TextAnchor::MiddleCenter, 90, 70}, {TextAnchor::LowerRight, 170, 135},
    };
    for (const Case& c : cases) {
        group.SetChildAlignment(c.alignment);
        // Axis 0 is horizontal and 1 vertical. The factor f is 0, 0.5 or 1 by alignment, so
        // MiddleCenter gives x = 10 + 160 * 0.5 = 90 and y = 5 + 130 * 0.5 = 70.
        EXPECT_FLOAT_EQ(group.GetStartOffset(0, 100), c.x) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(group.GetStartOffset(1, 50), c.y) << static_cast<int>(c.alignment);
    }
}

class UiVerticalLayoutTest : public UiLayoutTest {
protected:
    // The inherited setup runs first, because the objects made here build on the fixture's state.
    // Rows carry a preferred size and also a plain one of 30 x 30, which counts when the group
    // does not control that side.
    void SetUp() override {
        UiLayoutTest::SetUp();
        container = &Box("List", nullptr, 100, 100, 200, 300);
        group = &container->AddComponent<VerticalLayoutGroup>();
        group->SetPadding({10, 10, 20, 20});
        group->SetSpacing(5);
        const float heights[] = {40, 50, 60};
        for (float h : heights) {
            GameObject& row = GameObject::CreateUI("Row", container);
            auto& e = row.AddComponent<LayoutElement>();
            e.SetPreferredHeight(h);
            e.SetPreferredWidth(50);
            Rt(row).SetSizeDelta({30, 30});
            rows.push_back(&Rt(row));
        }
    }

    void Rebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(*container)); }

    GameObject* container = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> rows;
};

TEST_F(UiVerticalLayoutTest, ChildRectanglesPerSetting) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        Rect expected[3];  // canvas space, the container at (100, 100)
    };
    // Padding leaves 180 x 260 from (110, 120), and the rows with two gaps need 40 + 50 + 60 + 10
    // = 160. The spare 100 stays below, is halved for the centred block, which starts at y 170, or
    // is split into 33.3 per row when height expands. Uncontrolled rows need 3 * 30 + 10 = 100, so
    // the lower-right block starts at y 120 + 160 = 280.
    const Case cases[] = {
        {"controlled, width expanded", TextAnchor::UpperLeft, true, true, true, false,
         {{110, 120, 180, 40}, {110, 165, 180, 50}, {110, 220, 180, 60}}},
        {"centred block", TextAnchor::MiddleCenter, true, true, false, false,
         {{175, 170, 50, 40}, {175, 215, 50, 50}, {175, 270, 50, 60}}},
        {"height expanded", TextAnchor::UpperLeft, true, true, true, true,
         {{110, 120, 180, 40 + 100.0f / 3}, {110, 165 + 100.0f / 3, 180, 50 + 100.0f / 3},
          {110, 220 + 200.0f / 3, 180, 60 + 100.0f / 3}}},
        {"sizes not controlled", TextAnchor::LowerRight, false, false, false, false,
         {{260, 280, 30, 30}, {260, 315, 30, 30}, {260, 350, 30, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->SetChildAlignment(c.alignment);
        group->SetChildControlWidth(c.controlWidth);
        group->SetChildControlHeight(c.controlHeight);
        group->SetChildForceExpandWidth(c.expandWidth);
        group->SetChildForceExpandHeight(c.expandHeight);
        // A controlled pass overwrites the row sizes, and the last case reads them, so they go
        // back to 30 x 30 before a rebuild.
        for (RectTransform* row : rows) row->SetSizeDelta({30, 30});
        Rebuild();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Rect& e = c.expected[i];
            ExpectRect(rows[static_cast<size_t>(i)]->canvasRect(), e.x, e.y, e.width, e.height);
        }
    }
}

TEST_F(UiVerticalLayoutTest, ReportsSizesAndShrinksTowardsMinimum) {
    group->SetChildForceExpandHeight(false);
    Rebuild();
    EXPECT_FLOAT_EQ(group->preferredHeight(), 40 + 40 + 50 + 60 + 10);
    EXPECT_FLOAT_EQ(group->preferredWidth(), 20 + 50);

    // Too little room: sizes lerp from minimum (here 20 each) to preferred;
    // 155 is half way between the total minimum 110 and preferred 200.
    for (RectTransform* row : rows) row->GetComponent<LayoutElement>()->SetMinHeight(20);
    Rt(*container).SetSizeDelta({200, 155});
    Rebuild();
    // (155 - 110) / (200 - 110) = 0.5, so the rows get 30, 35 and 40. With 40 of padding and 10 of
    // spacing they fill the 155 exactly.
    ExpectRect(rows[0]->canvasRect(), 110, 120, 180, 30);
    ExpectRect(rows[1]->canvasRect(), 110, 155, 180, 35);
    ExpectRect(rows[2]->canvasRect(), 110, 195, 180, 40);
}

TEST_F(UiVerticalLayoutTest, PendingChangesRebuildBeforeUse) {
    group->SetChildForceExpandHeight(false);
    // Works through what earlier changes have marked, without being told which object to rebuild.
    LayoutRebuilder::RebuildDirty();
    ExpectRect(rows[1]->canvasRect(), 110, 165, 180, 50);

    // Hiding a pooled row closes the gap; showing it again reopens it.
    rows[0]->gameObject().SetActive(false);
    LayoutRebuilder::RebuildDirty();
    ExpectRect(rows[1]->canvasRect(), 110, 120, 180, 50);
    rows[0]->gameObject().SetActive(true);
    group->SetSpacing(10);
    LayoutRebuilder::RebuildDirty();
    // 120 + 40 + 10: the returned row and the wider spacing are settled by the same rebuild.
    ExpectRect(rows[1]->canvasRect(), 110, 170, 180, 50);

    // An ignored child keeps its own place.
    rows[0]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::RebuildDirty();
    ExpectRect(rows[1]->canvasRect(), 110, 120, 180, 50);
    EXPECT_EQ(group->rectChildren().size(), 2u);
}

TEST_F(UiVerticalLayoutTest, NestedGroupUnderAPlainRectSettlesInOneRebuild) {
    group->SetChildForceExpandHeight(false);
    // The row between the two groups has no group of its own. The cells depend on the row's width,
    // so the outer list has to place the row before the inner one shares that width out.
    GameObject& inner = GameObject::CreateUI("Cells", &rows[0]->gameObject());
    Rt(inner).SetAnchors({0, 0}, {1, 1});
    Rt(inner).SetSizeDelta({0, 0});
    inner.AddComponent<HorizontalLayoutGroup>();
    RectTransform& left = Rt(GameObject::CreateUI("Left", &inner));
    RectTransform& right = Rt(GameObject::CreateUI("Right", &inner));
    LayoutRebuilder::RebuildDirty();
    ExpectRect(left.canvasRect(), 110, 120, 90, 40);
    ExpectRect(right.canvasRect(), 200, 120, 90, 40);

    group->SetPadding({0, 0, 0, 0});  // the row widens, and the cells with it
    LayoutRebuilder::RebuildDirty();
    // The list is now 200 wide from x 100, so the cells are 100 each. The right one happens to
    // start at 200 as before; its width and y show the change.
    ExpectRect(right.canvasRect(), 200, 100, 100, 40);
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);
}

TEST_F(UiVerticalLayoutTest, ContentSizeFitterGrowsWithRows) {
    group->SetChildForceExpandHeight(false);
    auto& fitter = container->AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::RebuildDirty();
    // 20 + 40 + 5 + 50 + 5 + 60 + 20 = 200. The box shrinks from 300 while its top edge stays at y
    // 100.
    ExpectRect(Rt(*container).canvasRect(), 100, 100, 200, 200);
    GameObject& extra = GameObject::CreateUI("Row", container);
    extra.AddComponent<LayoutElement>().SetPreferredHeight(100);
    LayoutRebuilder::RebuildDirty();
    ExpectRect(Rt(*container).canvasRect(), 100, 100, 200, 305);
    ExpectRect(Rt(extra).canvasRect(), 110, 100 + 20 + 165, 180, 100);
}

TEST_F(UiLayoutTest, OneWildChildCannotUnsettleItsList) {
    // Rows of names and server messages, one of them with a size no screen
    // draws; the list fits its rows, as scroll contents do.
    GameObject& list = Box("List", nullptr, 20, 40, 500, 100);
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    group.SetSpacing(4);
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> rows;
    // Left unbounded, 3.4e38 times the line height of 1.2 would overflow a float to infinity. The
    // percentage would give about 3.6e10, where neighbouring floats are 4096 apart, so adding a
    // plain row's height or the spacing of 4 to such a position would be lost.
    for (const char* text : {"first", "<size=3.4e38>x", "third", "<size=1e11%>a\nb", "fifth"}) {
        GameObject& row = GameObject::CreateUI(text, &list);
        row.AddComponent<Label>().SetText(text);
        rows.push_back(&Rt(row));
    }
    // Captures by reference, so the second call also covers the rows added later. A failed ASSERT
    // leaves the lambda, not the test.
    const auto expectSettled = [&] {
        const Rect whole = Rt(list).canvasRect();
        EXPECT_TRUE(std::isfinite(whole.height) && whole.height > 0.0f);
        float bottom = whole.y;
        for (const RectTransform* row : rows) {
            SCOPED_TRACE(row->gameObject().name());
            const Rect r = row->canvasRect();
            ASSERT_TRUE(std::isfinite(r.y) && std::isfinite(r.height) && std::isfinite(r.width));
            EXPECT_GT(r.height, 0.0f);
            EXPECT_GE(r.y, bottom);  // below the row before, never on it
            bottom = r.y + r.height;
        }
    };
    LayoutRebuilder::RebuildDirty();
    expectSettled();
    EXPECT_FLOAT_EQ(rows[2]->rect().height, 36.0f * 1.2f);  // a plain row keeps its own height

    // An element that asks for no end of room, before a last plain row.
    GameObject& endless = GameObject::CreateUI("endless", &list);
    // The plain row added after this one matters as much: an unbounded height here would push its
    // y to infinity.
    endless.AddComponent<LayoutElement>().SetPreferredHeight(std::numeric_limits<float>::infinity());
    rows.push_back(&Rt(endless));
    GameObject& last = GameObject::CreateUI("last", &list);
    last.AddComponent<Label>().SetText("last");
    rows.push_back(&Rt(last));
    LayoutRebuilder::RebuildDirty();
    expectSettled();
    EXPECT_LE(Rt(endless).rect().height, LayoutUtility::kMaxSize);
}

TEST_F(UiLayoutTest, HorizontalLayoutSharesSurplusByFlexibleSize) {
    GameObject& bar = Box("Bar", nullptr, 0, 0, 330, 50);
    auto& group = bar.AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    // Forced expansion gives spare room even to children without flexible size, as the
    // height-expanded list shows, so it has to be off for the cell with 0 to stay at 50.
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    group.SetChildControlHeight(false);
    group.SetChildAlignment(TextAnchor::MiddleLeft);
    const float flexible[] = {0, 1, 2};
    std::vector<RectTransform*> cells;
    for (float f : flexible) {
        GameObject& cell = GameObject::CreateUI("Cell", &bar);
        auto& e = cell.AddComponent<LayoutElement>();
        e.SetPreferredWidth(50);
        e.SetFlexibleWidth(f);
        Rt(cell).SetSizeDelta({10, 20});
        cells.push_back(&Rt(cell));
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(bar));
    // 330 - 150 - 20 = 160 surplus: one third and two thirds.
    ExpectRect(cells[0]->canvasRect(), 0, 15, 50, 20);
    ExpectRect(cells[1]->canvasRect(), 60, 15, 50 + 160.0f / 3, 20);
    ExpectRect(cells[2]->canvasRect(), 120 + 160.0f / 3, 15, 50 + 320.0f / 3, 20);
}

class UiGridLayoutTest : public UiLayoutTest {
protected:
    // Has to run before Rebuild, since container and grid are null until then. It appends to
    // cells, so a second call in one test would mix two grids.
    void Make(int children, float w = 300, float h = 300) {
        container = &Box("Grid", nullptr, 0, 0, w, h);
        grid = &container->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 10});
        for (int i = 0; i < children; ++i) cells.push_back(&Rt(GameObject::CreateUI("Cell", container)));
    }
    void Rebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(*container)); }

    GameObject* container = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
};

TEST_F(UiGridLayoutTest, CellPositionsPerCornerAxisAndAlignment) {
    using G = GridLayoutGroup;
    struct Case {
        const char* name;
        G::Constraint constraint;
        G::Corner corner;
        G::Axis axis;
        TextAnchor alignment;
        Vector2 expected[3];  // top-left corners in canvas space
    };
    // Cells repeat every 110 across and 60 down, and three of them in two columns fill 210 x 110.
    // The centred row has a 300 x 300 box and starts at (300 - 210) / 2 = 45 and (300 - 110) / 2 =
    // 95. The corner changes the filling order inside the block, not the block's place: from the
    // right, the first cell lands at x 110.
    const Case cases[] = {
        {"two columns", G::Constraint::FixedColumnCount, G::Corner::UpperLeft, G::Axis::Horizontal,
         TextAnchor::UpperLeft, {{0, 0}, {110, 0}, {0, 60}}},
        {"from the right", G::Constraint::FixedColumnCount, G::Corner::UpperRight, G::Axis::Horizontal,
         TextAnchor::UpperLeft, {{110, 0}, {0, 0}, {110, 60}}},
        {"from below", G::Constraint::FixedColumnCount, G::Corner::LowerLeft, G::Axis::Horizontal,
         TextAnchor::UpperLeft, {{0, 60}, {110, 60}, {0, 0}}},
        {"centred", G::Constraint::FixedColumnCount, G::Corner::UpperLeft, G::Axis::Horizontal,
         TextAnchor::MiddleCenter, {{45, 95}, {155, 95}, {45, 155}}},
        {"columns first", G::Constraint::FixedRowCount, G::Corner::UpperLeft, G::Axis::Vertical,
         TextAnchor::UpperLeft, {{0, 0}, {0, 60}, {110, 0}}},
        {"flexible", G::Constraint::Flexible, G::Corner::UpperLeft, G::Axis::Horizontal, TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {0, 60}}},
    };
    Make(3, 250, 300);  // room for two columns of 100 + 10
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(2);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetChildAlignment(c.alignment);
        // The centred case alone needs 300; at a width of 250 its block would start at x 20.
        Rt(*container).SetSizeDelta({c.alignment == TextAnchor::MiddleCenter ? 300.0f : 250.0f, 300.0f});
        Rebuild();
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ExpectRect(cells[i]->canvasRect(), c.expected[i].x, c.expected[i].y, 100, 50);
        }
    }
}

TEST_F(UiGridLayoutTest, ReportsSizeForAFitter) {
    Make(3);
    grid->SetPadding({5, 5, 10, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    auto& fitter = container->AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Rebuild();
    // Padding of 10 and 20 goes around two columns, 100 + 10 + 100, and two rows, 50 + 10 + 50.
    // The third cell opens the second row at y 10 + 60 = 70.
    ExpectRect(Rt(*container).canvasRect(), 0, 0, 10 + 210, 20 + 110);
    ExpectRect(cells[2]->canvasRect(), 5, 70, 100, 50);
    // Cells are driven by the grid.
    EXPECT_EQ(cells[0]->drivenBy(), grid);
}

}  // namespace
