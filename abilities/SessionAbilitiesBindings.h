#pragma once

#include "platform/di/Container.h"

namespace Veltrane::App::Abilities {

// Binds the owned abilities, the offers, the collectors (each also as ISessionCollector, in the
// order of the battle's collector list) and the hero's aggregators, single instances all. The
// configs, PlayerData, LevelProgressData, the meta controllers and SubLevelsController come from
// the caller's bindings.
void BindSessionAbilities(Platform::Container& container);

} // namespace Veltrane::App::Abilities
