#pragma once

#include "platform/anim/TweenEngine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <type_traits>
#include <vector>

namespace Platform {

// Tweens of scene objects. Each one has the object as its target (KillTweens(object) ends it) and
// is linked to it: it dies when the object is destroyed, and reads and writes the object only
// while it lives. All use the run's tween engine (TweenEngine::Current()).

// A property of any scene object (the UI builds its shortcuts - alpha, colour, anchored
// position - on this).
template <class T, class Object>
Tween TweenOf(Object& object, std::function<T(Object&)> get, std::function<void(Object&, T)> set, std::type_identity_t<T> end,
              float duration) {
    Ref<Object> ref(object);
    Tween tween = TweenEngine::Current().To<T>(
        [ref, get = std::move(get)]() -> T {
            Object* o = ref.Get();
            return o ? get(*o) : T{};
        },
        [ref, set = std::move(set)](T value) {
            if (Object* o = ref.Get()) {
                set(*o, value);
            }
        },
        end, duration);
    tween.SetTarget(&object).SetLink([ref] { return ref.IsAlive(); });
    return tween;
}

// Ends every tween whose target is the object (top-level ones; a tween inside a sequence follows
// its sequence).
int KillTweens(const void* target, bool complete = false);

// Whether this run plays tweens. Without a tween engine (a tool, a bare test world) a tween never
// starts nor ends, so code that would wait for one takes its end state at once instead.
bool TweensPlay() noexcept;
// A new sequence of the run's tween engine (which must exist: ask TweensPlay first).
Sequence CreateSequence();

enum class Axis { X, Y, Z };

// Position, world (Space::World) or local (Space::Self).
Tween TweenPosition(Transform& transform, const glm::vec3& end, float duration, Space space = Space::World);
// One coordinate of the position; the others stay free for other tweens.
Tween TweenPositionAxis(Transform& transform, Axis axis, float end, float duration, Space space = Space::World);
inline Tween TweenLocalPosition(Transform& transform, const glm::vec3& end, float duration) {
    return TweenPosition(transform, end, duration, Space::Self);
}
inline Tween TweenPositionY(Transform& transform, float end, float duration) {
    return TweenPositionAxis(transform, Axis::Y, end, duration);
}
// Local scale.
Tween TweenScale(Transform& transform, const glm::vec3& end, float duration);
Tween TweenScale(Transform& transform, float uniformEnd, float duration);
// Rotation to Euler degrees (applied Z, X, Y) or a quaternion, along the shortest arc.
Tween TweenRotation(Transform& transform, const glm::vec3& eulerDegrees, float duration, Space space = Space::World);
Tween TweenRotation(Transform& transform, const glm::quat& end, float duration, Space space = Space::World);
// Turns the forward axis towards a world point; the end rotation is worked out when the tween
// starts (a point at the object's own position leaves it unchanged).
Tween TweenLookAt(Transform& transform, const glm::vec3& worldPoint, float duration,
                  const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
// Along waypoints from where the object is when the tween starts.
Tween TweenPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathType type = PathType::CatmullRom,
                int resolution = 10, Space space = Space::World);

} // namespace Platform
