#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/base/Clock.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/base/TypeName.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "services/time/ITimeValidator.h"
#include "services/time/ITimerSystem.h"
#include "services/time/TimeApiConfig.h"
#include "services/time/ValidationSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
class HttpClient;
class Runtime;
} // namespace Platform

namespace Veltrane::Core::TimeValidator {

// A clock for timed rewards that the player cannot move by changing the device time: the offset
// between the time services' UTC time and the device's, checked again every few minutes and
// whenever the device clock jumps. One per run, on a scene object of its own that survives scene
// changes: the game's core installer makes it after the connectivity service and binds it, so
// game classes take it (or ITimeValidator) by injection and their timer systems register with
// it. Without any service answering it falls back to the device clock (when allowed), so timers
// keep working offline.
class TimeValidationSystem final : public Platform::Component, public ITimeValidator {
public:
    MG_TYPE_NAME(TimeValidationSystem, "Veltrane.Core.TimeValidator");
    using Interfaces = Platform::InterfaceList<ITimeValidator>;

    // The validator: one found in the loaded scenes, or a new object made for it, configured
    // from the run.
    static TimeValidationSystem& Instance(Platform::Runtime& run);
    static TimeValidationSystem* TryInstance() noexcept { return s_instance; }

    // The container's: the run's web client, device clock and "time.*" settings.
    void Construct(Platform::Runtime* run, Platform::IClock& deviceClock);
    // The web client, the device clock and the settings; before the component starts.
    void Configure(Platform::HttpClient* http, Platform::IClock* deviceClock, ValidationSettings settings);

    const Platform::IReadOnlyReactiveProperty<Platform::DateTime>& ServerTime() const override { return _serverTime; }
    const Platform::IReadOnlyReactiveProperty<bool>& IsValidated() const override { return _isValidated; }
    const Platform::IReadOnlyReactiveProperty<Platform::TimeSpan>& TimeDifference() const override { return _timeDifference; }
    const Platform::Subject<bool>& OnValidationStateChanged() const override { return _onValidationStateChanged; }

    Platform::Task<bool> ValidateTimeAsync() override;
    Platform::DateTime GetValidatedTime() const override;
    bool IsTimeValid() const override { return _isValidated.Value(); }
    Platform::TimeSpan GetTimeDifference(Platform::DateTime targetTime) const { return targetTime - GetValidatedTime(); }
    bool IsTimeInFuture(Platform::DateTime targetTime) const { return targetTime > GetValidatedTime(); }
    bool IsTimeInPast(Platform::DateTime targetTime, Platform::TimeSpan tolerance) const {
        return GetValidatedTime() - targetTime > tolerance;
    }

    void RegisterTimerSystem(ITimerSystem* system);
    void UnregisterTimerSystem(ITimerSystem* system);

    // ServerTime while validated, one value per second.
    Platform::Observable<Platform::DateTime> GetTimeStream() const;
    Platform::Observable<bool> GetValidationStream() const;

    const ValidationSettings& Settings() const noexcept { return _settings; }
    bool enableDebugLogs = true;

    // The UTC time of a reply, or the smallest date-time when it cannot be read (logged).
    Platform::DateTime ParseTimeResponse(std::string_view response, TimeApiType apiType) const;

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Platform::Task<> Run();
    Platform::Task<> TickServerTime(Platform::CancellationToken token);
    Platform::Task<> PeriodicValidation(Platform::CancellationToken token);
    Platform::Task<> ClockJumpCheck(Platform::CancellationToken token);
    Platform::Task<std::optional<Platform::DateTime>> Attempt();
    Platform::Task<std::pair<bool, Platform::DateTime>> ValidateWithApiAsync(TimeApiConfig apiConfig, Platform::CancellationToken token);
    void TakeTime(Platform::DateTime time);
    void NotifyRegisteredSystems(bool validationSuccess);
    Platform::DateTime DeviceUtcNow() const;
    void Write(std::string_view message) const;

    static inline TimeValidationSystem* s_instance = nullptr;

    ValidationSettings _settings;
    Platform::HttpClient* _http = nullptr;
    Platform::IClock* _deviceClock = nullptr;
    Platform::ReactiveProperty<Platform::DateTime> _serverTime{Platform::DateTime::MinValue()};
    Platform::ReactiveProperty<bool> _isValidated{false};
    Platform::ReactiveProperty<Platform::TimeSpan> _timeDifference{Platform::TimeSpan::Zero()};
    Platform::Subject<bool> _onValidationStateChanged;
    Platform::TimeSpan _serverOffset = Platform::TimeSpan::Zero();
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
    std::vector<ITimerSystem*> _registeredSystems;
};

} // namespace Veltrane::Core::TimeValidator
