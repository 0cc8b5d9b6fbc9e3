#pragma once

#include "platform/reactive/ReactiveProperty.h"

namespace Veltrane::App::Scenes::Game {

// The wall's maximum health as the abilities grow it: the abilities stand above the battle, so
// the wall's health reads it through this.
class IPlayerHealthCollector {
public:
    virtual ~IPlayerHealthCollector() = default;
    virtual const Platform::ReactiveProperty<float>& GetTotalHealth() const = 0;
};

} // namespace Veltrane::App::Scenes::Game
