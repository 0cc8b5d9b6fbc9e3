#pragma once

#include "core/app/SceneInstaller.h"
#include "core/app/SceneToken.h"
#include "core/startup/SceneTools.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Id.h"
#include "platform/di/Injector.h"
#include "platform/di/SceneContext.h"
#include "platform/io/AssetLoader.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Veltrane::Core {

// The application object of the start scene. The game itself happens in module scenes that are
// loaded beside the start scene one at a time: LoadModule loads one, hands it a fresh result
// token and cancellation token through its own scene context (a child of the start scene's),
// stacks the system camera over the module's cameras, hides the transition panel, waits for the
// module to finish its token, then shows the panel again, takes the camera back and unloads it.
class GameApplication : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(GameApplication, "Veltrane.Core");

    static constexpr std::string_view SystemPanelsRoot = "SystemPanelsRoot";
    static constexpr std::string_view SystemCameraId = "SystemCameraId";

    // Injection. The system camera may be absent: camera stacking is then skipped.
    // `assets`: the run's loader, whose unused assets go with each module (null without one).
    void Construct(Platform::OptionalId<"SystemCameraId", Platform::Ref<Platform::Camera>> systemCamera,
                   Platform::Ref<SystemPanelsController> systemPanelsController, Platform::AssetLoader* assets);

    // Binds the object as its concrete class (the core installer binds it as GameApplication).
    virtual void BindConcreteClass(Platform::Container& container) = 0;

    // Called once by start-up, after every servant has loaded.
    void PrepareGameStart();

    // Runs a module scene; completes with its token after the module has been unloaded.
    template <class TSceneToken>
    Platform::Task<std::shared_ptr<TSceneToken>> LoadModule(std::string scene) {
        static_assert(std::is_base_of_v<SceneToken, TSceneToken>, "a module's token is a SceneToken");
        co_return co_await LoadModuleInternal<TSceneToken>(std::move(scene));
    }

    // After a module failed to load or to run: ends its cancellation, takes the camera back and
    // unloads the module scene if it is still loaded (never the application's own scene).
    Platform::Task<> UnloadModuleAfterFailure(std::string scene);

    void SetupCameraStack(const Platform::Scene& moduleScene);
    void TeardownCameraStack(const Platform::Scene& baseScene, const Platform::Scene& moduleScene);

    // The module that is running has one; null between modules.
    const std::optional<Platform::CancellationTokenSource>& ModuleCancellation() const noexcept { return _cancellationToken; }

protected:
    virtual void StartGame() = 0;
    // After the module's context has run: ten frames, then the transition and splash panels go.
    virtual Platform::Task<> HideSceneTransitionPanel(Platform::CancellationToken cancellationToken);
    virtual Platform::Task<> ShowSceneTransitionPanel();

    void OnDisable() override;

    SystemPanelsController* Panels() const { return _systemPanelsController.Get(); }

private:
    template <class TSceneToken>
    Platform::Task<std::shared_ptr<TSceneToken>> LoadModuleInternal(std::string scene);

    // Steps shared by every token type.
    Platform::SceneContext* FindBaseContext() const;
    // The scene manager of the engine this application lives in.
    Platform::SceneManager& Scenes() const;
    void RunModuleContext(Platform::SceneContext& moduleContext, Platform::SceneContext* baseContext,
                          std::shared_ptr<Platform::IInstaller> sceneInstaller);
    void EndModuleCancellation();
    Platform::Task<> CloseModule(Platform::Scene baseScene, Platform::Ref<Platform::SceneContext> moduleContext);

    Platform::Ref<Platform::Camera> _systemCamera;
    Platform::Ref<SystemPanelsController> _systemPanelsController;
    Platform::AssetLoader* _assets = nullptr;
    std::optional<Platform::CancellationTokenSource> _cancellationToken;
};

template <class TSceneToken>
Platform::Task<std::shared_ptr<TSceneToken>> GameApplication::LoadModuleInternal(std::string scene) {
    auto token = std::make_shared<TSceneToken>();
    _cancellationToken.emplace();
    Platform::CancellationToken moduleToken = _cancellationToken->Token();
    Platform::SceneContext* baseContext = FindBaseContext();
    Platform::Scene baseScene = baseContext != nullptr ? baseContext->Owner()->GetScene() : Platform::Scene();

    Platform::SceneContext* loaded = co_await SceneTools::LoadScene<Platform::SceneContext>(Scenes(), scene, true);
    Platform::Ref<Platform::SceneContext> moduleContext(loaded);
    SetupCameraStack(loaded->Owner()->GetScene());
    RunModuleContext(*loaded, baseContext, std::make_shared<SceneInstaller<TSceneToken>>(token, moduleToken));

    co_await HideSceneTransitionPanel(moduleToken);
    co_await token->WaitForResult();
    EndModuleCancellation();
    co_await ShowSceneTransitionPanel();
    co_await CloseModule(baseScene, moduleContext);
    co_return token;
}

} // namespace Veltrane::Core
