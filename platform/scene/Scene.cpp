/*
 * Resolves a Scene through a handle block to the SceneData behind it. SceneData points the block
 * at itself when built and clears that pointer when destroyed; the Scene methods look it up
 * through Data() on each call, so they notice an unload at once. Plain queries then fall back to
 * neutral values, while Root and CreateGameObject throw.
 */
#include "platform/scene/Scene.h"

#include "platform/base/Exceptions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneData.h"

namespace Platform {

namespace Detail {

SceneData::SceneData(Engine& engine_, std::string name_, int buildIndex_, uint32_t id_)
    : engine(engine_), name(std::move(name_)), buildIndex(buildIndex_), id(id_), handle(new HandleBlock) {
    handle->object = this;
}

SceneData::~SceneData() {
    // Cleared in the destructor body, before the members go, so handles already read as invalid
    // while `roots` destroys what it still owns.
    handle->object = nullptr;
    handle->Release();
}

} // namespace Detail

Scene::Scene(Detail::SceneData* data) {
    if (data) {
        _block = Detail::HandlePtr(data->handle, true);
    }
}

Detail::SceneData* Scene::Data() const noexcept { return _block ? static_cast<Detail::SceneData*>(_block->object) : nullptr; }

bool Scene::IsLoaded() const noexcept {
    const Detail::SceneData* data = Data();
    return data && data->loaded;
}

// For a valid scene the reference points into SceneData and ends with it; copy the name to keep it
// past an unload.
const std::string& Scene::Name() const noexcept {
    static const std::string empty;
    const Detail::SceneData* data = Data();
    return data ? data->name : empty;
}

int Scene::BuildIndex() const noexcept {
    const Detail::SceneData* data = Data();
    return data ? data->buildIndex : -1;
}

size_t Scene::RootCount() const noexcept {
    const Detail::SceneData* data = Data();
    return data ? data->roots.size() : 0;
}

GameObject& Scene::Root(size_t index) const {
    const Detail::SceneData* data = Data();
    if (!data || index >= data->roots.size()) {
        throw ArgumentOutOfRangeException("Root index " + std::to_string(index) + " out of range for scene '" + Name() + "'");
    }
    return *data->roots[index];
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    if (const Detail::SceneData* data = Data()) {
        result.reserve(data->roots.size());
        for (const auto& root : data->roots) {
            result.push_back(root.get());
        }
    }
    return result;
}

GameObject& Scene::CreateGameObject(std::string name) {
    // Tests for data, not for `loaded`, so a builder can fill its scene while it is still being
    // built.
    Detail::SceneData* data = Data();
    if (!data) {
        throw InvalidOperationException("Can't create '" + name + "' in a scene that is not loaded");
    }
    // DoUnload runs until `roots` is empty, so no root may be added meanwhile.
    if (data->unloading) {
        throw InvalidOperationException("Can't create '" + name + "' in the scene '" + data->name + "' while it unloads");
    }
    return GameObject::Create(data->engine, data, nullptr, std::move(name), false);
}

} // namespace Platform
