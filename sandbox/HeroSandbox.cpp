/*
 * Puts a playable hero on an existing battle board and records what it does. The constructor loads
 * the configs, builds the hero's view, binds the battle's objects and controllers in a container
 * of its own, injects the view and starts the container. Only then does it subscribe to the
 * attacks and the magazine. Their signals become time-stamped texts in one event list, which the
 * checks read whole or as shot times. The destructor undoes this in a fixed order, because the
 * subscriptions point back into this object.
 */
#include "sandbox/HeroSandbox.h"

#include "abilities/SessionAbilitiesController.h"
#include "abilities/collectors/PassiveCollectors.h"
#include "battle/board/BoardController.h"
#include "battle/fx/UnitDamageFeedback.h"
#include "battle/spawn/BattleObjectPools.h"
#include "battle/units/UnitView.h"
#include "core/audio/FeedbacksServant.h"
#include "gamedata/configs/BulletsConfig.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/configs/TextFxConfig.h"
#include "hero/HeroTemplates.h"
#include "meta/equipment/EquipmentController.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Format.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Veltrane::App::Scenes::Game {

namespace {

// Sets the equipped gun's record so that its totals (the bought grades added) are the gun's.
void SetGun(Platform::Container& abilities, const HeroWorld::Gun& gun) {
    // The record is changed in place in the configs held by the given container, so whatever reads
    // that container's gun record later sees the new numbers. A content container shared between
    // battles would carry them over.
    auto& guns = *abilities.Resolve<GunsEquipmentsConfig>();
    const auto& player = *abilities.Resolve<PlayerData>();
    const auto& equipment = *abilities.Resolve<Equipment::EquipmentController>();
    const auto bonus = equipment.GetGunUpgradeBonusValues(player.CurrentGunType);
    for (GunConfig& record : guns.GunsConfigs) {
        if (record.GunType == player.CurrentGunType) {
            // The upgrade bonus is taken off here because it is added again when the gun's totals
            // are worked out. For a magazine of 12 with a bonus of 2 the record gets 10, and the
            // hero shoots 12.
            record.CartridgesCount = gun.magazine - std::get<3>(bonus);
            record.Cooldown = gun.cooldown - std::get<5>(bonus);
        }
    }
}

} // namespace

HeroWorld::HeroWorld(Platform::Runtime& run, BattleWorld& world, Platform::Container& abilities, std::optional<Gun> gun)
    : _world(world), _engine(run.GetEngine()), _container(&abilities), _startTime(run.GetEngine().Time().Time()) {
    // Done before anything is bound or started, so that the controllers created below find the
    // changed record.
    if (gun.has_value()) {
        SetGun(abilities, *gun);
    }
    const auto folder = GameConfigs::FindFolder(&run);
    auto bullets = GameConfigs::LoadFile<BulletsConfig>(folder / GameConfigs::FileName(BulletsConfig::AssetName));
    auto effects = GameConfigs::LoadFile<FxConfig>(folder / GameConfigs::FileName(FxConfig::AssetName));
    auto texts = GameConfigs::LoadFile<TextFxConfig>(folder / GameConfigs::FileName(TextFxConfig::AssetName));
    HeroTemplates::Register(run.GetEngine().Prefabs(), run.Render().Sprites());

    BoardController& board = world.Board();
    // The depth band this board aims in: from behind the last row up to the wall.
    board.MinZPosition = -4.0f;
    // With the wall at 6.0 the band runs from -4.0 to 5.5, ending half a unit short of the wall.
    board.MaxZPosition = world.Record().WallZ - 0.5f;
    board.GroundPlayerShift = 1.0f;
    board.PlayerRotateThreshold = 0.3f;
    board.HoldingAttackDistance = 45.0f;
    board.ZShift = 0.0f;
    board.ArrowSmooth = 0.06f;
    board.AttackArrowShift = 1.0f;
    board.AttackPathShift = -0.5f;
    _view = &HeroTemplates::BuildHero(board, run.Render().Sprites(), folder.parent_path());

    Platform::GameObject& camerasObject = board.GetGameObject().CreateChild("Cameras");
    _cameras = &camerasObject.AddComponent<CamerasController>();
    // The world's own camera plays the game camera, both as the direct reference and as the entry
    // listed under its type.
    _cameras->_gameCamera = Platform::Ref<Platform::Camera>(*world.Camera());
    _cameras->_cameraSettings.push_back({CameraType::Game, Platform::Ref<Platform::Camera>(*world.Camera())});

    // This container is built on the given one, and the bindings below are this battle's own.
    // Objects that already exist go in as instances; the rest are created by the container as
    // singles, so the accessors and the controllers share the same ones.
    Platform::Container& c = _container;
    c.SetScene(board.GetGameObject().GetScene());
    c.SetEngine(&run.GetEngine());
    c.Bind<TimeScaleManager>().FromInstance(&world.Clock());
    c.Bind<BoardController>().FromInstance(&board);
    c.Bind<UnitsController>().FromInstance(&world.Units());
    c.Bind<CamerasController>().FromInstance(_cameras);
    c.Bind<BulletsConfig>().FromInstance(bullets);
    c.Bind<FxConfig>().FromInstance(effects);
    c.Bind<TextFxConfig>().FromInstance(texts);
    c.Bind<BulletsFactory>().AsSingle();
    c.Bind<FXFactory>().AsSingle();
    c.Bind<TweenTextFXFactory>().AsSingle();
    c.Bind<TweenTextFXController>().AsSingle();
    c.Bind<AttackUtility>().AsSingle();
    c.Bind<UnitDamageFeedback>().AsSingle();
    if (gun.has_value()) {
        // The session's cooldown was taken from the record before it was set: this battle's own.
        c.Bind<Abilities::SessionAcceleratedCooldownCollector>().AsSingle();
    }
    c.Bind<BattleObjectFactories>().AsSingle();
    c.BindInterfacesAndSelfTo<CartridgesController>().AsSingle();
    c.BindInterfacesAndSelfTo<PlayerHoldingAttackController>().AsSingle();
    c.BindInterfacesAndSelfTo<PlayerAutoAttackController>().AsSingle();
    c.BindInterfacesAndSelfTo<PlayerController>().AsSingle();
    // The token comes from this object's own source, so whatever takes it from the container can
    // be cancelled when the hero goes.
    c.Bind<Platform::CancellationToken>().FromInstance(std::make_shared<Platform::CancellationToken>(_sceneCancellation.Token()));
    // The view was built before the container had its bindings, so it is injected by hand, after
    // the last binding and before the start.
    c.Inject(*_view->AnimationController());
    c.Inject(*_view);
    c.Start();

    c.Resolve<BattleObjectFactories>()->Initialize(c);

    // Every unit placed on the board shows its hits and its death.
    _watch.Add(run.GetEngine().AddHook(Platform::FramePhase::Update, [this] {
        // `_fedUnits` marks how far the world's list has been handled, so a frame without new
        // units costs one comparison. With 3 handled and 5 in the world, only indexes 3 and 4 are
        // visited. A view that already has a feedback keeps it.
        if (_fedUnits == _world.Count()) {
            return;
        }
        UnitDamageFeedback* feedback = _container.Resolve<UnitDamageFeedback>().get();
        for (; _fedUnits < _world.Count(); ++_fedUnits) {
            if (UnitView* view = _world.View(_fedUnits); view != nullptr && view->DamageFeedback == nullptr) {
                view->DamageFeedback = feedback;
            }
        }
    }));
    _watch.Add(AutoAttack().OnAttack().Subscribe([this](glm::vec3) { Note("shot auto"); }));
    _watch.Add(HoldingAttack().OnAttack().Subscribe([this](glm::vec3) { Note("shot hold"); }));
    _watch.Add(Magazine().BulletsCountChange().Subscribe(
        [this](std::pair<int, int> count) { Note(Platform::Format("magazine {0}/{1}", count.first, count.second)); }));
    _watch.Add(Magazine().StartReloading().Subscribe([this](float seconds) { Note(Platform::Format("reload {0}", seconds)); }));
}

