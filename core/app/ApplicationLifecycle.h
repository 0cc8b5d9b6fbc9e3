#pragma once

#include "core/app/ApplicationLifecycleEventType.h"
#include "platform/async/Disposable.h"
#include "platform/base/Clock.h"
#include "platform/base/TimeSpan.h"
#include "platform/base/TypeName.h"
#include "platform/input/Input.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>

namespace Veltrane::Core {

// Turns the application's focus, pause and quit notifications into one stream of lifecycle
// events and measures the time the player spends away. Spans are measured on the monotonic clock
// it is given (the run's, injected), so moving the device clock changes nothing.
//
// It listens to the run's input service (focus, pause, quit) when there is one, else to the
// engine's quit notification; OnApplicationFocus / OnApplicationPause / OnApplicationQuit take
// the same notifications from elsewhere. Notifications before the component has started are not
// seen.
class ApplicationLifecycle : public Platform::Component {
public:
    MG_TYPE_NAME(ApplicationLifecycle, "Veltrane.Core");

    // Spans are measured on `clock`'s uptime; `input` (null in a run without one) gives the
    // focus, pause and quit notifications.
    void Construct(Platform::IClock& clock, Platform::Input* input) {
        _clock = &clock;
        _input = input;
    }

    Platform::Observable<ApplicationLifecycleEventType> LifecycleEvents() const;
    Platform::Observable<Platform::TimeSpan> AwayTimeEvents() const;

    Platform::TimeSpan ApplicationUptime() const;
    Platform::TimeSpan TotalAwayTime() const;
    Platform::TimeSpan ActiveTime() const { return ApplicationUptime() - TotalAwayTime(); }
    bool IsCurrentlyAway() const noexcept { return _isCurrentlyAway; }
    std::optional<Platform::TimeSpan> CurrentAwayDuration() const;

    // While set, focus, pause and quit notifications are dropped (an ad on screen).
    void SetTemporaryDisableState(bool state) noexcept { _temporaryDisable = state; }

    std::string GetFormattedUptime() const { return FormatSpan(ApplicationUptime()); }
    std::string GetFormattedActiveTime() const { return FormatSpan(ActiveTime()); }
    std::string GetFormattedAwayTime() const { return FormatSpan(TotalAwayTime()); }
    // mm:ss below an hour, else H:mm:ss with the hours component (whole days are dropped).
    static std::string FormatSpan(Platform::TimeSpan span);

    // The application's notifications.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Platform::TimeSpan Now() const;
    void OnFocusChanged(bool hasFocus);
    void OnPauseChanged(bool paused);
    void Leave();
    void Return();

    Platform::IClock* _clock = nullptr;
    Platform::Input* _input = nullptr;
    Platform::Subject<bool> _pauseSubject;
    Platform::Subject<ApplicationLifecycleEventType> _lifecycleSubject;
    Platform::Subject<Platform::TimeSpan> _awayTimeSubject;
    Platform::TimeSpan _applicationStartTime;
    std::optional<Platform::TimeSpan> _awayStartTime;
    Platform::TimeSpan _totalAwayTime;
    bool _isCurrentlyAway = false;
    bool _temporaryDisable = false;
    bool _started = false;
};

} // namespace Veltrane::Core
