#include "platform/ui/Button.h"

namespace Platform {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != MouseButton::Left) {
        return;
    }
    Press();
}

} // namespace Platform
