/*
 * Holds a value within a range and mirrors it in the anchors of the fill and handle rects. Pointer
 * presses and drags become a 0..1 fraction in UpdateDrag, which goes through SetNormalizedValue
 * and SetValue to Set, where the value is clamped, stored, shown and then reported. Changes to the
 * range or layout refresh the anchors as well.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectUtility.h"

#include <algorithm>
#include <cmath>

namespace Platform {

int Slider::Axis() const noexcept {
    return (_direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft) ? 0 : 1;
}

bool Slider::Reversed() const noexcept { return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom; }

float Slider::Clamp(float value) const {
    // The bounds may be given in either order; std::clamp needs the lower one first.
    const float lo = std::min(_min, _max);
    const float hi = std::max(_min, _max);
    value = std::clamp(value, lo, hi);
    if (_wholeNumbers) {
        value = std::round(value);
    }
    return value;
}

void Slider::SetMinValue(float value) {
    _min = value;
    // Reports only if the new bound moves the value. Set returns early otherwise, yet the fraction
    // has changed, hence the separate refresh: value 5 in 0..10 sits at 0.5, but in 4..10 at about
    // 0.17.
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _max = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    // Compared after clamping, so dragging on past an end, or within one whole-number step,
    // reports nothing.
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    UpdateVisuals();
    if (notify) {
        _onValueChanged.OnNext(_value);
    }
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (_max == _min) {
        return 0.0f;
    }
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

// With whole numbers the result snaps: 0.4 in 0..3 gives 1.2, stored as 1, and the visuals then
// show a third.
void Slider::SetNormalizedValue(float value) { SetValue(_min + (_max - _min) * std::clamp(value, 0.0f, 1.0f)); }

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fill = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        glm::vec2 anchorMin(0.0f);
        glm::vec2 anchorMax(1.0f);
        // A reversed fill grows from the far end: at 0.3 it spans 0.7..1 on the axis. The other
        // axis stays stretched over 0..1.
        if (Reversed()) {
            anchorMin[axis] = 1.0f - n;
        } else {
            anchorMax[axis] = n;
        }
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = _handle.Get()) {
        // Starts from the current anchors so that those across the axis are kept.
        glm::vec2 anchorMin = handle->AnchorMin();
        glm::vec2 anchorMax = handle->AnchorMax();
        anchorMin[axis] = anchorMax[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

// Measures the pointer along the rect the anchors refer to: the handle's parent, else the fill's,
// else the slider's own. With a left edge of -100 and a width of 200, local x 50 gives 0.75, or
// 0.25 when reversed.
void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = nullptr;
    if (RectTransform* handle = _handle.Get()) {
        area = handle->ParentRectTransform();
    }
    if (!area) {
        if (RectTransform* fill = _fill.Get()) {
            area = fill->ParentRectTransform();
        }
    }
    if (!area) {
        area = static_cast<RectTransform*>(&GetTransform());
    }
    glm::vec2 local;
    if (!RectUtility::ScreenPointToLocalPointInRectangle(*area, data.position, data.PressEventCamera(), local)) {
        return;
    }
    const int axis = Axis();
    const Rect r = area->GetRect();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f) {
        return;
    }
    float n = std::clamp((local[axis] - r.Min()[axis]) / size, 0.0f, 1.0f);
    if (Reversed()) {
        n = 1.0f - n;
    }
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The base handler may have ignored the press without saying so, so its conditions are tested
    // again.
    if (data.button == MouseButton::Left && IsInteractable()) {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == MouseButton::Left && IsInteractable()) {
        UpdateDrag(data);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

} // namespace Platform
