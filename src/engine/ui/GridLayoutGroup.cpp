/*
 * Sizes a grid from its cell size, spacing and constraint, then gives the children their cells.
 * The horizontal input pass starts with the base class pass; the later steps work on the same
 * m_RectChildren without calling it again. SetLayoutHorizontal writes only anchors and sizes, and
 * SetLayoutVertical then writes positions on both axes. In flexible mode the row count is worked
 * out from the current rect width, so the width must be settled before the vertical input pass
 * runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Lines needed for n cells at `per` cells a line; the small bias keeps an
// exact division from rounding up.
int LinesFor(int n, int per) {
    // 7 cells at 3 a line give ceil(2.332) = 3, and 6 at 3 give ceil(1.999) = 2.
    return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(per) - 0.001f));
}

// Cells of `cell` with `gap` between them that fit in `space`; at least 1.
int CellsThatFit(float space, float cell, float gap) {
    // A step of zero or less would make the division below meaningless, so the count is treated as
    // unbounded.
    if (cell + gap <= 0.0f) return INT_MAX;
    // k cells take k * cell + (k - 1) * gap, so one extra gap on the space makes the division
    // exact: space 320, cell 100 and gap 10 give 330 / 110 = 3. The 0.001 keeps such an exact fit
    // from rounding down to 2.
    const float fit = std::floor((space + gap + 0.001f) / (cell + gap));
    // Written as a negation so that NaN also ends up as 1; callers divide by this count, so it
    // must not be 0.
    if (!(fit >= 1.0f)) return 1;
    // Converting a float beyond the int range is undefined, hence the comparison before the cast.
    return fit >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fit);
}

// A clamp whose upper bound is below 1 gives 1.
int ClampCount(int value, int upper) { return std::max(1, std::min(value, std::max(1, upper))); }

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(m_RectChildren.size());
    int minColumns = 0;
    int preferredColumns = 0;
    switch (m_Constraint) {
    case Constraint::FixedColumnCount:
        minColumns = preferredColumns = m_ConstraintCount;
        break;
    case Constraint::FixedRowCount:
        minColumns = preferredColumns = LinesFor(n, m_ConstraintCount);
        break;
    case Constraint::Flexible:
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for ceil(3.16) = 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        break;
    }
    const float pad = static_cast<float>(m_Padding.horizontal());
    // Each column is counted with one spacing and the surplus one is taken off: 3 columns of 100
    // with spacing 10 need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * static_cast<float>(minColumns) - m_Spacing.x,
                          pad + (m_CellSize.x + m_Spacing.x) * static_cast<float>(preferredColumns) - m_Spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(m_RectChildren.size());
    int rows = 0;
    switch (m_Constraint) {
    case Constraint::FixedColumnCount:
        rows = LinesFor(n, m_ConstraintCount);
        break;
    case Constraint::FixedRowCount:
        rows = m_ConstraintCount;
        break;
    case Constraint::Flexible: {
        const RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0.0f;
        // Uses the width the grid has now, not the preferred one: an inner width of 320 with cells
        // of 100 and spacing 10 holds 3 columns, so 7 children need 3 rows.
        const int columns = CellsThatFit(width - static_cast<float>(m_Padding.horizontal()), m_CellSize.x, m_Spacing.x);
        rows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(columns)));
        break;
    }
    }
    const float space = static_cast<float>(m_Padding.vertical()) + (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) -
                        m_Spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(m_RectChildren.size());
    if (axis == 0) {
        // Sizes only; positions need both axes and come in the vertical step.
        for (RectTransform* child : m_RectChildren) {
            m_Tracker.Add(this, child, DrivenAnchors | DrivenAnchoredPosition | DrivenSizeDelta);
            // Both anchors share one point, so the size delta set next is the child's full size
            // and does not stretch with the parent.
            child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            child->SetSizeDelta(m_CellSize);
        }
        return;
    }
    const RectTransform* rt = rectTransform();
    if (!rt || n == 0) return;
    const float width = rt->rect().width;
    const float height = rt->rect().height;

    int cellsX = 1;
    int cellsY = 1;
    switch (m_Constraint) {
    case Constraint::FixedColumnCount:
        cellsX = m_ConstraintCount;
        // Integer division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows.
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
        break;
    case Constraint::FixedRowCount:
        cellsY = m_ConstraintCount;
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
        break;
    case Constraint::Flexible:
        cellsX = CellsThatFit(width - static_cast<float>(m_Padding.horizontal()), m_CellSize.x, m_Spacing.x);
        cellsY = CellsThatFit(height - static_cast<float>(m_Padding.vertical()), m_CellSize.y, m_Spacing.y);
        break;
    }

    // The enum value holds two flags: the remainder is 1 for the right corners and the quotient is
    // 1 for the lower ones, so LowerRight (3) gives 1 and 1.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    int perLine = 0;
    int actualX = 0;
    int actualY = 0;
    if (m_StartAxis == Axis::Horizontal) {
        perLine = cellsX;
        // Only cells in use count towards the block that gets aligned. Five children with a fixed
        // row count of 4, filled horizontally, get cellsX = 2, and actualY = min(4, ceil(5 / 2)) =
        // 3.
        actualX = ClampCount(cellsX, n);
        actualY = ClampCount(cellsY, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perLine))));
    } else {
        perLine = cellsY;
        actualY = ClampCount(cellsY, n);
        actualX = ClampCount(cellsX, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perLine))));
    }

    const Vector2 required{static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x,
                           static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    for (int i = 0; i < n; ++i) {
        // With perLine 3, child 4 lands at x = 1, y = 1; a vertical start axis swaps the roles of
        // quotient and remainder.
        int x = m_StartAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = m_StartAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Starting from the right or the bottom mirrors the index within the used cells: with
        // actualX = 3, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = m_RectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(x), m_CellSize.x);
        SetChildAlongAxis(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(y), m_CellSize.y);
    }
}

}  // namespace engine
