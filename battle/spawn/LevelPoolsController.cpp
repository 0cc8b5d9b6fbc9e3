/*
 * Prepares the pools a battle draws on, for the whole levels group and not just the running stage.
 * Initialize binds the unit pools and starts the unit factories, then lets BattleObjectFactories
 * do the same for bullets, effects and texts, and ends with the soul and booster pools and their
 * factories. The looks come from SubLevelsController, so that one must be initialized with its
 * group before this runs. In each part the pools are bound ahead of the factories that use them.
 */
#include "battle/spawn/LevelPoolsController.h"

#include "abilities/experience/SoulsObjectsFactory.h"
#include "gamedata/configs/BoostersConfig.h"
#include "gamedata/configs/BoostersObjectsConfig.h"
#include "hero/boosters/BoosterObject.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"

#include "battle/units/UnitTemplates.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <set>

namespace Veltrane::App::Scenes::Game {

namespace {

// A second entry for one skin would make its look's pool ambiguous.
template <class TList>
void CheckUnique(const TList& list, UnitType kind) {
    // A list holds a single kind, so the skin alone identifies a look within it.
    std::set<SkinType> seen;
    for (const auto& entry : list) {
        if (!seen.insert(entry.SkinType).second) {
            throw Platform::InvalidOperationException("units_config: two entries for " + Platform::Enums::ToString(kind) + "-" +
                                                      Platform::Enums::ToString(entry.SkinType));
        }
    }
}

} // namespace

void LevelPoolsController::Construct(
    std::shared_ptr<SubLevelsController> subLevelsController, Platform::Container& container, std::shared_ptr<UnitsConfig> unitsConfig,
    std::shared_ptr<DefaultUnitFactory> defaultUnitFactory, std::shared_ptr<BigGuyUnitFactory> bigGuyUnitFactory,
    std::shared_ptr<HelmetManUnitFactory> helmetManUnitFactory, std::shared_ptr<DiggerUnitFactory> diggerUnitFactory,
    std::shared_ptr<BombermanUnitFactory> bombermanUnitFactory, std::shared_ptr<HelmetDiggerUnitFactory> helmetDiggerUnitFactory,
    std::shared_ptr<SnowmanUnitFactory> snowmanUnitFactory, std::shared_ptr<ToxicmanUnitFactory> toxicmanUnitFactory,
    std::optional<std::shared_ptr<BattleObjectFactories>> battleObjectFactories,
    std::optional<std::shared_ptr<UnitsDamageMaterialsController>> damageMaterials,
    std::optional<std::shared_ptr<BoostersConfig>> boostersConfig,
    std::optional<std::shared_ptr<BoostersObjectsConfig>> boostersObjectsConfig,
    std::optional<Platform::Lazy<Abilities::SoulsObjectsFactory>> soulsObjectsFactory,
    std::optional<Platform::Lazy<BoostersObjectsFactory>> boostersObjectsFactory) {
    // An absent optional and a null pointer both end up as null here, so the later code has a
    // single case to test for a missing part.
    _boostersConfig = boostersConfig.value_or(nullptr);
    _boostersObjectsConfig = boostersObjectsConfig.value_or(nullptr);
    _soulsObjectsFactory = std::move(soulsObjectsFactory);
    _boostersObjectsFactory = std::move(boostersObjectsFactory);
    _damageMaterials = damageMaterials.value_or(nullptr);
    _battleObjectFactories = battleObjectFactories.value_or(nullptr);
    _subLevelsController = std::move(subLevelsController);
    // Kept as a plain pointer without ownership: the container has to be alive when Initialize
    // runs.
    _container = &container;
    _unitsConfig = std::move(unitsConfig);
    _defaultUnitFactory = std::move(defaultUnitFactory);
    _bigGuyUnitFactory = std::move(bigGuyUnitFactory);
    _helmetManUnitFactory = std::move(helmetManUnitFactory);
    _diggerUnitFactory = std::move(diggerUnitFactory);
    _bombermanUnitFactory = std::move(bombermanUnitFactory);
    _helmetDiggerUnitFactory = std::move(helmetDiggerUnitFactory);
    _snowmanUnitFactory = std::move(snowmanUnitFactory);
    _toxicmanUnitFactory = std::move(toxicmanUnitFactory);
}

// For SkinType1 and Default this gives "Units-Pool-SkinType1--Default": skin first, then kind,
// with a double dash between them.
std::string LevelPoolsController::UnitsGroupName(SkinType skinType, UnitType unitType) {
    return "Units-Pool-" + Platform::Enums::ToString(skinType) + "--" + Platform::Enums::ToString(unitType);
}

void LevelPoolsController::Initialize() {
    // This goes first for two reasons: the unit factories below need the pools, and a duplicate in
    // the units config throws here before any factory is started.
    InitializeUnitsPool();
    _diggerUnitFactory->Initialize();
    _defaultUnitFactory->Initialize();
    _bombermanUnitFactory->Initialize();
    _bigGuyUnitFactory->Initialize();
    _helmetManUnitFactory->Initialize();
    _helmetDiggerUnitFactory->Initialize();
    _snowmanUnitFactory->Initialize();
    _toxicmanUnitFactory->Initialize();
    // Optional: without it the battle has no bullet, effect or text pools from here, and the
    // remaining steps still run.
    if (_battleObjectFactories != nullptr) {
        _battleObjectFactories->Initialize(*_container);
    }
    InitializeBattleObjectPools();
}

void LevelPoolsController::InitializeBattleObjectPools() {
    const Platform::PrefabRegistry& prefabs = _container->GetEngine().Prefabs();
    // A template the build does not know is skipped with a log: the battle still plays, unseen.
    auto known = [&prefabs](const std::string& key) {
        // An entry with no template set is passed over silently; only a key that is set but not
        // registered is worth a warning.
        if (key.empty()) {
            return false;
        }
        if (!prefabs.IsRegistered(key)) {
            Platform::Log::Warning("Can't find " + key);
            return false;
        }
        return true;
    };
    // The soul template is the same for every look, so it is tested once outside the loop and a
    // missing one is logged once rather than per look. Without a boosters config the test stops
    // before the key is read.
    if (const BoostersConfig* boosters = _boostersConfig.get(); boosters != nullptr && known(boosters->SoulObject.Key())) {
        for (const auto& look : SubLevelsController::GetUniqueLevelData(_subLevelsController->LevelsGroup())) {
            // The id comes from the factory's own PoolId, so that the binding and the factory
            // agree on it. A look already bound under that id is left as it is.
            const std::string id = Abilities::SoulsObjectsFactory::PoolId(look->SkinType, look->UnitType);
            if (_container->HasBinding<Abilities::StackObjectsPool>(id)) {
                continue;
            }
            // The pool starts at its maximum of 5, and the template is shared: the looks differ by
            // id and group name.
            _container->BindMemoryPool<Abilities::StackObjectsPool>(id, {.initialSize = 5,
                                                                         .maxSize = 5,
                                                                         .templateKey = boosters->SoulObject.Key(),
                                                                         .groupName = "StackObjects-Pool-" +
                                                                                      Platform::Enums::ToString(look->SkinType) + "--" +
                                                                                      Platform::Enums::ToString(look->UnitType)});
        }
    }
    // Runs whether or not a soul pool was bound above, as it depends only on the factory being
    // given.
    if (_soulsObjectsFactory) {
        (*_soulsObjectsFactory)->Initialize();
    }
    if (const BoostersObjectsConfig* objects = _boostersObjectsConfig.get()) {
        std::set<std::string> seen;
        for (const auto& entry : objects->BoosterObjectsSettingsList()) {
            const std::string id = Platform::Enums::ToString(entry.Type());
            // Checked before the template and the binding, so a repeated type throws even if its
            // first entry was skipped. Pools bound for earlier entries stay bound at that point.
            if (!seen.insert(id).second) {
                throw Platform::InvalidOperationException(std::string(BoostersObjectsConfig::AssetName) + ": two entries for " + id);
            }
            // The template is tested first, so an unregistered one is logged even when the type
            // already has a pool.
            if (!known(entry.BoosterObject().Key()) || _container->HasBinding<BoosterObjectPool>(id)) {
                continue;
            }
            // Saw is the one type with several objects, 2 at the start and up to 4; the others get
            // exactly 1.
            const bool saw = entry.Type() == AbilityType::Saw;
            _container->BindMemoryPool<BoosterObjectPool>(id, {.initialSize = saw ? 2u : 1u,
                                                               .maxSize = saw ? 4u : 1u,
                                                               .templateKey = entry.BoosterObject().Key(),
                                                               .groupName = "Boosters-Object-Pool-" + id});
        }
    }
    if (_boostersObjectsFactory) {
        (*_boostersObjectsFactory)->Initialize();
    }
}

// TPool selects the kind's pool type, while the id made from skin and kind tells apart the looks
// within that type. The template is defined in this source file, so it can be instantiated only
// from here.
template <class TPool>
void LevelPoolsController::BindUnitPool(const UnitSettings& look, const std::string& templateKey, size_t initialSize, size_t maxSize) {
    Platform::ComponentPoolSettings settings;
    settings.initialSize = initialSize;
    settings.maxSize = maxSize;
    settings.templateKey = templateKey;
    settings.groupName = UnitsGroupName(look.SkinType, look.UnitType);
    _container->BindMemoryPool<TPool>(UnitPoolId(look.SkinType, look.UnitType), settings);
}

// All eight lists are checked before the first pool is bound, so a duplicate leaves no unit pool
// behind. A new unit kind needs a check here as well as a case in the switch below.
void LevelPoolsController::InitializeUnitsPool() {
    const UnitsConfig& config = *_unitsConfig;
    CheckUnique(config.DefaultUnitSettings, UnitType::Default);
    CheckUnique(config.BigGuyUnitSettings, UnitType::BigGuy);
    CheckUnique(config.HelmetManUnitSettings, UnitType::HelmetMan);
    CheckUnique(config.DiggerUnitSettings, UnitType::Digger);
    CheckUnique(config.BombermanUnitSettings, UnitType::Bomberman);
    CheckUnique(config.HelmetDiggerUnitSettings, UnitType::HelmetDigger);
    CheckUnique(config.SnowmanUnitSettings, UnitType::SnowMan);
    CheckUnique(config.ToxicmanUnitSettings, UnitType::ToxicMan);

    std::vector<MaterialPoolData> damageMaterials;
    // The list holds each look once, which keeps one id from being bound twice: unlike the soul
    // and booster pools, there is no HasBinding test on this path, so the method is meant to run
    // once per container.
    for (const auto& look : SubLevelsController::GetUniqueLevelData(_subLevelsController->LevelsGroup())) {
        const ConfigUnitSettings* entry = nullptr;
        std::string key;
        // An entry that exists but has no view set takes the fallback too, with the same warning.
        // The pool keeps the id of the look that was asked for and only its template is that of
        // SkinType1, so a lookup by the original skin still finds it.
        if (config.TryGetUnitSettings(look->UnitType, look->SkinType, entry) && entry != nullptr && entry->UnitView.IsSet()) {
            key = entry->UnitView.Key();
        } else {
            // A look the config lacks still plays, in its kind's first skin.
            key = UnitTemplates::TemplateKey(look->UnitType, SkinType::SkinType1);
            Platform::Log::Warning("No units config entry for " + UnitPoolId(look->SkinType, look->UnitType) + "; using " + key);
        }
        // The two numbers are the starting and the maximum size. They depend on the kind alone,
        // not on the counts in the levels: Default and HelmetMan get 15 to 30, BigGuy 7 to 14 and
        // the other kinds 6 to 10.
        switch (look->UnitType) {
        case UnitType::Default: BindUnitPool<DefaultUnitPool>(*look, key, 15, 30); break;
        case UnitType::HelmetMan: BindUnitPool<HelmetManUnitPool>(*look, key, 15, 30); break;
        case UnitType::BigGuy: BindUnitPool<BigGuyUnitPool>(*look, key, 7, 14); break;
        case UnitType::Bomberman: BindUnitPool<BombermanUnitPool>(*look, key, 6, 10); break;
        case UnitType::Digger: BindUnitPool<DiggerUnitPool>(*look, key, 6, 10); break;
        case UnitType::SnowMan: BindUnitPool<SnowmanUnitPool>(*look, key, 6, 10); break;
        case UnitType::ToxicMan: BindUnitPool<ToxicmanUnitPool>(*look, key, 6, 10); break;
        case UnitType::HelmetDigger: BindUnitPool<HelmetDiggerUnitPool>(*look, key, 6, 10); break;
        // This continues the loop over the looks, not just the switch, so a kind without a pool
        // gets no damage materials either.
        default: continue;
        }
        // The template's materials: one set per look, whatever template the config names.
        damageMaterials.push_back({look->UnitType, look->SkinType, UnitTemplates::DamageMaterials(look->UnitType, look->SkinType), 4});
    }
    // Handed over in one call after the loop, so the controller receives the looks of the whole
    // group together; the list may be empty.
    if (_damageMaterials != nullptr) {
        _damageMaterials->Initialize(damageMaterials);
    }
}

} // namespace Veltrane::App::Scenes::Game
