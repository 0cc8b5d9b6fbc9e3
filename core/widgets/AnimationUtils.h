#pragma once

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

#include <string>
#include <string_view>

namespace Veltrane::Core {

// The design's spellings are kept (GetAnimationLenght).
struct AnimationUtils {
    // The length of the controller's first clip named `animationName`; 0 when there is none.
    static float GetAnimationLenght(const Platform::AnimatorController* animatorController, std::string_view animationName);
    // Completes once layer 0 of the animator is in the state named `animationName`, tested now and
    // then once a frame; the token cancels it.
    static Platform::Task<> AwaitAnimationState(Platform::Animator& animator, std::string animationName,
                                                Platform::CancellationToken cancellationToken);
};

} // namespace Veltrane::Core
