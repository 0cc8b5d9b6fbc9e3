/*
 * Copies the switch's state to the track's colour and the knob's x; either reference may be empty,
 * and the knob keeps its own y.
 */
#include "core/widgets/SwitchLook.h"

namespace Veltrane::Core {

void SwitchLook::LateUpdate() {
    const Switch* target = _switch.Get();
    if (target == nullptr) {
        return;
    }
    const bool on = target->IsOn();
    if (Platform::Image* track = _track.Get()) {
        track->SetColor(on ? _onColor : _offColor);
    }
    if (Platform::RectTransform* knob = _knob.Get()) {
        knob->SetAnchoredPosition({on ? _onX : _offX, knob->AnchoredPosition().y});
    }
}

} // namespace Veltrane::Core
