/*
 * Turns a camera's pose, lens settings and viewport into matrices, projected points and rays, and
 * finds cameras in scenes. World points go through camera space to viewport coordinates, then
 * PixelRect maps those to target pixels; the reverse methods undo the same steps. Nothing derived
 * is cached, so each call reads the current transform, target size and viewport. Construction and
 * destruction keep the shared live list in step, while the stack holds references that are
 * resolved when read.
 */
#include "platform/render/Camera.h"

#include "platform/base/LiveList.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr float DegToRad = 3.14159265358979f / 180.0f;

// Keeps the perspective divide finite. A depth closer to zero than 1e-6 becomes 1e-6 with its sign
// kept, so -1e-9 gives -1e-6; exactly zero counts as in front.
float SafeDepth(float z) {
    if (std::abs(z) < 1e-6f) {
        return z < 0.0f ? -1e-6f : 1e-6f;
    }
    return z;
}
} // namespace

bool CameraData::TrySetBoolField(std::string_view field, bool value) noexcept {
    // The name must match exactly, case included; any other name leaves the data untouched.
    if (field == "m_ClearDepth") {
        _clearDepth = value;
        return true;
    }
    return false;
}

Camera::Camera() { LiveList<Camera, &Camera::_liveSlot>::Add(this); }

// Pairs with the Add in the constructor; without it Live() would hand out a dangling pointer.
Camera::~Camera() { LiveList<Camera, &Camera::_liveSlot>::Remove(this); }

const std::vector<Camera*>& Camera::Live() noexcept { return LiveList<Camera, &Camera::_liveSlot>::Live(); }

// The upper bound keeps the half angle at 89.5 degrees or less, short of 90 where the tangent
// blows up. The lower one keeps the tangent above zero, since the projections divide by it.
void Camera::SetFieldOfView(float degrees) noexcept { _fieldOfView = std::clamp(degrees, 0.01f, 179.0f); }

glm::ivec2 Camera::TargetSize() const noexcept {
    if (_target) {
        return _target->Size();
    }
    return Screen::Size();
}

// Clamps the edges rather than the size, so the part of a viewport beyond the target is cut off.
// With x -0.25 and width 0.5 on an 800 pixel wide target, the edges become 0 and 200.
Rect Camera::PixelRect() const noexcept {
    glm::vec2 size(TargetSize());
    Rect v = _viewport;
    float x0 = std::clamp(v.x, 0.0f, 1.0f) * size.x;
    float y0 = std::clamp(v.y, 0.0f, 1.0f) * size.y;
    float x1 = std::clamp(v.XMax(), 0.0f, 1.0f) * size.x;
    float y1 = std::clamp(v.YMax(), 0.0f, 1.0f) * size.y;
    return Rect::MinMax(x0, y0, x1, y1);
}

