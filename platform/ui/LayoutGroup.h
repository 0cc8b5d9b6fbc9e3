#pragma once

#include "platform/render/TextStyle.h"
#include "platform/scene/Component.h"
#include "platform/ui/LayoutRebuilder.h"

#include <glm/glm.hpp>

#include <vector>

namespace Platform {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float Horizontal() const noexcept { return left + right; }
    float Vertical() const noexcept { return top + bottom; }
};

// The base of layout groups: places the active children (those not ignoring layout) inside its
// rect less the padding, aligned by ChildAlignment, and reports the space they need as its own
// layout sizes. Children are placed from the top-left edges of the group (their anchors are set
// to it on the axis placed).
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public IRectChangeListener {
public:
    using RequiredComponents = TypeList<RectTransform>;

    const RectOffset& Padding() const noexcept { return _padding; }
    void SetPadding(const RectOffset& padding);
    TextAlign ChildAlignment() const noexcept { return _alignment; }
    void SetChildAlignment(TextAlign alignment);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin.x; }
    float PreferredWidth() const override { return _totalPreferred.x; }
    float FlexibleWidth() const override { return _totalFlexible.x; }
    float MinHeight() const override { return _totalMin.y; }
    float PreferredHeight() const override { return _totalPreferred.y; }
    float FlexibleHeight() const override { return _totalFlexible.y; }

    void OnRectTransformDimensionsChange() override;

    // The children laid out at the last rebuild.
    const std::vector<RectTransform*>& Children() const noexcept { return _children; }

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    RectTransform& OwnRect() const { return static_cast<RectTransform&>(GetTransform()); }
    // 0 / 0.5 / 1 along the axis (x from the left, y from the top).
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Pins the child to the group's left (x) or top (y) edge at `position`, with `size` when given.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    void SetDirty();

    std::vector<RectTransform*> _children;
    glm::vec2 _totalMin{0.0f};
    glm::vec2 _totalPreferred{0.0f};
    glm::vec2 _totalFlexible{0.0f};

private:
    RectOffset _padding;
    TextAlign _alignment = TextAlign::UpperLeft;
};

// Children in a row (horizontal) or a column (vertical), `Spacing` apart. With child control on an
// axis the group sets the children's sizes from their layout sizes (min, preferred, then
// flexible shares of what is left); with force-expand, every child counts as flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const noexcept { return _spacing; }
    void SetSpacing(float spacing);
    bool ChildForceExpandWidth() const noexcept { return _expand[0]; }
    bool ChildForceExpandHeight() const noexcept { return _expand[1]; }
    void SetChildForceExpandWidth(bool value);
    void SetChildForceExpandHeight(bool value);
    bool ChildControlWidth() const noexcept { return _control[0]; }
    bool ChildControlHeight() const noexcept { return _control[1]; }
    void SetChildControlWidth(bool value);
    void SetChildControlHeight(bool value);
    // Last child first.
    bool ReverseArrangement() const noexcept { return _reverse; }
    void SetReverseArrangement(bool value);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float _spacing = 0.0f;
    bool _expand[2] = {true, true};
    bool _control[2] = {false, false};
    bool _reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Platform
