// The support tab's badge after one wallet event, headless: the tab's cells of 8 abilities are up
// and a balance they are priced in changes, so the collection runs once and every cell is redrawn
// and the badge recounted (goal: under 50 us with 10 grades each, and linear in the grades: the
// 100-grade figure no more than ten times the 10-grade one). "badge_rich" and "badge_poor" are the
// counts the tab bar shows with the next grades payable and with none.
// The tab's 3D preview besides, in a window drawn by SDL's software renderer (the offscreen video
// driver): the menu's three containers with their models (the dressed hero holding its gun, a
// gun, the drone), one shown, filmed into the preview texture that the screen shows (goal: the
// frame under 1 ms). "filmed" is how many containers drew (1), "items" what. A still preview is not
// filmed again; the turning one is, as while the player drags the hero round.
#include "bench/support/OffscreenRun.h"
#include "core/data/AppData.h"
#include "core/data/DataServant.h"
#include "core/data/DataSettings.h"
#include "core/data/UserDataServant.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "core/widgets/UiKit.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "economy/MenuTabs.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/GameConfigs.h"
#include "meta/MetaArt.h"
#include "meta/equipment/EquipmentContainerController.h"
#include "meta/equipment/EquipmentViewController.h"
#include "meta/upgrade/SupportUpgradeControllers.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "meta/upgrade/UpgradeSupportScreenPanel.h"
#include "meta/upgrade/UpgradeSupportScreenPanelController.h"
#include "meta/upgrade/UpgradeSupportTemplates.h"
#include "platform/di/Context.h"
#include "platform/di/Installer.h"
#include "platform/io/DataFolder.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "tests/core/support/RunWorld.h"
#include "tests/support/RunSprites.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Veltrane::App;
using namespace Veltrane::App::Upgrade;

// The tab bar: it shows itself once and keeps the last badge it was given.
class Tabs final : public IMenuTabsController {
public:
    void ChangeInfoBadgeState(MenuTabCategories, bool, std::string text) override { badge = std::move(text); }
    Platform::Observable<MenuTabCategories> MenuTabSelected() const override { return _selected.AsObservable(); }
    Platform::Observable<Platform::Unit> MenuTabsShowing() const override { return showing.AsObservable(); }

    std::string badge;
    Platform::Subject<Platform::Unit> showing;

private:
    Platform::Subject<MenuTabCategories> _selected;
};

class Bindings final : public Platform::IInstaller {
public:
    explicit Bindings(std::function<void(Platform::Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Platform::Container& container) override { _install(container); }

private:
    std::function<void(Platform::Container&)> _install;
};

// Grades open from level 1, priced 100 coins more each.
template <class T>
void AddGroup(UpgradeSupportAbilitiesConfig& config, int grades) {
    UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup group;
    for (int i = 0; i < grades; ++i) {
        auto grade = std::make_shared<T>();
        grade->AvailableFromLevel = 1;
        grade->Prices = {InGamePrice(CurrenciesType::Coins, 100 * (i + 1))};
        group.AbilitiesList.push_back({grade});
    }
    config.ConfigGroups.push_back(group);
}

struct SupportTab {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    Tabs tabs;
    std::shared_ptr<CurrenciesData> currencies = std::make_shared<CurrenciesData>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<Veltrane::Core::DataServant> data;
    std::shared_ptr<Veltrane::Core::UserDataServant> user;
    std::shared_ptr<CurrencyServant> wallet = std::make_shared<CurrencyServant>();
    std::shared_ptr<InGamePurchasingServant> shop = std::make_shared<InGamePurchasingServant>();
    std::shared_ptr<UpgradeSupportAbilitiesConfig> support = std::make_shared<UpgradeSupportAbilitiesConfig>();
    std::vector<std::shared_ptr<IUpgradeSupportController>> controllers;
    std::shared_ptr<UpgradeSupportController> collection = std::make_shared<UpgradeSupportController>();
    Platform::Context context;
    std::shared_ptr<UpgradeSupportScreenPanelController> screen = std::make_shared<UpgradeSupportScreenPanelController>();

