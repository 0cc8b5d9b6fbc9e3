#pragma once

// Internal to platform/scene: the rules that move objects and components through their
// lifecycle. Not for use outside the module.

namespace Platform {
class Component;
class GameObject;
class SceneObject;
} // namespace Platform

namespace Platform::Detail {

class Lifecycle {
public:
    // Whether the object should be active in the hierarchy now.
    static bool ComputeActive(const GameObject& object);
    // Brings the object and its subtree in line with their active flags (Awake, OnEnable,
    // OnDisable as needed; parents first, components in order).
    static void RefreshActive(GameObject& object);
    // Brings one component in line with its enabled flag and its object's state.
    static void RefreshComponent(Component& component);

    static void DestroyObject(GameObject& object);
    static void DestroyComponent(Component& component);

    // Runs one lifecycle callback, logging what it throws.
    static void Call(Component& component, void (Component::*method)(), const char* name);

    // A component that never takes Update, LateUpdate or Start (Transform).
    static void MarkFrameless(Component& component);

    // Marks destroyed: handles read as gone.
    static void MarkDestroyed(SceneObject& object);
    // Cancels the destruction token, publishes the destroyed signal, disposes the lifetime bag.
    static void SignalDestroyed(SceneObject& object);

    // Moves SceneStructureVersion() forward (see StructureVersion.h for what counts).
    static void StructureChanged() noexcept;
    // A change that can also put objects already there in another order: moves
    // SceneOrderVersion() and SceneStructureVersion() forward.
    static void OrderChanged() noexcept;
    // `object` was re-parented or reordered: an order change when the last walk of the active
    // objects (NoteActiveWalk) may have met it and it is active now, a structure change when it
    // was inactive then. Moved while inactive now, it changes the order only once it is active
    // again before the next walk (RefreshActive).
    static void Moved(GameObject& object) noexcept;
};

} // namespace Platform::Detail
