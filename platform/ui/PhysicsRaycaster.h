#pragma once

#include "platform/async/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

#include <cstdint>
#include <optional>

namespace Platform {

class Camera;

// On a camera: while enabled, pointer events that hit no UI element reach the colliders the
// camera's ray through the pointer hits first (the run's PhysicsWorld answers the event system).
class PhysicsRaycaster final : public Component {
public:
    uint32_t EventMask() const noexcept { return _eventMask; }
    void SetEventMask(uint32_t mask) noexcept { _eventMask = mask; }

    // The nearest collider under the screen point, seen through this object's camera.
    std::optional<RaycastResult> Cast(glm::vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint32_t _eventMask = 0xFFFFFFFFu;
    Disposable _registration;
};

} // namespace Platform
