#pragma once

#include "platform/ui/LayoutGroup.h"

#include <cstdint>

namespace Platform {

enum class GridCorner : uint8_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis : uint8_t { Horizontal, Vertical };
enum class GridConstraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of one size, filled from a start corner along a start axis, in as many columns
// as fit (or a fixed number of columns or rows); the block of cells is aligned by ChildAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 CellSize() const noexcept { return _cellSize; }
    void SetCellSize(glm::vec2 size);
    glm::vec2 Spacing() const noexcept { return _spacing; }
    void SetSpacing(glm::vec2 spacing);
    GridCorner StartCorner() const noexcept { return _corner; }
    void SetStartCorner(GridCorner corner);
    GridAxis StartAxis() const noexcept { return _axis; }
    void SetStartAxis(GridAxis axis);
    GridConstraint Constraint() const noexcept { return _constraint; }
    void SetConstraint(GridConstraint constraint);
    int ConstraintCount() const noexcept { return _constraintCount; }
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void PlaceCells();

    glm::vec2 _cellSize{100.0f, 100.0f};
    glm::vec2 _spacing{0.0f};
    GridCorner _corner = GridCorner::UpperLeft;
    GridAxis _axis = GridAxis::Horizontal;
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Platform
