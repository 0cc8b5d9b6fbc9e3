/*
 * Moves an object's scale from one value to another over frames, as a coroutine that ends early
 * when the object is gone or keepGoing returns false.
 */
#include "economy/timed/ScaleAnimation.h"

#include "platform/async/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Veltrane::App::TimeBased {

Platform::Task<> ScaleAnimation::Run(Platform::Ref<Platform::GameObject> target, glm::vec3 from, glm::vec3 to, float duration,
                                     std::function<float(float)> shape, std::function<bool()> keepGoing) {
    Platform::GameObject* object = target.Get();
    if (object == nullptr) {
        co_return;
    }
    Platform::Engine& engine = object->GetEngine();
    double elapsed = 0;
    // A duration of zero or less skips the loop, and the final scale is set at once.
    while (elapsed < duration) {
        // Looked up anew after each wait, as the object may be destroyed between frames.
        object = target.Get();
        if (object == nullptr || (keepGoing && !keepGoing())) {
            co_return;
        }
        float t = static_cast<float>(std::min(elapsed / duration, 1.0));
        if (shape) {
            t = shape(t);
        }
        object->GetTransform().SetLocalScale(from + (to - from) * t);
        co_await Platform::NextFrame();
        elapsed += engine.Time().DeltaTime();
    }
    // Lands exactly on the target scale, since the loop's last step falls short of the duration
    // and shape need not end at 1.
    if (Platform::GameObject* live = target.Get(); live != nullptr && (!keepGoing || keepGoing())) {
        live->GetTransform().SetLocalScale(to);
    }
}

} // namespace Veltrane::App::TimeBased
