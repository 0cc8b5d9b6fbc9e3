/*
 * Tests screen points against the rect less its padding, and reports a hierarchy change when the
 * mask is enabled, disabled or destroyed.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/ui/RectUtility.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

Rect RectMask2D::ClipRect() const {
    const Rect r = static_cast<const RectTransform&>(GetTransform()).GetRect();
    return Rect::MinMax(r.XMin() + _padding.x, r.YMin() + _padding.y, r.XMax() - _padding.z, r.YMax() - _padding.w);
}

bool RectMask2D::Contains(glm::vec2 screen, const Camera* camera) const {
    glm::vec2 local;
    const auto& rect = static_cast<const RectTransform&>(GetTransform());
    // The order matters: local is written only when the point's line meets the rect's plane, so
    // the containment test must come second.
    return RectUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local) &&
           RectUtility::ContainsInclusive(ClipRect(), local);
}

void RectMask2D::OnEnable() { UiSystem::NotifyHierarchyChanged(); }

void RectMask2D::OnDisable() { UiSystem::NotifyHierarchyChanged(); }

void RectMask2D::OnDestroy() { UiSystem::NotifyHierarchyChanged(); }

} // namespace Platform
