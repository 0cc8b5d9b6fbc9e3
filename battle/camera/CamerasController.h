#pragma once

#include "platform/base/EnumInfo.h"
#include "platform/base/TypeName.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace Veltrane::App::Scenes::Game {

enum class CameraType : int { Start = 0, Game = 1 };
MG_ENUM(CameraType, Start, Game);

// One authored camera of the rig: its kind and the camera whose pose and lens drive the view.
struct CameraSettings {
    CameraType Type = CameraType::Game;
    Platform::Ref<Platform::Camera> VirtualCamera;
};

// Projects between the screen and the board for the hero's hold-to-aim attack.
class CamerasController : public Platform::Component {
public:
    MG_TYPE_NAME(CamerasController, "Veltrane.App.Scenes.Game");

    static constexpr const char* RayMissed = "Ray missed the plane.";

    glm::vec3 WorldToScreenPoint(const glm::vec3& value) const;
    // The horizontal unit direction from `start` towards the board point under `screenPos`
    // (screen pixels); forward (0, 0, 1), logged, when the ray misses the plane at start's height.
    glm::vec3 GetScreenDirection(const glm::vec3& screenPos, const glm::vec3& start) const;

    // Authored.
    Platform::Ref<Platform::Camera> _gameCamera;
    std::vector<CameraSettings> _cameraSettings;
};

// Fits the virtual camera's field of view to the board's border when the camera starts.
class CameraSizeFitter : public Platform::Component {
public:
    MG_TYPE_NAME(CameraSizeFitter, "Veltrane.App.Scenes.Game");

    // The field of view for a border box of `size` on a screen of width x height.
    static float FitFieldOfView(const glm::vec3& size, float buffer, int screenWidth, int screenHeight);
    void Fit();

    // Authored.
    Platform::Ref<Platform::Collider> _borderCollider;
    float _buffer = 0.0f;

protected:
    // Once every object of the scene is awake, so the border is placed.
    void Start() override { Fit(); }
};

} // namespace Veltrane::App::Scenes::Game
