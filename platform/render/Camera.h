#pragma once

#include "platform/base/Geometry.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform {

class Engine;

// The earlier name of base's Ray in this module's API; kept so code written against it builds.
using CameraRay = Ray;

enum class CameraRenderType : uint8_t {
    // Draws on its own, then the overlay cameras of its stack.
    Base,
    // Draws only as part of a base camera's stack.
    Overlay,
};

enum class CameraClearFlags : uint8_t { SolidColor, Depth, Nothing };

// The per-camera options of the rendering layer, reachable by field name for code that sets them
// by name. Field "m_ClearDepth" (bool): the camera clears depth before it draws.
class CameraData {
public:
    bool ClearDepth() const noexcept { return _clearDepth; }
    void SetClearDepth(bool value) noexcept { _clearDepth = value; }
    // Sets a bool field by its name; false when there is no such field.
    bool TrySetBoolField(std::string_view field, bool value) noexcept;
    // "Platform.CameraData".
    static const char* TypeFullName() noexcept { return "Platform.CameraData"; }

private:
    bool _clearDepth = false;
};

// A camera on a GameObject: its pose is the object's transform (looking along +Z, Y up,
// left-handed). Perspective with a vertical field of view, or orthographic with a half height.
// Screen points are window pixels with the origin at the bottom-left; viewport points are 0..1
// across the camera's pixel rect; the z of a projected point is the depth along the camera's
// forward axis in world units.
class Camera : public Component {
public:
    Camera();

    // Projection.
    bool Orthographic() const noexcept { return _orthographic; }
    void SetOrthographic(bool value) noexcept { _orthographic = value; }
    // Vertical, degrees (default 60), clamped to 0.01..179.
    float FieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float degrees) noexcept;
    // Half the visible height in world units (default 5).
    float OrthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float size) noexcept { _orthographicSize = size; }
    // Width / height: the pixel rect's unless set explicitly.
    float Aspect() const noexcept;
    void SetAspect(float aspect) noexcept { _aspect = aspect; }
    void ResetAspect() noexcept { _aspect = 0.0f; }
    float NearClipPlane() const noexcept { return _near; }
    void SetNearClipPlane(float value) noexcept { _near = value; }
    float FarClipPlane() const noexcept { return _far; }
    void SetFarClipPlane(float value) noexcept { _far = value; }

    // Where on its target it draws: normalised (default the whole target).
    const Rect& ViewportRect() const noexcept { return _viewport; }
    void SetViewportRect(const Rect& rect) noexcept { _viewport = rect; }
    // The target in pixels: the target texture's size, else the screen's (Screen).
    glm::ivec2 TargetSize() const noexcept;
    Rect PixelRect() const noexcept;
    int PixelWidth() const noexcept { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const noexcept { return static_cast<int>(PixelRect().height); }

    // Drawing.
    CameraRenderType RenderType() const noexcept { return _renderType; }
    void SetRenderType(CameraRenderType type) noexcept { _renderType = type; }
    // Among base cameras of the same target, lower depth draws first.
    float Depth() const noexcept { return _depth; }
    void SetDepth(float depth) noexcept { _depth = depth; }
    // Layers (bit i = GameObject layer i) the camera draws.
    uint32_t CullingMask() const noexcept { return _cullingMask; }
    void SetCullingMask(uint32_t mask) noexcept { _cullingMask = mask; }
    CameraClearFlags ClearFlags() const noexcept { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) noexcept { _clearFlags = flags; }
    const glm::vec4& BackgroundColor() const noexcept { return _background; }
    void SetBackgroundColor(const glm::vec4& color) noexcept { _background = color; }
    // Draws into a render texture instead of the screen (null: the screen).
    const std::shared_ptr<Texture>& TargetTexture() const noexcept { return _target; }
    void SetTargetTexture(std::shared_ptr<Texture> texture) noexcept { _target = std::move(texture); }

    // The rendering layer's per-camera data (clear-depth option).
    CameraData& Data() noexcept { return _data; }
    const CameraData& Data() const noexcept { return _data; }
    bool ClearDepth() const noexcept { return _data.ClearDepth(); }
    void SetClearDepth(bool value) noexcept { _data.SetClearDepth(value); }

    // Camera stack of a base camera: overlay cameras drawn after it, in order. Appending a camera
    // already there, or the camera itself, does nothing; destroyed ones drop out.
    void StackAppend(Camera& overlay);
    bool StackRemove(const Camera& overlay);
    bool StackContains(const Camera& overlay) const;
    // Live cameras of the stack, in draw order.
    std::vector<Camera*> Stack() const;
    void StackClear() noexcept { _stack.clear(); }

    // Matrices (left-handed: camera space x right, y up, z forward).
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 CameraToWorldMatrix() const;

    // Projections. WorldToScreenPoint's z is the depth in front of the camera (negative behind).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // z is the depth in front of the camera of the wanted world point.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // z passes through.
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // Pixels per world unit at a depth (perspective) or everywhere (orthographic), vertically.
    float PixelsPerUnitAt(float depth) const noexcept;

    // The cameras of a scene in hierarchy order (depth first), inactive ones and disabled ones
    // included when asked.
    static std::vector<Camera*> CamerasOf(const Scene& scene, bool includeInactive);
    // The first enabled camera tagged "MainCamera" in the loaded scenes, else null.
    static Camera* Main(Engine& engine);
    // Every camera alive in the process (see Renderer::Live).
    static const std::vector<Camera*>& Live() noexcept;

    ~Camera() override;

private:
    friend class RenderSystem;
    size_t _liveSlot = 0;
    // The drawing's last collection that took this camera (its stamp).
    uint64_t _collectedIn = 0;
    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _aspect = 0.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    CameraRenderType _renderType = CameraRenderType::Base;
    float _depth = 0.0f;
    uint32_t _cullingMask = 0xFFFFFFFFu;
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 _background{0.19f, 0.30f, 0.47f, 1.0f};
    std::shared_ptr<Texture> _target;
    CameraData _data;
    std::vector<Ref<Camera>> _stack;
};

} // namespace Platform
