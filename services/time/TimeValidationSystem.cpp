/*
 * Keeps a time taken from network services as an offset to the device clock. Run starts the work:
 * ValidateTimeAsync asks the services through Attempt, TakeTime stores the offset and sets the
 * flag, and loops repeat the check and tick the published time. Registered timer systems hear of
 * the outcome through NotifyRegisteredSystems. One instance at a time is held in s_instance, and
 * Construct or Configure must supply a device clock before the time is asked for. The cancellation
 * source created in Run ties the waits to the component's life.
 */
#include "services/time/TimeValidationSystem.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Queries.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "services/time/TimeResponses.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Veltrane::Core::TimeValidator {

// Looks for a component already in the scenes before creating one, so a placed component and a
// created one do not compete. An instance that is already known is returned as it is, without
// being configured again.
TimeValidationSystem& TimeValidationSystem::Instance(Platform::Runtime& run) {
    if (s_instance != nullptr) {
        return *s_instance;
    }
    Platform::SceneManager& scenes = run.GetEngine().Scenes();
    TimeValidationSystem* found = Platform::FindObjectOfType<TimeValidationSystem>(scenes, true);
    if (found == nullptr) {
        Platform::GameObject& object = scenes.GetActiveScene().CreateGameObject("TimeValidationSystem");
        found = &object.AddComponent<TimeValidationSystem>();
        // Keeps the object, and with it the offset and the registered systems, across scene
        // changes.
        scenes.DontDestroyOnLoad(object);
    }
    found->Configure(&run.Http(), &run.Clock(), ValidationSettings::From(run.GetSettings()));
    s_instance = found;
    return *found;
}

void TimeValidationSystem::Construct(Platform::Runtime* run, Platform::IClock& deviceClock) {
    if (run != nullptr) {
        Configure(&run->Http(), &run->Clock(), ValidationSettings::From(run->GetSettings()));
    } else {
        // Without a run only the clock is set. As long as _http is null, ValidateWithApiAsync
        // reports each service as failed, and validation ends in the fallback or in failure.
        _deviceClock = &deviceClock;
    }
}

void TimeValidationSystem::Configure(Platform::HttpClient* http, Platform::IClock* deviceClock, ValidationSettings settings) {
    _http = http;
    _deviceClock = deviceClock;
    _settings = std::move(settings);
    // Attempt needs at least one service to ask, so an empty list is replaced by the defaults.
    if (_settings.timeApis.empty()) {
        _settings.timeApis = ValidationSettings::DefaultTimeApis();
    }
}

void TimeValidationSystem::Awake() {
    // A second component removes its whole game object and leaves s_instance with the first.
    if (s_instance != nullptr && s_instance != this) {
        GetGameObject().Destroy();
        return;
    }
    s_instance = this;
    if (_settings.timeApis.empty()) {
        _settings.timeApis = ValidationSettings::DefaultTimeApis();
    }
}

void TimeValidationSystem::Start() {
    // A duplicate rejected in Awake must not start loops of its own.
    if (s_instance == this) {
        StartTask(Run());
    }
}

void TimeValidationSystem::OnDestroy() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
    }
    // A duplicate being destroyed must not clear the pointer to the instance that stays.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

Platform::Task<> TimeValidationSystem::Run() {
    _cancellationTokenSource.emplace();
    const Platform::CancellationToken token = _cancellationTokenSource->Token();
    // Subscribed before the first validation so that its result reaches the systems. Only changes
    // of the flag pass: a later validation that succeeds while the flag is already true does not
    // notify them again.
    _isValidated.DistinctUntilChanged().Subscribe(*this, [this](bool validated) {
        _onValidationStateChanged.OnNext(validated);
        NotifyRegisteredSystems(validated);
    });
    StartTask(TickServerTime(token));
    // The first validation is awaited, so the repeating checks begin only after it has ended,
    // whatever its result.
    co_await ValidateTimeAsync();
    StartTask(PeriodicValidation(token));
    if (_settings.detectTimeManipulation) {
        StartTask(ClockJumpCheck(token));
    }
}

