#pragma once

#include "platform/ui/RectTransform.h"

namespace Platform {

class GameObject;

// Something with a size for layout (texts, images, layout groups, LayoutElement). Values below 0
// mean "no opinion" (flexible sizes default to that). Components with a higher priority win.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the values are read on that axis.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

// Something that sets rects: groups set their children's, fitters their own. Called parents
// first, all horizontal work before all vertical work.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};
// Runs before the groups of its own object.
class ILayoutSelfController : public ILayoutController {};
// A child that layout groups skip.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// Lazy layout: changes mark the layout root of an element (the highest ancestor reached through
// parents that have a layout group) and the UiSystem rebuilds every marked root before hit tests
// and drawing, or when forced. A rebuild runs four passes over the root's subtree: horizontal
// sizes (children first), horizontal placement (parents first), then the same vertically - so
// heights may depend on widths (wrapped text). Marks made while a rebuild runs are ignored.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds the layout of `rect`'s subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

    static bool HasEnabledGroup(const GameObject& object);
    static bool HasEnabledController(const GameObject& object);

private:
    friend class UiSystem;
    static void Rebuild(RectTransform& root);
    static void Calculate(RectTransform& rect, bool horizontal);
    static void Control(RectTransform& rect, bool horizontal);
};

namespace LayoutUtility {
// axis 0 = horizontal, 1 = vertical. Preferred is never below min; missing values are 0.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
inline float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
inline float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
inline float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
// Whether layout groups skip this child (an ILayoutIgnorer says so).
bool IgnoresLayout(const RectTransform& rect);
} // namespace LayoutUtility

} // namespace Platform
