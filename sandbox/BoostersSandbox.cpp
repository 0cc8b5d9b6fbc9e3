/*
 * Sets up the booster controllers over an existing battle world, fires them on request and records
 * when their shows start and end. The constructor loads the configs, fills a container with the
 * world's own clock, board and units, starts it, then collects the controllers and gives each a
 * button. Fire starts a booster or keeps the reason for refusing, while a hook on the frame update
 * logs the shows in battle time. The battle world is held by reference and must outlive this
 * object.
 */
#include "sandbox/BoostersSandbox.h"

#include "abilities/SessionAbilitiesController.h"
#include "abilities/collectors/PassiveCollectors.h"
#include "battle/board/BoardController.h"
#include "battle/fx/FXFactory.h"
#include "battle/spawn/BattleObjectPools.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/texts/TweenTextFXFactory.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/UnitView.h"
#include "battle/units/UnitsController.h"
#include "gamedata/configs/BoostersConfig.h"
#include "gamedata/configs/BoostersObjectsConfig.h"
#include "gamedata/configs/BulletsConfig.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/configs/TextFxConfig.h"
#include "hero/HeroTemplates.h"
#include "hero/boosters/BoosterObjectTemplates.h"
#include "hero/bullets/BulletsFactory.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Veltrane::App::Scenes::Game {

namespace {

// The units of the world still on the board.
class WorldUnits final : public IUnitsContainer {
public:
    explicit WorldUnits(BattleWorld& world) : _world(&world) {}
    // Builds a new list at each call, in order of placement, so a unit that died or left is absent
    // the next time. The pointers are borrowed from the world.
    std::vector<IUnitController*> GetControllers() const override {
        std::vector<IUnitController*> units;
        for (int i = 0; i < _world->Count(); ++i) {
            if (IUnitController* unit = _world->Unit(i); unit != nullptr && !_world->IsRemoved(i) && !unit->IsDestroyed()) {
                units.push_back(unit);
            }
        }
        return units;
    }
    // The units belong to the world, so there is nothing for this view of them to clear.
    void Clear() override {}

private:
    BattleWorld* _world;
};

} // namespace

