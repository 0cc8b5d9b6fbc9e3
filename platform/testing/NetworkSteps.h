#pragma once

#include "platform/testing/NetworkFixtures.h"

#include "platform/base/DateTime.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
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
    // The game is about to go (a scenario's restart): until Rebind the peers answer with the
    // last time they read, never through the clock of a run that is being torn down.
    void Detach();
    // The game started again (a scenario's restart): the same peers, with their scripts and the
    // network switch, now serve `run` (its clock, its settings, its web client).
    void Rebind(Runtime& run);

    NetworkFixtures& Fixtures() noexcept { return *_fixtures; }

private:
    void Attach(Runtime& run);

    Runtime* _run;
    // The device clock the true time is read from, on the server's threads; the lock keeps a run's
    // clock from going while a request reads it.
    struct TrueClock {
        std::mutex lock;
        IClock* clock = nullptr;
        DateTime last;
        DateTime Now();
    };
    std::shared_ptr<TrueClock> _clock;
    std::shared_ptr<std::atomic<std::int64_t>> _movedTicks;
    bool _offline = false;
    std::unique_ptr<NetworkFixtures> _fixtures;
};

} // namespace Platform
