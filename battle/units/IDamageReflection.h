#pragma once

#include <cstdint>

namespace Veltrane::App::Scenes::Game {

// The share of a unit's strike that the reflection ability turns back, as the units' attacks
// read it: the abilities stand above the units.
class IDamageReflection {
public:
    virtual ~IDamageReflection() = default;
    // What a unit's hit still costs the wall.
    virtual int32_t DamageReflection(int32_t initDamageValue) const = 0;
};

} // namespace Veltrane::App::Scenes::Game
