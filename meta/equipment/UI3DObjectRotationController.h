#pragma once

#include "platform/anim/Ease.h"
#include "platform/anim/Tween.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/PointerEvents.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace Veltrane {

// Turns a 3D preview while a finger drags over the screen area it sits on, and turns the model
// back to where it started a while after the finger lifts. The drag's turn is pixels x speed x
// frame time, so it depends on the frame rate.
class UI3DObjectRotationController final : public Platform::Component,
                                           public Platform::IPointerDownHandler,
                                           public Platform::IPointerUpHandler,
                                           public Platform::IDragHandler {
public:
    MG_TYPE_NAME(UI3DObjectRotationController, "Veltrane");

    // Rotation Settings
    float rotationSpeed = 2.0f;
    float returnDelay = 2.0f;
    float returnDuration = 1.0f;
    Platform::Ease returnEase = Platform::Ease::OutQuad;
    // Rotation Limits
    bool limitRotation = true;
    float maxRotationX = 45.0f;
    float maxRotationY = 45.0f;
    // Rotation Axes
    bool allowRotationX = true;
    bool allowRotationY = true;
    bool invertX = false;
    bool invertY = false;

    // Takes the target and its angles as the ones to return to; without one the component logs
    // and switches itself off. An area with no graphic gets a transparent one to catch drags.
    void Initialize(Platform::Transform* target3DObject);

    const Platform::Subject<Platform::Unit>& OnPointerDownObservable() const noexcept { return _onPointerDown; }
    const Platform::Subject<Platform::Unit>& OnReturnObservable() const noexcept { return _onReturn; }

    void OnPointerDown(Platform::PointerEventData& data) override;
    void OnDrag(Platform::PointerEventData& data) override;
    void OnPointerUp(Platform::PointerEventData& data) override;

    void SetTarget3DObject(Platform::Transform* target);
    void SaveCurrentAsInitialRotation();
    void ResetToInitialPosition();
    void SetReturnDelay(float value) { returnDelay = value; }
    void SetReturnDuration(float value) { returnDuration = value; }
    void SetRotationSpeed(float value) { rotationSpeed = value; }
    void SetAllowRotationX(bool value) { allowRotationX = value; }
    void SetAllowRotationY(bool value) { allowRotationY = value; }
    void SetInvertX(bool value) { invertX = value; }
    void SetInvertY(bool value) { invertY = value; }

    // Turns the target by a drag of (dx, dy) pixels over a frame of `deltaTime` seconds.
    void Rotate(glm::vec2 delta, float deltaTime);

    const glm::vec3& InitialRotation() const noexcept { return initialRotation; }
    bool IsRotating() const noexcept { return isRotating; }
    bool IsReturning() const { return returnTween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void StartRotation();
    Platform::Task<> ReturnToInitialRotationAfterDelay(Platform::CancellationToken token);
    void KillReturn();

    glm::vec3 initialRotation{0.0f};
    glm::vec2 lastPointerPosition{0.0f};
    bool isRotating = false;
    Platform::Tween returnTween;
    std::optional<Platform::CancellationTokenSource> cancellationTokenSource;
    Platform::Ref<Platform::Transform> _target3DObject;
    Platform::Subject<Platform::Unit> _onPointerDown;
    Platform::Subject<Platform::Unit> _onReturn;
};

} // namespace Veltrane
