#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Platform {

enum class Space { World, Self };

// The pose of a GameObject: local position, rotation and scale relative to the parent, with the
// world matrix cached and recomputed lazily (when it or an ancestor changed since it was made).
// Axes: Y up, +Z forward, +X right (left-handed); Euler angles are degrees applied Z, then X,
// then Y. Every object has exactly one Transform, always its first component.
//
// Extending: a subclass (the UI's RectTransform) replaces the plain Transform when it is added
// with AddComponent<RectTransform>() - the local pose is carried over and GetTransform() then
// returns the subclass. The protected hooks below tell it about hierarchy changes.
class Transform : public Component {
public:
    // Transforms take no Update or LateUpdate and need no Start.
    Transform();

    // Local pose.
    const glm::vec3& LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // World pose.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // World scale as well as a matrix can tell (exact without skewing rotations between levels).
    glm::vec3 LossyScale() const;

    // World axes.
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the object so that its forward axis points along `direction` (zero: unchanged).
    void SetForward(const glm::vec3& direction);

    // Turns forward towards a world point; up follows `worldUp`. Looking at its own position
    // leaves the rotation unchanged.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

    // Local space <-> world space.
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Directions: rotation only (length kept).
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    // Vectors: rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    // Hierarchy (the object's hierarchy seen as transforms).
    Transform* Parent() const noexcept { return _parent; }
    // Keeps the world pose by default, like a re-parent in an editor; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform& GetChild(size_t index) const;
    // A descendant by a "/"-separated path of names ("Panel/Button"); null if there is none.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root() const;

    // Set whenever the world pose of this transform changes; consumers clear it.
    bool HasChanged() const noexcept;
    void SetHasChanged(bool changed) noexcept;
    // Moves forward whenever the world pose may have changed (an own or an ancestor's local
    // change, a new parent): a consumer that keeps the last value it saw knows when to read the
    // pose again.
    uint64_t ChangeStamp() const noexcept;
    // Asks for the memory a world pose read starts with, for a loop over many objects that
    // reaches this one a few steps later (their transforms lie apart, and each read misses).
    void Prefetch() const noexcept {
        __builtin_prefetch(&_localToWorld);
        __builtin_prefetch(&_localToWorld[3]);
        __builtin_prefetch(&_checkedAt);
    }

protected:
    // The object moved to another parent (or to the root of a scene).
    virtual void OnParentChanged() {}
    // A child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}
    // Used when a subclass takes over from a plain Transform.
    void CopyLocalPoseFrom(const Transform& other);

private:
    friend class GameObject;
    friend class Detail::Lifecycle;

    // A new parent, or any change: the world pose and rotation are made again.
    void MarkDirty();
    // The local pose changed: its matrix is made again, and the subtree's world poses with it.
    void MarkLocalDirty();
    // Only the local position changed: the world rotations below stay as they were, and the
    // matrices' rotation and scale columns mostly too.
    void MarkMoved();
    // Only the local scale changed: the world rotations below stay as they were.
    void MarkScaled();
    void Recompute() const;
    // The latest of one of the stamps over this transform and its ancestors.
    uint64_t LatestInChain(uint64_t Transform::*stamp) const noexcept;
    void SetWorldPoseKeeping(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& lossyScale);

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // A read of a world pose that finds it standing touches the translation column and the
    // stamps that follow it, and each ancestor's stamp and parent: they lie together.
    mutable glm::mat4 _localToWorld{1.0f};
    // The pose clock when this transform's own local pose or parent last changed; its world pose
    // changed since a time T when it or an ancestor has a stamp after T.
    uint64_t _stamp = 0;
    // The parent object's transform, kept by the object's re-parents: every world pose of a
    // child reads it, and going through the two objects costs a cache miss each.
    Transform* _parent = nullptr;
    // As _stamp, for the local rotation and the parent only.
    uint64_t _turnStamp = 0;
    // The chain's stamp (ChangeStamp) _localToWorld and _worldToLocal were made at. A change
    // marks only its own transform: a descendant sees it in its chain when it is read, so a
    // moving object never walks its subtree.
    mutable uint64_t _computedAt = 0;
    // The pose clock when the chain was last found unchanged: until any pose changes anywhere,
    // reads skip the walk up (a frame's drawing and layout read each pose several times).
    mutable uint64_t _checkedAt = 0;
    // The local pose as a matrix, kept while the local pose stands still: a child under a moving
    // parent only multiplies it again.
    mutable glm::mat4 _localMatrix{1.0f};
    // The inverse of _localToWorld, made when first asked for after a change (a parent asked for
    // it by every child that moves in world space).
    mutable glm::mat4 _worldToLocal{1.0f};
    // Made when first asked for after a turn (at _rotationAt, the chain's _turnStamp): drawing a
    // moving object's parts needs their matrices, seldom their rotations, and a walk turns nothing.
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // HasChanged was cleared at this clock time.
    uint64_t _seen = 0;
    mutable uint64_t _inverseAt = 0;
    mutable uint64_t _rotationAt = 0;
    // Names the rotation and scale columns of _localToWorld (from a process-wide clock); with
    // the parent's value and the signs of its translation they were made with, a move below a
    // parent that only moved makes the translation column alone.
    mutable uint64_t _linearAt = 0;
    mutable uint64_t _parentLinearAt = 0;
    // Sign bits of the local position and of the parent's world translation the two matrices
    // were made with.
    mutable uint8_t _localSigns = 0xFF;
    mutable uint8_t _parentSigns = 0xFF;
    // A new parent or a turn: every column of the world matrix is made again.
    mutable bool _worldLinearStale = true;
    enum class LocalMatrixState : uint8_t { Valid, Moved, Stale };
    mutable LocalMatrixState _localMatrixState = LocalMatrixState::Stale;
};

} // namespace Platform
