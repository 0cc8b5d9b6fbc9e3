#pragma once

#include "platform/anim/Animator.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>

namespace Veltrane::Core {

// The animated on/off switch of the settings window. A click flips it; every change of state
// raises OnSwitchChanged with the new state. Its animator has the states "On" and "Off" and a
// trigger for each direction; while the animator cannot play (disabled, or the switch's object
// inactive) the state changes without animating and the matching state is played once the
// switch is enabled.
class Switch : public Platform::Component, public Platform::IPointerClickHandler {
public:
    using RequiredComponents = Platform::TypeList<Platform::RectTransform>;
    // The event's class; the design names it Switch.SwitchChangedEvent.
    using SwitchChangedEvent = Platform::Subject<bool>;

    // Authored.
    bool _default = false;
    Platform::Ref<Platform::Animator> _animator;
    int32_t _onTrigger = Platform::AnimatorStateMachine::StringToHash("On");
    int32_t _offTrigger = Platform::AnimatorStateMachine::StringToHash("Off");

    bool IsOn() const noexcept { return _state; }
    Platform::Observable<bool> OnSwitchChanged() const { return _switchChangedEvent.AsObservable(); }

    // Animated through the triggers.
    void SetState(bool state);
    // Jumps to the state.
    void SetStateForce(bool state);

    void OnPointerClick(Platform::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool AnimatorReady() const;
    void Change(bool state, bool animate);

    SwitchChangedEvent _switchChangedEvent;
    bool _state = false;
    bool _defaultRequired = true;
};

} // namespace Veltrane::Core
