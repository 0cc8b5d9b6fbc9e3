#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Rect.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace Platform {

// Conversions between screen points (window pixels, origin bottom-left) and UI rectangles.
// `camera` is the camera the element is seen through: null for an overlay canvas (whose world
// space IS screen pixels: x, y in pixels, z free), the canvas's camera for a camera or
// world-space canvas (Canvas::EventCamera() gives the right one).
namespace RectUtility {

// The line of a screen point: straight into the screen for an overlay (null camera), or the
// camera's ray through the point.
CameraRay ScreenPointToRay(const Camera* camera, glm::vec2 screen);

// Where the screen point's line meets the rect's plane, in the rect's local space (the pivot at
// the origin). False when it misses the plane (parallel, or behind the camera).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera, glm::vec2& local);
// The same point in world space.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera, glm::vec3& world);
// Inside the rect (edges included).
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const Camera* camera);

glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
// Screen point -> local point of the rect and back (a round trip returns the screen point).
glm::vec2 LocalToScreenPoint(const RectTransform& rect, glm::vec2 local, const Camera* camera);

// The screen-space bounding box of the rect.
Rect ScreenRect(const RectTransform& rect, const Camera* camera);
// Screen position of the rect's centre (where a script clicks an element).
glm::vec2 ScreenCenter(const RectTransform& rect, const Camera* camera);

// Inclusive containment (both edges), as hit tests want it.
inline bool ContainsInclusive(const Rect& r, glm::vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace RectUtility

} // namespace Platform
