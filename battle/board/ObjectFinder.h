#pragma once

#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
class Collider;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

// A contact sphere authored on an object that touches others (a saw blade): what overlaps it on
// its layers, optionally only objects whose root has one tag, or whose root's name contains a
// text (either case).
class ObjectFinder final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(ObjectFinder, "Veltrane.App.Scenes.Game");

    static constexpr int MaxHits = 10;

    void Construct(Platform::PhysicsWorld& physics) { _physics = &physics; }

    // At most MaxHits, in the physics world's order.
    const std::vector<Platform::Collider*>& FindObjects(const glm::vec3& position);

    // Authored. An empty tag or name does not filter.
    float _radius = 1.0f;
    uint32_t _layerMask = ~0u;
    std::string _tag;
    std::string _name;

private:
    Platform::PhysicsWorld* _physics = nullptr;
    // Kept between frames: finding runs every frame of a saw's flight.
    std::vector<Platform::Collider*> _found;
};

} // namespace Veltrane::App::Scenes::Game
