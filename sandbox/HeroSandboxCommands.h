#pragma once

#include "sandbox/BattleSandbox.h"

namespace Veltrane::App::Scenes::Game {

// The hero's debug commands on the battle sandbox scene; scenario runs only.
//
//   hero.start              the hero on the board, with its magazine, attacks and effects
//   hero.dummies N          N still units near the wall (no strike, health to spare)
//   hero.complete           the level is won: both attacks stop
//   hero.expect magazine CUR/SIZE | shots N | reloading on|off | holding on|off
//   hero.trace              what the hero did, in battle seconds
struct HeroSandboxCommands {
    static void Register(const BattleSandbox::AddCommand& addCommand);
};

} // namespace Veltrane::App::Scenes::Game
