/*
 * Builds a battle from a board record and lets its caller place units, hit them with blast waves
 * and read back health, steps and strikes. The constructor loads the configs and wires clock,
 * session, health, distance, wall and attack controllers, which Place then hands to each unit's
 * view and controller. Attacks and removals come back as events subscribed under _life. A unit is
 * known by its index in _units, and its entry stays there after removal, so indexes do not shift.
 * Strike and placing times are taken from _battleTime.
 */
#include "sandbox/BattleSandbox.h"

#include "battle/camera/CamerasController.h"

#include "abilities/SessionAbilitiesBindings.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "abilities/collectors/PassiveCollectors.h"
#include "abilities/collectors/PlayerAggregators.h"
#include "battle/board/BoardController.h"
#include "battle/health/WallController.h"
#include "battle/session/SubLevelsController.h"
#include "battle/units/UnitController.h"
#include "battle/units/UnitTemplates.h"
#include "battle/units/UnitView.h"
#include "core/audio/AudioServant.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/BoostersConfig.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/configs/UnitsConfig.h"
#include "hero/boosters/BlastWaveEffectView.h"
#include "hero/boosters/BoosterObjectTemplates.h"
#include "meta/MetaBindings.h"
#include "platform/async/Waits.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "sandbox/CoreSandbox.h"

#include <cmath>
#include <sstream>

