/*
 * Keeps at most one rotation tween per component: StartRotating stops the previous one before
 * looking up its target, so a call with no target still ends a running swing, and StopRotating may
 * be called repeatedly.
 */
#include "core/widgets/RotateObject360.h"

#include "platform/anim/SceneTweens.h"

namespace Veltrane::Core {

void RotateObject360::StartRotating() {
    StopRotating();
    Platform::Transform* target = _rotateObject.Get();
    if (target == nullptr) {
        return;
    }
    _rotateTween = Platform::TweenRotation(*target, glm::vec3(0.0f, angleRange, 0.0f), duration);
    _rotateTween.SetEase(Platform::Ease::InOutSine).SetLoops(-1, Platform::LoopType::Yoyo);
}

void RotateObject360::StopRotating() {
    if (_rotateTween.IsActive()) {
        _rotateTween.Kill(false);
    }
    _rotateTween = Platform::Tween();
}

} // namespace Veltrane::Core
