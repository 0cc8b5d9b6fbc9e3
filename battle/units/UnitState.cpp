/*
 * Turns a level's unit entry into a fresh unit state by copying five values one for one; Way keeps
 * its default of 0.
 */
#include "battle/units/UnitState.h"

#include "gamedata/levels/UnitSettings.h"

namespace Veltrane::App::Scenes::Game {

UnitState UnitDataExt::SettingsToUnitData(const UnitSettings& unitSettings) {
    UnitState state;
    state.UnitType = unitSettings.UnitType;
    state.SkinType = unitSettings.SkinType;
    state.Speed = unitSettings.Speed;
    state.Health = unitSettings.Health;
    state.Damage = unitSettings.Damage;
    return state;
}

} // namespace Veltrane::App::Scenes::Game
