#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

#include <glm/vec3.hpp>

namespace Veltrane::Core {

// Presses its object in a little while a pointer holds it (unscaled time, so it also plays while
// the game is paused).
class ButtonAnimation : public Platform::Component, public Platform::IPointerDownHandler, public Platform::IPointerUpHandler {
public:
    // Authored.
    float _scalePercent = 0.95f;
    float _scaleTime = 0.1f;

    glm::vec3 DefaultScale() const noexcept { return _defaultScale; }
    glm::vec3 TargetScale() const noexcept { return _targetScale; }

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ScaleTo(const glm::vec3& scale);

    glm::vec3 _defaultScale{1.0f};
    glm::vec3 _targetScale{1.0f};
};

} // namespace Veltrane::Core
