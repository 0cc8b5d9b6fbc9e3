#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/scene/Ref.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// Waits and animations on a clock value (the battle clock's DeltaTime), and the battle's physics
// queries.
class GameUtils {
public:
    static constexpr int RayHits = 5;
    static constexpr int SphereHits = 30;

    // Adds the clock's value after every frame until `duration` is reached; 0 or less completes
    // without a frame. The clock must outlive the wait (the battle's waits end with its token).
    static Platform::Task<> Wait(float duration, const Platform::IReadOnlyReactiveProperty<float>& deltaTime,
                                 Platform::CancellationToken token = {});

    // Moves an animator float to `targetValue` on the clock; the first step is taken at once.
    static Platform::Task<> AnimateFloatAsync(Platform::Ref<Platform::Animator> animator, std::string floatParamName, float targetValue,
                                              float duration, const Platform::AnimationCurve* easeCurve,
                                              const Platform::IReadOnlyReactiveProperty<float>& deltaTime,
                                              Platform::CancellationToken token = {});

    // Components of type T on what a ray from `position` hits (default layers, the first five
    // hits), in hit order; true when any.
    template <class T>
    static bool TryGetObjects(const Platform::PhysicsWorld& world, const glm::vec3& position, const glm::vec3& directionNormalized,
                              float distance, std::vector<T*>& objects) {
        std::array<Platform::RaycastHit, RayHits> hits{};
        const int count = world.RaycastAll(position, directionNormalized, distance, Platform::LayerNames::DefaultRaycastLayers, hits);
        objects.clear();
        return Platform::CollectComponents(std::span<const Platform::RaycastHit>(hits.data(), static_cast<size_t>(count)), objects);
    }

    // The same for a sphere swept up to maxDistance (0 tests what overlaps it) on every named
    // layer, the first thirty hits.
    template <class T>
    static bool TryGetObjectsSphere(const Platform::PhysicsWorld& world, const glm::vec3& position, const glm::vec3& directionNormalized,
                                    float sphereRadius, float maxDistance, std::vector<T*>& objects) {
        std::array<Platform::RaycastHit, SphereHits> hits{};
        const int count =
            world.SphereCastAll(position, directionNormalized, sphereRadius, maxDistance, world.Layers().EveryNamedLayer(), hits);
        objects.clear();
        return Platform::CollectComponents(std::span<const Platform::RaycastHit>(hits.data(), static_cast<size_t>(count)), objects);
    }
};

// Easings of the hero's aiming and the freeze lift.
class EasingCurves {
public:
    static Platform::AnimationCurve InSine();
    static float OutExpo(float t);
};

} // namespace Veltrane::App::Scenes::Game
