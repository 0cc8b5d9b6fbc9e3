/*
 * Offers a guarded there-and-back scale and an awaitable one-way scale; DoScale neither checks nor
 * changes the _isCanScale guard.
 */
#include "core/widgets/TweenScale.h"

#include "platform/anim/SceneTweens.h"
#include "platform/anim/TweenAwait.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Veltrane::Core {

void TweenScale::ScalePingPong() {
    if (!_isCanScale) {
        return;
    }
    _isCanScale = false;
    Platform::Tween tween = Platform::TweenScale(GetTransform(), _scale, _duration);
    // Two yoyo loops go out and back, taking twice _duration. A call accepted midway would take a
    // partly scaled size as its start.
    tween.SetEase(_easy).SetLoops(2, Platform::LoopType::Yoyo);
    // The weak reference lets the listener skip a component that is already gone.
    tween.AddEndListener([self = Lifetime().Weak(this)](bool) {
        if (TweenScale* owner = self.Get()) {
            owner->_isCanScale = true;
        }
    });
}

Platform::Task<> TweenScale::DoScale(glm::vec3 targetScale, float duration, Platform::EaseOrCurve ease) {
    Platform::Tween tween = Platform::TweenScale(GetTransform(), targetScale, duration);
    tween.SetEase(ease);
    co_await Platform::AwaitTween(tween, DestroyToken());
}

} // namespace Veltrane::Core
