#pragma once

#include "sandbox/BattleSandbox.h"

namespace Veltrane::App::Scenes::Game {

// The hero's debug commands on the battle sandbox scene; scenario runs only.
//
//   hero.gun SIZE COOLDOWN  the next hero.start's gun: magazine size and seconds between shots
//   hero.start              the hero on the board, with its magazine, attacks and effects
//   hero.dummies N          N still units near the wall (no strike, health to spare)
//   hero.dummy X Z          one still unit at that board point
//   hero.kill INDEX|all     kills placed units, not by the hero
//   hero.mark               remembers the shots and the magazine for unchanged / changed
//   hero.complete           the level is won: both attacks stop
//   hero.expect magazine CUR/SIZE | shots N | reloading on|off | holding on|off | aiming | aim DEGREES [within D]
//               | arrow DEGREES (the shown aim arrow's turn)
//               | after EVENT N EVENT M SECONDS [battle] | every EVENT FROM TO SECONDS
//               | trace "TEXT" | unchanged | changed
//   hero.trace              what the hero did, in battle seconds
struct HeroSandboxCommands {
    static void Register(const BattleSandbox::AddCommand& addCommand);
};

} // namespace Veltrane::App::Scenes::Game
