/*
 * Funnels left clicks and direct presses into one click event, dropped while inactive, disabled or
 * non-interactable.
 */
#include "platform/ui/Button.h"

namespace Platform {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    _onClick.OnNext();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != MouseButton::Left) {
        return;
    }
    Press();
}

} // namespace Platform
