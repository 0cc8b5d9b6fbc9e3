/*
 * Starts the whole ad stack in one constructor and then lets a test step it by hand. Construction
 * builds the panels, runs the container, swaps in a given provider, links the servants and calls
 * Load on each, in that order. It does not wait for the loads, so a new world is still starting
 * up, and Frames, Run and UntilReady carry it forward. Events, Calls and Logged read back what the
 * run has recorded so far.
 */
#pragma once

// The ads as the core installer binds them, over a headless run with the SDK stand-ins, the
// system panels and the loopback connectivity peers: consent, the SDK start-up and analytics
// servants, the ad service and the rewarded-ad flow, injected by a container and loaded in
// dependency order.

#include "core/app/ApplicationLifecycle.h"
#include "core/data/AppData.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/CoreExtension.h"
#include "core/startup/UserInfo.h"
#include "core/systempanels/SpinnerServant.h"
#include "core/systempanels/SystemPanelTemplates.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/di/Context.h"
#include "platform/io/PreferenceStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/SdkServices.h"
#include "platform/testing/NetworkSteps.h"
#include "platform/ui/UiSystem.h"
#include "services/ads/AdServant.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsServant.h"
#include "services/analytics/AppMetricaNetwork.h"
#include "services/analytics/FirebaseAnalyticsNetwork.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/sdk/AppMetricaServant.h"
#include "services/sdk/FirebaseServant.h"
#include "services/sdk/GDPRServant.h"
#include "tests/core/support/RunWorld.h"
#include "tests/core/support/UiTestSupport.h"
#include "tests/services/ads/FakeAdProvider.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace AdTests {

using namespace Veltrane::Core;

inline Platform::RuntimeOptions AdsRun(std::map<std::string, std::string> settings) {
    Platform::RuntimeOptions options = CoreUiTests::QuietRun();
    // Assigning replaces the whole map, so overrides already set by QuietRun would not be kept.
    options.settingsOverrides = std::move(settings);
    return options;
}

struct AdsWorld {
    using Settings = std::map<std::string, std::string>;
    // `provider`: used instead of the platform's (none: the platform's own).
    explicit AdsWorld(Settings settings = {}, std::shared_ptr<IAdProvider> provider = nullptr) : run(AdsRun(std::move(settings))) {
        // The canvas, panels and lifecycle are built by hand first, because the installer below
        // binds these existing objects as instances.
        SystemPanelTemplates::BuildSystemCanvas(root, panels, Platform::RenderSystem::TryCurrent());
        lifecycle = &scene.CreateGameObject("ApplicationLifecycle").AddComponent<ApplicationLifecycle>();
        lifecycle->Construct(run.Clock(), Platform::Input::TryCurrent());
        // Filled before context.Run, since the container binds these same shared objects and
        // servants may read them from then on.
        marketing->RewardedVideoAdUnitId = "rewarded-unit";
        marketing->InterstitalAdUnitId = "interstitial-unit";
        marketing->BannerAdUnitId = "banner-unit";
        marketing->LevelPlayAppKeyAndroid = "ads-placeholder-key";
        marketing->TenjinKey = "attribution-placeholder-key";
        sdkConfig->SetAppMetricaApiKey("analytics-placeholder-key");
        context.AddInstaller(std::make_shared<CoreUiTests::LambdaInstaller>([this](Platform::Container& c) {
            c.BindInterfacesAndSelfTo<AddressablePanelController>().NonLazy();
            c.Bind<Platform::Transform>().WithId("SystemPanelsRoot").FromInstance(&root.GetTransform());
            c.BindInterfacesAndSelfTo<SystemPanelsController>().FromInstance(&panels).NonLazy();
            c.BindInterfacesAndSelfTo<ApplicationLifecycle>().FromInstance(lifecycle);
            c.Bind<AppData>().FromInstance(appData);
            c.Bind<MarketingConfig>().FromInstance(marketing);
            c.Bind<SDKConfig>().FromInstance(sdkConfig);
            CoreExtension::BindServant<FirebaseAnalyticsNetwork>(c);
            CoreExtension::BindServant<AppMetricaNetwork>(c);
            CoreExtension::BindServant<AnalyticsServant>(c);
            CoreExtension::BindServant<FirebaseServant>(c);
            CoreExtension::BindServant<AppMetricaServant>(c);
            CoreExtension::BindServant<InternetConnectionServant>(c);
            CoreExtension::BindServant<SpinnerServant>(c);
            CoreExtension::BindServant<GDPRServant>(c);
            CoreExtension::BindServant<AdServant>(c);
            CoreExtension::BindServant<ShowRewardedAdServant>(c);
            CoreExtension::BindServant<UserInfo>(c);
        }));
        context.Run();
        Platform::Container& c = context.GetContainer();
        ads = c.Resolve<AdServant>();
        flow = c.Resolve<ShowRewardedAdServant>();
        network = c.Resolve<InternetConnectionServant>();
        gdpr = c.Resolve<GDPRServant>();
        // The swap has to come before the Load calls below, or the service could start the
        // platform's provider first. The pointer is moved from and must not be used after this.
        if (provider) {
            ads->UseProvider(std::move(provider));
        }
        servants = c.ResolveAll<Servant>();
        // Two separate passes: each servant has looked up its dependencies in the full list before
        // the first Load begins.
        for (const auto& servant : servants) {
            servant->CollectDependencies(servants);
        }
        for (const auto& servant : servants) {
            // The tasks are kept, not awaited. With a hanging consent alert, waiting here would
            // never end.
            loads.push_back(servant->Load());
        }
    }
    // The body of a destructor runs before members are destroyed, so the run quits while the
    // container, scene and panels still exist.
    ~AdsWorld() { run.Quit(); }

