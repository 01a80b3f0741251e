/*
 * Declares the grid's settings and routes both layout passes to one routine, told apart by axis
 * number. The horizontal pass only sizes the children and the vertical pass places them, so both
 * must run, in that order.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace KestroEngine {

// Places children in cells of one size, filling rows (or columns) from a start corner.
class GridLayoutGroup : public LayoutGroup {
    KESTRO_COMPONENT(GridLayoutGroup)

public:
    // The numeric values matter: placement derives right from the remainder by 2 and lower from
    // the quotient.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;

    Corner startCorner() const noexcept { return m_StartCorner; }
    void setStartCorner(Corner c);
    Axis startAxis() const noexcept { return m_StartAxis; }
    void setStartAxis(Axis a);
    const Vector2& cellSize() const noexcept { return m_CellSize; }
    void setCellSize(const Vector2& v);
    const Vector2& spacing() const noexcept { return m_Spacing; }
    void setSpacing(const Vector2& v);
    Constraint constraint() const noexcept { return m_Constraint; }
    void setConstraint(Constraint c);
    // At least 1.
    int constraintCount() const noexcept { return m_ConstraintCount; }
    void setConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    // Given to every child as its size, whatever layout sizes the child itself reports.
    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    // Read only under the two fixed constraints, as columns or as rows; Flexible ignores it.
    int m_ConstraintCount = 2;
};

}  // namespace KestroEngine