namespace Veltrane::App::Scenes::Game {

// One unit on the board: its controller (of the kind's class) and how to end it.
struct BattleWorld::PlacedUnit {
    // Points into the object held by owner, like the c captured by the three functions below, so
    // it may be used only while owner is set.
    IUnitController* controller = nullptr;
    UnitView* view = nullptr;
    std::function<int()> health;
    std::function<size_t()> steps;
    std::function<void()> dispose;
    // Owns the controller with its type erased. The shared_ptr was made from the concrete class
    // and still deletes it as that class.
    std::shared_ptr<void> owner;
    Platform::Ref<Platform::GameObject> object;
    // Set as soon as the removal is heard, a frame before the controller is disposed of and
    // released.
    bool removed = false;
};

namespace {

// Takes the controller as a template over its view class, so the caller keeps the concrete type
// that wire needs.
template <template <class> class TController, class TView>
std::unique_ptr<TController<TView>> MakeController(TView& view) {
    return std::make_unique<TController<TView>>(&view);
}

} // namespace

// The order follows the dependencies: the clock goes into session, health and wall, and health
// into wall and attackers, so each has to exist before the part that takes it. The audio container
// may be null.
BattleWorld::BattleWorld(Platform::Runtime& run, Platform::Scene scene, Platform::Container& abilities,
                         std::shared_ptr<Platform::Container> audio)
    : _run(run), _scene(std::move(scene)) {
    const auto folder = GameConfigs::FindFolder(&run);
    _record = BoardRecord::Load(folder);
    _unitsConfig = GameConfigs::LoadFile<UnitsConfig>(folder / GameConfigs::FileName(UnitsConfig::AssetName));
    _boostersConfig = GameConfigs::LoadFile<BoostersConfig>(folder / GameConfigs::FileName(BoostersConfig::AssetName));
    _fxConfig = GameConfigs::LoadFile<FxConfig>(folder / GameConfigs::FileName(FxConfig::AssetName));

    Platform::Engine& engine = run.GetEngine();
    UnitTemplates::Register(engine.Prefabs(), run.Render().Sprites(), folder.parent_path());
    BattleBoard::RegisterEffects(engine);
    BoosterObjectTemplates::RegisterLooks(engine.Prefabs(), run.Render().Sprites());
    _objects = BattleBoard::Build(_scene, *_record);
    // The units' world labels face this camera and are drawn through it.
    if (_objects.Camera != nullptr) {
        // Without a board camera this controller is not made, and Place passes _cameras on to the
        // views unset.
        auto& cameras = _objects.Board->GetGameObject().CreateChild("UnitCameras").AddComponent<CamerasController>();
        cameras._gameCamera = Platform::Ref<Platform::Camera>(*_objects.Camera);
        _cameras = Platform::Ref<CamerasController>(cameras);
    }

    _clock = std::make_shared<TimeScaleManager>();
    _clock->Construct(engine, run.Tweens());
    _session = std::make_shared<SessionManager>();
    _session->Construct(_clock);
    _session->OnFail().Subscribe(_life, [this](FailType) { ++_fails; });

    _health = std::make_shared<HealthController>();
    _health->Construct(_clock, _sceneCancellation.Token(), std::nullopt, _session,
                       abilities.Resolve<Abilities::SessionPlayerHealthCollector>(),
                       abilities.Resolve<Abilities::SessionPlayerRepairCollector>());

    _distance = std::make_shared<DistanceController>();
    _distance->Construct(_objects.Board, _objects.Ring, abilities);
    // The record's distance is applied only when the abilities container has no binding for this
    // collector.
    if (!abilities.HasBinding<Abilities::SessionPlayerAttackDistanceCollector>()) {
        _distance->SetPlayerAttackDistance(_record->PlayerAttackDistance);
    }

    std::optional<std::shared_ptr<Core::AudioServant>> audioServant;
    // A null container and one without an AudioServant end the same way: the wall gets an empty
    // optional and _hasSound is false.
    if (audio) {
        if (auto servant = audio->TryResolve<Core::AudioServant>()) {
            audioServant = servant;
        }
    }
    _hasSound = audioServant.has_value();
    _objects.Wall->Construct(_health, _clock, _objects.Board, _sceneCancellation.Token(), audioServant, _fxConfig, engine, run.Physics());
    _objects.Wall->Initialize();

    _units_ = std::make_shared<UnitsController>();
    _units_->Construct(_objects.Board, run.GetRandom());
    _attackers = std::make_shared<UnitsAttackController>();
    _attackers->Construct(_health, abilities.Resolve<Abilities::SessionDamageReflectionCollector>());
    _health->Initialize(std::nullopt);

    // Adds up the battle clock's deltas, not real time. The sum grows at the end of the frame, so
    // a strike earlier in the third frame of 0.02 each is stamped 0.04.
    _frame = engine.AddHook(Platform::FramePhase::EndOfFrame, [this] { _battleTime += _clock->DeltaTime.Value(); });
}

// Cancels the scene token first, then disposes of the units before the shared controllers they
// were constructed with. The clock goes after the other controllers, as several of them hold it.
BattleWorld::~BattleWorld() {
    _sceneCancellation.Cancel();
    for (auto& unit : _units) {
        // The flag keeps a unit that Remove has already disposed of from being disposed of twice.
        if (!unit->removed && unit->dispose) {
            unit->dispose();
        }
    }
    _units.clear();
    _frame.Dispose();
    _life.End();
    _health->Dispose();
    _units_->Dispose();
    _attackers->Dispose();
    _distance->Dispose();
    _clock->Dispose();
    _sceneCancellation.Dispose();
}

glm::vec3 BattleWorld::Cell(int lane, int row) const {
    return _objects.Board->GetUnitSpawnPosition({lane, row}, {_objects.Board->WayCount(), _record->RowCount});
}

// The point straight ahead at the end of a lane: x and y of its row 0 cell, z of its target. With
// row 0 at (2, 0, 30) and the target at z 5 it is (2, 0, 5). If the target is gone, z stays that
// of row 0, and a lane beyond the targets throws from at().
glm::vec3 BattleWorld::LaneEnd(int lane) const {
    const glm::vec3 from = Cell(lane, 0);
    const Platform::Transform* target = _objects.Board->Targets().at(static_cast<size_t>(lane)).Get();
    return {from.x, from.y, target != nullptr ? target->Position().z : from.z};
}

// Instantiates the unit's template, wires a controller of the kind's class to it, sends it down
// the lane and returns its index. A bad lane throws before anything is created; the row is not
// checked here.
int BattleWorld::Place(UnitType kind, SkinType skin, int lane, int row, int health, int damage, float speed) {
    if (lane < 0 || lane >= _objects.Board->WayCount()) {
        throw Platform::ArgumentOutOfRangeException("lane " + std::to_string(lane));
    }
    std::string key = UnitTemplates::TemplateKey(kind, skin);
    const ConfigUnitSettings* settings = nullptr;
    // A view key in the unit settings replaces the default template key.
    if (_unitsConfig->TryGetUnitSettings(kind, skin, settings) && settings->UnitView.IsSet()) {
        key = settings->UnitView.Key();
    }
    // insert().second is true only the first time a kind and skin pair is seen, so its damage
    // materials are set up once however many such units follow.
    if (_materialLooks.insert({kind, skin}).second) {
        _damageMaterials->Initialize({{kind, skin, UnitTemplates::DamageMaterials(kind, skin), 4}});
    }
    const glm::vec3 position = Cell(lane, row);
    Platform::Engine& engine = _run.GetEngine();
    Platform::Transform* tiles = _objects.Board->TilesContainer();
    Platform::InstantiateOptions options;
    options.position = position;
    // The view gets its services in this callback, before the object becomes active, and not after
    // Instantiate has returned.
    options.beforeActivate = [this](Platform::GameObject& root) {
        if (auto* view = root.GetComponent<UnitView>()) {
            view->InteractableElementView::Construct(_sceneCancellation.Token());
            view->Construct(_distance, _clock, _objects.Board, _boostersConfig, _run.Physics(), _run.Tweens(), &_run.Assets(), std::nullopt,
                            _damageMaterials, _fxConfig, std::nullopt, _cameras);
        }
        if (auto* animation = root.GetComponent<UnitAnimationController>()) {
            animation->Construct(_run.GetRandom());
        }
    };
    Platform::GameObject& object = engine.Prefabs().Instantiate(key, tiles != nullptr ? &tiles->GetGameObject() : nullptr, options);

    UnitState state;
    state.UnitType = kind;
    state.SkinType = skin;
    state.Health = health;
    state.Damage = damage;
    state.Speed = speed;
    state.Way = lane;

    // Taken before the push_back below, so it is the slot this unit will get: with three units
    // placed it is 3. The removal handler captures it.
    const int index = static_cast<int>(_units.size());
    auto placed = std::make_unique<PlacedUnit>();
    placed->object = &object;
    // Runs once for the controller picked by the switch. Both base Construct calls come before the
    // class's own, the state is filled in before Initialize, and the events are subscribed before
    // the first step is added.
    auto wire = [&](auto controller) {
        auto* c = controller.get();
        using C = std::remove_pointer_t<decltype(c)>;
        c->C::Engine::Base::Construct(_sceneCancellation.Token());
        c->C::Engine::Construct(_session);
        c->Construct(_clock, _unitsConfig, _objects.Board, _objects.Wall, _attackers, _units_);
        c->CurrentState = state;
        c->Initialize(kind);
        c->OnAttackUnit().Subscribe(_life, [this](const std::pair<glm::vec3, int>&) {
            ++_strikes;
            _strikeTimes.push_back(_battleTime);
        });
        c->OnRemoveUnit().First().Subscribe(_life, [this, index](auto*) { Remove(index); });
        c->AddStep(InitializeUnitStep::CreateStep(c->CurrentState, c));
        placed->controller = c;
        placed->view = c->View;
        placed->health = [c] { return c->CurrentState.Health; };
        placed->steps = [c] { return c->VisualizingStepsCount(); };
        placed->dispose = [c] { c->Dispose(); };
        // Moves ownership out of the unique_ptr. The controller itself stays at the same address,
        // so c in the functions above remains valid.
        placed->owner = std::shared_ptr<C>(std::move(controller));
    };
    // The template must carry the view class that belongs to the kind, since the result of
    // GetComponent is dereferenced. Kinds without a case of their own use the default controller
    // and view.
    switch (kind) {
    case UnitType::BigGuy: wire(MakeController<BigGuyUnitController>(*object.GetComponent<BigGuyUnitView>())); break;
    case UnitType::Bomberman: wire(MakeController<BombermanUnitController>(*object.GetComponent<BombermanUnitView>())); break;
    case UnitType::Digger: wire(MakeController<DiggerUnitController>(*object.GetComponent<DiggerUnitView>())); break;
    case UnitType::HelmetDigger: wire(MakeController<HelmetDiggerUnitController>(*object.GetComponent<HelmetDiggerUnitView>())); break;
    case UnitType::HelmetMan: wire(MakeController<HelmetManUnitController>(*object.GetComponent<HelmetManUnitView>())); break;
    case UnitType::SnowMan: wire(MakeController<SnowmanUnitController>(*object.GetComponent<SnowmanUnitView>())); break;
    case UnitType::ToxicMan: wire(MakeController<ToxicmanUnitController>(*object.GetComponent<ToxicmanUnitView>())); break;
    default: wire(MakeController<DefaultUnitController>(*object.GetComponent<DefaultUnitView>())); break;
    }
    // Copied out first because placed is null after the move.
    IUnitController* controller = placed->controller;
    _units.push_back(std::move(placed));
    // The entry has to be in _units before the unit moves: a removal event calls Remove, whose
    // at() would throw for an index not yet stored.
    controller->MoveStep(position, LaneEnd(lane));
    _placedAt = _battleTime;
    return index;
}

void BattleWorld::Remove(int index) {
    // The removal is heard inside the death step's result: the controller still finishes that
    // result, so it is let go of in the next frame.
    PlacedUnit& unit = *_units.at(static_cast<size_t>(index));
    unit.removed = true;
    // World and index are passed as arguments and not captured, because this temporary lambda is
    // gone when the coroutine resumes in the next frame.
    _life.StartTask([](BattleWorld* world, int at) -> Platform::Task<> {
        co_await Platform::NextFrame();
        PlacedUnit& u = *world->_units.at(static_cast<size_t>(at));
        // Disposing comes first, while the controller and the object still exist. The owner is
        // reset last, since dispose calls into the controller it holds.
        u.dispose();
        if (Platform::GameObject* object = u.object.Get()) {
            object->Destroy();
        }
        u.controller = nullptr;
        u.view = nullptr;
        u.owner.reset();
    }(this, index));
}

// Gives null for an index out of range and, from the moment of removal, for a removed unit,
// although its controller lives on until the next frame.
IUnitController* BattleWorld::Unit(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    const PlacedUnit& unit = *_units[static_cast<size_t>(index)];
    return unit.removed ? nullptr : unit.controller;
}

UnitView* BattleWorld::View(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    // Does not look at the removed flag, so a dying unit's view is still returned until Remove's
    // task clears it.
    return _units[static_cast<size_t>(index)]->view;
}

// Answers -1 for an unknown index and once the controller is released. It tests owner and not
// removed, so the health at death can still be read in the frame of the removal.
int BattleWorld::UnitHealth(int index) const {
    if (index < 0 || index >= Count() || !_units[static_cast<size_t>(index)]->owner) {
        return -1;
    }
    return _units[static_cast<size_t>(index)]->health();
}

size_t BattleWorld::VisualizingSteps(int index) const {
    // An index out of range throws here, unlike in UnitHealth; a released unit counts as 0 steps.
    const PlacedUnit& unit = *_units.at(static_cast<size_t>(index));
    return unit.owner ? unit.steps() : 0;
}

bool BattleWorld::IsRemoved(int index) const { return _units.at(static_cast<size_t>(index))->removed; }

// Creates a blast wave at the unit's position and passes it to the controller as a booster step.
// Nothing happens for an unknown or removed unit.
void BattleWorld::Throw(int index, float distance, int damage) {
    IUnitController* unit = Unit(index);
    UnitView* view = View(index);
    if (unit == nullptr || view == nullptr) {
        return;
    }
    Platform::GameObject& wave = _scene.CreateGameObject("BlastWave");
    wave.GetTransform().SetPosition(view->GetTransform().Position());
    auto& effect = wave.AddComponent<BlastWaveEffectView>();
    effect.SetRunning(true);
    unit->BlastWaveBoosterStep(&effect, damage, distance, 0.0f);
    // The wave goes once it has passed.
    _life.StartTask([](Platform::Ref<Platform::GameObject> object) -> Platform::Task<> {
        co_await Platform::DelayFrames(120);
        if (Platform::GameObject* o = object.Get()) {
            o->Destroy();
        }
    }(Platform::Ref<Platform::GameObject>(&wave)));
}

} // namespace Veltrane::App::Scenes::Game