float Camera::Aspect() const noexcept {
    // Zero, which ResetAspect stores, means "not set"; negative values fall back to the pixel rect
    // as well.
    if (_aspect > 0.0f) {
        return _aspect;
    }
    Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::StackAppend(Camera& overlay) {
    if (&overlay == this || StackContains(overlay)) {
        return;
    }
    _stack.emplace_back(&overlay);
}

bool Camera::StackRemove(const Camera& overlay) {
    auto it = std::find_if(_stack.begin(), _stack.end(), [&](const Ref<Camera>& r) { return r.Get() == &overlay; });
    if (it == _stack.end()) {
        return false;
    }
    _stack.erase(it);
    return true;
}

bool Camera::StackContains(const Camera& overlay) const {
    return std::any_of(_stack.begin(), _stack.end(), [&](const Ref<Camera>& r) { return r.Get() == &overlay; });
}

std::vector<Camera*> Camera::Stack() const {
    std::vector<Camera*> live;
    live.reserve(_stack.size());
    for (const Ref<Camera>& r : _stack) {
        // A reference that resolves to null is skipped here but stays in _stack, so the stored
        // count can exceed the returned one.
        if (Camera* c = r.Get()) {
            live.push_back(c);
        }
    }
    return live;
}

glm::mat4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // Uses position and rotation only; the transform's scale is not applied, so camera space keeps
    // world units.
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

glm::mat4 Camera::WorldToCameraMatrix() const { return glm::inverse(CameraToWorldMatrix()); }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = GetTransform();
    // For a unit quaternion the conjugate is the inverse, so this gives the point in camera space
    // without building a matrix.
    glm::vec3 c = glm::conjugate(t.Rotation()) * (world - t.Position());
    float aspect = Aspect();
    if (_orthographic) {
        float halfH = std::max(_orthographicSize, 1e-6f);
        return {0.5f + 0.5f * c.x / (halfH * aspect), 0.5f + 0.5f * c.y / halfH, c.z};
    }
    float tanHalf = std::tan(_fieldOfView * 0.5f * DegToRad);
    float z = SafeDepth(c.z);
    // At 60 degrees the half-angle tangent is about 0.577, so a point 10 ahead and 5.77 up gets y
    // = 0.5 + 0.5 * 5.77 / 5.77 = 1, the top edge. The returned z is the real depth, not the
    // adjusted divisor.
    return {0.5f + 0.5f * c.x / (z * tanHalf * aspect), 0.5f + 0.5f * c.y / (z * tanHalf), c.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    Rect r = PixelRect();
    // An empty pixel rect divides by 1 instead of 0, so the result stays finite.
    float w = r.width > 0.0f ? r.width : 1.0f;
    float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = GetTransform();
    float aspect = Aspect();
    glm::vec3 c;
    if (_orthographic) {
        c = {(viewport.x - 0.5f) * 2.0f * _orthographicSize * aspect, (viewport.y - 0.5f) * 2.0f * _orthographicSize, viewport.z};
    } else {
        float tanHalf = std::tan(_fieldOfView * 0.5f * DegToRad);
        // Maps 0..1 to -1..1, then scales by the half extent of the view at that depth. For y = 1,
        // depth 10 and 60 degrees this is 0.5 * 2 * 0.577 * 10, about 5.77.
        c = {(viewport.x - 0.5f) * 2.0f * tanHalf * aspect * viewport.z, (viewport.y - 0.5f) * 2.0f * tanHalf * viewport.z, viewport.z};
    }
    return t.Position() + t.Rotation() * c;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const Transform& t = GetTransform();
    Ray ray;
    if (_orthographic) {
        // Orthographic rays are parallel: the viewport point moves the origin and the direction
        // stays the same.
        ray.origin = ViewportToWorldPoint(glm::vec3(viewport, _near));
        ray.direction = t.Forward();
        return ray;
    }
    float aspect = Aspect();
    float tanHalf = std::tan(_fieldOfView * 0.5f * DegToRad);
    glm::vec3 c((viewport.x - 0.5f) * 2.0f * tanHalf * aspect, (viewport.y - 0.5f) * 2.0f * tanHalf, 1.0f);
    // c has a z of 1, so scaling it by _near lands exactly on the near plane. Normalising c first
    // would pull off-centre origins in front of that plane.
    ray.origin = t.Position() + t.Rotation() * (c * _near);
    ray.direction = glm::normalize(t.Rotation() * c);
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 v = ScreenToViewportPoint(glm::vec3(screen, 0.0f));
    return ViewportPointToRay(glm::vec2(v));
}

float Camera::PixelsPerUnitAt(float depth) const noexcept {
    Rect r = PixelRect();
    if (_orthographic) {
        // A 1080 pixel high rect with orthographic size 5 shows 10 units, which gives 108 pixels
        // per unit.
        return r.height / (2.0f * std::max(_orthographicSize, 1e-6f));
    }
    float tanHalf = std::tan(_fieldOfView * 0.5f * DegToRad);
    return r.height / (2.0f * std::max(depth, 1e-6f) * tanHalf);
}

std::vector<Camera*> Camera::CamerasOf(const Scene& scene, bool includeInactive) {
    std::vector<Camera*> result;
    if (!scene.IsValid()) {
        return result;
    }
    for (GameObject* root : scene.GetRootGameObjects()) {
        root->Visit(
            [&](GameObject& o) {
                for (Camera* c : o.GetComponents<Camera>()) {
                    // The flag works twice: it admits disabled cameras here and is also passed to
                    // Visit for inactive objects.
                    if (includeInactive || c->IsEnabled()) {
                        result.push_back(c);
                    }
                }
                return true;
            },
            includeInactive);
    }
    return result;
}

Camera* Camera::Main(Engine& engine) {
    // Asked every frame by each world canvas without a camera of its own (floating texts): a walk
    // that stops at the first match and builds no lists.
    Camera* found = nullptr;
    auto visit = [&found](GameObject& o) {
        // Checked before the components, so untagged objects cost one comparison. A tagged object
        // without an enabled camera does not end the search.
        if (!o.CompareTag("MainCamera")) {
            return true;
        }
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            Component& component = o.ComponentAt(i);
            if (Camera* c = Detail::ComponentCast<Camera>(&component); c != nullptr && !c->IsDestroyed() && c->IsEnabled()) {
                found = c;
                return false;
            }
        }
        return true;
    };
    for (const Scene& scene : engine.Scenes().LoadedScenes(true)) {
        // Returning false from the visitor ends the walk of one root only; the test on found stops
        // the remaining roots.
        for (size_t r = 0; r < scene.RootCount() && found == nullptr; ++r) {
            scene.Root(r).Visit(visit, false);
        }
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

} // namespace Platform
