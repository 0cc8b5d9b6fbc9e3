// The character tab: opening a gun's popup of 10 grades - the window made from its template and
// filled with its parameters, grades, prices and icons (goal: under 5 ms) - and the tab's badge
// after one wallet event, over 9 guns and 9 skins of 10 grades (goal: under 0.1 ms).

#include "bench/support/LoadedWallet.h"
#include "economy/InGamePurchasingServant.h"
#include "gamedata/configs/GameConfigs.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/equipment/EquipmentData.h"
#include "meta/equipment/EquipmentScreenPanelController.h"
#include "meta/equipment/EquipmentTemplates.h"
#include "meta/equipment/EquipmentUpgradeWindow.h"
#include "meta/upgrade/UpgradeTalentsController.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "tests/support/RunSprites.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Veltrane;
using namespace Veltrane::App;

constexpr int Grades = 10;

// The shipped guns and skins, each given 10 grades priced in coins.
struct Items {
    // Shared with the loaded configs, so these three stay alive after the constructor's local
    // GameConfigs is gone.
    std::shared_ptr<GunsEquipmentsConfig> guns;
    std::shared_ptr<CharactersEquipmentsConfig> skins;
    std::shared_ptr<IconsConfig> icons;

    // The runtime is only passed on to the folder search and may be null, as in the badge
    // benchmark, which has no runtime.
    explicit Items(Platform::Runtime* run) {
        GameConfigs configs = GameConfigs::Load(GameConfigs::FindFolder(run));
        guns = configs.GunsEquipments;
        skins = configs.CharactersEquipments;
        icons = configs.Icons;
        // Pads the list to 9 with copies of the last gun, each with the next type value: after a
        // last type of 5 come 6, 7 and so on. The types must differ because progress is stored by
        // type, so the last gun needs the highest type, and the list must not be empty.
        while (guns->GunsConfigs.size() < 9) {
            GunConfig copy = guns->GunsConfigs.back();
            copy.GunType = static_cast<GunsType>(static_cast<int>(copy.GunType) + 1);
            guns->GunsConfigs.push_back(copy);
        }
        // The same padding for skins, under the same conditions: at least one skin, the last
        // having the highest type.
        while (skins->CharactersEquipmentsConfigs.size() < 9) {
            CharacterSkinConfig copy = skins->CharactersEquipmentsConfigs.back();
            copy.CharacterType = static_cast<CharacterType>(static_cast<int>(copy.CharacterType) + 1);
            skins->CharactersEquipmentsConfigs.push_back(copy);
        }
        for (GunConfig& gun : guns->GunsConfigs) {
            // Makes every list exactly 10 long: a gun with 4 grades gets six more copies of its
            // fourth, and a longer list would be cut. Each gun needs at least one grade to copy.
            gun.GunUpgradeConfigs.resize(Grades, gun.GunUpgradeConfigs.back());
        }
        for (CharacterSkinConfig& skin : skins->CharactersEquipmentsConfigs) {
            skin.CharacterEquipmentUpgradeConfigs.resize(Grades, skin.CharacterEquipmentUpgradeConfigs.back());
        }
    }
};

void BM_EquipmentTabBadgeAfterAWalletEvent(benchmark::State& state) {
    Bench::LoadedWallet w;
    Items items(nullptr);
    for (const GunConfig& gun : items.guns->GunsConfigs) {
        // Progress 2 out of 10 grades leaves every gun with grades still to buy, so the badge has
        // all of them to consider. The skins below get the same.
        w.player->GunsProgress[gun.GunType] = 2;
        w.wallet->AddBoughtGun(gun.GunType);
    }
    for (const CharacterSkinConfig& skin : items.skins->CharactersEquipmentsConfigs) {
        w.player->CharacterSkinEquipmentProgress[skin.CharacterType] = 2;
    }
    auto purchasing = std::make_shared<InGamePurchasingServant>();
    purchasing->Construct(nullptr, w.player, w.wallet, w.currencies, std::nullopt);
    Equipment::EquipmentScreenPanelController screen;
    screen.Construct(purchasing, nullptr, {nullptr}, items.skins, items.guns, nullptr, w.wallet, std::nullopt);
    // Kept outside the loop because the call below takes its address with a length of 1, as a
    // range of one element.
    const std::pair<CurrenciesType, int32_t> coin{CurrenciesType::Coins, 1};
    for (auto _ : state) {
        // Each pass adds one coin and then calls the screen's handler directly, so the timing
        // covers the balance change as well as the badge's answer to it. The balance rises slowly
        // through the run instead of returning to its start.
        w.wallet->AddResourcesUnsaved({&coin, 1});
        screen.OnChangeCurrencies();
    }
    benchmark::DoNotOptimize(screen.CountReadyForPurchasing());
}
BENCHMARK(BM_EquipmentTabBadgeAfterAWalletEvent)->Unit(benchmark::kMicrosecond);

