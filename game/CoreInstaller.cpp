/*
 * Puts the core services, scene objects and configs into the container that the rest of the game
 * resolves from. InstallBindings runs six groups one after another; they share nothing but the
 * container and the installer's own references. Scene objects go in as ready instances, and a
 * reference that is null leaves its row out, so a consumer of it finds no binding from here.
 * Configs are read from their files during installation, and the deployment's keys are laid over
 * them before they are bound.
 */
#include "game/CoreInstaller.h"

#include "services/time/TimeValidationSystem.h"

#include "core/app/ApplicationLifecycle.h"
#include "core/app/GameApplication.h"
#include "core/audio/AudioServant.h"
#include "core/audio/FeedbacksServant.h"
#include "core/data/AppData.h"
#include "core/data/DataServant.h"
#include "core/data/UserDataServant.h"
#include "core/flyin/RefilingServant.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/CoreExtension.h"
#include "core/startup/SceneExtensions.h"
#include "core/startup/UserInfo.h"
#include "core/systempanels/SpinnerServant.h"
#include "core/systempanels/StartFlowServant.h"
#include "economy/InGamePurchaseProductsConfig.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "gamedata/levels/LevelsRemoteConfigCollector.h"
#include "platform/di/Container.h"
#include "platform/io/PreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/ads/AdServant.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsServant.h"
#include "services/analytics/AppMetricaNetwork.h"
#include "services/analytics/FirebaseAnalyticsNetwork.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/purchase/PurchaseProductsConfig.h"
#include "services/purchase/PurchaseServant.h"
#include "services/remoteconfig/FirebaseRemoteConfigServant.h"
#include "services/remoteconfig/RemoteConfigServant.h"
#include "services/sdk/AppMetricaServant.h"
#include "services/sdk/FacebookServant.h"
#include "services/sdk/FirebaseServant.h"
#include "services/sdk/GDPRServant.h"
#include "services/sdk/MarketingConfig.h"
#include "services/sdk/SDKConfig.h"
#include "services/sdk/SdkKeys.h"
#include "services/sdk/TenjinServant.h"

