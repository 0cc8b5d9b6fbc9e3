/*
 * Measures and places the children of row and column groups. The horizontal calculation collects
 * the children into _children and totals their sizes; the vertical calculation and both placement
 * passes reuse that list, so it has to run first. CalcAlongAxis stores the totals per axis,
 * padding included, and SetChildrenAlongAxis later compares them with the group's actual size to
 * share out the space. Both get each child's sizes from ChildSizes, so measuring and placing
 * follow the same rules.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Platform {

// ---- LayoutGroup

void LayoutGroup::SetPadding(const RectOffset& padding) {
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAlign alignment) {
    _alignment = alignment;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    // A disabled group requests nothing; OnEnable marks the layout, so settings changed in the
    // meantime are picked up then.
    if (Owner() && IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(OwnRect());
    }
}

void LayoutGroup::OnEnable() {
    OwnRect().AddRectListener(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    OwnRect().RemoveRectListener(this);
    // The parent's layout (if any) loses a group; the children keep where they are.
    if (RectTransform* parent = OwnRect().ParentRectTransform()) {
        // Marks the parent itself, since a parent with only a fitter is not reached by climbing
        // from this rect: the climb passes only through parents with an enabled group.
        LayoutRebuilder::MarkLayoutForRebuild(*parent);
    }
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // Placement sizes nested groups, and those changes must not mark the layout again.
    if (!RectTransform::IsDrivenByLayout()) {
        SetDirty();
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch on each horizontal pass, so children added, removed, reordered or
    // deactivated since then show up here. The pointers do not own the children.
    _children.clear();
    GameObject& object = GetGameObject();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.GetChild(i);
        if (!child.ActiveInHierarchy() || child.IsDestroyed()) {
            continue;
        }
        auto* rect = Detail::ComponentCast<RectTransform>(&child.GetTransform());
        if (!rect || LayoutUtility::IgnoresLayout(*rect)) {
            continue;
        }
        _children.push_back(rect);
    }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on the enum running row by row, three to a row: index 5 gives 1.0 horizontally (5 % 3
    // = 2) and 0.5 vertically (5 / 3 = 1).
    const int index = static_cast<int>(_alignment);
    if (axis == 0) {
        return static_cast<float>(index % 3) * 0.5f;
    }
    return static_cast<float>(index / 3) * 0.5f;
}

// Left or top position of a block with the given size. With width 200, padding 10 on both sides
// and a block of 100, the surplus is 80, so centring starts at 10 + 40 = 50. A block too large
// gives a negative surplus, and centre or far alignment then moves the start before the padding.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float available = OwnRect().GetRect().Size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    // Only the position changes; the child's current size is passed back in.
    SetChildAlongAxis(child, axis, position, child.GetRect().Size()[axis]);
}

// ---- HorizontalOrVerticalLayoutGroup

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
    _expand[0] = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
    _expand[1] = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
    _control[0] = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
    _control[1] = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value) {
    _reverse = value;
    SetDirty();
}

// A child whose size is not controlled reports its current size as both min and preferred, so it
// can neither shrink nor grow, though its cell still can when force-expand is on.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const {
    if (_control[axis]) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        min = preferred = child.GetRect().Size()[axis];
        flexible = 0.0f;
    }
    if (_expand[axis]) {
        // A floor, not a replacement: a child asking for 3 shares keeps 3, one asking for none
        // gets 1.
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // True when the axis is not the one the children are lined up on: the height of a row or the
    // width of a column. There the largest child decides; along the line the sizes add up.
    const bool across = isVertical != (axis == 1);
    for (RectTransform* child : _children) {
        float min;
        float preferred;
        float flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added one spacing, but n children have n - 1 gaps. Children of 50 and 30 with
    // spacing 10 and total padding 10 give 10 + 60 + 40 - 10 = 100. An empty group added none, so
    // nothing is taken off.
    if (!across && !_children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = OwnRect().GetRect().Size()[axis];
    const float alignment = AlignmentOnAxis(axis);
    const bool across = isVertical != (axis == 1);
    const size_t count = _children.size();
    if (across) {
        const float inner = size - (axis == 0 ? Padding().Horizontal() : Padding().Vertical());
        for (RectTransform* child : _children) {
            float min;
            float preferred;
            float flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child may fill the inner space; others stop at their preferred size. With
            // inner 100, min 20 and preferred 60, the cell is 100 or 60.
            const float hi = flexible > 0.0f ? size : preferred;
            // The inner max keeps the upper bound from falling below min, which std::clamp
            // requires. A child whose min exceeds the inner space overflows rather than shrinks.
            const float required = std::clamp(inner, min, std::max(min, hi));
            const float start = StartOffset(axis, required);
            if (_control[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its cell: 40 wide in a cell of
                // 100, centred, it moves in by 30.
                const float inCell = (required - child->GetRect().Size()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell);
            }
        }
        return;
    }
    float position = axis == 0 ? Padding().left : Padding().top;
    float perFlexible = 0.0f;
    // The total already contains the padding, so it is compared with the full size; StartOffset
    // adds padding itself, hence the subtraction below.
    const float surplus = size - _totalPreferred[axis];
    if (surplus > 0.0f) {
        if (_totalFlexible[axis] == 0.0f) {
            position = StartOffset(axis, _totalPreferred[axis] - (axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
        } else {
            // A surplus of 60 over 3 shares gives 20 each, so a child with 2 shares grows by 40.
            // The children then fill the group, and alignment does not shift the line.
            perFlexible = surplus / _totalFlexible[axis];
        }
    }
    // How far every child goes from min towards preferred: totals of 100 and 200 in a size of 150
    // give 0.5. Equal totals skip the division by zero, and min is then already the preferred
    // size.
    float minToPreferred = 0.0f;
    if (_totalMin[axis] != _totalPreferred[axis]) {
        minToPreferred = std::clamp((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]), 0.0f, 1.0f);
    }
    for (size_t k = 0; k < count; ++k) {
        // Reversing changes only the order of visiting; positions still advance from the left or
        // top.
        RectTransform& child = *_children[_reverse ? count - 1 - k : k];
        float min;
        float preferred;
        float flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minToPreferred + flexible * perFlexible;
        if (_control[axis]) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float inCell = (childSize - child.GetRect().Size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, position + inCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child does not
        // pull its neighbours closer.
        position += childSize + _spacing;
    }
}

// ---- Horizontal / Vertical

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call fills _children, which the totals on the next line need.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }

void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }

void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }

void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

} // namespace Platform
