#pragma once

#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Veltrane::Core {

// Swings an object back and forth about its vertical axis, between the rotation it had and
// angleRange degrees, for as long as it is left running (the gun preview of the equipment screen).
class RotateObject360 : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::Transform> _rotateObject;
    float angleRange = 60.0f;
    float duration = 2.0f;

    void StartRotating();
    void StopRotating();
    bool IsRotating() const { return _rotateTween.IsActive(); }

protected:
    void OnDestroy() override { StopRotating(); }

private:
    Platform::Tween _rotateTween;
};

} // namespace Veltrane::Core