    explicit SupportTab(int grades) {
        UpgradeSupportTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
        AddGroup<FireBallGlobalUpgradeConfig>(*support, grades);
        AddGroup<IceBallGlobalUpgradeConfig>(*support, grades);
        AddGroup<ToxicBallGlobalUpgradeConfig>(*support, grades);
        AddGroup<LightningGlobalUpgradeConfig>(*support, grades);
        AddGroup<SawGlobalUpgradeConfig>(*support, grades);
        AddGroup<BlastWaveGlobalUpgradeConfig>(*support, grades);
        AddGroup<FreezeGlobalUpgradeConfig>(*support, grades);
        AddGroup<HyperAttackGlobalUpgradeConfig>(*support, grades);
        support->Initialize();
        Add<FireBallSupportUpgradeController>();
        Add<IceBallSupportUpgradeController>();
        Add<ToxicBallSupportUpgradeController>();
        Add<LightningSupportUpgradeController>();
        Add<SawSupportUpgradeController>();
        Add<BlastWaveSupportUpgradeController>();
        Add<FreezeSupportUpgradeController>();
        Add<HyperAttackSupportUpgradeController>();
        auto settings = std::make_shared<Veltrane::Core::DataSettings>();
        settings->dataDirectory = world.run.Data().Root() / "datas";
        settings->encryptContent = false;
        // The two sections the wallet and the shop read, loaded as the start loads them.
        auto app = std::make_shared<Veltrane::Core::AppData>();
        data = std::make_shared<Veltrane::Core::DataServant>(
            std::vector<std::shared_ptr<Veltrane::Core::DataModule>>{currencies, player, app}, app, settings, Platform::IClock::Current(),
            Platform::LogService::Current(), nullptr, nullptr);
        user = std::make_shared<Veltrane::Core::UserDataServant>(data);
        std::vector<Veltrane::Core::Servant*> servants{data.get(), user.get()};
        for (auto* servant : servants) {
            servant->CollectDependencies(servants);
        }
        Platform::Task<> userLoad = user->Load();
        Platform::Task<> dataLoad = data->Load();
        wallet->Construct(currencies, player);
        shop->Construct(nullptr, player, wallet, currencies, std::nullopt);
        Platform::Task<> walletLoad = wallet->Load();
        Platform::Task<> shopLoad = shop->Load();
        world.FramesUntil([&] { return wallet->IsLoaded() && shop->IsLoaded(); }, 30);
        // From nothing bought to all but the last grade, across the abilities.
        int k = 0;
        for (const auto& group : support->ConfigGroups) {
            player->SupportAbilityProgress[group.AbilitiesList.front().UpgradeConfig->AbilityType] = (grades - 1) * k++ / 8 - 1;
        }
        collection->Construct(std::nullopt, std::nullopt, player, support, shop, wallet, controllers);
        context.AddInstaller(std::make_shared<Bindings>(
            [&](Platform::Container& c) { c.BindInterfacesAndSelfTo<Veltrane::Core::AddressablePanelController>().NonLazy(); }));
        context.Run();
        auto panel = [&](std::string_view key) {
            return std::make_shared<Veltrane::Core::AddressablePanelData>(Platform::AssetReference(std::string(key)),
                                                                          &canvas.GetTransform());
        };
        screen->Construct(std::nullopt, std::shared_ptr<IMenuTabsController>(std::shared_ptr<void>(), &tabs), wallet, nullptr, nullptr,
                          shop, support, context.GetContainer().Resolve<Veltrane::Core::AddressablePanelController>(),
                          {panel(UpgradeSupportScreenPanel::TemplateKey)}, {panel(UpgradeSupportTemplates::WindowKey)}, collection, player,
                          std::nullopt, nullptr, Platform::AssetLoader::TryCurrent());
        Platform::Task<> loaded = screen->Load();
        world.FramesUntil([&] { return loaded.IsCompleted(); }, 120);
        tabs.showing.OnNext(Platform::Unit{});
        world.Frames(2);
    }
    template <class T>
    void Add() {
        auto controller = std::make_shared<T>();
        controller->Construct(std::nullopt, support);
        controllers.push_back(controller);
    }
};

void BM_SupportBadgeWalletEvent(benchmark::State& state) {
    const int grades = static_cast<int>(state.range(0));
    SupportTab tab(grades);
    if (tab.screen->ItemControllers().size() != 8) {
        state.SkipWithError("the tab did not make its 8 cells");
        return;
    }
    auto& coins = tab.wallet->GetCurrencyValue(CurrenciesType::Coins);
    const int recountsBefore = tab.screen->Recounts();
    int64_t i = 0;
    for (auto _ : state) {
        // Between a balance that buys nobody's next grade and one that buys every one.
        coins.Value(Platform::Decimal(++i % 2 == 0 ? 0 : 100 * grades));
    }
    if (tab.screen->Recounts() - recountsBefore != static_cast<int>(state.iterations())) {
        state.SkipWithError("not one recount per wallet event");
    }
    // The badge with every next grade payable (8), and with none (0).
    coins.Value(Platform::Decimal(100 * grades));
    state.counters["badge_rich"] = std::stod(tab.tabs.badge);
    coins.Value(Platform::Decimal(0));
    state.counters["badge_poor"] = std::stod(tab.tabs.badge);
    state.SetComplexityN(grades);
}
BENCHMARK(BM_SupportBadgeWalletEvent)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// The shipped equipment's models in their containers, in a window; null backend (and the
// benchmark skipped) without SDL's offscreen driver.
struct PreviewRun {
    std::unique_ptr<Platform::Runtime> run;
    Platform::SdlBackend* backend = nullptr;
    GameConfigs configs = GameConfigs::Load(GameConfigs::FindFolder(nullptr));
    Equipment::EquipmentContainerController containers;
    std::optional<Equipment::CharacterEquipmentController> hero;
    Equipment::CharacterEquipmentView* heroView = nullptr;

