#pragma once

#include "platform/base/Geometry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <memory>
#include <span>
#include <vector>

namespace Platform {

class Engine;

// A collider on a GameObject: a shape in the object's local space, placed in the world by the
// object's transform (position, rotation, lossy scale) and found by the physics world's queries
// while the component is enabled on an active object, on the object's layer.
//
// The record joins the current PhysicsWorld when the component wakes (Awake) and leaves it when
// the component is destroyed, so its creation order - the order of ties in query results - is
// its wake order. The world reads the transform and the layer during the frame's physics
// bookkeeping (AttachPhysicsBookkeeping), when the collider is enabled and when its shape
// changes: a move made during a frame is seen by queries after that frame's bookkeeping (call
// SyncTransforms to see it sooner).
class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderKind Kind() const = 0;

    // Whether queries can find it now (enabled on an active object, in a world).
    bool IsQueryable() const;
    // World bounds as last placed (after the latest bookkeeping or sync); empty at the object's
    // position before the collider wakes.
    Bounds GetBounds() const;
    ColliderId Id() const noexcept { return _id; }
    // The world it belongs to (null before Awake or once that world is gone).
    PhysicsWorld* World() const;

    // Reads the object's pose, layer and activity into the world record.
    void SyncToWorld();

protected:
    Collider() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The local shape, as the subclass holds it.
    virtual ColliderShape LocalShape() const = 0;
    // Subclasses call this after a change of their shape.
    void ShapeChanged();

private:
    friend void SyncTransforms(PhysicsWorld& world);

    void Leave();
    // SyncToWorld once the collider is known to be in `world` and attached.
    void PlaceIn(PhysicsWorld& world);

    WeakRef<PhysicsWorld> _world;
    ColliderId _id;
    // The transform's change stamp at the last placement (0: place on the next sync).
    uint64_t _placedStamp = 0;
    // The layer and state last given to the world, as layer * 2 + enabled (-1: give them on the
    // next sync).
    int _placedState = -1;
};

class SphereCollider final : public Collider {
public:
    ColliderKind Kind() const override { return ColliderKind::Sphere; }
    const glm::vec3& Center() const noexcept { return _center; }
    void SetCenter(const glm::vec3& center);
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);

protected:
    ColliderShape LocalShape() const override { return ColliderShape::Sphere(_radius, _center); }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

// Oriented by the object's rotation.
class BoxCollider final : public Collider {
public:
    ColliderKind Kind() const override { return ColliderKind::Box; }
    const glm::vec3& Center() const noexcept { return _center; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& Size() const noexcept { return _size; }
    void SetSize(const glm::vec3& size);

protected:
    ColliderShape LocalShape() const override { return ColliderShape::Box(_size, _center); }

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

class CapsuleCollider final : public Collider {
public:
    ColliderKind Kind() const override { return ColliderKind::Capsule; }
    const glm::vec3& Center() const noexcept { return _center; }
    void SetCenter(const glm::vec3& center);
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);
    // End to end, caps included.
    float Height() const noexcept { return _height; }
    void SetHeight(float height);
    // The local axis it lies along: 0 = X, 1 = Y, 2 = Z (others are clamped).
    int Direction() const noexcept { return _direction; }
    void SetDirection(int direction);

protected:
    ColliderShape LocalShape() const override { return ColliderShape::Capsule(_radius, _height, _direction, _center); }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

// Brings every collider of the world up to date with its object (the physics bookkeeping).
void SyncTransforms(PhysicsWorld& world);

// Runs SyncTransforms in the engine's Physics phase every frame until the handle is disposed.
// The world must outlive the handle.
Disposable AttachPhysicsBookkeeping(Engine& engine, PhysicsWorld& world);

// The component T on the object of a hit or a collider, or nullptr.
template <class T>
T* GetComponentOf(const Collider* collider) {
    return collider && !collider->IsDestroyed() ? collider->GetGameObject().GetComponent<T>() : nullptr;
}
template <class T>
T* GetComponentOf(const RaycastHit& hit) {
    return GetComponentOf<T>(hit.collider);
}

// Appends, in hit order, the component T of every hit object that has one; true when any was
// added.
template <class T>
bool CollectComponents(std::span<const RaycastHit> hits, std::vector<T*>& out) {
    size_t before = out.size();
    for (const RaycastHit& hit : hits) {
        if (T* component = GetComponentOf<T>(hit)) {
            out.push_back(component);
        }
    }
    return out.size() > before;
}
template <class T>
bool CollectComponents(std::span<Collider* const> colliders, std::vector<T*>& out) {
    size_t before = out.size();
    for (const Collider* collider : colliders) {
        if (T* component = GetComponentOf<T>(collider)) {
            out.push_back(component);
        }
    }
    return out.size() > before;
}

} // namespace Platform
