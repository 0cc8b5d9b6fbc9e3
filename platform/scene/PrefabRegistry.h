#pragma once

#include "platform/base/Exceptions.h"
#include "platform/scene/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Platform {

class Engine;
class Scene;

// Fills a template instance: the root is made (named after the key) and handed in; the builder
// adds components and children and sets their authored fields. Nothing wakes while it runs.
using PrefabBuilder = std::function<void(GameObject& root)>;

struct InstantiateOptions {
    // World pose of the root; without them the root keeps what the builder gave it (local values
    // under the parent).
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    // Runs after the builder and before anything wakes (Awake, OnEnable): a container injects
    // every component here.
    std::function<void(GameObject& root)> beforeActivate;
};

// Templates (prefabs): builder functions by key, instantiated under a parent.
class PrefabRegistry {
public:
    explicit PrefabRegistry(Engine& engine) : _engine(engine) {}

    // A key registered twice throws ArgumentException.
    void Register(std::string key, PrefabBuilder builder);
    bool IsRegistered(std::string_view key) const;

    // A new instance under `parent` (null: a root of the active scene). An unknown key throws
    // KeyNotFoundException; what the builder or beforeActivate throws destroys the half-made
    // instance and propagates.
    GameObject& Instantiate(std::string_view key, GameObject* parent, const InstantiateOptions& options = {});
    GameObject& Instantiate(std::string_view key, GameObject* parent, const glm::vec3& position,
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    // A new root instance in `scene`.
    GameObject& Instantiate(std::string_view key, Scene scene, const InstantiateOptions& options = {});

    // The instance's root component T (throws InvalidOperationException if the root has none).
    template <class T>
    T& Instantiate(std::string_view key, GameObject* parent, const InstantiateOptions& options = {}) {
        GameObject& root = Instantiate(key, parent, options);
        if (T* component = root.GetComponent<T>()) {
            return *component;
        }
        throw InvalidOperationException("The template '" + std::string(key) + "' has no root component " + typeid(T).name());
    }

    // A copy of an object made from a template: the template is built again under `parent` and the
    // original's name, tag, layer, active flag and local pose are copied onto the new root.
    // Run-time changes to the original's components are not copied. An object not made from a
    // template throws InvalidOperationException.
    GameObject& Clone(const GameObject& original, GameObject* parent, const InstantiateOptions& options = {});

private:
    GameObject& Make(std::string_view key, Detail::SceneData* scene, GameObject* parent, const InstantiateOptions& options,
                     const std::function<void(GameObject&)>& adjust);

    Engine& _engine;
    std::map<std::string, PrefabBuilder, std::less<>> _builders;
};

} // namespace Platform
