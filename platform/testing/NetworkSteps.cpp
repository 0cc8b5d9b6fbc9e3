#include "platform/testing/NetworkSteps.h"

#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "platform/base/TimeSpan.h"
#include "platform/io/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Runtime.h"
#include "platform/testing/ScenarioScript.h"

#include <cmath>
#include <cstdio>

namespace Platform {

DateTime NetworkSteps::TrueClock::Now() {
    const std::lock_guard hold(lock);
    if (clock != nullptr) {
        last = clock->UtcNow();
    }
    return last;
}

NetworkSteps::NetworkSteps(Runtime& run)
    : _run(&run), _clock(std::make_shared<TrueClock>()), _movedTicks(std::make_shared<std::atomic<std::int64_t>>(0)) {
    // Read on the server's threads: the fake clock is atomic, the system clock is safe anyway.
    auto clock = _clock;
    auto moved = _movedTicks;
    // A probe every few seconds of game time: a new connection for each would cost more than the
    // game's frames between them.
    _fixtures = std::make_unique<NetworkFixtures>([clock, moved] { return clock->Now().AddTicks(-moved->load()); }, true);
    Attach(run);
}

NetworkSteps::~NetworkSteps() {
    _run->Http().SetHeldProbe(nullptr);
    // The peers stop next, and a connection the client keeps would hold them for seconds.
    _run->Http().CloseIdleConnections();
}

void NetworkSteps::Attach(Runtime& run) {
    _run = &run;
    {
        const std::lock_guard hold(_clock->lock);
        _clock->clock = &run.Clock();
    }
    _fixtures->PointSettings(run.GetSettings());
    NetworkFixtures* fixtures = _fixtures.get();
    run.Http().SetHeldProbe([fixtures](std::uint16_t port) { return fixtures->IsHolding(port); });
    if (_offline) {
        run.Http().SetOffline(true);
    }
}

void NetworkSteps::Detach() {
    _run->Http().SetHeldProbe(nullptr);
    const std::lock_guard hold(_clock->lock);
    if (_clock->clock != nullptr) {
        _clock->last = _clock->clock->UtcNow();
    }
    _clock->clock = nullptr;
}

void NetworkSteps::Rebind(Runtime& run) { Attach(run); }

void NetworkSteps::DeviceClockMoved(TimeSpan by) { *_movedTicks += by.Ticks(); }

std::string NetworkSteps::Execute(const ScenarioStep& step) {
    if (step.verb == ScenarioVerb::Network) {
        _offline = step.flag;
        _run->Http().SetOffline(step.flag);
        return step.flag ? "requests fail at once" : "requests go out";
    }
    if (step.verb != ScenarioVerb::TimeService) {
        throw InvalidOperationException("not a network step");
    }
    EndpointScript script;
    if (step.name == "fail") {
        script.answer = EndpointScript::Answer::Fail;
    } else if (step.name == "hang") {
        script.answer = EndpointScript::Answer::Hang;
    } else if (step.name == "skew") {
        script.skewSeconds = step.duration.amount;
    }
    _fixtures->SetTimeService(step.count, script);
    return _fixtures->TimeServiceUrl(step.count);
}

} // namespace Platform
