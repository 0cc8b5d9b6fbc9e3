#pragma once

#include "platform/testing/NetworkFixtures.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

class IClock;
class Runtime;
class TimeSpan;
struct ScenarioStep;

// The network side of a scenario run: the loopback peers the game's endpoint settings point at,
// and the steps `network offline|online` and `timeservice N ok|fail|hang|skew +-D`. The time
// services report the device clock's time minus every move of that clock by `clock jump` or
// `clock set` (a player changing the device time does not change the true time).
class NetworkSteps {
public:
    explicit NetworkSteps(Runtime& run);
    ~NetworkSteps();
    NetworkSteps(const NetworkSteps&) = delete;
    NetworkSteps& operator=(const NetworkSteps&) = delete;

    // Runs a Network or TimeService step; the note for the transcript, or throws to fail it.
    std::string Execute(const ScenarioStep& step);
    void DeviceClockMoved(TimeSpan by);
    // The game started again (a scenario's restart): the same peers, with their scripts and the
    // network switch, now serve `run` (its clock, its settings, its web client).
    void Rebind(Runtime& run);

    NetworkFixtures& Fixtures() noexcept { return *_fixtures; }

private:
    void Attach(Runtime& run);

    Runtime* _run;
    // The device clock the true time is read from; swapped by Rebind, read on the server's threads.
    std::shared_ptr<std::atomic<IClock*>> _clock;
    std::shared_ptr<std::atomic<std::int64_t>> _movedTicks;
    bool _offline = false;
    std::unique_ptr<NetworkFixtures> _fixtures;
};

} // namespace Platform