HeroWorld::~HeroWorld() {
    // Cancelling comes first, so work that holds the token is told to stop while its objects still
    // exist. The subscriptions go next, since they capture this object and hang on controllers
    // from the container, and the container follows. The source is disposed last.
    _sceneCancellation.Cancel();
    _watch.Clear();
    _container.Dispose();
    _sceneCancellation.Dispose();
}

void HeroWorld::WatchCountdown() {
    // A second call does nothing; otherwise each reload would start two timers and the countdown
    // would be noted twice.
    if (_countdown != nullptr) {
        return;
    }
    Platform::GameObject& countdown = _world.Board().GetGameObject().CreateChild("ReloadCountdown");
    _countdown = &countdown.AddComponent<ReloadingTimer>();
    Platform::GameObject& countdownRoot = countdown.CreateChild("Root");
    _countdown->_root = &countdownRoot;
    _countdown->_timerRoot = &countdownRoot.GetTransform();
    _countdown->_timer = &countdownRoot.AddComponent<Platform::Text>();
    // The timer is given the battle clock's delta time, not the engine's, so it counts along with
    // the battle.
    _watch.Add(Magazine().StartReloading().Subscribe(
        [this](float seconds) { _countdown->StartTask(_countdown->StartTimer(seconds, _world.Clock().DeltaTime)); }));
    _watch.Add(_engine.AddHook(Platform::FramePhase::LateUpdate, [this] {
        // What the countdown shows while it is up.
        const std::string& shown = _countdown->_timer->GetText();
        // Checked once a frame, but noted only when the text differs from the last one noted: a
        // "2" that stays up for 60 frames makes one event. Text under a hidden root is ignored.
        if (_countdown->_root->ActiveSelf() && shown != _countdownShown) {
            _countdownShown = shown;
            Note("countdown " + shown);
        }
    }));
}

void HeroWorld::CompleteLevel() {
    // The attacks are told before the note is written, so anything they report while stopping
    // stands ahead of "level complete" in the list.
    AutoAttack().OnLevelComplete();
    HoldingAttack().OnLevelComplete();
    Note("level complete");
}

void HeroWorld::Note(std::string what) {
    // Engine time since the constructor ran: a hero made at 10.0 that shoots at 12.5 gets 2.5.
    // Battle time is stored beside it, and the two drift apart when the battle clock is paused or
    // scaled.
    const double playTime = _engine.Time().Time() - _startTime;
    _events.push_back({_world.BattleTime(), std::move(what), playTime});
}

std::vector<double> HeroWorld::ShotTimes() const {
    std::vector<double> times;
    for (const Event& e : _events) {
        // A prefix test that takes in both "shot auto" and "shot hold", so the wording of those
        // notes matters here. The times returned are battle times, in the order the shots were
        // noted.
        if (e.what.rfind("shot", 0) == 0) {
            times.push_back(e.time);
        }
    }
    return times;
}

} // namespace Veltrane::App::Scenes::Game
