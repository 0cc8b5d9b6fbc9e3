#pragma once

#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class GameObject;
class Transform;

// Declares the components a component needs on its object; AddComponent<T> adds the missing ones
// first (so they wake first), and a required component cannot be destroyed while T is there:
//     class Mover : public Component {
//     public:
//         using RequiredComponents = TypeList<Collider, Body>;
//     };
// A class that declares its own list replaces the list of its base class.
template <class... Ts>
struct TypeList {};

// A behaviour on a GameObject. Lifecycle, all on the main thread:
//   Awake       once, when the object is first active in the hierarchy (even if this component is
//               disabled);
//   OnEnable    after Awake, and whenever the component becomes enabled on an active object;
//   Start       once, in the Update phase before the component's first Update (a component
//               enabled during the Update phase starts in the next frame);
//   Update, LateUpdate   every frame while enabled on an active object;
//   OnDisable   when it stops being enabled and active (deactivation, SetEnabled(false), destroy);
//   OnDestroy   on destroy, if Awake ran.
// A component whose class does not override Update (or LateUpdate) costs nothing per frame: the
// base version tells the frame loop so and the component leaves the list (an override must not
// call the base version). An exception thrown by a callback is logged (once per component and
// phase for the per-frame ones) and the frame goes on.
//
// Components are created by GameObject::AddComponent<T>(args...); they are not attached while
// their constructor runs, so anything that needs the object belongs in Awake.
class Component : public SceneObject {
public:
    ~Component() override;

    GameObject& GetGameObject() const;
    // Kept on the component: the frame asks it of every unit, renderer and collider, and going
    // through the object costs a second cache miss each time.
    Transform& GetTransform() const { return _objectTransform != nullptr ? *_objectTransform : TransformOfOwner(); }
    // Null while the constructor runs.
    GameObject* Owner() const noexcept { return _owner; }

    bool IsEnabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled on an object active in the hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const noexcept { return _notified; }
    // Publishes the new IsActiveAndEnabled value whenever it changes (after OnEnable/OnDisable).
    const Subject<bool>& OnEnabledChanged() { return ChangedSignal(); }
    bool HasAwoken() const noexcept { return _awoken; }
    bool HasStarted() const noexcept { return _started; }

    // Detaches and destroys this component (OnDisable, OnDestroy inside the call; freed at the end
    // of the frame). Destroying an object's Transform, or a component another one requires,
    // throws InvalidOperationException. A second call does nothing.
    void Destroy();

    // Convenience lookups on the owner.
    template <class T>
    T* GetComponent() const;

    // The class name without namespaces (for logs).
    std::string TypeName() const;

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The owner's name or layer changed: for a component that keeps a copy of either.
    virtual void OnNameOrLayerChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Detail::Lifecycle;

    using DependsFn = bool (*)(const Component&);

    // GetTransform before the component is attached (it throws there).
    Transform& TransformOfOwner() const;

    GameObject* _owner = nullptr;
    // The owner's transform, kept in step by the owner (set on attach, moved when replaced).
    Transform* _objectTransform = nullptr;
    // Which types this component needs (from RequiredComponents), one check per type.
    const DependsFn* _requires = nullptr;
    uint32_t _requiresCount = 0;
    int32_t _updateSlot = -1;
    int32_t _lateUpdateSlot = -1;
    int32_t _startSlot = -1;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _notified = false;
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    bool _updateFailed = false;
    bool _lateUpdateFailed = false;
};

} // namespace Platform