BoostersWorld::BoostersWorld(Platform::Runtime& run, BattleWorld& world, Platform::Container& abilities,
                             std::shared_ptr<App::BoostersConfig> boostersConfig)
    : _world(world), _container(&abilities) {
    const auto folder = GameConfigs::FindFolder(&run);
    // A caller can pass its own boosters config to run with other values; null means the one from
    // the config folder.
    if (!boostersConfig) {
        boostersConfig = GameConfigs::LoadFile<BoostersConfig>(folder / GameConfigs::FileName(BoostersConfig::AssetName));
    }
    auto objects = GameConfigs::LoadFile<BoostersObjectsConfig>(folder / GameConfigs::FileName(BoostersObjectsConfig::AssetName));
    auto bullets = GameConfigs::LoadFile<BulletsConfig>(folder / GameConfigs::FileName(BulletsConfig::AssetName));
    auto effects = GameConfigs::LoadFile<FxConfig>(folder / GameConfigs::FileName(FxConfig::AssetName));
    auto texts = GameConfigs::LoadFile<TextFxConfig>(folder / GameConfigs::FileName(TextFxConfig::AssetName));
    // The pools bound below name their objects by template key, so the templates are registered
    // before the container starts.
    HeroTemplates::Register(run.GetEngine().Prefabs(), run.Render().Sprites());
    BoosterObjectTemplates::RegisterObjects(run.GetEngine().Prefabs(), run.Render().Sprites());

    Platform::Container& c = _container;
    c.SetScene(world.Board().GetGameObject().GetScene());
    c.SetEngine(&run.GetEngine());
    // The world's own objects are bound by address and stay its property. Sharing its clock means
    // that the boosters and the units run on the same battle time.
    c.Bind<TimeScaleManager>().FromInstance(&world.Clock());
    c.Bind<BoardController>().FromInstance(&world.Board());
    c.Bind<UnitsController>().FromInstance(&world.Units());
    c.Bind<IUnitsContainer>().FromInstance(std::static_pointer_cast<IUnitsContainer>(std::make_shared<WorldUnits>(world)));
    c.BindInterfacesAndSelfTo<UnitsContainersController>().AsSingle();
    c.Bind<BoostersConfig>().FromInstance(boostersConfig);
    c.Bind<BoostersObjectsConfig>().FromInstance(objects);
    c.Bind<BulletsConfig>().FromInstance(bullets);
    c.Bind<FxConfig>().FromInstance(effects);
    c.Bind<TextFxConfig>().FromInstance(texts);
    c.Bind<BulletsFactory>().AsSingle();
    c.Bind<FXFactory>().AsSingle();
    c.Bind<TweenTextFXFactory>().AsSingle();
    c.Bind<BattleObjectFactories>().AsSingle();
    c.Bind<BoostersObjectsFactory>().AsSingle();
    // Binding these controllers under their interfaces is what lets ResolveAll find them below;
    // one bound only as itself would get no button and could not be fired.
    c.BindInterfacesAndSelfTo<FreezeBoosterController>().AsSingle();
    c.BindInterfacesAndSelfTo<BlastWaveBoosterController>().AsSingle();
    c.BindInterfacesAndSelfTo<SawBoosterController>().AsSingle();
    c.BindInterfacesAndSelfTo<FireBallController>().AsSingle();
    c.BindInterfacesAndSelfTo<IceBallController>().AsSingle();
    c.BindInterfacesAndSelfTo<ToxicBallController>().AsSingle();
    c.BindInterfacesAndSelfTo<LightningBoosterController>().AsSingle();
    c.BindInterfacesAndSelfTo<HyperAttackBoosterController>().AsSingle();
    // Hands the scene's token to whatever the container creates; the destructor cancels it before
    // anything else.
    c.Bind<Platform::CancellationToken>().FromInstance(std::make_shared<Platform::CancellationToken>(_sceneCancellation.Token()));
    // The battle's pool sizes: two saws ready and four kept, one of every other object.
    for (const auto& entry : objects->BoosterObjectsSettingsList()) {
        const bool saw = entry.Type() == AbilityType::Saw;
        // The pool's id is the name of the booster type. Pool() builds the same string for its
        // lookup, so the two must change together.
        const std::string id = Platform::Enums::ToString(entry.Type());
        c.BindMemoryPool<BoosterObjectPool>(id, {.initialSize = saw ? 2u : 1u,
                                                 .maxSize = saw ? 4u : 1u,
                                                 .templateKey = entry.BoosterObject().Key(),
                                                 .groupName = "Boosters-Object-Pool-" + id});
    }
    // Starting comes after the last binding. The two factories are then initialized by hand,
    // before the controllers are collected and can be fired.
    c.Start();
    c.Resolve<BattleObjectFactories>()->Initialize(c);
    c.Resolve<BoostersObjectsFactory>()->Initialize();
    _boosters = c.ResolveAll<IBoosterController>();
    // Reloading needs a button to work on, so each controller gets one under the board, stored by
    // type for Fire.
    Platform::GameObject& buttons = world.Board().GetGameObject().CreateChild("BoosterButtons");
    for (const auto& booster : _boosters) {
        auto& button = buttons.CreateChild(Platform::Enums::ToString(booster->AbilityType())).AddComponent<TimerActivatedBoosterButton>();
        button.Initialize(&world.Clock(), nullptr, booster->AbilityType(), nullptr, nullptr);
        _buttons[booster->AbilityType()] = Platform::Ref<BoosterButton>(button);
    }

    // A show begins when a booster becomes busy and ends when it is free again.
    _watch.Add(run.GetEngine().AddHook(Platform::FramePhase::Update, [this] {
        for (const auto& booster : _boosters) {
            const bool showing = booster->Visualizing().has_value();
            // A type seen for the first time gets a false flag, so an idle booster logs nothing.
            // Only changes are logged: a show lasting from one update to the fourth after it gives
            // two events, and one that fits between two updates gives none.
            bool& was = _showing[booster->AbilityType()];
            if (showing != was) {
                _events.push_back({_world.BattleTime(), booster->AbilityType(), showing});
                was = showing;
            }
        }
    }));
}

