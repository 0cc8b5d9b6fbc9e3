#pragma once

#include "battle/materials/UnitsDamageMaterialsController.h"
#include "battle/session/SubLevelsController.h"
#include "battle/spawn/BattleObjectPools.h"
#include "battle/spawn/UnitContainers.h"
#include "gamedata/configs/BoostersConfig.h"
#include "gamedata/configs/BoostersObjectsConfig.h"
#include "gamedata/configs/UnitsConfig.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltrane::App::Abilities {
class SoulsObjectsFactory;
}

namespace Veltrane::App::Scenes::Game {

class BoostersObjectsFactory;

// Fills the battle scene, once at battle start, with a pool per look of the whole levels group
// and points the unit factories at them.
class LevelPoolsController final {
public:
    MG_TYPE_NAME(LevelPoolsController, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<SubLevelsController> subLevelsController, Platform::Container& container,
                   std::shared_ptr<UnitsConfig> unitsConfig, std::shared_ptr<DefaultUnitFactory> defaultUnitFactory,
                   std::shared_ptr<BigGuyUnitFactory> bigGuyUnitFactory, std::shared_ptr<HelmetManUnitFactory> helmetManUnitFactory,
                   std::shared_ptr<DiggerUnitFactory> diggerUnitFactory, std::shared_ptr<BombermanUnitFactory> bombermanUnitFactory,
                   std::shared_ptr<HelmetDiggerUnitFactory> helmetDiggerUnitFactory, std::shared_ptr<SnowmanUnitFactory> snowmanUnitFactory,
                   std::shared_ptr<ToxicmanUnitFactory> toxicmanUnitFactory,
                   std::optional<std::shared_ptr<BattleObjectFactories>> battleObjectFactories = std::nullopt,
                   std::optional<std::shared_ptr<UnitsDamageMaterialsController>> damageMaterials = std::nullopt,
                   std::optional<std::shared_ptr<BoostersConfig>> boostersConfig = std::nullopt,
                   std::optional<std::shared_ptr<BoostersObjectsConfig>> boostersObjectsConfig = std::nullopt,
                   std::optional<Platform::Lazy<Abilities::SoulsObjectsFactory>> soulsObjectsFactory = std::nullopt,
                   std::optional<Platform::Lazy<BoostersObjectsFactory>> boostersObjectsFactory = std::nullopt);

    // A units config naming one look twice throws; a look the config lacks is made in its kind's
    // first skin.
    void Initialize();

    // "Units-Pool-{0}--{1}" of the skin's and the kind's names.
    static std::string UnitsGroupName(SkinType skinType, UnitType unitType);

private:
    void InitializeUnitsPool();
    // The souls of every look and the booster objects, then their factories.
    void InitializeBattleObjectPools();
    template <class TPool>
    void BindUnitPool(const UnitSettings& look, const std::string& templateKey, size_t initialSize, size_t maxSize);

    std::shared_ptr<SubLevelsController> _subLevelsController;
    Platform::Container* _container = nullptr;
    std::shared_ptr<UnitsConfig> _unitsConfig;
    std::shared_ptr<DefaultUnitFactory> _defaultUnitFactory;
    std::shared_ptr<BigGuyUnitFactory> _bigGuyUnitFactory;
    std::shared_ptr<HelmetManUnitFactory> _helmetManUnitFactory;
    std::shared_ptr<DiggerUnitFactory> _diggerUnitFactory;
    std::shared_ptr<BombermanUnitFactory> _bombermanUnitFactory;
    std::shared_ptr<HelmetDiggerUnitFactory> _helmetDiggerUnitFactory;
    std::shared_ptr<SnowmanUnitFactory> _snowmanUnitFactory;
    std::shared_ptr<ToxicmanUnitFactory> _toxicmanUnitFactory;
    std::shared_ptr<BattleObjectFactories> _battleObjectFactories;
    std::shared_ptr<UnitsDamageMaterialsController> _damageMaterials;
    std::shared_ptr<BoostersConfig> _boostersConfig;
    std::shared_ptr<BoostersObjectsConfig> _boostersObjectsConfig;
    // Made when the pools they draw on are bound, not with this controller.
    std::optional<Platform::Lazy<Abilities::SoulsObjectsFactory>> _soulsObjectsFactory;
    std::optional<Platform::Lazy<BoostersObjectsFactory>> _boostersObjectsFactory;
};

} // namespace Veltrane::App::Scenes::Game
