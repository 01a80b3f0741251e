/*
 * Lays children out in equal cells, as rows or columns counted from a chosen corner. The two input
 * methods report the space the grid needs, and SetCellsAlongAxis applies it: the horizontal pass
 * sets anchors and sizes, the vertical pass works out the cell counts and places every child. In
 * Flexible mode the vertical input reads the rectangle's current width, so the width has to be
 * settled before it runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/core/Serialization.h"
#include "engine/ui/RectTransform.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(GridLayoutGroup, &LayoutGroup::StaticType(), [](auto& t) {
    using G = GridLayoutGroup;
    t.Property("startCorner", &G::startCorner, &G::setStartCorner);
    t.Property("startAxis", &G::startAxis, &G::setStartAxis);
    t.Property("cellSize", &G::cellSize, &G::setCellSize);
    t.Property("spacing", &G::spacing, &G::setSpacing);
    t.Property("constraint", &G::constraint, &G::setConstraint);
    t.Property("constraintCount", &G::constraintCount, &G::setConstraintCount);
})

void GridLayoutGroup::setStartCorner(Corner c) {
    // The setters here mark the layout dirty even when the value is unchanged.
    m_StartCorner = c, SetDirty();
}
void GridLayoutGroup::setStartAxis(Axis a) {
    m_StartAxis = a, SetDirty();
}
void GridLayoutGroup::setCellSize(const Vector2& v) {
    m_CellSize = v, SetDirty();
}
void GridLayoutGroup::setSpacing(const Vector2& v) {
    m_Spacing = v, SetDirty();
}
void GridLayoutGroup::setConstraint(Constraint c) {
    m_Constraint = c, SetDirty();
}
void GridLayoutGroup::setConstraintCount(int n) {
    // At least 1, because the count is used as a divisor in the row and column sums.
    m_ConstraintCount = std::max(1, n), SetDirty();
}

namespace {
int CeilDiv(int count, int per) {
    // The small slack keeps float error from adding a row: 6 / 3 stays 2, while 7 / 3 rounds up to
    // 3.
    return static_cast<int>(std::ceil(count / static_cast<float>(per) - 0.001f));
}
// Cells that fit along an axis; a non-positive pitch fits any number.
int Fit(float available, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // n cells need only n - 1 spacings, so one spacing is added to the available length. With 320
    // available, cells of 100 and spacing 10, 330 / 110 gives 3. One cell is granted even when
    // none fits.
    return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(m_RectChildren.size());
    int minColumns, preferredColumns;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, m_ConstraintCount);
    } else {
        minColumns = 1;
        // Flexible prefers a nearly square grid: 10 children give a root of 3.16, so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(m_Padding.horizontal());
    // Each column brings a spacing and the last one is taken off: padding 20, cells of 100,
    // spacing 10 and 3 columns give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * minColumns - m_Spacing.x,
                          pad + (m_CellSize.x + m_Spacing.x) * preferredColumns - m_Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(m_RectChildren.size());
    int minRows;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, m_ConstraintCount);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        const float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
        const int cellCountX = Fit(width - m_Padding.horizontal(), m_CellSize.x, m_Spacing.x);
        // If 3 cells fit across, 7 children need 3 rows; when any number fits, one row holds them.
        minRows = cellCountX == INT_MAX ? 1 : CeilDiv(count, cellCountX);
    }
    const float minSpace =
        static_cast<float>(m_Padding.vertical()) + (m_CellSize.y + m_Spacing.y) * minRows - m_Spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(m_RectChildren.size());
    if (axis == 0) {
        // Sizes first; positions come with the vertical pass, when both sizes are known.
        for (RectTransform* child : m_RectChildren) {
            // Both anchors go to one point, so that sizeDelta is the child's whole size. Writing
            // only on a difference leaves an already correct child untouched.
            if (!(child->anchorMin() == Vector2::up())) child->setAnchorMin(Vector2::up());
            if (!(child->anchorMax() == Vector2::up())) child->setAnchorMax(Vector2::up());
            if (!(child->sizeDelta() == m_CellSize)) child->setSizeDelta(m_CellSize);
        }
        return;
    }
    // An empty grid must stop here, since std::clamp below needs an upper bound of at least 1.
    if (count == 0 || !rectTransform()) return;
    const Rect r = rectTransform()->rect();
    int cellCountX = 1, cellCountY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellCountX = m_ConstraintCount;
        // Rounds up: 7 children in 3 columns take 2 full rows and 1 partial one.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellCountY = m_ConstraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = Fit(r.width - m_Padding.horizontal(), m_CellSize.x, m_Spacing.x);
        cellCountY = Fit(r.height - m_Padding.vertical(), m_CellSize.y, m_Spacing.y);
    }
    // The corner's number holds two flags: the remainder means right and the quotient means lower,
    // so LowerRight, 3, sets both.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (m_StartAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Shrinks the counts to the cells in use, so that alignment works on the real block: 3
        // children where 5 fit give a width of 3. When the count is INT_MAX, CeilDiv returns 0,
        // hence the floor of 1 in the other bound.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1,
                             CeilDiv(count, cellsPerMainAxis) < 1 ? 1 : CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1,
                             CeilDiv(count, cellsPerMainAxis) < 1 ? 1 : CeilDiv(count, cellsPerMainAxis));
    }
    const Vector2 required{actualX * m_CellSize.x + (actualX - 1) * m_Spacing.x,
                           actualY * m_CellSize.y + (actualY - 1) * m_Spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (m_StartAxis == Axis::Horizontal) {
            // With 3 cells per row, child 5 lands in column 2 of row 1.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the column for a right-hand corner: of 3 columns, column 2 becomes 0. Rows are
        // mirrored the same way for a lower corner.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*m_RectChildren[i], 0, start.x + (m_CellSize.x + m_Spacing.x) * px, m_CellSize.x);
        SetChildAlongAxis(*m_RectChildren[i], 1, start.y + (m_CellSize.y + m_Spacing.y) * py, m_CellSize.y);
    }
}

}  // namespace KestroEngine
