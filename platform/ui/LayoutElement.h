/*
 * Two components steer layout from the element's side: one supplies sizes for others to read, the
 * other applies a size to its own rect. During a rebuild LayoutElement is read through the
 * ILayoutElement getters, while ContentSizeFitter is called as a controller and asks LayoutUtility
 * for the size. Both request a rebuild when their settings change.
 */
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Platform {

// Overrides the layout sizes of its element (values below 0 are unset) with priority 1, or takes
// the element out of its group's layout (IgnoreLayout).
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    using RequiredComponents = TypeList<RectTransform>;

    bool IgnoreLayout() const override { return _ignore; }
    void SetIgnoreLayout(bool ignore);
    float MinWidth() const override { return _minWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredWidth() const override { return _preferredWidth; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _priority; }
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);
    void SetLayoutPriority(int priority);

protected:
    // Sizes and ignore flags are read from enabled components only, so switching this one on or
    // off can change the result.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void SetDirty();

    bool _ignore = false;
    // Zero is a real value: at the default priority a min width of 0 replaces a group's 80, while
    // -1 lets the 80 through.
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    // Beats the interface's default of 0, which the layout groups keep.
    int _priority = 1;
};

enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

// Sizes its own rect to the layout size of its element (its group, text or image).
class ContentSizeFitter : public Component, public ILayoutSelfController, public IRectChangeListener {
public:
    using RequiredComponents = TypeList<RectTransform>;

    FitMode HorizontalFit() const noexcept { return _horizontal; }
    FitMode VerticalFit() const noexcept { return _vertical; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    // Runs before the vertical call, so the height can be measured at the fitted width.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnRectTransformDimensionsChange() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    void SetDirty();

    // Neither axis is resized until a mode is chosen.
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

} // namespace Platform
