/*
 * Looks up clip lengths and waits for an animator to enter a named state, checking every frame
 * until it arrives, is destroyed or the wait is cancelled.
 */
#include "core/widgets/AnimationUtils.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/scene/Ref.h"

namespace Veltrane::Core {

// The first clip with the name wins; 0 stands for no controller and no match alike.
float AnimationUtils::GetAnimationLenght(const Platform::AnimatorController* animatorController, std::string_view animationName) {
    if (animatorController == nullptr) {
        return 0.0f;
    }
    for (const auto& clip : animatorController->Clips()) {
        if (clip.name == animationName) {
            return clip.length;
        }
    }
    return 0.0f;
}

Platform::Task<> AnimationUtils::AwaitAnimationState(Platform::Animator& animator, std::string animationName,
                                                     Platform::CancellationToken cancellationToken) {
    // The animator may be destroyed between frames, so each check goes through `target`, which
    // then yields null.
    Platform::Ref<Platform::Animator> target(animator);
    auto arrived = [&] {
        Platform::Animator* current = target.Get();
        if (current == nullptr) {
            // A destroyed animator never gets there.
            throw Platform::OperationCanceledException();
        }
        if (current->CurrentStateName(0) == animationName) {
            return true;
        }
        // Checked after the state, so an arrival counts even when cancellation was already
        // requested.
        cancellationToken.ThrowIfCancellationRequested();
        return false;
    };
    if (!arrived()) {
        co_await Platform::EveryFrameUntil(arrived, cancellationToken);
    }
}

} // namespace Veltrane::Core