// The loop has no exit of its own: OnDestroy cancels the token, which ends the wait and the loop
// with it. The same holds for the two loops below.
Platform::Task<> TimeValidationSystem::TickServerTime(Platform::CancellationToken token) {
    for (;;) {
        co_await Platform::Delay(1.0, Platform::Clock::Realtime, token);
        if (_isValidated.Value()) {
            // Computed anew from the device clock instead of adding a second, so late wake-ups do
            // not add up to a drift.
            _serverTime.Value(DeviceUtcNow() + _serverOffset);
        }
    }
}

Platform::Task<> TimeValidationSystem::PeriodicValidation(Platform::CancellationToken token) {
    for (;;) {
        // The interval counts from the end of the previous validation, since that is awaited
        // before the next wait begins.
        co_await Platform::Delay(_settings.periodicValidationInterval, Platform::Clock::Realtime, token);
        Write("Starting periodic time validation");
        co_await ValidateTimeAsync();
    }
}

Platform::Task<> TimeValidationSystem::ClockJumpCheck(Platform::CancellationToken token) {
    constexpr double interval = 10;
    Platform::DateTime last = DeviceUtcNow();
    for (;;) {
        co_await Platform::Delay(interval, Platform::Clock::Realtime, token);
        const Platform::DateTime now = DeviceUtcNow();
        const double elapsed = (now - last).TotalSeconds();
        last = now;
        // Compares what the device clock says has passed with the 10 seconds waited. With a
        // threshold of 60, a clock put forward five minutes gives about 310 elapsed and a
        // difference of 300, which triggers a validation; one put back five minutes gives -290 and
        // the same difference.
        if (std::abs(elapsed - interval) > _settings.suspiciousTimeChangeThreshold) {
            Write(Platform::Format("Suspicious time change detected: {0} seconds passed", elapsed));
            co_await ValidateTimeAsync();
        }
    }
}

// Makes up to maxRetryAttempts rounds over the services and returns true once a time was taken, be
// it from a service or from the fallback. Cancellation returns false and leaves the last validated
// state untouched. It may be called before Run; an empty token then stands in for the missing
// source.
Platform::Task<bool> TimeValidationSystem::ValidateTimeAsync() {
    if (_cancellationTokenSource && _cancellationTokenSource->IsCancellationRequested()) {
        co_return false;
    }
    // Waits end with the component: afterwards nothing here may touch it.
    const Platform::CancellationToken token = _cancellationTokenSource ? _cancellationTokenSource->Token() : Platform::CancellationToken();
    Write("Starting time validation...");
    // Sets the order in which Attempt starts the requests; services with equal priority keep their
    // configured order.
    std::stable_sort(_settings.timeApis.begin(), _settings.timeApis.end(),
                     [](const TimeApiConfig& a, const TimeApiConfig& b) { return a.priority < b.priority; });
    // At least one round is made even when the setting is zero or negative.
    const int attempts = std::max(1, _settings.maxRetryAttempts);
    // The longest a service may take: an answer that comes back later than that on the device's
    // clock was read before the clock moved on (the game suspended while it was on its way), and its
    // offset would take the whole move back.
    double longest = 0;
    for (const TimeApiConfig& api : _settings.timeApis) {
        longest = std::max(longest, static_cast<double>(api.timeoutSeconds));
    }
    bool askedAgain = false;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        std::optional<Platform::DateTime> time;
        const Platform::DateTime askedAt = DeviceUtcNow();
        try {
            time = co_await Attempt();
        } catch (const Platform::OperationCanceledException&) {
            co_return false;
        } catch (...) {
            Write(Platform::Format("Validation attempt {0} failed: {1}", attempt, Platform::Describe(std::current_exception())));
        }
        // The component may have ended during the wait, so the local token is checked before any
        // member is read.
        if (token.IsCancellationRequested()) {
            co_return false;
        }
        // With a longest timeout of 10 seconds, an answer that arrives 600 device seconds after
        // the question is dropped, as 600 exceeds 11. This is done once per validation; a second
        // late answer is accepted, which keeps the loop finite.
        if (time && !askedAgain && std::abs((DeviceUtcNow() - askedAt).TotalSeconds()) > longest + 1) {
            Write("The time came back after the device clock had moved on; asking again");
            askedAgain = true;
            // Offsets the loop's increment, so the repeated question does not use up an attempt.
            --attempt;
            continue;
        }
        if (time) {
            TakeTime(*time);
            Write("Time validated successfully: " + time->ToString());
            co_return true;
        }
        if (attempt < attempts) {
            Write(Platform::Format("Retry attempt {0}/{1}", attempt + 1, _settings.maxRetryAttempts));
            try {
                co_await Platform::Delay(_settings.retryDelay, Platform::Clock::Realtime, token);
            } catch (const Platform::OperationCanceledException&) {
                co_return false;
            }
        }
    }
    if (_settings.allowSystemTimeFallback) {
        Write("Using system time as fallback");
        // The device time is taken against the device clock itself, so the offset comes out at
        // about zero. The flag still turns true, and callers cannot tell this case from a
        // service's answer by it.
        TakeTime(DeviceUtcNow());
        co_return true;
    }
    Write("Time validation failed and fallback is disabled");
    _isValidated.Value(false);
    // Told directly, because the subscription in Run passes on only changes and would stay silent
    // if the flag was already false.
    NotifyRegisteredSystems(false);
    co_return false;
}

