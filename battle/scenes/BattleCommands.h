#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform {
class Engine;
}

namespace Veltrane::App::Scenes {

// Scenario commands on the running battle module: "battle.autokill SECONDS [cards]" (the unit
// nearest the wall every SECONDS of battle time; 0 stops; with "cards" each level-up window's
// first card is taken once its reels stop), "battle.kill [target]" (that unit now, or the hero's
// target), "battle.win" (the level completes), "battle.fail" (the wall falls), "battle.experience
// THRESHOLD..." (a fixed cumulative level table), "battle.hero_fire on|off" (the hero's own
// shots), "battle.collectors [EXPECTED]" (the owned abilities' values), "battle.cards [MOST]" (the
// open window's cards, passives first) and "battle.pauses watch | [PAUSED RELEASED]" (the clock's
// pauses since watched); the battle's dormant aids: "tutorial.taphint" (the tap hint's cycle
// starts) and "tutorial.taphint_expect shown [new] | hidden" (the ring is over the hero's target,
// a unit other than at the last such check with "new" / it is hidden). Each answers "error: ..."
// when no battle runs or a check fails.
struct BattleCommands {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    // The engine of the run a command runs in (a scenario's restart makes a new run).
    using EngineOf = std::function<Platform::Engine&()>;

    // The commands look for the battle among the scenes of engineOf()'s engine.
    static void Register(const EngineOf& engineOf, const AddCommand& addCommand);
};

} // namespace Veltrane::App::Scenes
