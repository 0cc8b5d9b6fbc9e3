/*
 * Runs the tweens and then the enabled components once per frame, and keeps the list of those
 * components. A component stores its slot in the list, so removal needs no search. During a pass a
 * removal only empties the slot, and the list closes up when the pass ends, so the loop's indices
 * hold while components enable or disable one another.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Platform {

AnimatedComponent::~AnimatedComponent() {
    if (_system) {
        _system->Remove(*this);
    }
}

void AnimatedComponent::OnEnable() {
    // Already registered: a second Add would list the component twice and play it twice per frame.
    if (_system) {
        return;
    }
    if (AnimationSystem* system = AnimationSystem::TryCurrent()) {
        system->Add(*this);
    } else {
        Log::Warning(TypeName() + ": no animation system is installed for this run; it will not play");
    }
}

void AnimatedComponent::OnDisable() {
    if (_system) {
        _system->Remove(*this);
    }
}

AnimationSystem::AnimationSystem() { _items.reserve(64); }

AnimationSystem::AnimationSystem(Engine& engine) : AnimationSystem() {
    _hook = engine.AddHook(FramePhase::Animation, [this, &engine] {
        const FrameTime& time = engine.Time();
        Tick(static_cast<float>(time.DeltaTime()), static_cast<float>(time.UnscaledDeltaTime()));
    });
    _shutdownHook = engine.AddShutdownHook([this] { _tweens.KillAll(); });
}

AnimationSystem::~AnimationSystem() {
    _hook.Dispose();
    _shutdownHook.Dispose();
    // A component may outlive the system; clearing its link keeps its later OnDisable or
    // destructor from calling into a destroyed object.
    for (AnimatedComponent* item : _items) {
        if (item) {
            item->_system = nullptr;
            item->_slot = -1;
        }
    }
    _items.clear();
}

void AnimationSystem::Add(AnimatedComponent& component) {
    component._system = this;
    component._slot = static_cast<int32_t>(_items.size());
    _items.push_back(&component);
    ++_live;
}

void AnimationSystem::Remove(AnimatedComponent& component) {
    if (component._slot >= 0 && static_cast<size_t>(component._slot) < _items.size() && _items[component._slot] == &component) {
        _items[component._slot] = nullptr;
        _holes = true;
        --_live;
    }
    component._system = nullptr;
    component._slot = -1;
    if (!_ticking) {
        Compact();
    }
}

void AnimationSystem::Compact() {
    if (!_holes) {
        return;
    }
    _holes = false;
    size_t out = 0;
    // Writing in place works because out never passes the read position. [A, empty, B] becomes [A,
    // B], B's slot goes from 2 to 1, and the enable order is kept.
    for (AnimatedComponent* item : _items) {
        if (item) {
            item->_slot = static_cast<int32_t>(out);
            _items[out++] = item;
        }
    }
    _items.resize(out);
}

void AnimationSystem::Tick(float deltaTime, float unscaledDeltaTime) {
    if (_ticking) {
        throw InvalidOperationException("AnimationSystem::Tick: called again from inside the animation phase");
    }
    // The tweens run before the pass is marked and its items counted, so a component enabled while
    // they run still plays in this frame.
    _tweens.Tick(deltaTime, unscaledDeltaTime);
    _ticking = true;
    struct Reset {
        AnimationSystem& system;
        ~Reset() {
            system._ticking = false;
            system.Compact();
        }
    } reset{*this};
    // Components enabled during this pass first play in the next frame.
    const size_t count = _items.size();
    for (size_t i = 0; i < count; ++i) {
        AnimatedComponent* item = _items[i];
        if (!item) {
            continue;
        }
        try {
            item->Animate(item->_unscaledTime ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            // Only a component's first failure is logged. It is still played in later frames, and
            // the components after it get their turn.
            if (!item->_failed) {
                item->_failed = true;
                Log::Error(item->TypeName() + ": playing it failed: " + e.what());
            }
        } catch (...) {
            if (!item->_failed) {
                item->_failed = true;
                Log::Error(item->TypeName() + ": playing it failed with an unknown error");
            }
        }
    }
}

} // namespace Platform
