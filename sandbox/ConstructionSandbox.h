#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::Meta {

// Scenario commands on the meta-construction host scene (tests/scenarios/construction/).
// Registered with the scenario runner only.
//
//   construction.points N            awards N building points as "+10" does (with the fly-in)
//   construction.status              one line: location, current construction, points, objects in
//                                    flight, the button's counter, repeat mode, the chain, the
//                                    location's total (points + spent), values below 0, the chain's order
//   construction.expect FIELD VALUE  an error unless the status's FIELD (location, current,
//                                    fullness, points, inflight, counter, spawn, repeat, chain,
//                                    completed, total, negative, order) is VALUE
struct ConstructionSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static void Register(const AddCommand& addCommand);
};

} // namespace Veltrane::Meta
