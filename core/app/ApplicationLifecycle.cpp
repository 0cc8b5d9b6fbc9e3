/*
 * Turns focus, pause and quit notifications into lifecycle events and keeps the away time they
 * imply. Start subscribes the handlers; each handler closes or opens an away span through Return
 * or Leave first and publishes its event afterwards, so a listener to the event sees the away
 * state already updated. Focus and pause share one span, held in _isCurrentlyAway and
 * _awayStartTime, so overlapping notifications are not counted twice. The time queries add a span
 * still open to the finished ones.
 */
#include "core/app/ApplicationLifecycle.h"

#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::Core {

Platform::TimeSpan ApplicationLifecycle::Now() const { return _clock->Uptime(); }

Platform::Observable<ApplicationLifecycleEventType> ApplicationLifecycle::LifecycleEvents() const {
    return _lifecycleSubject.AsObservable();
}

Platform::Observable<Platform::TimeSpan> ApplicationLifecycle::AwayTimeEvents() const { return _awayTimeSubject.AsObservable(); }

void ApplicationLifecycle::Start() {
    _applicationStartTime = Now();
    _started = true;
    if (Platform::Input* input = _input) {
        input->OnFocusChanged().Subscribe(*this, [this](bool hasFocus) { OnApplicationFocus(hasFocus); });
        input->OnPauseChanged().Subscribe(*this, [this](bool paused) { OnApplicationPause(paused); });
        // The input service publishes the engine's quit notification.
        input->OnQuit().Subscribe(*this, [this](const Platform::Unit&) { OnApplicationQuit(); });
    } else {
        Lifetime().Add(GetGameObject().GetEngine().AddQuitHook([this] { OnApplicationQuit(); }));
    }
    // Pause flags travel through _pauseSubject, which has no subscriber until this line; that is
    // how a pause before Start gets lost without a check of _started.
    _pauseSubject.Subscribe(*this, [this](bool paused) { OnPauseChanged(paused); });
}

void ApplicationLifecycle::OnApplicationFocus(bool hasFocus) {
    if (_started) {
        OnFocusChanged(hasFocus);
    }
}

void ApplicationLifecycle::OnApplicationPause(bool paused) {
    // The flag always goes to the stream; its handler filters.
    _pauseSubject.OnNext(paused);
}

void ApplicationLifecycle::OnApplicationQuit() {
    if (!_started || _temporaryDisable) {
        return;
    }
    // Closing the open span first publishes its away time ahead of AppQuit.
    if (_isCurrentlyAway) {
        Return();
    }
    _lifecycleSubject.OnNext(ApplicationLifecycleEventType::AppQuit);
}

void ApplicationLifecycle::OnFocusChanged(bool hasFocus) {
    if (_temporaryDisable) {
        return;
    }
    if (hasFocus) {
        Return();
        _lifecycleSubject.OnNext(ApplicationLifecycleEventType::FocusGained);
    } else {
        Leave();
        _lifecycleSubject.OnNext(ApplicationLifecycleEventType::FocusLost);
    }
}

void ApplicationLifecycle::OnPauseChanged(bool paused) {
    if (_temporaryDisable) {
        return;
    }
    if (paused) {
        Leave();
        _lifecycleSubject.OnNext(ApplicationLifecycleEventType::Paused);
    } else {
        Return();
        _lifecycleSubject.OnNext(ApplicationLifecycleEventType::Resumed);
    }
}

void ApplicationLifecycle::Leave() {
    // The earliest start wins. Focus lost at 10 s, paused at 11 s and resumed at 15 s give one
    // span of 5 s; a focus gained after that finds no open span and adds nothing.
    if (_isCurrentlyAway) {
        return;
    }
    _isCurrentlyAway = true;
    _awayStartTime = Now();
}

void ApplicationLifecycle::Return() {
    if (!_isCurrentlyAway) {
        return;
    }
    if (_awayStartTime) {
        const Platform::TimeSpan span = Now() - *_awayStartTime;
        _totalAwayTime += span;
        _awayTimeSubject.OnNext(span);
        _isCurrentlyAway = false;
        _awayStartTime.reset();
    }
}

Platform::TimeSpan ApplicationLifecycle::ApplicationUptime() const { return Now() - _applicationStartTime; }

Platform::TimeSpan ApplicationLifecycle::TotalAwayTime() const {
    if (_isCurrentlyAway && _awayStartTime) {
        return _totalAwayTime + (Now() - *_awayStartTime);
    }
    return _totalAwayTime;
}

std::optional<Platform::TimeSpan> ApplicationLifecycle::CurrentAwayDuration() const {
    if (_isCurrentlyAway && _awayStartTime) {
        return Now() - *_awayStartTime;
    }
    return std::nullopt;
}

std::string ApplicationLifecycle::FormatSpan(Platform::TimeSpan span) {
    // 3725 s gives "1:02:05" and 125 s gives "02:05".
    if (span.TotalHours() >= 1) {
        return Platform::Format("{0}:{1:00}:{2:00}", span.Hours(), span.Minutes(), span.Seconds());
    }
    return Platform::Format("{0:00}:{1:00}", span.Minutes(), span.Seconds());
}

void ApplicationLifecycle::OnDestroy() {
    // The last span must go out before the subjects complete, or subscribers would never receive
    // it.
    if (_isCurrentlyAway) {
        Return();
    }
    _lifecycleSubject.OnCompleted();
    _lifecycleSubject.Dispose();
    _pauseSubject.OnCompleted();
    _pauseSubject.Dispose();
    _awayTimeSubject.OnCompleted();
    _awayTimeSubject.Dispose();
}

} // namespace Veltrane::Core
