#pragma once

#include "abilities/IAbilityController.h"
#include "battle/session/SubLevelsController.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/DefaultAbilitiesConfig.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "platform/base/Random.h"
#include "platform/di/Context.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Mossgate::Tools {

// What a battle's abilities read: the configs, the player and the battle's saved progress.
struct AbilitiesSources {
    std::shared_ptr<Veltrane::App::IconsConfig> icons;
    std::shared_ptr<Veltrane::App::DefaultAbilitiesConfig> defaults;
    std::shared_ptr<Veltrane::App::SessionUpgradeAbilitiesConfig> grades;
    std::shared_ptr<Veltrane::App::TalentsUpgradeConfig> talents;
    std::shared_ptr<Veltrane::App::UpgradeSupportAbilitiesConfig> support;
    std::shared_ptr<Veltrane::App::GunsEquipmentsConfig> guns;
    std::shared_ptr<Veltrane::App::CharactersEquipmentsConfig> skins;
    std::shared_ptr<Veltrane::App::PlayerData> player;
    std::shared_ptr<Veltrane::App::LevelProgressData> progress;
    // None: one stage without units.
    std::shared_ptr<Veltrane::App::Scenes::Game::SubLevelsController> stages;
};

// One battle's abilities, the meta value queries and the offers over those sources, bound as the
// battle scene binds them, with a random of its own.
class AbilitiesBattle {
public:
    AbilitiesBattle(const AbilitiesSources& sources, uint64_t seed);
    // The same bindings into another container (one that binds more of the battle around them).
    static void Bind(Platform::Container& container, const AbilitiesSources& sources, Platform::Random& random);

    Platform::Random random;
    Platform::Context context;

    template <class T>
    T& Get() {
        return *context.GetContainer().Resolve<T>();
    }
    // The owned abilities in the order gained.
    std::vector<Veltrane::App::Abilities::IAbilityController*> Owned();
};

} // namespace Mossgate::Tools
