/*
 * Turns pointer events into click, enter and drag streams and gives each life of a view a new
 * cancellation token. Each handler publishes to its subject first and calls the virtual hook
 * afterwards. A press stores a world point, which every drag event measures from and then
 * replaces.
 */
#include "battle/steps/InteractableElementView.h"

#include "platform/render/Camera.h"

namespace Veltrane::App::Scenes::Game {

InteractableElementView::~InteractableElementView() {
    if (_viewCancellation) {
        _viewCancellation->Dispose();
    }
}

void InteractableElementView::Initialize() {
    // Initialize without a Dispose in between still cancels the previous life's token, so work
    // bound to it does not run on into the new one.
    if (_viewCancellation) {
        _viewCancellation->Cancel();
        _viewCancellation->Dispose();
    }
    _viewCancellation.emplace();
    ViewCancellationToken = _viewCancellation->Token();
    CommonDisposable.emplace();
}

void InteractableElementView::Dispose() {
    // A fresh group rather than none: a pooled view is initialised again for its next life.
    CommonDisposable.emplace();
    if (_viewCancellation) {
        _viewCancellation->Cancel();
        _viewCancellation->Dispose();
        _viewCancellation.reset();
    }
}

glm::vec3 InteractableElementView::WorldPoint(const Platform::PointerEventData& data) const {
    const Platform::Camera* camera = data.PressEventCamera();
    // Without a press camera the screen position stands in for the world point, and drag distances
    // come out in screen units.
    if (camera == nullptr) {
        return glm::vec3(data.position, 0.0f);
    }
    return camera->ScreenToWorldPoint(glm::vec3(data.position, 0.0f));
}

void InteractableElementView::OnPointerClick(Platform::PointerEventData&) {
    _click.OnNext(this);
    Click();
}

void InteractableElementView::OnPointerDown(Platform::PointerEventData& data) {
    _cachedWorldPosition = WorldPoint(data);
    DragInfo info{DragState::Start, glm::vec2(0.0f)};
    _drag.OnNext({info, this});
    DragStart(info);
}

void InteractableElementView::OnDrag(Platform::PointerEventData& data) {
    const glm::vec3 world = WorldPoint(data);
    // The distance is since the previous event, not since the press: pressed at x = 1, drags to
    // 1.5 and 1.75 report 0.5 and 0.25.
    DragInfo info{DragState::Continue, glm::vec2(world.x - _cachedWorldPosition.x, world.y - _cachedWorldPosition.y)};
    _drag.OnNext({info, this});
    _cachedWorldPosition = world;
    Drag(info);
}

void InteractableElementView::OnPointerUp(Platform::PointerEventData&) {
    DragInfo info{DragState::End, glm::vec2(0.0f)};
    _drag.OnNext({info, this});
    DragEnd(info);
}

void InteractableElementView::OnPointerEnter(Platform::PointerEventData&) {
    _enter.OnNext(this);
    OnPointerEnter();
}

} // namespace Veltrane::App::Scenes::Game
