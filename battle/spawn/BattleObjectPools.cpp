/*
 * Turns three configs into memory pools and then starts the factories that draw on them. Bind runs
 * one shared template, BindPools, for bullets, effects and floating texts; the lambdas tell it how
 * to read the kind, the template key and the starting size. BattleObjectFactories keeps the
 * configs and factories from Construct, and its Initialize binds the pools before it starts the
 * factories.
 */
#include "battle/spawn/BattleObjectPools.h"

#include "battle/fx/FXFactory.h"
#include "battle/texts/TweenTextFXFactory.h"
#include "gamedata/configs/BulletsConfig.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/configs/TextFxConfig.h"
#include "hero/bullets/BulletsFactory.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"

#include <set>
#include <string>

namespace Veltrane::App::Scenes::Game {

namespace {

// The wall breaks with its own effect, made from its template.
bool Pooled(BulletType) { return true; }
// One overload per kind type lets BindPools ask the same question of whichever list it is given.
bool Pooled(TextFXType) { return true; }
bool Pooled(FXType type) { return type != FXType::WallDestroy; }

// A second entry of one kind would be a second pool under the same identifier: the config is
// refused as the pools are made, naming the kind.
template <class TPool, class TList, class GetKind, class GetTemplate>
void BindPools(Platform::Container& container, const char* asset, const TList& list, GetKind kind, GetTemplate key,
               std::size_t (*initial)(decltype(kind(list.front()))), std::size_t maximum, const char* group) {
    // The set lives for one call, so a bullet and an effect may share a name: their pools differ
    // by type.
    std::set<std::string> seen;
    for (const auto& settings : list) {
        const auto type = kind(settings);
        const std::string name = Platform::Enums::ToString(type);
        // The name is recorded before any entry is skipped, so a duplicate is refused even when
        // the first entry had no template. Pools of earlier entries are already bound when this
        // throws.
        if (!seen.insert(name).second) {
            throw Platform::InvalidOperationException(std::string(asset) + ": two entries for " + name);
        }
        // Entries without a template, kinds that are not pooled and kinds already bound are passed
        // over without a log. Testing the key first also keeps an unset one away from the registry
        // lookup below.
        if (!key(settings).IsSet() || !Pooled(type) || container.HasBinding<TPool>(name, false)) {
            continue;
        }
        // A template this build does not register is skipped with a log, as the level's pools do.
        if (!container.GetEngine().Prefabs().IsRegistered(key(settings).Key())) {
            Platform::Log::Warning("Can't find " + key(settings).Key());
            continue;
        }
        container.BindMemoryPool<TPool>(name, {.initialSize = initial(type),
                                               .maxSize = maximum,
                                               .templateKey = key(settings).Key(),
                                               .groupName = Platform::Format(group, name)});
    }
}

} // namespace

void BattleObjectPools::Bind(Platform::Container& container, const BulletsConfig& bullets, const FxConfig& effects,
                             const TextFxConfig& texts) {
    // The unary plus turns the lambda into the plain function pointer BindPools takes. The default
    // bullet starts with 3 objects and the other kinds with 1, with a maximum of 20; the kind's
    // name fills {0}, so Default gives the group "Bullets-Pool-Default".
    BindPools<BulletPool>(
        container, "bullets_config", bullets.BulletSettingsList(), [](const BulletSettings& s) { return s.BulletType(); },
        [](const BulletSettings& s) { return s.Bullet(); },
        +[](BulletType type) -> std::size_t { return type == BulletType::Default ? 3 : 1; }, 20, "Bullets-Pool-{0}");
    BindPools<FXPool>(
        container, "fx_config", effects.FxSettingsList(), [](const FXSettings& s) { return s.FxType(); },
        [](const FXSettings& s) { return s.FxObject(); }, +[](FXType) -> std::size_t { return 1; }, 10, "FX-Pool-{0}");
    BindPools<TweenTextFxPool>(
        container, "text_fx_config", texts.TextFXSettingsList(), [](const TextFXSettings& s) { return s.Type(); },
        [](const TextFXSettings& s) { return s.TweenTextObject(); }, +[](TextFXType) -> std::size_t { return 1; }, 3,
        "TweenTextFX-Pool-{0}");
}

} // namespace Veltrane::App::Scenes::Game

namespace Veltrane::App::Scenes::Game {

void BattleObjectFactories::Construct(std::shared_ptr<BulletsFactory> bullets, std::shared_ptr<FXFactory> effects,
                                      std::shared_ptr<TweenTextFXFactory> texts, std::shared_ptr<BulletsConfig> bulletsConfig,
                                      std::shared_ptr<FxConfig> fxConfig, std::shared_ptr<TextFxConfig> textFxConfig) {
    _bullets = std::move(bullets);
    _effects = std::move(effects);
    _texts = std::move(texts);
    _bulletsConfig = std::move(bulletsConfig);
    _fxConfig = std::move(fxConfig);
    _textFxConfig = std::move(textFxConfig);
}

// Construct must have run with all six pointers set, since each is dereferenced here. The pools
// are bound first because the factories look for them as they initialize; a duplicate config entry
// throws before any of the three has started.
void BattleObjectFactories::Initialize(Platform::Container& container) {
    BattleObjectPools::Bind(container, *_bulletsConfig, *_fxConfig, *_textFxConfig);
    _bullets->Initialize();
    _effects->Initialize();
    _texts->Initialize();
}

} // namespace Veltrane::App::Scenes::Game