    void Frames(int count) { run.RunFrames(count); }
    template <class T>
    bool Run(const Platform::Task<T>& task, int frames = 1200) {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            Frames(1);
        }
        return task.IsCompleted();
    }
    // Until the ads are ready (consent, connectivity and the provider's start).
    bool UntilReady(int frames = 600) {
        // Polls the state once a frame for up to ten seconds by default and returns false if it
        // never turns Ready, so callers should assert the result.
        for (int i = 0; i < frames && ads->CurrentProviderState() != AdServant::ProviderState::Ready; ++i) {
            Frames(1);
        }
        return ads->CurrentProviderState() == AdServant::ProviderState::Ready;
    }
    void SetOnline(bool online) {
        // The simulation flag means offline, hence the negation: SetOnline(false) passes true. The
        // forced check then brings the published state up to date before it is compared. A failed
        // ASSERT leaves only this method, and the calling test goes on.
        network->SetInternetSimulation(!online);
        ASSERT_TRUE(Run(network->CheckInternetOnce({})));
        ASSERT_EQ(network->IsConnected().Value(), online);
    }
    Platform::SdkServices& Sdk() { return run.Sdk(); }
    size_t Calls(const std::string& name, const Platform::SdkArgs& args = {}) { return Sdk().Records().Find(name, args).size(); }
    std::vector<std::string> Events(const char* file) {
        std::vector<std::string> names;
        for (const Platform::SdkCall& call : Sdk().Records().Calls()) {
            // Keeps the order of recording, repeats included. A matching record must have at least
            // one argument, as front() is read unchecked.
            if (call.name == file) {
                names.push_back(call.args.front().second);
            }
        }
        return names;
    }
    bool Logged(const std::string& part) const {
        // Matches any part of a logged text. The cast is there because LogRecord is called from a
        // const method; run itself is not a const object, so casting is allowed.
        for (const std::string& text : const_cast<Platform::Runtime&>(run).LogRecord()->Texts()) {
            if (text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declaration order matters: the initializers below use run, then scene, then root, so run
    // comes first and is destroyed last.
    Platform::Runtime run;
    Platform::NetworkSteps networkSteps{run};
    // An existing UI system is reused; otherwise the world makes its own on this run's engine.
    std::unique_ptr<Platform::UiSystem> ownUi =
        Platform::UiSystem::TryCurrent() ? nullptr : std::make_unique<Platform::UiSystem>(run.GetEngine());
    // Entered only for an own UI system. Declared after ownUi, the scope ends before the system it
    // refers to is destroyed.
    std::optional<Platform::UiSystem::Scope> uiScope =
        ownUi ? std::optional<Platform::UiSystem::Scope>(std::in_place, *ownUi) : std::nullopt;
    Platform::Scene scene = run.GetEngine().Scenes().CreateScene("StartScene");
    Platform::GameObject& root = scene.CreateGameObject("SystemPanelsRoot");
    SystemPanelsController& panels = root.AddComponent<SystemPanelsController>();
    ApplicationLifecycle* lifecycle = nullptr;
    std::shared_ptr<AppData> appData = std::make_shared<AppData>();
    std::shared_ptr<MarketingConfig> marketing = std::make_shared<MarketingConfig>();
    std::shared_ptr<SDKConfig> sdkConfig = std::make_shared<SDKConfig>();
    Platform::Context context;
    std::shared_ptr<AdServant> ads;
    std::shared_ptr<ShowRewardedAdServant> flow;
    std::shared_ptr<InternetConnectionServant> network;
    std::shared_ptr<GDPRServant> gdpr;
    std::vector<std::shared_ptr<Servant>> servants;
    std::vector<Platform::Task<>> loads;
};

} // namespace AdTests
