#pragma once

#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <string>

namespace Veltrane::App::Scenes::Game {

// The pools of a battle factory, one per kind, bound per battle under the kind's name.
template <class TKind, class TPool>
class KindPools {
public:
    // Keeps the pool of `kind` unless it has one; no pool bound under the name throws the
    // container's resolution error.
    void Resolve(Platform::Container& container, TKind kind) {
        if (!_pools.contains(kind)) {
            _pools[kind] = container.Resolve<TPool>(Platform::Enums::ToString(kind));
        }
    }

    // An instance of `kind`, active, under `parent` at `position` with no rotation.
    // The same for a pool that may be missing (its template skipped at binding): none is kept.
    void TryResolve(Platform::Container& container, TKind kind) {
        if (!_pools.contains(kind)) {
            if (std::shared_ptr<TPool> pool = container.TryResolve<TPool>(Platform::Enums::ToString(kind))) {
                _pools[kind] = pool;
            }
        }
    }

    template <class T>
    T& Spawn(TKind kind, Platform::Transform* parent, const glm::vec3& position) {
        const auto found = _pools.find(kind);
        std::shared_ptr<TPool> pool = found != _pools.end() ? found->second.lock() : nullptr;
        if (!pool) {
            throw Platform::KeyNotFoundException("No pool for " + Platform::Enums::ToString(kind));
        }
        T& instance = pool->Spawn();
        instance.GetGameObject().SetParent(parent != nullptr ? &parent->GetGameObject() : nullptr);
        instance.GetTransform().SetPositionAndRotation(position, glm::quat(1, 0, 0, 0));
        return instance;
    }

    template <class T>
    bool Despawn(TKind kind, T& instance) {
        const auto found = _pools.find(kind);
        // A battle's pools go with its container, which may come before its objects' last returns.
        std::shared_ptr<TPool> pool = found != _pools.end() ? found->second.lock() : nullptr;
        if (!pool) {
            return false;
        }
        pool->Despawn(instance);
        return true;
    }

    bool Has(TKind kind) const { return _pools.contains(kind); }

private:
    std::map<TKind, std::weak_ptr<TPool>> _pools;
};

} // namespace Veltrane::App::Scenes::Game
