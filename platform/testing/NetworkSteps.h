#pragma once

#include "platform/testing/NetworkFixtures.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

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

    NetworkFixtures& Fixtures() noexcept { return *_fixtures; }

private:
    Runtime& _run;
    std::shared_ptr<std::atomic<std::int64_t>> _movedTicks;
    std::unique_ptr<NetworkFixtures> _fixtures;
};

} // namespace Platform
