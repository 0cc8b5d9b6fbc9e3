#pragma once

#include "platform/di/Container.h"

namespace Veltrane::App {
class BulletsConfig;
class FxConfig;
class TextFxConfig;
} // namespace Veltrane::App

namespace Veltrane::App::Scenes::Game {

// Binds the battle's pools of bullets, effects and floating texts, one per kind with a template,
// under the kind's name.
struct BattleObjectPools {
    static void Bind(Platform::Container& container, const BulletsConfig& bullets, const FxConfig& effects,
                     const TextFxConfig& texts);
};

} // namespace Veltrane::App::Scenes::Game
