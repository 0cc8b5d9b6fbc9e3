/*
 * Converts between screen pixels and the local space of UI rectangles. Screen points become a line
 * in world space, which the rect's inverse world matrix carries into local space, where the rect
 * lies in the plane z = 0. The reverse direction goes from local to world and then through the
 * camera, or straight to pixels for a null camera.
 */
#include "platform/ui/RectUtility.h"

#include <algorithm>
#include <cmath>

namespace Platform::RectUtility {

namespace {
constexpr float OverlayDepth = 10000.0f;
}

CameraRay ScreenPointToRay(const Camera* camera, glm::vec2 screen) {
    if (camera) {
        return camera->ScreenPointToRay(screen);
    }
    CameraRay ray;
    ray.origin = glm::vec3(screen, -OverlayDepth);
    ray.direction = glm::vec3(0.0f, 0.0f, 1.0f);
    return ray;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera, glm::vec2& local) {
    const CameraRay ray = ScreenPointToRay(camera, screen);
    const glm::mat4& toLocal = rect.WorldToLocal();
    // The origin is a point (w = 1) and takes the matrix's translation; the direction (w = 0) must
    // not.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    // The line runs along the plane, so the division below would have no usable result.
    if (std::fabs(d.z) < 1e-9f) {
        return false;
    }
    // Solves o.z + d.z * t = 0. For an unscaled, unrotated overlay element at z 0, o.z is -10000
    // and d.z is 1, so t is 10000.
    const float t = -o.z / d.z;
    // An overlay's line runs both ways (elements may sit at any z); a camera sees only ahead.
    if (camera && t < 0.0f) {
        return false;
    }
    // Written only on success; after a false return the caller's value is untouched.
    local = glm::vec2(o + d * t);
    return true;
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera, glm::vec3& world) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) {
        return false;
    }
    world = glm::vec3(rect.LocalToWorldMatrix() * glm::vec4(local, 0.0f, 1.0f));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const Camera* camera) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && ContainsInclusive(rect.GetRect(), local);
}

glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (camera) {
        return glm::vec2(camera->WorldToScreenPoint(world));
    }
    return glm::vec2(world);
}

glm::vec2 LocalToScreenPoint(const RectTransform& rect, glm::vec2 local, const Camera* camera) {
    const glm::vec3 world = glm::vec3(rect.LocalToWorldMatrix() * glm::vec4(local, 0.0f, 1.0f));
    return WorldToScreenPoint(camera, world);
}

Rect ScreenRect(const RectTransform& rect, const Camera* camera) {
    const auto corners = rect.WorldCorners();
    // The seeds lie beyond any real screen coordinate, so the first corner replaces both. All four
    // corners are needed because a rotated rect can have its extremes at any of them.
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    for (const auto& c : corners) {
        const glm::vec2 s = WorldToScreenPoint(camera, c);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 ScreenCenter(const RectTransform& rect, const Camera* camera) {
    return WorldToScreenPoint(camera, rect.WorldPointAt(glm::vec2(0.5f)));
}

} // namespace Platform::RectUtility