Platform::Task<std::optional<Platform::DateTime>> TimeValidationSystem::Attempt() {
    // The first service to bring a time wins; the attempt fails only once every service failed.
    struct Race {
        Platform::TaskCompletionSource<std::optional<Platform::DateTime>> done;
        std::size_t left = 0;
    };
    auto race = std::make_shared<Race>();
    // Set to the full count before any request starts; counting up in the loop could reach zero
    // early if a request finished at once.
    race->left = _settings.timeApis.size();
    if (race->left == 0) {
        co_return std::nullopt;
    }
    const Platform::CancellationToken token = _cancellationTokenSource ? _cancellationTokenSource->Token() : Platform::CancellationToken();
    for (const TimeApiConfig& api : _settings.timeApis) {
        // The lambda object is gone after each pass of the loop while its coroutine may still run,
        // so everything is handed over as parameters, which the coroutine keeps, and nothing is
        // captured.
        auto run = [](TimeValidationSystem* self, TimeApiConfig config, Platform::CancellationToken token,
                      std::shared_ptr<Race> race) -> Platform::Task<> {
            const std::pair<bool, Platform::DateTime> result = co_await self->ValidateWithApiAsync(std::move(config), token);
            if (result.first) {
                race->done.TrySetResult(std::optional<Platform::DateTime>(result.second));
            }
            // Counted for successes too. With three services answering fail, success, fail, the
            // second completes the race with its time, and the empty result tried at the last one
            // changes nothing.
            if (--race->left == 0) {
                race->done.TrySetResult(std::optional<Platform::DateTime>());
            }
        };
        StartTask(run(this, api, token, race));
    }
    co_return co_await race->done.GetTask();
}

Platform::Task<std::pair<bool, Platform::DateTime>> TimeValidationSystem::ValidateWithApiAsync(TimeApiConfig apiConfig,
                                                                                               Platform::CancellationToken token) {
    const std::pair<bool, Platform::DateTime> failed{false, Platform::DateTime::MinValue()};
    if (_http == nullptr) {
        co_return failed;
    }
    Platform::HttpRequest request;
    request.url = apiConfig.url;
    request.headers = {{"Cache-Control", "no-cache"}};
    request.timeoutSeconds = static_cast<int>(apiConfig.timeoutSeconds);
    request.maxBodyBytes = MaxTimeReplyBytes;
    try {
        const Platform::HttpResponse response = co_await _http->Get(std::move(request), token);
        if (!response.success) {
            Write("Failed to get time from " + apiConfig.url + ": " + response.errorText);
            co_return failed;
        }
        const Platform::DateTime time = ParseTimeResponse(response.body, apiConfig.apiType);
        // MinValue is how ParseTimeResponse reports a reply it could not read.
        if (time == Platform::DateTime::MinValue()) {
            co_return failed;
        }
        Write(Platform::Format("Successfully got time from {0}: {1}", apiConfig.url, time.ToString()));
        co_return std::pair<bool, Platform::DateTime>{true, time};
    } catch (const Platform::OperationCanceledException&) {
        Write("Request to " + apiConfig.url + " was cancelled");
    } catch (...) {
        Write("Error validating time with " + apiConfig.url + ": " + Platform::Describe(std::current_exception()));
    }
    co_return failed;
}

