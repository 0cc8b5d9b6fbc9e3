#pragma once

#include "core/startup/SceneExtensions.h"
#include "platform/async/Task.h"
#include "platform/base/Exceptions.h"
#include "platform/di/TypeInfo.h"
#include "platform/io/AssetLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <string>
#include <string_view>

namespace Veltrane::Core {

namespace Detail {
// The class name without namespaces.
template <class T>
std::string ShortTypeName() {
    std::string_view name = Platform::NameOf<T>();
    if (const auto colons = name.rfind("::"); colons != std::string_view::npos) {
        name.remove_prefix(colons + 2);
    }
    return std::string(name);
}
// Loads the scene additively; throws "Can't load scene <name>" when it did not load.
Platform::Task<Platform::Scene> LoadSceneAdditive(Platform::SceneManager& scenes, std::string sceneName);
} // namespace Detail

// Loads and unloads module scenes, with the scene manager of the caller's engine.
struct SceneTools {
    // Loads `sceneName` beside the loaded scenes and returns its first T (inactive objects
    // included). A scene without a T stays loaded and the load fails with
    // "Can't find component of type <T> in scene <name>".
    template <class T>
    static Platform::Task<T*> LoadScene(Platform::SceneManager& scenes, std::string sceneName, bool activeAfterLoad) {
        Platform::Scene scene = co_await Detail::LoadSceneAdditive(scenes, sceneName);
        T* component = SceneExtensions::FindFirstComponentOfType<T>(scene, true);
        if (component == nullptr) {
            throw Platform::InvalidOperationException("Can't find component of type " + Detail::ShortTypeName<T>() + " in scene " +
                                                      scene.Name());
        }
        if (activeAfterLoad) {
            scenes.SetActiveScene(scene);
        }
        co_return component;
    }

    // Destroys the scene's objects, unloads it, then releases the assets nothing uses any more
    // in `assets` (the run's loader; null in a run without one).
    static Platform::Task<> UnloadScene(Platform::SceneManager& scenes, Platform::Scene scene, Platform::AssetLoader* assets);
};

} // namespace Veltrane::Core
