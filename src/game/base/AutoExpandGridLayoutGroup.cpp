/*
 * Arranges children in a grid through the layout passes of the base group. The two input passes
 * report sizes from the child count and m_CellSize; the two set passes then apply the result.
 * SetLayoutVertical does the real placing on both axes: it settles columns and rows, trims them to
 * the children present, stretches the cells to the container and walks the children in order. The
 * column and row rules are worked out separately in the input and set passes, so a change to one
 * has to be matched in the other.
 */
#include "game/base/AutoExpandGridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace game {

namespace {

// Float to int without undefined behaviour: saturates, NaN reads 0.
int Saturate(float value) {
    if (std::isnan(value)) return 0;
    // As a float 2147483647 rounds up to 2147483648, the first value an int cannot hold, so the
    // test must include equality.
    if (value >= 2147483647.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}
int CeilToInt(float value) { return Saturate(std::ceil(value)); }
int FloorToInt(float value) { return Saturate(std::floor(value)); }

// Clamp into [1, hi]; an upper bound below 1 still gives 1.
int ClampAtLeastOne(int value, int hi) { return std::max(1, std::min(value, hi)); }

// Lines that fit along one axis of the given length.
int CellsThatFit(float length, int padding, float cell, float spacing) {
    // Cells that take no room fit without limit; returning here also avoids a division by zero.
    // The caller later cuts the count down to the number of children.
    if (cell + spacing <= 0.0f) return INT_MAX;
    // One spacing is added because n cells have only n - 1 gaps: length 320, cell 100 and spacing
    // 10 give 330 / 110 = 3. The 0.001 keeps rounding error from turning an exact fit into 2.
    return std::max(1, FloorToInt((length - static_cast<float>(padding) + spacing + 0.001f) / (cell + spacing)));
}

} // namespace

bool AutoExpandGridLayoutGroup::RowsFixed() const {
    // True with the default settings, so a new grid has two rows; the branches that fit cells to
    // the container need FlexibleSize off.
    return m_Constraint == Constraint::FixedRowCount || (m_Constraint == Constraint::Flexible && FlexibleSize);
}

void AutoExpandGridLayoutGroup::CalculateLayoutInputHorizontal() {
    engine::LayoutGroup::CalculateLayoutInputHorizontal();
    const float n = static_cast<float>(rectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (RowsFixed()) {
        // Rounds up so a part-filled column counts: 7 children in 2 rows need 4 columns. Taking
        // off 0.001 keeps an exact division from gaining a column through float error.
        minColumns = preferredColumns = CeilToInt(n / static_cast<float>(m_ConstraintCount) - 0.001f);
    } else {
        minColumns = 1;
        // Prefers a nearly square grid, for example 4 columns for 10 children, but accepts a
        // single column as the minimum.
        preferredColumns = CeilToInt(std::sqrt(n));
    }
    const float pad = static_cast<float>(padding().horizontal());
    // Each column carries a spacing, and the last one is taken off again: 3 columns of 100 with
    // spacing 10 ask for 320 plus padding.
    SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * static_cast<float>(minColumns) - m_Spacing.x,
                          pad + (m_CellSize.x + m_Spacing.x) * static_cast<float>(preferredColumns) - m_Spacing.x,
                          -1.0f, 0);
}

void AutoExpandGridLayoutGroup::CalculateLayoutInputVertical() {
    const float n = static_cast<float>(rectChildren().size());
    int rows = 0;
    if (RowsFixed()) {
        rows = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedColumnCount) {
        rows = CeilToInt(n / static_cast<float>(m_ConstraintCount) - 0.001f);
    } else {
        // Reads the current width, so the row count is right only once the width has been set.
        const float width = rectTransform() != nullptr ? rectTransform()->rect().width : 0.0f;
        const int columns = std::max(1, FloorToInt((width - static_cast<float>(padding().horizontal()) + m_Spacing.x +
                                                    0.001f) /
                                                   (m_CellSize.x + m_Spacing.x)));
        rows = CeilToInt(n / static_cast<float>(columns));
    }
    const float height =
        static_cast<float>(padding().vertical()) + (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
    // Minimum and preferred are the same height, so the group asks for room for all its rows.
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void AutoExpandGridLayoutGroup::SetLayoutHorizontal() {
    // Sizes and anchors only; positions need the heights, set in the vertical step.
    for (engine::RectTransform* rect : rectChildren()) {
        m_Tracker.Add(this, rect, engine::DrivenAnchors | engine::DrivenAnchoredPosition | engine::DrivenSizeDelta);
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetSizeDelta(m_CellSize);
    }
}

void AutoExpandGridLayoutGroup::SetLayoutVertical() {
    const std::vector<engine::RectTransform*>& children = rectChildren();
    const int n = static_cast<int>(children.size());
    const engine::Rect area = rectTransform() != nullptr ? rectTransform()->rect() : engine::Rect{};
    const float width = area.width;
    const float height = area.height;

    int cellsX = 1;
    int cellsY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellsX = m_ConstraintCount;
        cellsY = CeilToInt(static_cast<float>(n) / static_cast<float>(cellsX) - 0.001f);
    } else if (RowsFixed()) {
        cellsY = m_ConstraintCount;
        cellsX = CeilToInt(static_cast<float>(n) / static_cast<float>(cellsY) - 0.001f);
    } else {
        cellsX = CellsThatFit(width, padding().horizontal(), m_CellSize.x, m_Spacing.x);
        cellsY = CellsThatFit(height, padding().vertical(), m_CellSize.y, m_Spacing.y);
    }

    int perLine = 0;
    int actualX = 0;
    int actualY = 0;
    if (m_StartAxis == Axis::Horizontal) {
        perLine = cellsX;
        // Fewer children than columns shrink the grid to the children: 3 children with 5 columns
        // stretch over thirds of the width. The lower bound of 1 keeps the divisions below defined
        // when there are no children.
        actualX = ClampAtLeastOne(cellsX, n);
        actualY = ClampAtLeastOne(cellsY, CeilToInt(static_cast<float>(n) / static_cast<float>(perLine)));
    } else {
        perLine = cellsY;
        actualY = ClampAtLeastOne(cellsY, n);
        actualX = ClampAtLeastOne(cellsX, CeilToInt(static_cast<float>(n) / static_cast<float>(perLine)));
    }
    // A huge constraint count can round the other count down to 0; the
    // children still need a line to sit in.
    perLine = std::max(1, perLine);

    const float ax = static_cast<float>(actualX);
    const float ay = static_cast<float>(actualY);
    const engine::Vector2 required{m_CellSize.x * ax + m_Spacing.x * (ax - 1.0f),
                                   m_CellSize.y * ay + m_Spacing.y * (ay - 1.0f)};
    const engine::Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    // The gaps come off first and the rest is shared equally: width 620, spacing 10 and 3 columns
    // give 600 / 3 = 200.
    const float cellWidth = (width - m_Spacing.x * (ax - 1.0f)) / ax;
    const float cellHeight = FlexibleSize ? (height - m_Spacing.y * (ay - 1.0f)) / ay : m_CellSize.y;

    const bool mirrorColumns = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
    const bool mirrorRows = m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int column = 0;
        int row = 0;
        // The start axis decides which way a line fills. With 3 per line, child 5 lands in column
        // 2, row 1 when horizontal and in column 1, row 2 when vertical.
        if (m_StartAxis == Axis::Horizontal) {
            column = i % perLine;
            row = i / perLine;
        } else {
            column = i / perLine;
            row = i % perLine;
        }
        // Mirroring uses the trimmed count, so with 3 columns the first child moves from column 0
        // to 2 and a part-filled row leaves its gap on the left.
        if (mirrorColumns) column = actualX - 1 - column;
        if (mirrorRows) row = actualY - 1 - row;
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0,
                          start.x + (cellWidth + m_Spacing.x) * static_cast<float>(column), cellWidth);
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1,
                          start.y + (cellHeight + m_Spacing.y) * static_cast<float>(row), cellHeight);
    }
}

} // namespace game
