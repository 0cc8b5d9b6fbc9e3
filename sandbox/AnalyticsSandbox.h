#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::Core {

// Debug commands over the game's analytics, for the scenario scripts
// (tests/scenarios/analytics_*.txt). Registered with the scenario runner only. FILE is a file of
// the data folder (analytics/first.jsonl, analytics/second.jsonl).
//
//   analytics.send METHOD               a facade method without arguments, as a screen would
//                                       call it (LevelOpen, PlayButtonClickEvent, MenuOpenEvent,
//                                       SendShopWindowOpenEvent)
//   analytics.expect_names FILE NAME... the file's events, in order, are exactly these
//   analytics.expect_order FILE NAME... the file's events of these names, in order, are exactly
//                                       these (each once; others in between are left out)
//   analytics.expect_count FILE NAME N  the file holds exactly N events of that name
//   analytics.expect_every FILE K=V...  every event of the file carries these pairs
//   analytics.expect_keys FILE NAME K...  the last NAME event's keys, in order, are exactly these
//   analytics.expect_files_agree        both network files hold the same events, pairs in order
struct AnalyticsSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static void Register(const AddCommand& addCommand);
};

} // namespace Veltrane::Core
