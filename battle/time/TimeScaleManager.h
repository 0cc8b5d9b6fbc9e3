#pragma once

#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Container.h"
#include "platform/reactive/ReactiveProperty.h"

#include <map>
#include <string>
#include <string_view>

namespace Platform {
class Engine;
class TweenEngine;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class TimeScaleManager;

// One pause request of the battle clock, released when the handle ends (or by Release()).
// Move-only; a moved-from or released handle releases nothing.
class [[nodiscard]] PauseHandle {
public:
    PauseHandle() = default;
    PauseHandle(PauseHandle&& other) noexcept;
    PauseHandle& operator=(PauseHandle&& other) noexcept;
    PauseHandle(const PauseHandle&) = delete;
    PauseHandle& operator=(const PauseHandle&) = delete;
    ~PauseHandle() { Release(); }

    void Release() noexcept;
    bool IsHeld() const noexcept { return static_cast<bool>(_clock); }

private:
    friend class TimeScaleManager;
    explicit PauseHandle(Platform::WeakRef<TimeScaleManager> clock) : _clock(std::move(clock)) {}
    Platform::WeakRef<TimeScaleManager> _clock;
};

// The battle clock. Battle code reads its scale and frame time instead of the engine's, so pauses
// and the speed-up reach every battle wait and every "TimersID" tween. Pauses are counted: several
// flows can hold the clock, and only the first request and the last release change it.
class TimeScaleManager final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(TimeScaleManager, "Veltrane.App.Scenes.Game");

    static constexpr std::string_view TotalGroupsID = "TotalGroupsID";
    static constexpr std::string_view TimersID = "TimersID";

    TimeScaleManager() = default;
    TimeScaleManager(const TimeScaleManager&) = delete;
    TimeScaleManager& operator=(const TimeScaleManager&) = delete;
    ~TimeScaleManager() override;

    void Construct(Platform::Engine& engine, Platform::TweenEngine& tweens);

    // 0 while paused, 1 at normal speed, 2 during the speed-up (which writes it directly).
    Platform::ReactiveProperty<float> TimeScale{1.0f};
    Platform::ReactiveProperty<bool> IsPause{false};
    // The engine's frame time x TimeScale, set at the end of each frame: a wait sees the value of
    // the previous frame.
    Platform::ReactiveProperty<float> DeltaTime{0.0f};

    // Requests (true) or releases (false) a pause. The scale always changes at once; no caller
    // asks for a gradual change, so the last two arguments are accepted and ignored.
    void Pause(bool pause, bool pauseImmediately = true, float changingTime = 0.0f);
    // A pause request that releases itself; prefer it where the release has to follow the request.
    PauseHandle RequestPause();
    // Keeps `pause` until the clock ends (a battle left from its pause stays stopped while it goes).
    void HoldUntilEnd(PauseHandle pause) { _life.Keep(std::move(pause)); }
    // The end of the current pause returns to normal speed (the speed-up ended during it).
    void ResetCachedTimeScale() { _cachedTimeScale = 1.0f; }
    void PauseUnits(bool state) { PauseConcreteGroupId(std::string(TimersID), state); }
    void PauseConcreteGroupId(const std::string& groupId, bool state);

    // Requests in force in a group (0 when it has none).
    int PauseCount(const std::string& groupId) const;
    float CachedTimeScale() const noexcept { return _cachedTimeScale; }

    // Ends the end-of-frame update and the tween retiming.
    void Dispose() override;

private:
    Platform::Engine* _engine = nullptr;
    Platform::TweenEngine* _tweens = nullptr;
    float _cachedTimeScale = 0.0f;
    std::map<std::string, int> _pauseGroups;
    Platform::Disposable _frameUpdate;
    Platform::Disposable _retiming;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
