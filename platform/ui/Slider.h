#pragma once

#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

#include <cstdint>

namespace Platform {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by a fill rect (its anchors span the value) and
// a handle rect (anchored at the value), set by pressing or dragging along it (no drag slop).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float MinValue() const noexcept { return _min; }
    float MaxValue() const noexcept { return _max; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const noexcept { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const noexcept { return _value; }
    // Clamped to [min, max] (and rounded with whole numbers); invokes OnValueChanged on a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 across the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Subject<float>& OnValueChanged() noexcept { return _onValueChanged; }

    SliderDirection Direction() const noexcept { return _direction; }
    void SetDirection(SliderDirection direction);
    RectTransform* FillRect() const noexcept { return _fill.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const noexcept { return _handle.Get(); }
    void SetHandleRect(RectTransform* rect);
    void RenewOwnParts() override {
        Selectable::RenewOwnParts();
        _fill = _fill.Renewed();
        _handle = _handle.Renewed();
    }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int Axis() const noexcept;
    bool Reversed() const noexcept;

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
    Subject<float> _onValueChanged;
};

} // namespace Platform