// The order matters: waiting work is cancelled first, then the frame hook goes because it walks
// the controllers, and only then is the container disposed. The token source goes last, since the
// container's objects may still hold its token.
BoostersWorld::~BoostersWorld() {
    _sceneCancellation.Cancel();
    _watch.Clear();
    _container.Dispose();
    _sceneCancellation.Dispose();
}

// Throws for a type without a controller, so the returned reference always points to a real one.
IBoosterController& BoostersWorld::Booster(App::AbilityType type) const {
    for (const auto& booster : _boosters) {
        if (booster->AbilityType() == type) {
            return *booster;
        }
    }
    throw Platform::KeyNotFoundException("No booster " + Platform::Enums::ToString(type));
}

// Returns false and leaves the reason in _refusal when the booster cannot start. A success does
// not clear the text, so it means something only after a false.
bool BoostersWorld::Fire(App::AbilityType type) {
    IBoosterController& booster = Booster(type);
    if (!booster.IsReadyToUse()) {
        const Platform::Transform* hero = _world.Board().PlayerView.Get();
        // Measures only the first unit ever placed, as a hint in the message; -1 stands for a
        // missing unit, view or hero.
        const float nearest = _world.Count() > 0 && _world.View(0) != nullptr && hero != nullptr
                                  ? glm::distance(hero->Position(), _world.View(0)->GetTransform().Position())
                                  : -1.0f;
        _refusal = Platform::Format("not ready ({0} in the abilities area, the first unit {1:F1} from the hero, {2})",
                                    _world.Units().AbilitiesArea().size(), nearest,
                                    booster.IsReloading()   ? "reloading"
                                    : booster.Visualizing() ? "showing"
                                                            : "idle");
        return false;
    }
    float cooldown = 0.0f;
    // The cooldown is asked for before Use, so if that throws, it becomes a refusal while the
    // booster is still untouched.
    try {
        cooldown = booster.GetCooldownTime();
    } catch (...) {
        _refusal = Platform::Describe(std::current_exception());
        return false;
    }
    booster.Use(type);
    // The constructor stored a button for each controller, so a type that got past Booster() has
    // an entry here.
    booster.StartReloading(_buttons[type].Get(), cooldown);
    return true;
}

// Null when the objects config lists no entry for this type; the counters below turn that into -1.
BoosterObjectPool* BoostersWorld::Pool(App::AbilityType type) {
    return _container.TryResolvePtr<BoosterObjectPool>(Platform::Enums::ToString(type));
}

// Zero means a pool with all its objects in use, while -1 means there is no pool.
int BoostersWorld::IdleObjects(App::AbilityType type) {
    BoosterObjectPool* pool = Pool(type);
    return pool != nullptr ? static_cast<int>(pool->InactiveCount()) : -1;
}

int BoostersWorld::ActiveObjects(App::AbilityType type) {
    BoosterObjectPool* pool = Pool(type);
    return pool != nullptr ? static_cast<int>(pool->ActiveCount()) : -1;
}

// Taking an object moves it from idle to active and leaves the sum alone: a saw pool that begins
// with two idle still totals 2 with one in use. The sum changes only when the pool creates or
// drops objects.
int BoostersWorld::TotalObjects(App::AbilityType type) {
    BoosterObjectPool* pool = Pool(type);
    return pool != nullptr ? static_cast<int>(pool->ActiveCount() + pool->InactiveCount()) : -1;
}

} // namespace Veltrane::App::Scenes::Game
