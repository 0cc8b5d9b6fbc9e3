#pragma once

#include "platform/anim/Ease.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace Veltrane::Core {

// A scale pulse of its object, and scaling on request. (Not Platform::TweenScale, the tween
// shortcut it uses.)
class TweenScale : public Platform::Component {
public:
    // Authored.
    glm::vec3 _scale{0.9f, 0.9f, 1.0f};
    Platform::EaseOrCurve _easy{Platform::Ease::OutQuad};
    float _duration = 0.1f;

    // There and back once; ignored while a pulse runs.
    void ScalePingPong();
    // Completes when the scale has been reached (or the object is destroyed first: cancelled).
    Platform::Task<> DoScale(glm::vec3 targetScale, float duration, Platform::EaseOrCurve ease);

    bool IsCanScale() const noexcept { return _isCanScale; }

private:
    bool _isCanScale = true;
};

} // namespace Veltrane::Core
