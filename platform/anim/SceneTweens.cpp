/*
 * Builds tweens that move, scale and turn a Transform, and offers access to the run's tween
 * engine. Most builders hand TweenOf a getter and a setter, and it adds the target and the link;
 * the look-at and path tweens go to the engine directly and get the same two from Bind. The
 * functions kept by a tween outlive the call that made them, so they hold a Ref or receive the
 * object as an argument, and capture no reference to it.
 */
#include "platform/anim/SceneTweens.h"

#include "platform/anim/TweenPath.h"
#include "platform/base/Maths.h"

#include <memory>

namespace Platform {

namespace {

// Links a transform tween to its object.
Tween Bind(Tween tween, Transform& transform, const Ref<Transform>& ref) {
    // The target is the address of the Transform itself, so that is the pointer to give
    // KillTweens.
    tween.SetTarget(&transform).SetLink([ref] { return ref.IsAlive(); });
    return tween;
}

// Rotation to an end worked out at startup (look-at).
class LookAtDriver final : public TweenDriver {
public:
    LookAtDriver(Ref<Transform> transform, glm::vec3 point, glm::vec3 up) : _transform(std::move(transform)), _point(point), _up(up) {}

    void Startup() override {
        // Position and rotation are read here, not in the constructor, so movement during a delay
        // or earlier in a sequence is taken into account.
        if (Transform* t = _transform.Get()) {
            _start = t->Rotation();
            _end = Maths::LookRotation(_point - t->Position(), _up, _start);
        }
    }
    void Apply(float eased) override {
        if (Transform* t = _transform.Get()) {
            // Both ends are world rotations. Back and elastic eases take eased outside 0..1, so
            // the turn may be asked to pass its end.
            t->SetRotation(TweenValueTraits<glm::quat>::Lerp(_start, _end, eased));
        }
    }

private:
    Ref<Transform> _transform;
    glm::vec3 _point;
    glm::vec3 _up;
    // Identity (glm takes w first) until Startup fills both in.
    glm::quat _start{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _end{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace

int KillTweens(const void* target, bool complete) {
    TweenEngine* engine = TweenEngine::TryCurrent();
    // Without an engine there is nothing to end, so callers need not ask TweensPlay first.
    return engine ? engine->KillTarget(target, complete) : 0;
}

bool TweensPlay() noexcept { return TweenEngine::TryCurrent() != nullptr; }

Sequence CreateSequence() { return TweenEngine::Current().CreateSequence(); }

Tween TweenPosition(Transform& transform, const glm::vec3& end, float duration, Space space) {
    if (space == Space::Self) {
        // The template arguments are spelled out because they cannot be deduced from lambdas
        // passed as std::function.
        return TweenOf<glm::vec3, Transform>(
            transform, [](Transform& t) { return t.LocalPosition(); }, [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); }, end,
            duration);
    }
    return TweenOf<glm::vec3, Transform>(
        transform, [](Transform& t) { return t.Position(); }, [](Transform& t, glm::vec3 v) { t.SetPosition(v); }, end, duration);
}

Tween TweenPositionAxis(Transform& transform, Axis axis, float end, float duration, Space space) {
    // Relies on Axis listing X, Y, Z in the order of glm's indices 0, 1, 2.
    const int i = static_cast<int>(axis);
    const bool local = space == Space::Self;
    return TweenOf<float, Transform>(
        transform, [i, local](Transform& t) { return (local ? t.LocalPosition() : t.Position())[i]; },
        [i, local](Transform& t, float v) {
            // The position is read afresh on each write, so tweens of other axes keep their
            // results: if X has just written (2, 0, 0), a Y tween at 1 writes (2, 1, 0).
            glm::vec3 p = local ? t.LocalPosition() : t.Position();
            p[i] = v;
            if (local) {
                t.SetLocalPosition(p);
            } else {
                t.SetPosition(p);
            }
        },
        end, duration);
}

Tween TweenScale(Transform& transform, const glm::vec3& end, float duration) {
    return TweenOf<glm::vec3, Transform>(
        transform, [](Transform& t) { return t.LocalScale(); }, [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); }, end, duration);
}

Tween TweenScale(Transform& transform, float uniformEnd, float duration) { return TweenScale(transform, glm::vec3(uniformEnd), duration); }

Tween TweenRotation(Transform& transform, const glm::vec3& eulerDegrees, float duration, Space space) {
    // As a quaternion the end is an orientation, not an amount of turning: 270 degrees about one
    // axis is reached by turning 90 the other way, and 360 gives no turn.
    return TweenRotation(transform, Maths::Euler(eulerDegrees), duration, space);
}

Tween TweenRotation(Transform& transform, const glm::quat& end, float duration, Space space) {
    if (space == Space::Self) {
        return TweenOf<glm::quat, Transform>(
            transform, [](Transform& t) { return t.LocalRotation(); }, [](Transform& t, glm::quat q) { t.SetLocalRotation(q); }, end,
            duration);
    }
    return TweenOf<glm::quat, Transform>(
        transform, [](Transform& t) { return t.Rotation(); }, [](Transform& t, glm::quat q) { t.SetRotation(q); }, end, duration);
}

Tween TweenLookAt(Transform& transform, const glm::vec3& worldPoint, float duration, const glm::vec3& worldUp) {
    Ref<Transform> ref(transform);
    return Bind(TweenEngine::Current().Create(std::make_unique<LookAtDriver>(ref, worldPoint, worldUp), duration), transform, ref);
}

Tween TweenPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathType type, int resolution, Space space) {
    Ref<Transform> ref(transform);
    const bool local = space == Space::Self;
    auto getter = [ref, local]() -> glm::vec3 {
        // The zero vector only gives the getter something to return once the object is gone; the
        // setter then writes nothing.
        const Transform* t = ref.Get();
        return t ? (local ? t->LocalPosition() : t->Position()) : glm::vec3(0.0f);
    };
    auto setter = [ref, local](glm::vec3 p) {
        if (Transform* t = ref.Get()) {
            if (local) {
                t->SetLocalPosition(p);
            } else {
                t->SetPosition(p);
            }
        }
    };
    return Bind(TweenEngine::Current().Path(getter, setter, std::move(waypoints), duration, type, resolution), transform, ref);
}

} // namespace Platform
