#include "core/startup/SceneTools.h"

#include "platform/io/AssetLoader.h"

namespace Veltrane::Core {

namespace Detail {

Platform::Task<Platform::Scene> LoadSceneAdditive(Platform::SceneManager& scenes, std::string sceneName) {
    Platform::Scene scene = co_await scenes.LoadSceneAsync(sceneName, Platform::LoadSceneMode::Additive);
    if (!scene.IsValid()) {
        throw Platform::InvalidOperationException("Can't load scene " + sceneName);
    }
    co_return scene;
}

} // namespace Detail

Platform::Task<> SceneTools::UnloadScene(Platform::SceneManager& scenes, Platform::Scene scene, Platform::AssetLoader* assets) {
    co_await scenes.UnloadSceneAsync(scene);
    // What the module held is freed before the next one loads.
    if (assets != nullptr) {
        assets->ReleaseUnused();
    }
}

} // namespace Veltrane::Core
