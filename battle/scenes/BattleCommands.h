#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::App::Scenes {

// Scenario commands on the running battle module: "battle.autokill SECONDS [cards]" (the unit
// nearest the wall every SECONDS of battle time; 0 stops; with "cards" each level-up window's
// first card is taken once its reels stop), "battle.kill" (that unit now), "battle.win"
// (the level completes) and "battle.fail" (the wall falls). Each answers "error: ..." when no
// battle runs.
struct BattleCommands {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static void Register(const AddCommand& addCommand);
};

} // namespace Veltrane::App::Scenes
