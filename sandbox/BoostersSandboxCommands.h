#pragma once

#include "sandbox/BattleSandbox.h"

namespace Veltrane::App::Scenes::Game {

// The active boosters' debug commands on the battle sandbox scene; scenario runs only. Values come
// from the game's content; the saws' timings can be set at the start.
//
//   boosters.start [SAW_SPAWN_DELAY MOVING_DURATION]   the eight boosters, their pools and balls
//   boosters.take TYPE [TIMES]         the next grade of an ability (AbilityType text)
//   boosters.fire TYPE                 fires it as the drone does (error when not ready)
//   boosters.cancel TYPE               ends its show
//   boosters.expect busy TYPE on|off   boosters.expect objects TYPE ACTIVE [IDLE]
//   boosters.expect band L,L,L         the blast wave's last lanes
//   boosters.expect show TYPE SECONDS [TOLERANCE]   the length of its last show
struct BoostersSandboxCommands {
    static void Register(const BattleSandbox::AddCommand& addCommand);
};

} // namespace Veltrane::App::Scenes::Game