void BM_EquipmentPopupOfTenGrades(benchmark::State& state) {
    Platform::RuntimeOptions options;
    options.headless = true;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.logToFile = false;
    Platform::Runtime run(options);
    // The templates must be registered before the loop, which instantiates the window by its key.
    Equipment::EquipmentTemplates::Register(run.GetEngine().Prefabs(), Platform::Testing::RunSprites());
    Items items(&run);
    auto player = std::make_shared<PlayerData>();
    player->GunsProgress[GunsType::Gun01] = 2;
    auto talents = std::make_shared<Upgrade::UpgradeTalentsController>();
    talents->Construct(std::make_shared<TalentsUpgradeConfig>(), player);
    auto equipment = std::make_shared<Equipment::EquipmentController>();
    equipment->Construct(items.skins, items.guns, player, talents);
    // An aliasing pointer: it points at the first gun but shares ownership of the whole config, so
    // no gun is copied. It stays valid only while the list of guns is not resized, which is why
    // the padding in Items comes before it.
    const std::shared_ptr<const GunConfig> gun(items.guns, &items.guns->GunsConfigs.front());
    auto record = std::make_shared<Equipment::GunEquipmentData>(
        player, *items.icons, gun, Equipment::EquipmentItemsStatesType::Applied, EquipmentStatusType::Applied,
        std::make_shared<GunAvailableUpgradeData>(GunsType::Gun01, true, EquipmentStatusType::Applied));
    record->UpdateUpgradeProgress();
    Platform::GameObject& canvas = run.GetEngine().Scenes().CreateScene("Bench").CreateGameObject("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    const auto& icon = record->IconConfig();
    // The price is built once, with its coin sprite already resolved, so that lookup is not timed.
    // The gun's own icon is resolved anew in each pass below.
    const std::vector<Equipment::EquipmentUpgradeWindowLayout::PriceInfo> prices{
        {items.icons->GetCurrenciesIconConfig(CurrenciesType::Coins).BaseIcon.Resolve(&run.Assets()), "900/490", true}};
    for (auto _ : state) {
        // Every pass makes a new window under the same canvas, then gives it its dependencies,
        // initializes it and fills it. All of this up to the scroll is in the measured time.
        auto& window = run.GetEngine().Prefabs().Instantiate<Equipment::GunsEquipmentUpgradeWindow>(
            Equipment::EquipmentTemplates::GunsUpgradeWindowKey, &canvas);
        window.Construct(items.icons, equipment, &run.Assets());
        window.Initialize();
        window.UpdatePanel(record);
        window.InstantiateParameters(equipment->GetGunParamsStrings(GunsType::Gun01));
        // Collected in the order of the grades, because the scroll below picks its row from this
        // list by number.
        std::vector<Upgrade::UpgradeGradeItem*> rows;
        for (const UpgradeEquipmentConfig* grade : record->EquipmentConfig().GetUpgradeConfigs()) {
            rows.push_back(window.InstantiateGrade(*grade, Types::BoughtStatusType::Already));
        }
        window.InstantiatePrices(prices);
        window.SetIconConfig({icon.BaseIcon.Resolve(&run.Assets()), icon.BgColor, icon.GlowColor, icon.GradientColor});
        // Does the layout now instead of in the next frame, so that its cost is timed and the new
        // rows have their places before the scroll to one of them.
        Platform::Canvas::ForceUpdateCanvases();
        window.ScrollToItemTop(rows, 2);
        state.PauseTiming();
        // The window is destroyed and a frame run with the clock paused; otherwise the canvas
        // would gather one more window with each pass, and later passes would lay out more than
        // one popup.
        window.GetGameObject().Destroy();
        run.RunFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EquipmentPopupOfTenGrades)->Unit(benchmark::kMillisecond);

} // namespace
