#pragma once

#include "platform/anim/Tween.h"
#include "platform/base/ServiceSlot.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Platform {

enum class PathType {
    Linear,     // straight segments between the waypoints
    CatmullRom, // a smooth curve through every waypoint
};

// The tween service of a run: creates tweens and plays them once per frame, in the frame loop's
// tweens phase (Tick). Everything runs on the main thread. Callbacks and awaiters run inside Tick
// or inside the control call that causes them (Complete, Kill, Goto, Rewind); a tween created
// during Tick first plays in the next Tick, so chains of zero-length tweens advance a frame per
// link instead of recursing.
class TweenEngine {
public:
    TweenEngine();
    // Kills every tween (OnKill runs, awaiters end as cancelled).
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The engine of the run, installed with a Scope; Current throws when none is installed.
    static TweenEngine& Current() { return ServiceSlot<TweenEngine>::Require("tween engine"); }
    static TweenEngine* TryCurrent() { return ServiceSlot<TweenEngine>::Get(); }
    using Scope = ServiceSlot<TweenEngine>::Scope;

    // Plays every tween: scaled tweens by deltaTime, unscaled ones by unscaledDeltaTime, each times
    // its own time scale. Calling it from inside a callback throws InvalidOperationException.
    void Tick(float deltaTime, float unscaledDeltaTime);

    // Settings applied to tweens when they are created.
    void SetDefaultEase(EaseOrCurve ease);
    const EaseOrCurve& DefaultEase() const;
    void SetDefaultAutoKill(bool autoKill);
    void SetDefaultLoopType(LoopType type);

    // --- creation
    // A value read through getter when the tween starts and moved to end through setter.
    // float, vec2, vec3, vec4 (colours) interpolate linearly, glm::quat by the shortest arc.
    template <class T>
    Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        return Create(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), duration);
    }
    // A plain value from start to end, handed to onValue at every step.
    template <class T>
    Tween Value(T start, T end, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
        return Create(std::make_unique<ValueDriver<T>>(start, end, std::move(onValue)), duration);
    }
    // Along waypoints from the position the target has when the tween starts, at even speed;
    // resolution is the number of samples per curved segment.
    Tween Path(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, std::vector<glm::vec3> waypoints, float duration,
               PathType type = PathType::CatmullRom, int resolution = 10);
    // Any driver; duration in seconds (0 completes in the first Tick that plays it).
    Tween Create(std::unique_ptr<TweenDriver> driver, float duration);
    Sequence CreateSequence();
    // Calls callback once after delay seconds.
    Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    // --- control of groups (top-level tweens only; a tween inside a sequence follows its sequence).
    // Each returns the number of tweens it touched.
    int Kill(const TweenId& id, bool complete = false);
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const TweenId& id);
    // Pausing, resuming and retiming an id also applies to tweens given that id later.
    int Pause(const TweenId& id);
    int Resume(const TweenId& id);
    int SetTimeScale(const TweenId& id, float scale);
    bool IsPaused(const TweenId& id) const;
    float TimeScale(const TweenId& id) const;
    bool IsTweening(const TweenId& id) const;
    bool IsTweeningTarget(const void* target) const;
    std::vector<Tween> TweensWithId(const TweenId& id) const;
    std::vector<Tween> TweensOfTarget(const void* target) const;

    // Live top-level tweens and sequences, and those of them that are playing.
    int ActiveCount() const;
    int PlayingCount() const;

private:
    std::shared_ptr<TweenCore> _core;
};

} // namespace Platform
