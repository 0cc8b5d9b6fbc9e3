#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <optional>

namespace Platform {

// What a tween moves. The engine calls Startup once, when the tween first plays past its delay
// (or when its sequence first reaches it), then Apply with the eased progress: 0 at the start,
// 1 at the end, outside 0..1 for overshooting eases. Other modules add targets by writing one.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Startup() = 0;
    virtual void Apply(float eased) = 0;
    // The tween runs from its end value to the current one (see Tween::From).
    virtual void SetFrom() {}
    // The end value is added to the start value at startup (see Tween::SetRelative).
    virtual void SetRelative(bool relative) { (void)relative; }
};

// Interpolation per value type: linear for vectors, shortest-path spherical for rotations.
template <class T>
struct TweenValueTraits {
    static T Lerp(const T& a, const T& b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
};

template <>
struct TweenValueTraits<glm::quat> {
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
        if (t == 0.0f) {
            return a;
        }
        const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
        if (t == 1.0f) {
            return target;
        }
        return glm::normalize(glm::slerp(a, target, t));
    }
    // A relative rotation turns further from where it starts.
    static glm::quat Add(const glm::quat& a, const glm::quat& b) { return glm::normalize(a * b); }
};

// A value read through a getter at startup and written through a setter at every step. Without
// a getter the start value is the one given (value tweens).
template <class T>
class ValueDriver final : public TweenDriver {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueDriver(Getter getter, Setter setter, T end) : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}
    ValueDriver(T start, T end, Setter setter) : _setter(std::move(setter)), _start(start), _end(end), _fixedStart(start) {}

    void Startup() override {
        const T current = _getter ? _getter() : _start;
        if (_from) {
            _start = _relative ? TweenValueTraits<T>::Add(current, _end) : _end;
            _end = current;
        } else {
            _start = _fixedStart ? *_fixedStart : current;
            if (_relative) {
                _end = TweenValueTraits<T>::Add(_start, _end);
            }
        }
    }

    void Apply(float eased) override {
        if (_setter) {
            _setter(TweenValueTraits<T>::Lerp(_start, _end, eased));
        }
    }

    void SetFrom() override { _from = true; }
    void SetRelative(bool relative) override { _relative = relative; }
    // A start value instead of the getter's (Tween::From(value)).
    void SetStart(T start) { _fixedStart = start; }

    const T& Start() const { return _start; }
    const T& End() const { return _end; }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end{};
    std::optional<T> _fixedStart;
    bool _from = false;
    bool _relative = false;
};

} // namespace Platform
