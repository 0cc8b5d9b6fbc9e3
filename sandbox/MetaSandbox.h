#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::App {

// Scenario commands on the meta progression (tests/scenarios/meta_values.txt). Registered with
// the scenario runner only; each change is saved and collected as a purchase would be.
//
//   meta.progress gun|skin|support TYPE N   sets the saved progress (the last bought grade, -1: none)
//   meta.talents default|special N          sets how many talents of the line are bought
//   meta.equip gun|skin TYPE                owns and applies the item
//   meta.tree ["PART"]                      the talents tab's live cells from the top, each "INDEX default
//                                           STATUS [TOP BOTTOM]" (its line's fill in percent), and
//                                           " special STATUS [TOP BOTTOM]" where it has one; with PART,
//                                           an error unless they contain it
//   meta.values ["PART"]                    what a battle would read: the applied gun's and skin's
//                                           values, each support tuple and the player level; with
//                                           PART, an error unless they contain it
struct MetaSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static void Register(const AddCommand& addCommand);
};

} // namespace Veltrane::App