    explicit PreviewRun(benchmark::State& state) {
        run = Bench::OffscreenSoftwareRun(state);
        if (!run) {
            return;
        }
        Platform::Engine& engine = run->GetEngine();
        Platform::Scene scene = engine.Scenes().CreateScene("Menu");
        MetaArt::RegisterEquipment(engine.Prefabs(), run->Render().Materials(), *configs.GunsEquipments, *configs.CharactersEquipments,
                                   GameConfigs::FindFolder(run.get()).parent_path());
        Platform::GameObject& root = scene.CreateGameObject("EquipmentContainers");
        containers.Construct(configs.CharactersEquipments, configs.GunsEquipments, configs.DronesEquipments, engine,
                             {Platform::Ref<Platform::Transform>(root.GetTransform())});
        containers.Initialize();
        // Each category's model, as the home screen, the guns window and the support tab make them.
        const GunConfig& gun = configs.GunsEquipments->GunsConfigs.front();
        containers.InstantiateEquipmentModel<Equipment::GunEquipmentView>(gun.GunEquipmentViewPrefab.Key(), EquipmentCategory::Guns);
        containers.InstantiateEquipmentModel<Equipment::DroneEquipmentView>(configs.DronesEquipments->DroneEquipmentView.Key(),
                                                                            EquipmentCategory::Supports);
        heroView = containers.InstantiateEquipmentModel<Equipment::CharacterEquipmentView>(
            configs.CharactersEquipments->CharacterEquipmentViewPrefab.Key(), EquipmentCategory::Characters);
        hero.emplace(*heroView, &run->Assets());
        hero->Update(configs.CharactersEquipments->CharactersEquipmentsConfigs.front());
        hero->UpdateGun(gun, 0, SceneType::Menu);
        containers.SetActiveModelsView(EquipmentCategory::Characters);
        // The preview as the home screen shows it, its largest.
        Platform::GameObject& canvas = scene.CreateGameObject("MenuCanvas");
        Veltrane::Core::UiKit::MakeCanvas(canvas, 0);
        Platform::GameObject& picture = canvas.CreateChild("CharacterRawImage");
        picture.AddComponent<Platform::RectTransform>().SetSizeDelta({540.0f, 720.0f});
        picture.AddComponent<Platform::RawImage>().SetTexture(containers.ModelCameraTexture());
        run->RunFrames(3);
        backend = &dynamic_cast<Platform::SdlBackend&>(run->Render().Backend());
    }
};

void PreviewFrames(benchmark::State& state, bool turning) {
    PreviewRun preview(state);
    if (preview.backend == nullptr) {
        return;
    }
    Platform::Transform& turned = preview.heroView->GetTransform();
    const int64_t drawnBefore = preview.backend->DrawnFrameCount();
    for (auto _ : state) {
        if (turning) {
            turned.Rotate(glm::vec3(0.0f, 1.0f, 0.0f));
        }
        preview.backend->Invalidate();
        preview.run->Render().RenderFrame(preview.run->GetEngine());
    }
    if (preview.backend->DrawnFrameCount() - drawnBefore != static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("a frame was not drawn");
    }
    const Platform::FrameData& frame = preview.run->Render().LastFrame();
    state.counters["filmed"] = static_cast<double>(frame.targetCount);
    state.counters["items"] = frame.targetCount > 0 ? static_cast<double>(frame.targets.front().list.Size()) : 0.0;
    if (frame.targetCount != 1 || frame.targets.front().list.Size() == 0) {
        state.SkipWithError("not one container filmed, with its models");
    }
    state.SetLabel(preview.backend->RendererName());
}

void BM_SupportPreviewFrame(benchmark::State& state) { PreviewFrames(state, false); }
BENCHMARK(BM_SupportPreviewFrame)->Unit(benchmark::kMicrosecond);

void BM_SupportPreviewTurningFrame(benchmark::State& state) { PreviewFrames(state, true); }
BENCHMARK(BM_SupportPreviewTurningFrame)->Unit(benchmark::kMicrosecond);

} // namespace
