/*
 * Moves the object to its target plus the offset, then copies the camera's rotation onto it. The
 * camera set by the owner wins over the one found earlier, and a lookup runs when both are null.
 */
#include "platform/ui/WorldCanvasFollower.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Platform {

void WorldCanvasFollower::SetCamera(Camera* camera) { _camera = Ref<Camera>(camera); }

void WorldCanvasFollower::Apply() {
    Transform& self = GetTransform();
    // With no target the position is left alone, but the turn to the camera below still happens.
    if (Transform* target = _target.Get()) {
        self.SetPosition(target->Position() + _offset);
    }
    if (!_faceCamera) {
        return;
    }
    Camera* camera = _camera.Get();
    if (!camera) {
        camera = _foundCamera.Get();
    }
    if (!camera) {
        if (Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>(true)) {
            camera = canvas->EventCamera();
        }
        if (!camera) {
            camera = Camera::Main(GetGameObject().GetEngine());
        }
        // A failed lookup stores null, so the next call searches again.
        _foundCamera = Ref<Camera>(camera);
    }
    if (camera) {
        // Facing the camera: the label's plane turned like the camera (its front towards it).
        self.SetRotation(camera->GetTransform().Rotation());
    }
}

} // namespace Platform