namespace Veltrane::Core {

// The rows follow the core binding table; classes that are not part of the game yet have no row.
void CoreInstaller::InstallBindings(Platform::Container& container) {
    BindRemoteConfigsCollectors(container);
    BindBaseClasses(container);
    BindAnalytics(container);
    BindServices(container);
    BindSection(container);
    BindConfigs(container);
}

void CoreInstaller::BindRemoteConfigsCollectors(Platform::Container& container) {
    CoreExtension::BindServant<LevelsRemoteConfigCollector>(container);
}

void CoreInstaller::BindBaseClasses(Platform::Container& container) {
    // The search covers the scene that is active during installation, so the application object
    // has to be in it by then. Without one, neither the application nor its concrete class is
    // bound, and the remaining rows still follow.
    Platform::Scene active = GetGameObject().GetEngine().Scenes().GetActiveScene();
    if (auto* application = SceneExtensions::FindFirstComponentOfType<GameApplication>(active, true)) {
        container.BindInterfacesAndSelfTo<GameApplication>().FromInstance(application);
        // Only the base type is known here, so the virtual call lets the derived class add a row
        // of its own. With MossgateApp in the scene, GameApplication and MossgateApp both resolve
        // to that one object.
        application->BindConcreteClass(container);
    }
    if (Platform::Camera* camera = _systemCamera.Get()) {
        container.Bind<Platform::Camera>().WithId(GameApplication::SystemCameraId).FromInstance(camera);
    }
    // This row and the two after it bind the same type, Transform, so the id alone tells them
    // apart. A consumer has to ask with the matching id.
    if (Platform::Transform* root = _systemPanelsRoot.Get()) {
        container.Bind<Platform::Transform>().WithId(GameApplication::SystemPanelsRoot).FromInstance(root);
    }
    if (Platform::Transform* root = _audioRoot.Get()) {
        container.Bind<Platform::Transform>().WithId(AudioServant::AudioRoot).FromInstance(root);
    }
    // The id is a literal rather than a shared constant, so a change of its spelling has to be
    // repeated wherever this transform is requested.
    if (Platform::Transform* root = _spawnersRoot.Get()) {
        container.Bind<Platform::Transform>().WithId("SpawnersRoot").FromInstance(root);
    }
    container.BindInterfacesAndSelfTo<AddressablePanelController>().NonLazy();
    if (SystemPanelsController* panels = _systemPanelsController.Get()) {
        container.BindInterfacesAndSelfTo<SystemPanelsController>().FromInstance(panels).NonLazy();
    }
    // The component is made on a new object of its own instead of being taken from the scene.
    // Unlike the panel rows above, this one does not ask for creation at start-up.
    container.BindInterfacesAndSelfTo<ApplicationLifecycle>().FromNewComponentOnNewGameObject("ApplicationLifecycle");
}

void CoreInstaller::BindAnalytics(Platform::Container& container) {
    CoreExtension::BindServant<FirebaseAnalyticsNetwork>(container);
    CoreExtension::BindServant<AppMetricaNetwork>(container);
}

void CoreInstaller::BindServices(Platform::Container& container) {
    if (_dataSettings) {
        container.Bind<DataSettings>().FromInstance(_dataSettings);
    }
    // A raw pointer to a store that the run owns: the binding takes no ownership, so the store has
    // to outlive everything that resolves it.
    if (_preferences != nullptr) {
        container.Bind<Platform::PreferenceStore>().FromInstance(_preferences);
    }
    CoreExtension::BindServant<StartFlowServant>(container);
    CoreExtension::BindServant<AnalyticsServant>(container);
    CoreExtension::BindServant<FirebaseServant>(container);
    CoreExtension::BindServant<Facebook::FacebookServant>(container);
    CoreExtension::BindServant<TenjinCore::TenjinServant>(container);
    CoreExtension::BindServant<FirebaseRemoteConfigServant>(container);
    CoreExtension::BindServant<RemoteConfigServant>(container);
    CoreExtension::BindServant<AppMetricaServant>(container);
    CoreExtension::BindServant<DataServant>(container);
    CoreExtension::BindServant<InternetConnectionServant>(container);
    // Server time for the timed rewards, validated from start-up on; after the connectivity
    // service, whose web client it shares.
    container.BindInterfacesAndSelfTo<TimeValidator::TimeValidationSystem>()
        .FromNewComponentOnNewGameObject("TimeValidationSystem")
        .NonLazy();
    CoreExtension::BindServant<SpinnerServant>(container);
    CoreExtension::BindServant<AudioServant>(container);
    CoreExtension::BindServant<UserDataServant>(container);
    CoreExtension::BindServant<GDPRServant>(container);
    CoreExtension::BindServant<AdServant>(container);
    CoreExtension::BindServant<ShowRewardedAdServant>(container);
    CoreExtension::BindServant<UserInfo>(container);
    CoreExtension::BindServant<RefilingServant>(container);
    CoreExtension::BindServant<LevelsProviderServant>(container);
    CoreExtension::BindServant<LevelsGroupsProgressionServant>(container);
    CoreExtension::BindServant<FeedbacksServant>(container);
    CoreExtension::BindServant<Application::Servants::Purchase::PurchaseServant>(container);
}

// The one data section bound here; the game's sections, such as PlayerData and GameData, get their
// rows in MossgateInstaller.
void CoreInstaller::BindSection(Platform::Container& container) { CoreExtension::BindDataSection<AppData>(container); }

void CoreInstaller::BindConfigs(Platform::Container& container) {
    using Application::Servants::Purchase::PurchaseProductsConfig;
    // MossgateInstaller finds its config folder by the same call, so core and game configs come
    // from one place.
    const std::filesystem::path folder = App::GameConfigs::FindFolder(Platform::Runtime::TryCurrent());
    auto sdk = App::GameConfigs::LoadFile<SDKConfig>(folder / App::GameConfigs::FileName(SDKConfig::AssetName));
    auto marketing = App::GameConfigs::LoadFile<MarketingConfig>(folder / App::GameConfigs::FileName(MarketingConfig::AssetName));
    // The keys go into the loaded objects before the rows below hand them out, so consumers of
    // either config get the deployment's values. Without settings, the values read from the files
    // stay as they are. Both configs are loaded first because one call fills the two.
    if (_settings != nullptr) {
        SdkKeys::Apply(*_settings, _log, *marketing, *sdk);
    }
    CoreExtension::BindCustomClass<SDKConfig>(container, sdk);
    CoreExtension::BindCustomClass<MarketingConfig>(container, marketing);
    // One record of the products: the store reads its base, the game's shop the products sold for
    // game currencies.
    auto products = App::GameConfigs::LoadFile<App::InGamePurchaseProductsConfig>(
        folder / App::GameConfigs::FileName(PurchaseProductsConfig::AssetName));
    // The record is loaded as the game's derived type but from the file named by the base type's
    // AssetName, so there is one products file and not two.
    CoreExtension::BindCustomClass<App::InGamePurchaseProductsConfig>(container, products);
    // The converted pointer shares ownership with the row above, so both types resolve to the same
    // object. Loading the file a second time for the base would give the store and the shop
    // separate records that could drift apart.
    container.Bind<PurchaseProductsConfig>().FromInstance(std::shared_ptr<PurchaseProductsConfig>(products));
}

} // namespace Veltrane::Core
