#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::Core {

// Debug commands that drive the game's ads as a reward screen and the debug menu will, for the
// scenario scripts (tests/scenarios/ads_rewarded.txt). Registered with the scenario runner only.
//
//   ads.skip on|off             the ad service's skip switch (a rewarded show succeeds unseen)
//   ads.rewarded                awaits the rewarded-ad flow as a reward screen does, keeping its answer
//   ads.expect_result RESULT    that answer: Showed, Closed, Failed, or pending while it waits
//   ads.expect_state STATE      the ad service's provider state (Disabled, Ready)
struct AdsSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static void Register(const AddCommand& addCommand);
};

} // namespace Veltrane::Core
