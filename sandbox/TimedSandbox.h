#pragma once

#include "platform/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::App::TimeBased {

// The timed-reward module's host scene "TimedRewards" and the scenario commands that run the
// components' debug commands on it (tests/scenarios/timed_*.txt). Registered with the scenario
// runner (and --open-scene) only.
//
//   timed.status                          "Show System Status"; answers "lives N+B energy N streak N"
//   timed.reset-all, timed.test-notification
//   timed.lives.add|remove|reset          "Add Life", "Remove Life", "Reset Lives Data"
//   timed.energy.use|refill               "Use Energy", "Refill Energy"
//   timed.daily.claim|reset|tomorrow      "Force Claim Reward", "Reset Daily Rewards", "Simulate Tomorrow"
//   timed.random.generate|reset           "Force Generate Reward", "Reset Random Rewards"
//   timed.random.claim, timed.random.reroll   the pop-up's two buttons, as the player presses them
//   timed.watch                           from now on notes what the systems publish
//   timed.expect-events EVENT...          an error unless the noted events hold these, in this order
//                                         ("gained:4", "lost:3", "broken:3", "claimed:1", "random:Монеты")
//   timed.expect-days STATE...            the day buttons' states, day 1 first (claimed, current,
//                                         available, locked)
//   timed.expect-random NAME AMOUNT       the waiting (or last claimed) random reward
struct TimedSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;
    using AddScene = std::function<void(std::string name, std::function<void(Platform::Scene)> builder)>;

    static void Register(const AddCommand& addCommand);
    static void RegisterScenes(const AddScene& addScene);
};

} // namespace Veltrane::App::TimeBased
