#pragma once

#include "platform/scene/Handle.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;
namespace Detail {
class SceneData;
}

// A handle to a loaded scene (copyable value, like a scene struct of an engine). It reads as
// invalid once the scene is unloaded; a default-constructed one is invalid.
class Scene {
public:
    Scene() = default;

    bool IsValid() const noexcept { return Data() != nullptr; }
    // Valid and its builder has finished.
    bool IsLoaded() const noexcept;
    // Empty for an invalid scene.
    const std::string& Name() const noexcept;
    // -1 for scenes made at run time and for an invalid scene.
    int BuildIndex() const noexcept;

    size_t RootCount() const noexcept;
    GameObject& Root(size_t index) const;
    // A copy of the root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;

    // A new root object at the end of the roots. Throws for an invalid scene.
    GameObject& CreateGameObject(std::string name);

    bool operator==(const Scene& other) const noexcept { return _block.Get() == other._block.Get(); }

    Detail::SceneData* Data() const noexcept;

private:
    friend class SceneManager;
    friend class GameObject;
    explicit Scene(Detail::SceneData* data);
    Detail::HandlePtr _block;
};

} // namespace Platform
