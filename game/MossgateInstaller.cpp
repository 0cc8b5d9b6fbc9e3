#include "game/MossgateInstaller.h"

#include "battle/scenes/BattleTrace.h"
#include "core/startup/CoreExtension.h"
#include "economy/CurrencyServant.h"
#include "economy/EconomyTemplates.h"
#include "economy/EnergyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "economy/MossgatePurchaseListener.h"
#include "economy/RefillWindowController.h"
#include "economy/shop/DailyRewardSystem.h"
#include "economy/shop/MossgatePurchaseHandler.h"
#include "economy/shop/ScratchCard.h"
#include "economy/shop/ShopServant.h"
#include "economy/shop/ShopWindowController.h"
#include "game/StartScene.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelEndData.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/TutorialData.h"
#include "meta/MetaBindings.h"
#include "meta/PlayerExperienceServant.h"
#include "meta/equipment/EquipmentTemplates.h"
#include "platform/di/Container.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/LevelsReportController.h"

namespace Veltrane::App {

// The rows follow the game's binding table; classes that are not part of the game yet have no row.
void MossgateInstaller::InstallBindings(Platform::Container& container) {
    const std::filesystem::path folder = GameConfigs::FindFolder(Platform::Runtime::TryCurrent());
    GameConfigs configs = _configs ? *_configs : GameConfigs::Load(folder);
    configs.Audio = _audioConfig;
    configs.Bind(container);
    MossgateScenes::RegisterStartArt(container.GetEngine(), configs);
    // The meta configs stand above the game data's table, so they follow it.
    auto playerExperience =
        _playerExperienceConfig
            ? _playerExperienceConfig
            : GameConfigs::LoadFile<PlayerExperienceConfig>(folder / GameConfigs::FileName(PlayerExperienceConfig::AssetName));
    container.Bind<PlayerExperienceConfig>().FromInstance(std::move(playerExperience));
    Core::CoreExtension::BindDataSection<CurrenciesData>(container);
    Core::CoreExtension::BindDataSection<TutorialData>(container);
    Core::CoreExtension::BindDataSection<PlayerData>(container);
    Core::CoreExtension::BindDataSection<LevelProgressData>(container);
    Core::CoreExtension::BindDataSection<GameData>(container);
    // Last: prepared after the sections it completes at a start.
    Core::CoreExtension::BindDataSection<LevelEndData>(container);
    Core::CoreExtension::BindServant<EnergyServant>(container);
    Core::CoreExtension::BindServant<CurrencyServant>(container);
    Core::CoreExtension::BindServant<InGamePurchasingServant>(container);
    Core::CoreExtension::BindServant<PlayerExperienceServant>(container);
    BindMetaValueQueries(container);
    container.BindInterfacesAndSelfTo<MossgatePurchaseHandler>().AsSingle();
    container.BindInterfacesAndSelfTo<MossgatePurchaseListener>().AsSingle();
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;
    EconomyTemplates::Register(container.GetEngine().Prefabs(), sprites);
    // The configs name the character tab's cells and reset window from the start.
    Equipment::EquipmentTemplates::Register(container.GetEngine().Prefabs(), sprites);
    container.Bind<RefillWindowController>().AsSingle();
    // One shop for the run, over every scene: the menu, the battle and the windows open it.
    ShopWindow::RegisterTemplate(container.GetEngine().Prefabs(), sprites);
    container.BindInterfacesAndSelfTo<ShopWindowController>().AsSingle();
    Core::CoreExtension::BindServant<ShopServant>(container);
    Core::CoreExtension::BindServant<DailyRewardSystem>(container);
    if (render != nullptr) {
        ScratchCard::ScratchCardMaskUI::RegisterDefaultBrush(render->Materials());
        container.Bind<Platform::RenderTexturePool>().FromInstance(&render->TemporaryTargets());
        container.Bind<Platform::MaterialLibrary>().FromInstance(&render->Materials());
    }
    // Made at start-up, so the application's pauses, quits and returns are reported from the first.
    container.Bind<Scenes::AnalyticsController>().AsSingle().NonLazy();
    container.Bind<Core::LevelsReportController>().AsSingle();
    // One trace file for the run, so that it holds every battle, not only the last.
    if (const std::string trace = Scenes::BattleTrace::RequestedPath(Platform::Runtime::TryCurrent()); !trace.empty()) {
        container.Bind<Scenes::BattleTraceFile>().FromInstance(std::make_shared<Scenes::BattleTraceFile>(trace));
    }
}

} // namespace Veltrane::App
