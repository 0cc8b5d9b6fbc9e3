// The talents tab on a tree of 500 talents, headless: a frame of a fast scroll (a new cell built
// and one recycled every frame; goal: under 0.5 ms, the live cells bounded by the viewport), and
// a frame of a purchase's animation with 10 live cells (the lines' fills and the scroll on to
// the next talent; goal: under 1 ms).
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/CurrencyServant.h"
#include "economy/MenuTabs.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "meta/talents/TalentsTemplates.h"
#include "meta/talents/UpgradeTalentsScreenPanelController.h"
#include "platform/di/Context.h"
#include "platform/di/Installer.h"
#include "platform/scene/PrefabRegistry.h"
#include "tests/core/support/RunWorld.h"
#include "tests/support/RunSprites.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Veltrane::App;
using namespace Veltrane::App::Upgrade;

class NoTabs final : public IMenuTabsController {
public:
    void ChangeInfoBadgeState(MenuTabCategories, bool, std::string) override {}
    Platform::Observable<MenuTabCategories> MenuTabSelected() const override { return _selected.AsObservable(); }
    Platform::Observable<Platform::Unit> MenuTabsShowing() const override { return _showing.AsObservable(); }

private:
    Platform::Subject<MenuTabCategories> _selected;
    Platform::Subject<Platform::Unit> _showing;
};

class Bindings final : public Platform::IInstaller {
public:
    explicit Bindings(std::function<void(Platform::Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Platform::Container& container) override { _install(container); }

private:
    std::function<void(Platform::Container&)> _install;
};

// Groups of two default talents, a special talent at every fifth group's end.
std::shared_ptr<TalentsUpgradeConfig> Tree(int talents) {
    auto tree = std::make_shared<TalentsUpgradeConfig>();
    for (int g = 0; g * 2 < talents; ++g) {
        UpgradeConfigGroup group;
        for (int k = 0; k < 2 && g * 2 + k < talents; ++k) {
            auto talent = std::make_shared<AdditionalDamageGlobalUpgradeConfig>();
            talent->Title = "Talent " + std::to_string(g * 2 + k);
            talent->Prices = {InGamePrice(CurrenciesType::Coins, 100)};
            group.AbilitiesList.push_back({talent});
        }
        tree->DefaultTalentsUpgradeConfigGroups.push_back(group);
        if (g % 5 == 4) {
            TalentsUpgradeConfig::SpecialTalentsUpgradeConfigGroup special;
            special.GroupIndex = g;
            special.AbilitiesList.push_back({std::make_shared<CriticalDamageGlobalUpgradeConfig>()});
            tree->SpecialTalentsUpgradeConfigGroups.push_back(special);
        }
    }
    tree->UpgradeTalentsGroupView = TemplateKey(std::string(TalentsTemplates::GroupViewKey));
    return tree;
}

std::shared_ptr<IconsConfig> Icons() {
    auto icons = std::make_shared<IconsConfig>();
    for (const AbilityType type : {AbilityType::AdditionalDamage, AbilityType::CriticalDamage}) {
        AbilitiesIconConfig icon;
        icon.AbilityType = type;
        icons->AbilitiesIconConfigs.push_back(icon);
    }
    return icons;
}

// The tab shown on a canvas of its own, its list at the bottom of the tree.
struct TalentsTab {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    NoTabs tabs;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    Platform::Context context;
    std::shared_ptr<UpgradeTalentsScreenPanelController> screen;

    explicit TalentsTab(int talents) {
        TalentsTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
        // Every group open, none bought.
        player->PlayerExperienceState.Value(ExperienceState{talents, 0});
        auto currencies = std::make_shared<CurrenciesData>();
        auto wallet = std::make_shared<CurrencyServant>();
        wallet->Construct(currencies, player);
        auto shop = std::make_shared<InGamePurchasingServant>();
        shop->Construct(nullptr, player, wallet, currencies, std::nullopt);
        context.AddInstaller(std::make_shared<Bindings>([&](Platform::Container& c) {
            c.BindInterfacesAndSelfTo<Veltrane::Core::AddressablePanelController>().NonLazy();
            c.Bind<IMenuTabsController>().FromInstance(&tabs);
        }));
        context.Run();
        screen = std::make_shared<UpgradeTalentsScreenPanelController>();
        screen->Construct(std::nullopt, Platform::Lazy<IMenuTabsController>(context.GetContainer()), wallet, Icons(),
                          context.GetContainer().Resolve<Veltrane::Core::AddressablePanelController>(),
                          {std::make_shared<Veltrane::Core::AddressablePanelData>(
                              Platform::AssetReference(std::string(TalentsTemplates::ScreenPanelKey)), &canvas.GetTransform())},
                          Tree(talents), player, shop, world.Engine(), Platform::AssetLoader::TryCurrent());
        Platform::Task<> shown = screen->Show();
        world.FramesUntil([&] { return shown.IsCompleted(); }, 120);
    }
    Platform::RecyclingListView& List() const { return *screen->Panel()->Scroller(); }
};

void BM_TalentsTreeScrollFrame(benchmark::State& state) {
    TalentsTab tab(500);
    Platform::RecyclingListView& list = tab.List();
    const float end = list.ScrollSize();
    float position = end;
    size_t most = 0;
    for (auto _ : state) {
        // A fling: one cell's height a frame, up the tree and back.
        position -= UpgradeTalentsScreenPanelController::DefaultCellSize;
        if (position < 0.0f) {
            position = end;
        }
        list.SetScrollPosition(position);
        tab.world.Frames(1);
        most = std::max(most, tab.screen->LiveGroups().size());
    }
    state.counters["live_cells_max"] = static_cast<double>(most);
    state.counters["cells"] = static_cast<double>(list.NumberOfCells());
}
BENCHMARK(BM_TalentsTreeScrollFrame)->Unit(benchmark::kMicrosecond);

// The frames of a purchase's animation: the fill from the cell below into the bought one, then
// the scroll on to the next talent, over and over, with 10 cells live.
void BM_TalentsPurchaseAnimationFrame(benchmark::State& state) {
    TalentsTab tab(500);
    Platform::RecyclingListView& list = tab.List();
    int frame = 0;
    int bought = 499;
    for (auto _ : state) {
        if (frame % 21 == 0) {
            const auto& live = tab.screen->LiveGroups();
            if (auto cell = live.find(bought); cell != live.end()) {
                (void)cell->second->AnimateSlideValue(Types::TalentType::Default, false, 0.35f);
            }
            if (auto below = live.find(bought + 1); below != live.end()) {
                (void)below->second->AnimateSlideValue(Types::TalentType::Default, true, 0.35f);
            }
            bought = bought > 1 ? bought - 1 : 499;
            list.JumpToDataIndex(bought + 1, 0.7f, 0.5f, true, Platform::Ease::Linear, 0.35f);
        }
        ++frame;
        tab.world.Frames(1);
    }
    state.counters["live_cells"] = static_cast<double>(tab.screen->LiveGroups().size());
}
BENCHMARK(BM_TalentsPurchaseAnimationFrame)->Unit(benchmark::kMicrosecond);

} // namespace
