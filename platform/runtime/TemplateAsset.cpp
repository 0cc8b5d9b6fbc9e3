/*
 * Loads a template through the asset loader, has the prefab registry build an instance of it, and
 * ties the loaded handle to that instance's lifetime. Both public overloads end in one coroutine,
 * which marks the new root with a private component. ReleaseInstance later looks for that mark to
 * tell these instances from other objects.
 */
#include "platform/runtime/TemplateAsset.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/io/AssetLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Platform {
namespace {

// Marks an instance made from a template asset (ReleaseInstance checks for it).
class TemplateInstance final : public Component {};

// The coroutine goes on after its caller has returned, so key, token and options are taken by
// value. The loader and registry are plain pointers and must outlive the task.
Task<GameObject*> Instantiate(AssetLoader* assets, PrefabRegistry* prefabs, std::string key, Ref<GameObject> parent, bool hasParent,
                              CancellationToken token, InstantiateOptions options) {
    AssetHandle handle = co_await assets->LoadAsync(key, token);
    if (handle.Get<TemplateAsset>() == nullptr) {
        throw KeyNotFoundException("The asset '" + key + "' is not a template");
    }
    // A null Ref alone is ambiguous after the wait: hasParent separates "no parent was asked for"
    // from "the parent is gone", which must not turn into a root instance.
    if (hasParent && !parent) {
        throw OperationCanceledException("The parent of '" + key + "' was destroyed while it loaded");
    }
    auto before = std::move(options.beforeActivate);
    // The mark is added before the caller's own callback runs, so that callback already sees a
    // releasable instance.
    options.beforeActivate = [&](GameObject& root) {
        root.AddComponent<TemplateInstance>();
        if (before) {
            before(root);
        }
    };
    GameObject* instance = &prefabs->Instantiate(key, parent.Get(), options);
    // Held for as long as the instance lives.
    instance->Lifetime().Keep(std::move(handle));
    co_return instance;
}

} // namespace

Task<GameObject*> InstantiateAsync(AssetLoader& assets, PrefabRegistry& prefabs, std::string key, GameObject* parent,
                                   CancellationToken token, InstantiateOptions options) {
    // The raw parent pointer becomes a Ref here, before the first wait, so its destruction during
    // the load can be noticed.
    return Instantiate(&assets, &prefabs, std::move(key), Ref<GameObject>(parent), parent != nullptr, std::move(token), std::move(options));
}

Task<GameObject*> InstantiateAsync(std::string key, GameObject* parent, CancellationToken token) {
    return InstantiateAsync(AssetLoader::Current(), Engine::Current().Prefabs(), std::move(key), parent, std::move(token));
}

bool ReleaseInstance(GameObject& instance) {
    // An instance already being destroyed also gives false, so a release from within its own
    // teardown does not start a second one.
    if (instance.IsDestroyed() || instance.IsBeingDestroyed() || instance.GetComponent<TemplateInstance>() == nullptr) {
        return false;
    }
    instance.Destroy();
    return true;
}

} // namespace Platform
