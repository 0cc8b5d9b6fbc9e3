#pragma once

#include "battle/steps/Step.h"
#include "gamedata/vocabularies/SkinType.h"
#include "gamedata/vocabularies/UnitType.h"

#include <cstdint>

namespace Veltrane::App::Scenes::Game {

class UnitSettings;

// What a unit is: readable and writable by the spawner and the level content.
struct IUnit {
    App::SkinType SkinType = App::SkinType::None;
    App::UnitType UnitType = App::UnitType::None;
    int32_t Health = 0;
    int32_t Damage = 0;
    float Speed = 0.0f;
};

// The step state of one enemy unit. Only Health changes during a life (through damage steps).
struct UnitState : BoardObjectState, IUnit {
    int32_t Way = 0;
};

struct UnitDataExt {
    // A new state from a level's unit entry; the lane stays 0 until the spawner sets it.
    static UnitState SettingsToUnitData(const UnitSettings& unitSettings);
};

} // namespace Veltrane::App::Scenes::Game
