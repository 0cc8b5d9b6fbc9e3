/*
 * Start stores the scale found on the object and its _scalePercent multiple. Both pointer handlers
 * tween towards these fixed values, never a factor of the current scale, so presses that interrupt
 * a running tween cannot make the size drift.
 */
#include "core/widgets/ButtonAnimation.h"

#include "platform/anim/SceneTweens.h"
#include "platform/scene/Transform.h"

namespace Veltrane::Core {

void ButtonAnimation::Start() {
    _defaultScale = GetTransform().LocalScale();
    _targetScale = _defaultScale * _scalePercent;
}

void ButtonAnimation::ScaleTo(const glm::vec3& scale) { Platform::TweenScale(GetTransform(), scale, _scaleTime).SetUnscaled(true); }

void ButtonAnimation::OnPointerDown(Platform::PointerEventData&) { ScaleTo(_targetScale); }

void ButtonAnimation::OnPointerUp(Platform::PointerEventData&) { ScaleTo(_defaultScale); }

void ButtonAnimation::OnDestroy() { Platform::KillTweens(&GetTransform(), false); }

} // namespace Veltrane::Core
