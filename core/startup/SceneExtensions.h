#pragma once

#include "platform/scene/Queries.h"
#include "platform/scene/Scene.h"

#include <utility>

namespace Veltrane::Core {

// Component searches over one loaded scene: roots in order, each root's subtree depth first.
// An invalid scene yields nothing; the searches never fail.
struct SceneExtensions {
    // Lazy: walking stops where the caller stops.
    template <class T>
    static Platform::ComponentsOfType<T> FindComponentsOfType(const Platform::Scene& scene, bool includeInactive) {
        return Platform::FindComponentsOfType<T>(scene, includeInactive);
    }

    // Null when there is none.
    template <class T>
    static T* FindFirstComponentOfType(const Platform::Scene& scene, bool includeInactive) {
        return Platform::FindFirstComponentOfType<T>(scene, includeInactive);
    }

    template <class T, class Predicate>
    static T* FindFirstComponentOfType(const Platform::Scene& scene, Predicate&& predicate, bool includeInactive) {
        return Platform::FindFirstComponentOfType<T>(scene, std::forward<Predicate>(predicate), includeInactive);
    }
};

} // namespace Veltrane::Core
