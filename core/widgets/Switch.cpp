/*
 * Routes clicks, SetState, SetStateForce and the authored default through Change, which updates
 * the animator, stores the state and raises the event. Asking for the current state raises
 * nothing.
 */
#include "core/widgets/Switch.h"

#include "platform/scene/GameObject.h"

namespace Veltrane::Core {

void Switch::Awake() {
    if (_defaultRequired) {
        SetStateForce(_default);
    }
}

void Switch::OnEnable() {
    if (Platform::Animator* animator = _animator.Get()) {
        animator->Play(_state ? "On" : "Off");
    }
}

bool Switch::AnimatorReady() const {
    const Platform::Animator* animator = _animator.Get();
    return animator != nullptr && animator->IsEnabled() && GetGameObject().ActiveInHierarchy();
}

void Switch::Change(bool state, bool animate) {
    // Cleared even when the state is unchanged, so that any state requested before Awake takes
    // precedence over _default.
    _defaultRequired = false;
    if (state == _state) {
        return;
    }
    if (AnimatorReady()) {
        Platform::Animator& animator = *_animator;
        if (animate) {
            animator.SetTrigger(state ? _onTrigger : _offTrigger);
        } else {
            animator.Play(state ? "On" : "Off");
        }
    }
    // Stored before the event, so a subscriber that reads IsOn sees the new state.
    _state = state;
    _switchChangedEvent.OnNext(state);
}

void Switch::SetState(bool state) { Change(state, true); }

void Switch::SetStateForce(bool state) { Change(state, false); }

void Switch::OnPointerClick(Platform::PointerEventData&) { SetState(!_state); }

} // namespace Veltrane::Core
