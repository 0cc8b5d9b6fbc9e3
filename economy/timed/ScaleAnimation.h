#pragma once

#include "platform/async/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <glm/vec3.hpp>

namespace Veltrane::App::TimeBased {

// The module's scale animations (the notification, the pop-up, the day buttons): each frame adds
// the frame's scaled time, sets the blend of `from` and `to` at shape(min(elapsed / duration, 1))
// (linear without a shape) and waits a frame; at the end the scale is `to` exactly. It ends early,
// leaving the scale where it is, once the object is gone or `keepGoing` says no.
struct ScaleAnimation {
    static Platform::Task<> Run(Platform::Ref<Platform::GameObject> target, glm::vec3 from, glm::vec3 to, float duration,
                                std::function<float(float)> shape = {}, std::function<bool()> keepGoing = {});
};

} // namespace Veltrane::App::TimeBased
