#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::App {

// Scenario commands on the wallet and what it buys (tests/scenarios/energy.txt, refill.txt).
// Registered with the scenario runner only.
//
//   economy.add KIND N                  credits N (a fly-in-less credit)
//   economy.set KIND N                  sets the balance (written at once)
//   economy.balance KIND [N]            the balance; with N, an error unless it is N
//   economy.refund KIND N [KIND N...]   credits the refund, then plays it through the refill window
//                                       into the menu's top bar
//   economy.refunds_done N               an error unless N refunds have finished playing
//   economy.flyins ["SPAWNER ATTRACTOR INITIAL+COUNT"...]  the queued fly-ins (with args: exactly those)
//   economy.buy gun|skin|support|talent KEY   the next grade (talent: default|special) at its price
//   economy.shop_source SOURCE          an error unless the last shop opened from SOURCE
//   economy.progress gun|skin|support KEY [N] the saved progress; with N, an error unless it is N
struct EconomySandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static void Register(const AddCommand& addCommand);
};

} // namespace Veltrane::App
