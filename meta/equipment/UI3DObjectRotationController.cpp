/*
 * Runs a preview's turn as a cycle of press, drag, wait and return. A press stops whatever return
 * is pending or running, drags turn the target within limits around its initial angles, and the
 * release starts a delayed task that tweens it back. The token source stops the wait and
 * `returnTween` stops the motion, so both have to be dealt with whenever a return is called off.
 * Initialize comes first, as it supplies the target and the angles that the limits and the return
 * share.
 */
#include "meta/equipment/UI3DObjectRotationController.h"

#include "platform/anim/SceneTweens.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace Veltrane {

namespace {

// Brings an angle into -180 to 180 by whole turns: 350 becomes -10, -190 becomes 170, and both
// ends stay as they are.
float Normalized(float angle) {
    while (angle > 180.0f) {
        angle -= 360.0f;
    }
    while (angle < -180.0f) {
        angle += 360.0f;
    }
    return angle;
}

} // namespace

void UI3DObjectRotationController::Initialize(Platform::Transform* target3DObject) {
    _target3DObject = target3DObject;
    if (target3DObject == nullptr) {
        Platform::Log::Error("Target 3D Object не назначен! Назначьте 3D объект в Inspector.");
        SetEnabled(false);
        return;
    }
    // Serves twice: as the pose to return to and as the middle of the range that Rotate allows.
    initialRotation = target3DObject->EulerAngles();
    cancellationTokenSource.emplace();
    if (GetComponent<Platform::Graphic>() == nullptr) {
        // The whole area catches drags, also where the preview shows nothing.
        auto& catcher = GetGameObject().AddComponent<Platform::Image>();
        catcher.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        catcher.SetRaycastTarget(true);
    }
}

void UI3DObjectRotationController::OnPointerDown(Platform::PointerEventData& data) {
    _onPointerDown.OnNext(Platform::Unit{});
    StartRotation();
    // The first drag is measured from the press; without this it would jump by the distance from
    // the last gesture's end.
    lastPointerPosition = data.position;
}

void UI3DObjectRotationController::StartRotation() {
    isRotating = true;
    // A return still running would pull the model against the finger.
    KillReturn();
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
    }
    // A cancelled source stays cancelled, so the next release needs a fresh one for its wait.
    cancellationTokenSource.emplace();
}

void UI3DObjectRotationController::OnDrag(Platform::PointerEventData& data) {
    if (!isRotating || _target3DObject.Get() == nullptr) {
        return;
    }
    const glm::vec2 delta = data.position - lastPointerPosition;
    Rotate(delta, static_cast<float>(GetGameObject().GetEngine().Time().DeltaTime()));
    lastPointerPosition = data.position;
}

void UI3DObjectRotationController::OnPointerUp(Platform::PointerEventData&) {
    isRotating = false;
    if (cancellationTokenSource) {
        StartTask(ReturnToInitialRotationAfterDelay(cancellationTokenSource->Token()));
    }
}

void UI3DObjectRotationController::Rotate(glm::vec2 delta, float deltaTime) {
    Platform::Transform* target = _target3DObject.Get();
    if (target == nullptr) {
        return;
    }
    // With speed 2, a drag of 10 pixels in a frame of 0.016 seconds turns the model by 10 x 2 x
    // 0.016 = 0.32 degrees.
    float yaw = delta.x * rotationSpeed * deltaTime;
    if (invertY) {
        yaw = -yaw;
    }
    float pitch = -delta.y * rotationSpeed * deltaTime;
    // The invert flags name the axis turned about, not the finger's direction: invertX flips the
    // pitch, which vertical movement drives.
    if (invertX) {
        pitch = -pitch;
    }
    const glm::vec3 angles = target->EulerAngles();
    float x = allowRotationX ? angles.x + pitch : angles.x;
    float y = allowRotationY ? angles.y + yaw : angles.y;
    // Both sides are normalised before they are compared. With an initial 350 and a limit of 45
    // the range is -55 to 35, and a current 320 counts as -40, inside it; the raw 320 would be
    // clamped to 35.
    if (limitRotation) {
        x = Normalized(x);
        y = Normalized(y);
        const float initialX = Normalized(initialRotation.x);
        const float initialY = Normalized(initialRotation.y);
        if (allowRotationX) {
            x = std::clamp(x, initialX - maxRotationX, initialX + maxRotationX);
        }
        if (allowRotationY) {
            y = std::clamp(y, initialY - maxRotationY, initialY + maxRotationY);
        }
    }
    target->SetEulerAngles({x, y, angles.z});
}

Platform::Task<> UI3DObjectRotationController::ReturnToInitialRotationAfterDelay(Platform::CancellationToken token) {
    // A new press cancels the wait: the task ends there, quietly.
    co_await Platform::Delay(returnDelay, token);
    Platform::Transform* target = _target3DObject.Get();
    // Things may have changed during the wait, so the finger, the token and the target are all
    // looked at again before the tween starts.
    if (isRotating || token.IsCancellationRequested() || target == nullptr) {
        co_return;
    }
    returnTween = Platform::TweenRotation(*target, initialRotation, returnDuration).SetEase(returnEase).OnComplete([this] {
        returnTween = {};
        _onReturn.OnNext(Platform::Unit{});
    });
}

void UI3DObjectRotationController::SetTarget3DObject(Platform::Transform* target) {
    // A null target leaves the old initial angles in place; a real one brings its own, so the
    // limits and the return move to the new model's pose.
    _target3DObject = target;
    if (target != nullptr) {
        initialRotation = target->EulerAngles();
    }
}

void UI3DObjectRotationController::SaveCurrentAsInitialRotation() {
    if (Platform::Transform* target = _target3DObject.Get()) {
        initialRotation = target->EulerAngles();
    }
}

void UI3DObjectRotationController::ResetToInitialPosition() {
    if (Platform::Transform* target = _target3DObject.Get()) {
        target->SetEulerAngles(initialRotation);
    }
}

void UI3DObjectRotationController::KillReturn() {
    if (returnTween.IsActive()) {
        returnTween.Kill();
    }
    returnTween = {};
}

void UI3DObjectRotationController::OnDestroy() {
    // The wait is cancelled before the tween is killed, so that no new return starts; the tween's
    // callback captures `this` and must not outlive the component.
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource->Dispose();
    }
    KillReturn();
}

} // namespace Veltrane
