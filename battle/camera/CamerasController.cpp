/*
 * Maps between screen and world for the battle cameras and fits a camera's lens to a border
 * collider. Aiming mixes two cameras: the game camera supplies viewport and aspect, the first
 * virtual camera supplies pose and field of view.
 */
#include "battle/camera/CamerasController.h"

#include "platform/base/Log.h"
#include "platform/base/Maths.h"
#include "platform/physics/Collider.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Veltrane::App::Scenes::Game {

namespace Maths = Platform::Maths;

glm::vec3 CamerasController::WorldToScreenPoint(const glm::vec3& value) const {
    const Platform::Camera* camera = _gameCamera.Get();
    return camera != nullptr ? camera->WorldToScreenPoint(value) : glm::vec3(0.0f);
}

// Casts a ray through the screen point onto the horizontal plane at start's height and returns the
// flat unit direction from start to the hit. When no hit can be found it logs a warning and
// returns +z.
glm::vec3 CamerasController::GetScreenDirection(const glm::vec3& screenPos, const glm::vec3& start) const {
    const Platform::Camera* camera = _gameCamera.Get();
    const Platform::Camera* virtualCamera = _cameraSettings.empty() ? nullptr : _cameraSettings.front().VirtualCamera.Get();
    if (camera == nullptr || virtualCamera == nullptr) {
        Platform::Log::Warning(RayMissed);
        return {0.0f, 0.0f, 1.0f};
    }
    const glm::vec3 v = camera->ScreenToViewportPoint(screenPos);
    const float t = std::tan(virtualCamera->FieldOfView() * 0.5f * Maths::Deg2Rad);
    const float a = camera->Aspect();
    const glm::vec3 d = Maths::Normalize(glm::vec3((v.x - 0.5f) * 2.0f * t * a, (v.y - 0.5f) * 2.0f * t, 1.0f));
    const Platform::Transform& pose = virtualCamera->GetTransform();
    const glm::vec3 w = Maths::Normalize(pose.Rotation() * d);
    const glm::vec3 origin = pose.Position();
    if (Maths::Approximately(w.y, 0.0f)) {
        Platform::Log::Warning(RayMissed);
        return {0.0f, 0.0f, 1.0f};
    }
    // From height 15 to a start at height 1 with w.y = -0.5, this is -14 / -0.5 = 28. Zero or less
    // means the plane is not ahead of the camera.
    const float distance = (start.y - origin.y) / w.y;
    if (distance <= 0.0f) {
        Platform::Log::Warning(RayMissed);
        return {0.0f, 0.0f, 1.0f};
    }
    const glm::vec3 hit = origin + w * distance;
    return Maths::Normalize(glm::vec3(hit.x - start.x, 0.0f, hit.z - start.z));
}

// For x 10, z 20, buffer 2 and a 1080 by 1920 screen, x becomes 12 * 1920 / 1080 = 21.3, z is 22,
// and the result is 11.
float CameraSizeFitter::FitFieldOfView(const glm::vec3& size, float buffer, int screenWidth, int screenHeight) {
    const glm::vec3 s = size + glm::vec3(buffer);
    const float width = static_cast<float>(std::max(screenWidth, 1));
    return std::max(s.z, s.x * static_cast<float>(screenHeight) / width) / 2.0f;
}

void CameraSizeFitter::Fit() {
    Platform::Collider* border = _borderCollider.Get();
    auto* camera = GetGameObject().GetComponent<Platform::Camera>();
    if (border == nullptr || camera == nullptr) {
        return;
    }
    // The box starts as a point at the origin, so the origin counts as part of the fitted area
    // even when the border lies to one side.
    Platform::Bounds box(glm::vec3(0.0f), glm::vec3(0.0f));
    box.Encapsulate(border->GetBounds());
    const float fieldOfView = FitFieldOfView(box.Size(), _buffer, Platform::Screen::Width(), Platform::Screen::Height());
    // A border not placed yet (its scene not awake) outlines nothing: the lens stays.
    if (fieldOfView > 0.0f) {
        camera->SetFieldOfView(fieldOfView);
    }
}

} // namespace Veltrane::App::Scenes::Game
