#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <glm/glm.hpp>

namespace Platform {

class Camera;

// Keeps a world-space canvas (a label over a unit, a price over a building) at a target's position
// plus an offset and turned to face the camera, after everything moved in the frame (LateUpdate).
class WorldCanvasFollower : public Component {
public:
    Transform* Target() const noexcept { return _target.Get(); }
    void SetTarget(Transform* target) { _target = Ref<Transform>(target); }
    // World units added to the target's position.
    const glm::vec3& Offset() const noexcept { return _offset; }
    void SetOffset(const glm::vec3& offset) noexcept { _offset = offset; }
    bool FaceCamera() const noexcept { return _faceCamera; }
    void SetFaceCamera(bool face) noexcept { _faceCamera = face; }
    // The camera to face; null: the canvas's event camera (else the main camera).
    void SetCamera(Camera* camera);

    // Follows now.
    void Apply();

protected:
    void LateUpdate() override { Apply(); }

private:
    Ref<Transform> _target;
    Ref<Camera> _camera;
    // The camera found without one set: looked up again only once it is gone (a lookup walks the scenes).
    Ref<Camera> _foundCamera;
    glm::vec3 _offset{0.0f};
    bool _faceCamera = true;
};

} // namespace Platform
