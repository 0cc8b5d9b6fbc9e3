#pragma once

#include "battle/fx/FXFactory.h"
#include "battle/texts/TweenTextFXFactory.h"
#include "gamedata/configs/BulletsConfig.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/configs/TextFxConfig.h"
#include "hero/bullets/BulletsFactory.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"

#include <memory>

namespace Veltrane::App::Scenes::Game {

// Binds the battle's pools of bullets, effects and floating texts, one per kind with a template,
// under the kind's name.
struct BattleObjectPools {
    static void Bind(Platform::Container& container, const BulletsConfig& bullets, const FxConfig& effects, const TextFxConfig& texts);
};

// The factories of those objects: once the battle's pools are set up, their pools are bound and
// the factories find them.
class BattleObjectFactories final {
public:
    MG_TYPE_NAME(BattleObjectFactories, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<BulletsFactory> bullets, std::shared_ptr<FXFactory> effects, std::shared_ptr<TweenTextFXFactory> texts,
                   std::shared_ptr<BulletsConfig> bulletsConfig, std::shared_ptr<FxConfig> fxConfig,
                   std::shared_ptr<TextFxConfig> textFxConfig);
    void Initialize(Platform::Container& container);

private:
    std::shared_ptr<BulletsFactory> _bullets;
    std::shared_ptr<FXFactory> _effects;
    std::shared_ptr<TweenTextFXFactory> _texts;
    std::shared_ptr<BulletsConfig> _bulletsConfig;
    std::shared_ptr<FxConfig> _fxConfig;
    std::shared_ptr<TextFxConfig> _textFxConfig;
};

} // namespace Veltrane::App::Scenes::Game
