/*
 * Turns pointer events into selection and clicks according to _buttonType. The _selected flag
 * carries a press from OnPointerDown to OnPointerUp and, for Hold, also keeps the Holding task
 * running until release or OnDisable clears it. Each click made here goes through Click.
 */
#include "core/widgets/DefaultButton.h"

#include "platform/async/Waits.h"

namespace Veltrane::Core {

void DefaultButton::OnPointerDown(Platform::PointerEventData&) {
    if (!_isActive) {
        return;
    }
    switch (_buttonType) {
    case ButtonTypes::Default: _selected = true; break;
    case ButtonTypes::Selectable: _selected = !_selected; break;
    case ButtonTypes::Hold:
        // A further press during a hold must not start a second loop, or OnHold would run twice a
        // frame.
        if (!_selected) {
            _selected = true;
            StartTask(Holding());
        }
        break;
    }
}

void DefaultButton::OnPointerUp(Platform::PointerEventData&) {
    if (!_isActive) {
        return;
    }
    switch (_buttonType) {
    case ButtonTypes::Default:
        if (_fingerOnButton) {
            Click();
        }
        _selected = false;
        break;
    case ButtonTypes::Selectable: break;
    case ButtonTypes::Hold:
        _selected = false;
        Click();
        break;
    }
}

void DefaultButton::OnPointerEnter(Platform::PointerEventData&) {
    if (_isActive) {
        _fingerOnButton = true;
    }
}

void DefaultButton::OnPointerExit(Platform::PointerEventData&) {
    if (_isActive) {
        _fingerOnButton = false;
    }
}

void DefaultButton::Click() {
    // Subscribers hear of the click before the derived button's OnClick runs.
    _applyHoldingClick.OnNext(this);
    OnClick();
}

void DefaultButton::OnDisable() {
    // Also ends Holding.
    _selected = false;
}

Platform::Task<> DefaultButton::Holding() {
    const Platform::CancellationToken token = DestroyToken();
    while (!token.IsCancellationRequested() && _selected) {
        OnHold();
        co_await Platform::NextFrame(token);
    }
}

} // namespace Veltrane::Core
