/*
 * Sizes and positions equal cells for a group's children. The horizontal input pass turns the
 * child count into column counts, the vertical one into rows, and PlaceCells then sets both axes
 * at once. With a Flexible constraint the row count depends on the group's current width, so the
 * width must be settled before the vertical input pass. Each setter stores its value and marks the
 * layout dirty.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Platform {

namespace {

// Rounds up, so a part-filled line counts as a whole one: 7 cells at 3 per line give (7 + 2) / 3 =
// 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

} // namespace

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
    _cellSize = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
    _spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetStartCorner(GridCorner corner) {
    _corner = corner;
    SetDirty();
}

void GridLayoutGroup::SetStartAxis(GridAxis axis) {
    _axis = axis;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
    _constraint = constraint;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // At least 1, because PlaceCells divides child indices by the line length that comes from it.
    _constraintCount = std::max(1, count);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base pass runs before _children is counted below.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(_children.size());
    int minColumns;
    int preferredColumns;
    switch (_constraint) {
    case GridConstraint::FixedColumnCount: minColumns = preferredColumns = _constraintCount; break;
    case GridConstraint::FixedRowCount: minColumns = preferredColumns = CeilDiv(n, _constraintCount); break;
    case GridConstraint::Flexible:
    default:
        minColumns = 1;
        // Prefers a roughly square block: 10 children give ceil(3.16) = 4 columns, while the
        // minimum stays at one.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        break;
    }
    const float step = _cellSize.x + _spacing.x;
    // Each column brings one spacing and the surplus one is taken off: 3 columns of 100 with
    // spacing 10 ask for 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(Padding().Horizontal() + step * static_cast<float>(minColumns) - _spacing.x,
                          Padding().Horizontal() + step * static_cast<float>(preferredColumns) - _spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(_children.size());
    int rows;
    switch (_constraint) {
    case GridConstraint::FixedColumnCount: rows = CeilDiv(n, _constraintCount); break;
    case GridConstraint::FixedRowCount: rows = _constraintCount; break;
    case GridConstraint::Flexible:
    default: {
        const float width = OwnRect().GetRect().width;
        const float step = _cellSize.x + _spacing.x;
        // Adding one spacing to the width makes up for the last column having none: 320 wide with
        // step 110 gives 330 / 110 = 3. The 0.001 keeps a rounding error from flooring an exact
        // fit down to 2.
        const int columns =
            step <= 0.0f ? n : std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + _spacing.x + 0.001f) / step)));
        rows = CeilDiv(n, columns);
        break;
    }
    }
    const float size = Padding().Vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
    SetLayoutInputForAxis(size, size, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells are placed once the height is known too (the vertical pass).
}

void GridLayoutGroup::SetLayoutVertical() { PlaceCells(); }

void GridLayoutGroup::PlaceCells() {
    const int n = static_cast<int>(_children.size());
    if (n == 0) {
        return;
    }
    const glm::vec2 size = OwnRect().GetRect().Size();
    int columns;
    int rows;
    // Uses the same sum as the Flexible case of CalculateLayoutInputVertical; change both
    // together, or the height asked for will no longer match the rows placed.
    auto fit = [](float available, float cell, float spacing) {
        const float step = cell + spacing;
        return step <= 0.0f ? INT_MAX : std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / step)));
    };
    switch (_constraint) {
    case GridConstraint::FixedColumnCount:
        columns = _constraintCount;
        rows = CeilDiv(n, columns);
        break;
    case GridConstraint::FixedRowCount:
        rows = _constraintCount;
        columns = CeilDiv(n, rows);
        break;
    case GridConstraint::Flexible:
    default:
        columns = fit(size.x - Padding().Horizontal(), _cellSize.x, _spacing.x);
        rows = fit(size.y - Padding().Vertical(), _cellSize.y, _spacing.y);
        break;
    }
    // UpperLeft is the unflipped corner; the others mirror one or both axes of the cell index.
    const bool flipX = _corner == GridCorner::UpperRight || _corner == GridCorner::LowerRight;
    const bool flipY = _corner == GridCorner::LowerLeft || _corner == GridCorner::LowerRight;
    int perLine;
    int actualColumns;
    int actualRows;
    // perLine is how many cells go down before the next line starts. The actual counts cover only
    // the cells in use, so alignment works on the real block: 5 children with 3 columns and room
    // for 4 rows use 3 by 2.
    if (_axis == GridAxis::Horizontal) {
        perLine = columns;
        actualColumns = std::clamp(columns, 1, n);
        actualRows = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        perLine = rows;
        actualRows = std::clamp(rows, 1, n);
        actualColumns = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    const glm::vec2 required(static_cast<float>(actualColumns) * _cellSize.x + static_cast<float>(actualColumns - 1) * _spacing.x,
                             static_cast<float>(actualRows) * _cellSize.y + static_cast<float>(actualRows - 1) * _spacing.y);
    // Places the whole block within the group by its alignment; cell offsets are added to this.
    const glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x;
        int y;
        // With 3 per line, child 4 is at x = 1, y = 1 on the horizontal axis; on the vertical axis
        // the roles of quotient and remainder swap.
        if (_axis == GridAxis::Horizontal) {
            x = i % perLine;
            y = i / perLine;
        } else {
            x = i / perLine;
            y = i % perLine;
        }
        if (flipX) {
            // Mirrors within the used columns: of 3, index 0 becomes 2.
            x = actualColumns - 1 - x;
        }
        if (flipY) {
            y = actualRows - 1 - y;
        }
        RectTransform& child = *_children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
    }
}

} // namespace Platform
