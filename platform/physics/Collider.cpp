/*
 * Keeps a record in the physics world for each collider component and copies the object's pose,
 * layer and activity into it. Awake adds the record disabled, OnEnable forces a full placement,
 * and the Physics-phase hook then runs PlaceIn over the world's components each frame. PlaceIn
 * compares a transform stamp and a packed layer state with the last values it wrote, so an unmoved
 * collider costs two comparisons. The shape setters go through ShapeChanged, and Leave ends the
 * link by removing the record. The world is held weakly, so the other methods look it up and check
 * the id before they touch the record.
 */
#include "platform/physics/Collider.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace Platform {

namespace {

ColliderPose PoseOf(const Transform& transform) { return ColliderPose{transform.Position(), transform.Rotation(), transform.LossyScale()}; }

// The NaN test is needed because std::max(NaN, 0.0f) returns its first argument, which would let
// NaN into the shape.
float NonNegative(float v) { return std::isnan(v) ? 0.0f : std::max(v, 0.0f); }

} // namespace

// Leave clears _world, so when OnDestroy has already run, this second call finds no world and
// removes nothing.
Collider::~Collider() { Leave(); }

PhysicsWorld* Collider::World() const { return _world.Get(); }

void Collider::Awake() {
    PhysicsWorld& world = PhysicsWorld::Require();
    _world = world.Weak();
    ColliderDesc desc;
    desc.shape = LocalShape();
    desc.pose = PoseOf(GetTransform());
    desc.layer = GetGameObject().Layer();
    desc.enabled = false; // OnEnable follows when the component is active
    desc.component = this;
    _id = world.Add(desc);
}

void Collider::OnEnable() {
    // Forgetting both cached values makes the sync write everything. The record was last marked
    // disabled by Awake or OnDisable, which PlaceIn's cache does not know about.
    _placedStamp = 0;
    _placedState = -1;
    SyncToWorld();
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = World(); world && world->Contains(_id)) {
        world->SetEnabled(_id, false);
    }
    // SetEnabled bypassed PlaceIn, so the cached state no longer describes the record.
    _placedState = -1;
}

void Collider::OnDestroy() { Leave(); }

void Collider::Leave() {
    if (PhysicsWorld* world = World()) {
        world->Remove(_id);
    }
    _world = {};
    _id = ColliderId{};
    _placedStamp = 0;
    _placedState = -1;
}

void Collider::SyncToWorld() {
    PhysicsWorld* world = World();
    // The owner is checked too, because PlaceIn goes straight to the game object.
    if (!world || !world->Contains(_id) || !Owner()) {
        return;
    }
    PlaceIn(*world);
}

void Collider::PlaceIn(PhysicsWorld& world) {
    const GameObject& object = GetGameObject();
    // Most colliders stand still: their pose is read again only after their transform moved.
    const uint64_t stamp = object.GetTransform().ChangeStamp();
    if (stamp != _placedStamp) {
        world.SetPose(_id, PoseOf(object.GetTransform()));
        _placedStamp = stamp;
    }
    // Both seldom change: the world's record is written only when one did.
    const int layer = object.Layer();
    const bool enabled = IsActiveAndEnabled();
    // Packing both values gives one comparison: layer 3 is 7 when enabled and 6 when disabled.
    if (const int state = layer * 2 + (enabled ? 1 : 0); state != _placedState) {
        world.SetLayerAndEnabled(_id, layer, enabled);
        _placedState = state;
    }
}

void Collider::ShapeChanged() {
    PhysicsWorld* world = World();
    if (world && world->Contains(_id)) {
        world->SetShape(_id, LocalShape());
        // A new shape does not change the transform's stamp, so without this reset PlaceIn would
        // skip SetPose.
        _placedStamp = 0;
        SyncToWorld();
    }
}

bool Collider::IsQueryable() const {
    PhysicsWorld* world = World();
    return world && world->Contains(_id) && world->Enabled(_id);
}

Bounds Collider::GetBounds() const {
    PhysicsWorld* world = World();
    if (!world || !world->Contains(_id)) {
        // With no record there is no placed shape: the result has zero size, and sits at the
        // origin if there is no owner either.
        glm::vec3 at = Owner() ? GetTransform().Position() : glm::vec3(0.0f);
        return Bounds(at, glm::vec3(0.0f));
    }
    return world->Bounds(_id);
}

void SphereCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = NonNegative(radius);
    ShapeChanged();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = glm::vec3(NonNegative(size.x), NonNegative(size.y), NonNegative(size.z));
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = NonNegative(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = NonNegative(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    _direction = std::clamp(direction, 0, 2);
    ShapeChanged();
}

void SyncTransforms(PhysicsWorld& world) {
    // The world's own live records: each belongs to an attached collider in this world, so the
    // checks SyncToWorld makes first are already answered.
    world.ForEachComponent([&world](Collider* collider) { collider->PlaceIn(world); },
                           [](const Collider* later) { later->GetTransform().Prefetch(); });
}

Disposable AttachPhysicsBookkeeping(Engine& engine, PhysicsWorld& world) {
    return engine.AddHook(FramePhase::Physics, [&world] { SyncTransforms(world); });
}

} // namespace Platform