// Turns each reading error into MinValue, so a bad reply counts against its own service and the
// others stay in the race.
Platform::DateTime TimeValidationSystem::ParseTimeResponse(std::string_view response, TimeApiType apiType) const {
    if (!Platform::Enums::IsDefined(apiType) || apiType == TimeApiType::Custom) {
        Write("Unknown API type: " + Platform::Enums::ToString(apiType));
        return Platform::DateTime::MinValue();
    }
    try {
        return ReadTimeResponse(response, apiType);
    } catch (...) {
        Write("Error parsing time response: " + Platform::Describe(std::current_exception()));
        return Platform::DateTime::MinValue();
    }
}

// Stores the distance to the device clock: a service time of 12:00:30 at device time 12:00:00
// gives +30 seconds, and at device time 12:05:00 GetValidatedTime then returns 12:05:30.
void TimeValidationSystem::TakeTime(Platform::DateTime time) {
    _serverOffset = time - DeviceUtcNow();
    _serverTime.Value(time);
    _timeDifference.Value(_serverOffset);
    // Set last: turning the flag true notifies the systems, and they are handed _serverTime, which
    // must already hold the new value.
    _isValidated.Value(true);
    Write(Platform::Format("Time validation updated - Server: {0}, Offset: {1}", time.ToString(), _serverOffset.ToString()));
}

void TimeValidationSystem::NotifyRegisteredSystems(bool validationSuccess) {
    // A system may unregister while it is told.
    const std::vector<ITimerSystem*> systems = _registeredSystems;
    for (ITimerSystem* system : systems) {
        try {
            if (validationSuccess) {
                system->OnTimeValidated(_serverTime.Value());
            } else {
                system->OnValidationFailed();
            }
        } catch (...) {
            Write("Error notifying system " + system->SystemId() + ": " + Platform::Describe(std::current_exception()));
        }
    }
}

// Works from the current device clock, so it is finer than ServerTime, which ticks once a second.
// Before validation it returns the plain device time, so callers that need a checked time must
// look at the flag first.
Platform::DateTime TimeValidationSystem::GetValidatedTime() const {
    if (_isValidated.Value()) {
        return DeviceUtcNow() + _serverOffset;
    }
    Write("Warning: Requesting time before validation completed");
    return DeviceUtcNow();
}

// The list holds plain pointers and does not own the systems, so each must unregister before it is
// destroyed. Null and repeated registrations are ignored.
void TimeValidationSystem::RegisterTimerSystem(ITimerSystem* system) {
    if (system == nullptr || std::find(_registeredSystems.begin(), _registeredSystems.end(), system) != _registeredSystems.end()) {
        return;
    }
    _registeredSystems.push_back(system);
    Write("Registered timer system: " + system->SystemId());
    // A system that joins after validation would otherwise hear nothing until the flag changes, so
    // it gets the last published time at once.
    if (_isValidated.Value()) {
        system->OnTimeValidated(_serverTime.Value());
    }
}

void TimeValidationSystem::UnregisterTimerSystem(ITimerSystem* system) {
    auto it = std::find(_registeredSystems.begin(), _registeredSystems.end(), system);
    if (it == _registeredSystems.end()) {
        return;
    }
    _registeredSystems.erase(it);
    Write("Unregistered timer system: " + system->SystemId());
}

Platform::Observable<Platform::DateTime> TimeValidationSystem::GetTimeStream() const {
    const TimeValidationSystem* self = this;
    return _serverTime.Where([self](const Platform::DateTime&) { return self->_isValidated.Value(); })
        .DistinctUntilChanged([](const Platform::DateTime& time) { return time.Second(); });
}

Platform::Observable<bool> TimeValidationSystem::GetValidationStream() const { return _isValidated.DistinctUntilChanged(); }

Platform::DateTime TimeValidationSystem::DeviceUtcNow() const {
    // Set by Construct or Configure: the system is never used before either.
    if (_deviceClock == nullptr) {
        throw Platform::InvalidOperationException("TimeValidationSystem has no device clock: it was neither injected nor configured");
    }
    return _deviceClock->UtcNow();
}

void TimeValidationSystem::Write(std::string_view message) const {
    // Failures are reported through here too, so with the switch off they leave no trace in the
    // log.
    if (enableDebugLogs) {
        Platform::Log::Info("[TimeValidation] " + std::string(message));
    }
}

} // namespace Veltrane::Core::TimeValidator
