#pragma once

// AutoExpandGridLayoutGroup: a grid whose cells stretch so the columns fill
// the container's whole width (padding included: outer cells reach into it)
// and, with FlexibleSize, the rows fill its height. In Flexible mode
// FlexibleSize also reads constraintCount as the row count.

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace game {

class AutoExpandGridLayoutGroup : public engine::LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    bool FlexibleSize = true;

    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis value) { SetProperty(m_StartAxis, value); }
    engine::Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(engine::Vector2 value) { SetProperty(m_CellSize, value); }
    engine::Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(engine::Vector2 value) { SetProperty(m_Spacing, value); }
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint value) { SetProperty(m_Constraint, value); }
    int constraintCount() const { return m_ConstraintCount; }
    // At least 1: the count divides the children into lines.
    void SetConstraintCount(int value) { SetProperty(m_ConstraintCount, value < 1 ? 1 : value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    engine::Vector2 m_CellSize{100.0f, 100.0f};
    engine::Vector2 m_Spacing{0.0f, 0.0f};
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;

private:
    // Flexible with FlexibleSize counts rows like FixedRowCount does.
    bool RowsFixed() const;
};

} // namespace game
