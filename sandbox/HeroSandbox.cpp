#include "sandbox/HeroSandbox.h"

#include "battle/board/BoardController.h"
#include "battle/fx/UnitDamageFeedback.h"
#include "battle/units/UnitView.h"
#include "gamedata/configs/BulletsConfig.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/configs/TextFxConfig.h"
#include "hero/HeroTemplates.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Format.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::App::Scenes::Game {

namespace {

template <class TPool, class TList, class GetKind, class GetTemplate>
void BindPools(Platform::Container& container, const TList& list, GetKind kind, GetTemplate key, std::size_t initial,
               std::size_t maximum, const char* group) {
    for (const auto& settings : list) {
        const std::string name = Platform::Enums::ToString(kind(settings));
        if (!key(settings).IsSet() || container.HasBinding<TPool>(name, false)) {
            continue;
        }
        container.BindMemoryPool<TPool>(name, {.initialSize = initial, .maxSize = maximum,
                                               .templateKey = key(settings).Key(),
                                               .groupName = Platform::Format(group, name)});
    }
}

} // namespace

HeroWorld::HeroWorld(Platform::Runtime& run, BattleWorld& world, Platform::Container& abilities)
    : _world(world), _container(&abilities) {
    const auto folder = GameConfigs::FindFolder();
    auto bullets = GameConfigs::LoadFile<BulletsConfig>(folder / GameConfigs::FileName(BulletsConfig::AssetName));
    auto effects = GameConfigs::LoadFile<FxConfig>(folder / GameConfigs::FileName(FxConfig::AssetName));
    auto texts = GameConfigs::LoadFile<TextFxConfig>(folder / GameConfigs::FileName(TextFxConfig::AssetName));
    HeroTemplates::Register(run.GetEngine().Prefabs(), run.Render().Sprites());

    BoardController& board = world.Board();
    // The depth band this board aims in: from behind the last row up to the wall.
    board.MinZPosition = -4.0f;
    board.MaxZPosition = world.Record().WallZ - 0.5f;
    board.GroundPlayerShift = 1.0f;
    board.PlayerRotateThreshold = 0.3f;
    board.HoldingAttackDistance = 45.0f;
    board.ZShift = 0.0f;
    board.ArrowSmooth = 0.06f;
    board.AttackArrowShift = 1.0f;
    board.AttackPathShift = -0.5f;
    _view = &HeroTemplates::BuildHero(board, run.Render().Sprites());

    Platform::GameObject& camerasObject = board.GetGameObject().CreateChild("Cameras");
    _cameras = &camerasObject.AddComponent<CamerasController>();
    _cameras->_gameCamera = Platform::Ref<Platform::Camera>(*world.Camera());
    _cameras->_cameraSettings.push_back({CameraType::Game, Platform::Ref<Platform::Camera>(*world.Camera())});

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
    c.BindInterfacesAndSelfTo<CartridgesController>().AsSingle();
    c.BindInterfacesAndSelfTo<PlayerHoldingAttackController>().AsSingle();
    c.BindInterfacesAndSelfTo<PlayerAutoAttackController>().AsSingle();
    c.BindInterfacesAndSelfTo<PlayerController>().AsSingle();
    c.Bind<Platform::CancellationToken>().FromInstance(std::make_shared<Platform::CancellationToken>(_sceneCancellation.Token()));
    c.Inject(*_view->AnimationController());
    c.Inject(*_view);
    c.Start();

    BindPools<BulletPool>(c, bullets->BulletSettingsList(), [](const BulletSettings& s) { return s.BulletType(); },
                          [](const BulletSettings& s) { return s.Bullet(); }, 3, 20, "Bullets-Pool-{0}");
    BindPools<FXPool>(c, effects->FxSettingsList(), [](const FXSettings& s) { return s.FxType(); },
                      [](const FXSettings& s) { return s.FxObject(); }, 1, 10, "FX-Pool-{0}");
    BindPools<TweenTextFxPool>(c, texts->TextFXSettingsList(), [](const TextFXSettings& s) { return s.Type(); },
                               [](const TextFXSettings& s) { return s.TweenTextObject(); }, 1, 3,
                               "TweenTextFX-Pool-{0}");
    Bullets().Initialize();
    Effects().Initialize();
    c.Resolve<TweenTextFXFactory>()->Initialize();

    // Every unit placed on the board shows its hits and its death.
    _watch.Add(run.GetEngine().AddHook(Platform::FramePhase::Update, [this] {
        UnitDamageFeedback* feedback = _container.Resolve<UnitDamageFeedback>().get();
        for (int i = 0; i < _world.Count(); ++i) {
            if (UnitView* view = _world.View(i); view != nullptr && view->DamageFeedback == nullptr) {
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
    _sceneCancellation.Cancel();
    _watch.Clear();
    _container.Dispose();
    _sceneCancellation.Dispose();
}

void HeroWorld::CompleteLevel() {
    AutoAttack().OnLevelComplete();
    HoldingAttack().OnLevelComplete();
    Note("level complete");
}

void HeroWorld::Note(std::string what) { _events.push_back({_world.BattleTime(), std::move(what)}); }

std::vector<double> HeroWorld::ShotTimes() const {
    std::vector<double> times;
    for (const Event& e : _events) {
        if (e.what.rfind("shot", 0) == 0) {
            times.push_back(e.time);
        }
    }
    return times;
}

} // namespace Veltrane::App::Scenes::Game
