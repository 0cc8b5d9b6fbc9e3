/*
 * Turns pointer events on a construction into clicks and drags: each handler publishes to its
 * subject first, then calls the hook a subclass may override. _cachedPosition carries the last
 * world point from pointer down through the drag events.
 */
#include "construction/ConstructionView.h"

#include "platform/render/Camera.h"

namespace Veltrane::Meta {

glm::vec3 ConstructionView::WorldPoint(const Platform::PointerEventData& data) const {
    // The press camera is preferred; with neither camera, the pointer's own position serves as the
    // point.
    const Platform::Camera* camera = data.PressEventCamera() != nullptr ? data.PressEventCamera() : data.EnterEventCamera();
    if (camera == nullptr) {
        return glm::vec3(data.position, 0.0f);
    }
    return camera->ScreenToWorldPoint(glm::vec3(data.position, 0.0f));
}

void ConstructionView::OnPointerClick(Platform::PointerEventData&) {
    _click.OnNext(this);
    Click();
}

void ConstructionView::OnPointerDown(Platform::PointerEventData& data) {
    _cachedPosition = WorldPoint(data);
    const DragInfo info{DragState::Start, glm::vec2(0.0f)};
    _drag.OnNext({info, this});
    DragStart(info);
}

void ConstructionView::OnDrag(Platform::PointerEventData& data) {
    const glm::vec3 world = WorldPoint(data);
    const DragInfo info{DragState::Continue, glm::vec2(world.x - _cachedPosition.x, world.y - _cachedPosition.y)};
    _drag.OnNext({info, this});
    // Moved on after each drag event, so distances are steps and not totals: world x at 2, 5, then
    // 6 reports 3, then 1.
    _cachedPosition = world;
    Drag(info);
}

void ConstructionView::OnPointerUp(Platform::PointerEventData&) {
    const DragInfo info{DragState::End, glm::vec2(0.0f)};
    _drag.OnNext({info, this});
    DragEnd(info);
}

} // namespace Veltrane::Meta
