/*
 * Holds the steps of a module's run that don't depend on its token type; the LoadModule template
 * calls them in order. On the way in, the system camera is stacked over the module's cameras
 * before the module's context runs. On the way out, cancellation comes first, then the camera is
 * detached, the context destroyed and the scene unloaded. UnloadModuleAfterFailure walks the same
 * way out from the scene's name alone, since a failed load may have left no context.
 */
#include "core/app/GameApplication.h"

#include "core/app/CameraExtensions.h"
#include "core/startup/SceneExtensions.h"
#include "platform/async/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Veltrane::Core {

void GameApplication::Construct(Platform::OptionalId<"SystemCameraId", Platform::Ref<Platform::Camera>> systemCamera,
                                Platform::Ref<SystemPanelsController> systemPanelsController, Platform::AssetLoader* assets) {
    _systemCamera = systemCamera.value;
    _assets = assets;
    _systemPanelsController = std::move(systemPanelsController);
}

Platform::SceneManager& GameApplication::Scenes() const { return GetGameObject().GetEngine().Scenes(); }

void GameApplication::PrepareGameStart() { StartGame(); }

// Searches the active scene, so LoadModuleInternal calls it before loading the module, while the
// start scene's context is the one to be found.
Platform::SceneContext* GameApplication::FindBaseContext() const {
    return SceneExtensions::FindFirstComponentOfType<Platform::SceneContext>(Scenes().GetActiveScene(), true);
}

void GameApplication::RunModuleContext(Platform::SceneContext& moduleContext, Platform::SceneContext* baseContext,
                                       std::shared_ptr<Platform::IInstaller> sceneInstaller) {
    // Parent and installer go in before Run, so that the module's bindings can draw on the start
    // scene's and on the tokens.
    if (baseContext != nullptr) {
        moduleContext.SetParent(*baseContext);
    }
    moduleContext.AddInstaller(std::move(sceneInstaller));
    moduleContext.Run();
}

void GameApplication::EndModuleCancellation() {
    if (_cancellationToken) {
        // Module code waiting on the token stops here.
        _cancellationToken->Cancel();
        _cancellationToken->Dispose();
        _cancellationToken.reset();
    }
}

Platform::Task<> GameApplication::CloseModule(Platform::Scene baseScene, Platform::Ref<Platform::SceneContext> moduleContext) {
    Platform::SceneContext* context = moduleContext.Get();
    // Panels were awaited since the module was loaded, so the context may be gone by now.
    if (context == nullptr) {
        co_return;
    }
    // The scene is reached through the context, so it is read before the context is destroyed.
    Platform::Scene moduleScene = context->Owner()->GetScene();
    TeardownCameraStack(baseScene, moduleScene);
    // The module's disposables may still need its objects, so they go before the scene does.
    context->Destroy();
    co_await SceneTools::UnloadScene(Scenes(), moduleScene, _assets);
    if (baseScene.IsValid()) {
        Scenes().SetActiveScene(baseScene);
    }
}

Platform::Task<> GameApplication::UnloadModuleAfterFailure(std::string scene) {
    EndModuleCancellation();
    Platform::SceneManager& scenes = Scenes();
    const Platform::Scene own = GetGameObject().GetScene();
    Platform::Scene module = scenes.GetSceneByName(scene);
    // The scene is not valid if the load failed early; the comparison keeps the application from
    // unloading the scene it lives in.
    if (!module.IsValid() || module == own) {
        co_return;
    }
    TeardownCameraStack(own, module);
    if (auto* context = SceneExtensions::FindFirstComponentOfType<Platform::SceneContext>(module, true)) {
        context->Destroy();
    }
    co_await SceneTools::UnloadScene(scenes, module, _assets);
    if (own.IsValid()) {
        scenes.SetActiveScene(own);
    }
}

Platform::Task<> GameApplication::HideSceneTransitionPanel(Platform::CancellationToken cancellationToken) {
    co_await Platform::DelayFrames(10, cancellationToken);
    if (SystemPanelsController* panels = Panels()) {
        co_await panels->HideSceneTransitionPanel();
        co_await panels->HideApplicationSplashPanel();
    }
}

Platform::Task<> GameApplication::ShowSceneTransitionPanel() {
    if (SystemPanelsController* panels = Panels()) {
        co_await panels->ShowSceneTransitionPanel();
    }
}

void GameApplication::SetupCameraStack(const Platform::Scene& moduleScene) {
    Platform::Camera* system = _systemCamera.Get();
    if (system == nullptr) {
        return;
    }
    // A camera stack takes overlay cameras, so the type changes before the system camera is
    // appended to each of the module's base cameras.
    system->SetRenderType(Platform::CameraRenderType::Overlay);
    for (Platform::Camera* camera : Platform::Camera::CamerasOf(moduleScene, true)) {
        if (camera != system && camera->RenderType() == Platform::CameraRenderType::Base) {
            camera->StackAppend(*system);
        }
    }
    // The start scene's UI is drawn over the module's scene.
    CameraExtensions::SetClearDepth(&system->Data(), true);
}

void GameApplication::TeardownCameraStack(const Platform::Scene& baseScene, const Platform::Scene& moduleScene) {
    Platform::Camera* system = _systemCamera.Get();
    if (system == nullptr) {
        return;
    }
    for (Platform::Camera* camera : Platform::Camera::CamerasOf(moduleScene, true)) {
        if (camera->RenderType() == Platform::CameraRenderType::Base) {
            camera->StackRemove(*system);
        }
    }
    // The system camera is still an overlay here and doesn't count. If it is the start scene's
    // only camera, none is found and it becomes the base camera again; otherwise it stays an
    // overlay over the one that is there.
    bool baseHasBaseCamera = false;
    for (Platform::Camera* camera : Platform::Camera::CamerasOf(baseScene, true)) {
        if (camera->RenderType() == Platform::CameraRenderType::Base) {
            baseHasBaseCamera = true;
            break;
        }
    }
    if (!baseHasBaseCamera) {
        system->SetRenderType(Platform::CameraRenderType::Base);
    }
}

// Disabling the application in the middle of a module also stops the code waiting on that module's
// token.
void GameApplication::OnDisable() { EndModuleCancellation(); }

} // namespace Veltrane::Core
