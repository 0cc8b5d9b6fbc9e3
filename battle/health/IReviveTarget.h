#pragma once

#include "gamedata/vocabularies/DamageType.h"

namespace Veltrane::App::Scenes::Game {

// A unit as the wall's revive pushes it back: the units stand above the wall, so it reaches
// them through this.
class IReviveTarget {
public:
    virtual ~IReviveTarget() = default;
    virtual void ReviveDamageStep(App::DamageType damageType, float damagePercent, float delay) = 0;
};

} // namespace Veltrane::App::Scenes::Game
