#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/scene/PrefabRegistry.h"

#include <string>

namespace Platform {

class AssetLoader;
class GameObject;

// The asset of a template key (AssetLoader kind "Template"): templates are builder functions of
// the PrefabRegistry, so the asset is only their key; a handle on it keeps it "loaded".
struct TemplateAsset {
    std::string key;
};

// Loads the template asset `key` and makes an instance under `parent` (null: a root of the active
// scene). The instance holds the template's handle until it is destroyed (ReleaseInstance or any
// other destroy), so the loader's live-handle count goes back when the panel is gone.
// Ends with KeyNotFoundException for an unknown key, and with OperationCanceledException when
// `token` is cancelled or `parent` is destroyed before the load completes (nothing is then held).
Task<GameObject*> InstantiateAsync(AssetLoader& assets, PrefabRegistry& prefabs, std::string key, GameObject* parent,
                                   CancellationToken token = {}, InstantiateOptions options = {});
// The same through the current asset loader and engine.
Task<GameObject*> InstantiateAsync(std::string key, GameObject* parent, CancellationToken token = {});

// Destroys an instance made by InstantiateAsync (its handle is released); false for an object
// that is not one, or already destroyed.
bool ReleaseInstance(GameObject& instance);

} // namespace Platform
