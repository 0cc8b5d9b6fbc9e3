/*
 * Turns engine frame time into battle time and counts pause requests per group id. Pause counts
 * under the total group and acts only when that count leaves or reaches 0: it then switches the
 * scale and pauses or resumes the timers group. A change of scale flows through the subscription
 * to the tweens with the timers id, and into DeltaTime at the next end of frame.
 */
#include "battle/time/TimeScaleManager.h"

#include "platform/anim/TweenEngine.h"
#include "platform/scene/Engine.h"

namespace Veltrane::App::Scenes::Game {

PauseHandle::PauseHandle(PauseHandle&& other) noexcept : _clock(std::move(other._clock)) { other._clock = {}; }

PauseHandle& PauseHandle::operator=(PauseHandle&& other) noexcept {
    if (this != &other) {
        Release();
        _clock = std::move(other._clock);
        other._clock = {};
    }
    return *this;
}

void PauseHandle::Release() noexcept {
    if (TimeScaleManager* clock = _clock.Get()) {
        // Cleared before the call, so a release that re-enters through a subscriber finds nothing
        // left to give back.
        _clock = {};
        clock->Pause(false);
    }
    _clock = {};
}

TimeScaleManager::~TimeScaleManager() { Dispose(); }

void TimeScaleManager::Construct(Platform::Engine& engine, Platform::TweenEngine& tweens) {
    _engine = &engine;
    _tweens = &tweens;
    // Gives DeltaTime a value at once, as the hook first runs only at the end of a frame.
    DeltaTime.Value(static_cast<float>(engine.Time().DeltaTime()) * TimeScale.Value());
    _frameUpdate = engine.AddHook(Platform::FramePhase::EndOfFrame,
                                  [this] { DeltaTime.Value(static_cast<float>(_engine->Time().DeltaTime()) * TimeScale.Value()); });
    // The current scale arrives at once, so tweens made before the clock follow it too.
    _retiming = TimeScale.Subscribe([this](float scale) { _tweens->SetTimeScale(Platform::TweenId(TimersID), scale); });
}

void TimeScaleManager::Pause(bool pause, bool /*pauseImmediately*/, float /*changingTime*/) {
    const std::string total(TotalGroupsID);
    const int before = PauseCount(total);
    PauseConcreteGroupId(total, pause);
    const int after = PauseCount(total);
    // At scale 2, a first request caches 2 and sets 0; a second request and the first release
    // change nothing; the last release restores 2. A release with no request in force stays at 0
    // and also stops here.
    const bool changed = (before == 0 && after == 1) || (before == 1 && after == 0);
    if (!changed) {
        return;
    }
    IsPause.Value(pause);
    if (pause) {
        // Has to be read before the next write, which replaces the scale with 0.
        _cachedTimeScale = TimeScale.Value();
    }
    TimeScale.Value(pause ? 0.0f : _cachedTimeScale);
    PauseUnits(pause);
}

PauseHandle TimeScaleManager::RequestPause() {
    Pause(true);
    return PauseHandle(_life.Weak(this));
}

void TimeScaleManager::PauseConcreteGroupId(const std::string& groupId, bool state) {
    int& count = _pauseGroups[groupId];
    if (state) {
        ++count;
        if (_tweens != nullptr) {
            _tweens->Pause(Platform::TweenId(groupId));
        }
        return;
    }
    --count;
    // Surplus releases are clamped, so they cannot cancel out a later request.
    if (count <= 0) {
        count = 0;
        if (_tweens != nullptr) {
            _tweens->Resume(Platform::TweenId(groupId));
        }
    }
}

int TimeScaleManager::PauseCount(const std::string& groupId) const {
    auto found = _pauseGroups.find(groupId);
    return found == _pauseGroups.end() ? 0 : found->second;
}

void TimeScaleManager::Dispose() {
    // A null engine marks a clock that was not constructed or is already disposed, so the
    // destructor may call this again.
    if (_tweens == nullptr) {
        return;
    }
    _frameUpdate.Dispose();
    _retiming.Dispose();
    // Group pauses and scales stick to an id in the tween engine: a battle left while paused must
    // not leave the next battle's tweens stopped.
    for (auto& [groupId, count] : _pauseGroups) {
        if (count > 0) {
            _tweens->Resume(Platform::TweenId(groupId));
        }
        count = 0;
    }
    _tweens->SetTimeScale(Platform::TweenId(TimersID), 1.0f);
    _tweens = nullptr;
}

} // namespace Veltrane::App::Scenes::Game
