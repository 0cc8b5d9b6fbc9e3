/*
 * Stores template builders by key and turns them into live objects. The public entry points only
 * choose the target and check their own preconditions; they all end in Make, which takes either a
 * parent or a scene. Make builds the root under an activation hold, applies the caller's
 * adjustments and options in a fixed order, and lets the object wake only once everything has
 * succeeded.
 */
#include "platform/scene/PrefabRegistry.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneData.h"
#include "platform/scene/SceneManager.h"

namespace Platform {

void PrefabRegistry::Register(std::string key, PrefabBuilder builder) {
    if (!builder) {
        throw ArgumentNullException("The builder of the template '" + key + "' is empty");
    }
    if (_builders.contains(key)) {
        throw ArgumentException("A template is registered already under the key '" + key + "'");
    }
    _builders.emplace(std::move(key), std::move(builder));
}

// The map's std::less<> comparator allows the search by string_view without building a
// std::string.
bool PrefabRegistry::IsRegistered(std::string_view key) const { return _builders.find(key) != _builders.end(); }

GameObject& PrefabRegistry::Instantiate(std::string_view key, GameObject* parent, const InstantiateOptions& options) {
    if (parent) {
        return Make(key, nullptr, parent, options, {});
    }
    Scene active = _engine.Scenes().GetActiveScene();
    if (!active.IsValid()) {
        throw InvalidOperationException("Can't instantiate '" + std::string(key) + "': no scene is active");
    }
    return Make(key, active.Data(), nullptr, options, {});
}

// Both options are always set, so leaving out `rotation` still replaces the builder's rotation
// with the identity in world space.
GameObject& PrefabRegistry::Instantiate(std::string_view key, GameObject* parent, const glm::vec3& position, const glm::quat& rotation) {
    InstantiateOptions options;
    options.position = position;
    options.rotation = rotation;
    return Instantiate(key, parent, options);
}

GameObject& PrefabRegistry::Instantiate(std::string_view key, Scene scene, const InstantiateOptions& options) {
    if (!scene.IsValid()) {
        throw InvalidOperationException("Can't instantiate '" + std::string(key) + "' in a scene that is not loaded");
    }
    return Make(key, scene.Data(), nullptr, options, {});
}

GameObject& PrefabRegistry::Clone(const GameObject& original, GameObject* parent, const InstantiateOptions& options) {
    if (original.IsDestroyed()) {
        throw InvalidOperationException("Can't copy the destroyed GameObject '" + original.Name() + "'");
    }
    if (original.TemplateKey().empty()) {
        throw InvalidOperationException("'" + original.Name() + "' was not made from a template and can't be copied");
    }
    const Transform& from = original.GetTransform();
    // Captures by reference, which is enough because Make runs it before returning. A copy of an
    // inactive original stays inactive after the hold ends, so its Awake waits for activation.
    auto adjust = [&original, &from](GameObject& root) {
        root.SetName(original.Name());
        root.SetTag(original.Tag());
        root.SetLayer(original.Layer());
        root.GetTransform().SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
        root.GetTransform().SetLocalScale(from.LocalScale());
        root.SetActive(original.ActiveSelf());
    };
    // Without a parent the copy goes to the original's scene, which need not be the active one.
    Detail::SceneData* scene = parent ? nullptr : original._scene;
    return Make(original.TemplateKey(), scene, parent, options, adjust);
}

GameObject& PrefabRegistry::Make(std::string_view key, Detail::SceneData* scene, GameObject* parent, const InstantiateOptions& options,
                                 const std::function<void(GameObject&)>& adjust) {
    auto it = _builders.find(key);
    if (it == _builders.end()) {
        throw KeyNotFoundException("No template is registered under the key '" + std::string(key) + "'");
    }
    // `scene` is read only when there is no parent, so callers passing a null parent must supply a
    // scene.
    if (parent) {
        parent->ThrowIfDestroyed("Instantiate under");
    } else if (scene->unloading) {
        throw InvalidOperationException("Can't instantiate '" + std::string(key) + "' in the unloading scene '" + scene->name + "'");
    }
    GameObject& root = GameObject::Create(_engine, scene, parent, it->first, true);
    // While an object is held, ComputeActive reports false for it, and children follow their
    // parent's state.
    ActivationHold hold(root, ActivationHold::Adopt{});
    root._templateKey = it->first;
    try {
        // The order decides who wins: a pose in `options` overrides the one Clone copied, and
        // beforeActivate sees the final pose. The builder may register further templates, since
        // inserting into a std::map keeps `it` valid.
        it->second(root);
        if (adjust) {
            adjust(root);
        }
        if (options.position) {
            root.GetTransform().SetPosition(*options.position);
        }
        if (options.rotation) {
            root.GetTransform().SetRotation(*options.rotation);
        }
        if (options.beforeActivate) {
            options.beforeActivate(root);
        }
    } catch (...) {
        // Destroyed while still held: nothing of the half-made instance ever wakes.
        root.Destroy();
        throw;
    }
    // Outside the try block: a throwing Awake or OnEnable is logged by Lifecycle::Call and does
    // not destroy the instance.
    hold.Release();
    return root;
}

} // namespace Platform
