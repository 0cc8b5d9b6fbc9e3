#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform {
class Engine;
}

namespace Veltrane::App {

// Scenario commands on the menu (tests/scenarios/menu_*.txt). Registered with the scenario runner
// only.
//
//   tutorial.record TYPE   records a tutorial as done (UpgradeTreeTutorial, UpgradeGunTutorial,
//                          ...): through the menu's tutorial manager while a menu is up (its tab
//                          unlocks), else in the saved list
struct MenuSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static void Register(std::function<Platform::Engine&()> engineOf, const AddCommand& addCommand);
};

} // namespace Veltrane::App
