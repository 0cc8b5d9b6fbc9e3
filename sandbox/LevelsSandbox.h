#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::Core {

// Debug commands that look at the game's level packs and its log, for the scenario scripts
// (tests/scenarios/remote_levels*.txt, fresh_start.txt). Registered with the scenario runner only; they fail the
// step when they do not hold.
//
//   levels.expect_served PACK GROUP STAGE FILE   the group's level at that stage, looked up now,
//                                                is the level in that file of the data folder
//   levels.expect_group_hashes PACK GROUP HASH... the group's hashes in the persistent index
//   levels.expect_level_number N                 GameData.CurrentLevelNumber()
//   log.expect_count N "LINE"                    the run logged exactly that line N times
struct LevelsSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static void Register(const AddCommand& addCommand);
};

} // namespace Veltrane::Core
