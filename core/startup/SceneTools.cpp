#include "core/startup/SceneTools.h"

#include "platform/io/AssetLoader.h"

namespace Veltrane::Core {

namespace Detail {

Platform::Task<Platform::Scene> LoadSceneAdditive(std::string sceneName) {
    Platform::SceneManager& scenes = Platform::Engine::Current().Scenes();
    Platform::Scene scene = co_await scenes.LoadSceneAsync(sceneName, Platform::LoadSceneMode::Additive);
    if (!scene.IsValid()) {
        throw Platform::InvalidOperationException("Can't load scene " + sceneName);
    }
    co_return scene;
}

} // namespace Detail

Platform::Task<> SceneTools::UnloadScene(Platform::Scene scene) {
    co_await Platform::Engine::Current().Scenes().UnloadSceneAsync(scene);
    // What the module held is freed before the next one loads.
    if (Platform::AssetLoader* assets = Platform::AssetLoader::TryCurrent()) {
        assets->ReleaseUnused();
    }
}

} // namespace Veltrane::Core
