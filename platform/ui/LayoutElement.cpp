/*
 * Turns changed layout settings into rebuild requests and fits a rect to its own layout size. The
 * setters here mark the layout only when the value differs, so repeating an assignment costs no
 * rebuild. While enabled, ContentSizeFitter also listens to its rect; the rebuild then calls its
 * two SetLayout methods, which share Fit.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

// Not gated on being enabled, unlike the fitter's version below, because OnDisable also calls this
// so that the layout drops the element's values.
void LayoutElement::SetDirty() {
    if (Owner()) {
        LayoutRebuilder::MarkLayoutForRebuild(static_cast<RectTransform&>(GetTransform()));
    }
}

#define MG_LAYOUT_SETTER(Name, field)   \
    void LayoutElement::Name(float v) { \
        if (field != v) {               \
            field = v;                  \
            SetDirty();                 \
        }                               \
    }
MG_LAYOUT_SETTER(SetMinWidth, _minWidth)
MG_LAYOUT_SETTER(SetMinHeight, _minHeight)
MG_LAYOUT_SETTER(SetPreferredWidth, _preferredWidth)
MG_LAYOUT_SETTER(SetPreferredHeight, _preferredHeight)
MG_LAYOUT_SETTER(SetFlexibleWidth, _flexibleWidth)
MG_LAYOUT_SETTER(SetFlexibleHeight, _flexibleHeight)
#undef MG_LAYOUT_SETTER

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (_ignore != ignore) {
        _ignore = ignore;
        SetDirty();
    }
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (_priority != priority) {
        _priority = priority;
        SetDirty();
    }
}

// ---- ContentSizeFitter

void ContentSizeFitter::SetDirty() {
    if (Owner() && IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(static_cast<RectTransform&>(GetTransform()));
    }
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (_horizontal != mode) {
        _horizontal = mode;
        SetDirty();
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (_vertical != mode) {
        _vertical = mode;
        SetDirty();
    }
}

void ContentSizeFitter::OnEnable() {
    // Paired with the removal in OnDisable, so a disabled fitter hears no rect changes.
    static_cast<RectTransform&>(GetTransform()).AddRectListener(this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() { static_cast<RectTransform&>(GetTransform()).RemoveRectListener(this); }

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    // Fit resizes this very rect, so reacting to changes driven by layout would ask for another
    // rebuild.
    if (!RectTransform::IsDrivenByLayout()) {
        SetDirty();
    }
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? _horizontal : _vertical;
    // This axis keeps its current size; the other may still be fitted.
    if (mode == FitMode::Unconstrained) {
        return;
    }
    auto& rect = static_cast<RectTransform&>(GetTransform());
    // With min 40 and preferred 120, MinSize gives 40 and PreferredSize gives 120.
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }

void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

} // namespace Platform
