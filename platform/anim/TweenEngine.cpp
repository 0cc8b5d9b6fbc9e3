/*
 * Forwards creation, group control and queries to one TweenCore, which holds the nodes, the
 * defaults and the per-id state. Group calls first collect matching node indices with RootsWhere
 * and then act on that list, because a control call can run callbacks that add or end tweens.
 * Pause, Resume and SetTimeScale also write the id's stored state, which IsPaused and TimeScale
 * read back.
 */
#include "platform/anim/TweenEngine.h"

#include "platform/anim/TweenCore.h"
#include "platform/anim/TweenPath.h"
#include "platform/base/Exceptions.h"

#include <cmath>

namespace Platform {

TweenEngine::TweenEngine() : _core(std::make_shared<TweenCore>()) {}

// Letting go of the pointer would not destroy a core that has another shared owner, so the
// shutdown is called explicitly.
TweenEngine::~TweenEngine() { _core->Shutdown(); }

void TweenEngine::Tick(float deltaTime, float unscaledDeltaTime) { _core->Tick(deltaTime, unscaledDeltaTime); }

// An unset ease falls back to OutQuad, so no unset default gets stored through this call.
void TweenEngine::SetDefaultEase(EaseOrCurve ease) { _core->defaultEase = ease.IsUnset() ? EaseOrCurve(Ease::OutQuad) : std::move(ease); }

const EaseOrCurve& TweenEngine::DefaultEase() const { return _core->defaultEase; }

void TweenEngine::SetDefaultAutoKill(bool autoKill) { _core->defaultAutoKill = autoKill; }

void TweenEngine::SetDefaultLoopType(LoopType type) { _core->defaultLoopType = type; }

Tween TweenEngine::Path(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, std::vector<glm::vec3> waypoints,
                        float duration, PathType type, int resolution) {
    return Create(std::make_unique<PathDriver>(std::move(getter), std::move(setter), std::move(waypoints), type, resolution), duration);
}

Tween TweenEngine::Create(std::unique_ptr<TweenDriver> driver, float duration) {
    return _core->HandleOf(_core->NewTweener(std::move(driver), duration));
}

Sequence TweenEngine::CreateSequence() {
    const uint32_t index = _core->NewSequence();
    // The generation goes with the index because a lookup needs both to find the live node.
    return Sequence(_core, index, _core->At(index).generation);
}

// With no driver and zero duration, the delay is the only time to wait: a delay of 2 reaches
// OnComplete after 2 seconds.
Tween TweenEngine::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    Tween tween = Create(nullptr, 0.0f);
    tween.SetDelay(delay).SetUnscaled(unscaled).OnComplete(std::move(callback));
    return tween;
}

int TweenEngine::Kill(const TweenId& id, bool complete) {
    const auto roots = _core->RootsWhere([&](const TweenCore::Node& n) { return n.id == id; });
    for (uint32_t index : roots) {
        _core->Kill(index, complete);
    }
    return static_cast<int>(roots.size());
}

int TweenEngine::KillTarget(const void* target, bool complete) {
    // Nodes without a target hold null, so a null argument would otherwise match all of those.
    if (!target) {
        return 0;
    }
    const auto roots = _core->RootsWhere([&](const TweenCore::Node& n) { return n.target == target; });
    for (uint32_t index : roots) {
        _core->Kill(index, complete);
    }
    return static_cast<int>(roots.size());
}

int TweenEngine::KillAll(bool complete) {
    const auto roots = _core->RootsWhere([](const TweenCore::Node&) { return true; });
    for (uint32_t index : roots) {
        _core->Kill(index, complete);
    }
    return static_cast<int>(roots.size());
}

int TweenEngine::Complete(const TweenId& id) {
    // Tweens that have already completed are left out, so they are neither completed again nor
    // counted.
    const auto roots = _core->RootsWhere([&](const TweenCore::Node& n) { return n.id == id && !n.complete; });
    for (uint32_t index : roots) {
        // Completing an earlier entry may run a callback that kills a later one, so the state is
        // checked again here.
        if (_core->At(index).state == TweenCore::NodeState::Live) {
            _core->Complete(index);
        }
    }
    return static_cast<int>(roots.size());
}

int TweenEngine::Pause(const TweenId& id) {
    // Stored even when no tween matches: the call then returns 0, yet IsPaused reports true for
    // the id.
    _core->IdStateOf(id).paused = true;
    const auto roots = _core->RootsWhere([&](const TweenCore::Node& n) { return n.id == id; });
    for (uint32_t index : roots) {
        _core->Pause(index);
    }
    return static_cast<int>(roots.size());
}

int TweenEngine::Resume(const TweenId& id) {
    // Only the pause flag changes; a time scale set for the id stays.
    _core->IdStateOf(id).paused = false;
    const auto roots = _core->RootsWhere([&](const TweenCore::Node& n) { return n.id == id; });
    for (uint32_t index : roots) {
        _core->Play(index);
    }
    return static_cast<int>(roots.size());
}

int TweenEngine::SetTimeScale(const TweenId& id, float scale) {
    // Negative, infinite and NaN scales become 0, which stops time without clearing the playing
    // flag.
    const float s = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
    _core->IdStateOf(id).timeScale = s;
    const auto roots = _core->RootsWhere([&](const TweenCore::Node& n) { return n.id == id; });
    for (uint32_t index : roots) {
        // Replaces the tween's own scale instead of multiplying it: 2 given 0.5 becomes 0.5.
        _core->At(index).timeScale = s;
    }
    return static_cast<int>(roots.size());
}

bool TweenEngine::IsPaused(const TweenId& id) const {
    const auto* state = _core->FindIdState(id);
    return state && state->paused;
}

float TweenEngine::TimeScale(const TweenId& id) const {
    const auto* state = _core->FindIdState(id);
    // An id without stored state reads as 1, the same as a fresh IdState.
    return state ? state->timeScale : 1.0f;
}

bool TweenEngine::IsTweening(const TweenId& id) const {
    // A paused tween does not count, even though TweensWithId can still return it.
    return !_core->RootsWhere([&](const TweenCore::Node& n) { return n.id == id && n.playing && !n.complete; }).empty();
}

bool TweenEngine::IsTweeningTarget(const void* target) const {
    return target && !_core->RootsWhere([&](const TweenCore::Node& n) { return n.target == target && n.playing && !n.complete; }).empty();
}

std::vector<Tween> TweenEngine::TweensWithId(const TweenId& id) const {
    std::vector<Tween> result;
    for (uint32_t index : _core->RootsWhere([&](const TweenCore::Node& n) { return n.id == id; })) {
        result.push_back(_core->HandleOf(index));
    }
    return result;
}

// Matches on the target alone, whether or not the tween is playing.
std::vector<Tween> TweenEngine::TweensOfTarget(const void* target) const {
    std::vector<Tween> result;
    for (uint32_t index : _core->RootsWhere([&](const TweenCore::Node& n) { return n.target == target; })) {
        result.push_back(_core->HandleOf(index));
    }
    return result;
}

int TweenEngine::ActiveCount() const { return _core->ActiveCount(); }

int TweenEngine::PlayingCount() const { return _core->PlayingCount(); }

} // namespace Platform
