#pragma once

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorStateMachine.h"

#include <memory>

namespace Platform {

// The animator component: an AnimatorStateMachine advanced in the frame's animation phase while
// it is enabled on an active object (scaled time unless SetUseUnscaledTime). It keeps its state
// and parameters when it is disabled and enabled again; Rebind resets them.
class Animator final : public AnimatedComponent, public AnimatorStateMachine {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr) : AnimatorStateMachine(std::move(controller)) {}

protected:
    void Animate(float deltaTime) override { Advance(deltaTime); }
};

} // namespace Platform
