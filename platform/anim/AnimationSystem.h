#pragma once

#include "platform/anim/TweenEngine.h"
#include "platform/async/Disposable.h"
#include "platform/base/ServiceSlot.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Platform {

class AnimationSystem;
class Engine;

// A component played in the frame's animation phase (after the tweens), while it is enabled on
// an active object: animators, particle systems, UI particle emitters. A subclass that
// overrides OnEnable or OnDisable calls the base version.
class AnimatedComponent : public Component {
public:
    ~AnimatedComponent() override;
    // Whether it uses the unscaled clock (keeps playing while the game's time scale is 0).
    bool UsesUnscaledTime() const noexcept { return _unscaledTime; }
    void SetUseUnscaledTime(bool unscaled) noexcept { _unscaledTime = unscaled; }

protected:
    AnimatedComponent() = default;
    void OnEnable() override;
    void OnDisable() override;
    // One step of `deltaTime` seconds (on the clock the component chose).
    virtual void Animate(float deltaTime) = 0;

private:
    friend class AnimationSystem;
    AnimationSystem* _system = nullptr;
    int32_t _slot = -1;
    bool _unscaledTime = false;
    bool _failed = false;
};

// The animation service of a run: owns the tween engine and plays, once per frame in the frame
// loop's animation phase, first the tweens, then every enabled AnimatedComponent in the order
// they were enabled. Installed with a Scope (which also installs its tween engine).
class AnimationSystem {
public:
    // Hooked into `engine`'s animation phase (with its frame clocks) for as long as it lives.
    // At quit, in the engine's shutdown step (before the scenes are torn down), every tween is
    // killed, so OnKill callbacks still find their objects.
    explicit AnimationSystem(Engine& engine);
    // Not hooked: the owner calls Tick (tests).
    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem& Current() { return ServiceSlot<AnimationSystem>::Require("animation system"); }
    static AnimationSystem* TryCurrent() { return ServiceSlot<AnimationSystem>::Get(); }
    class Scope {
    public:
        explicit Scope(AnimationSystem& system) : _system(system), _tweens(system.Tweens()) {}

    private:
        ServiceSlot<AnimationSystem>::Scope _system;
        TweenEngine::Scope _tweens;
    };

    TweenEngine& Tweens() noexcept { return _tweens; }

    // One animation phase.
    void Tick(float deltaTime, float unscaledDeltaTime);

    // Components being played (enabled and active).
    size_t AnimatedCount() const noexcept { return _live; }

private:
    friend class AnimatedComponent;
    void Add(AnimatedComponent& component);
    void Remove(AnimatedComponent& component);
    void Compact();

    TweenEngine _tweens;
    std::vector<AnimatedComponent*> _items;
    size_t _live = 0;
    bool _holes = false;
    bool _ticking = false;
    Disposable _hook;
    Disposable _shutdownHook;
};

} // namespace Platform
