/*
 * Keeps the scene tree: an object is owned by a unique_ptr in one list, its parent's children or
 * its scene's roots, and moving it means moving that pointer between lists. Parent links exist
 * twice, between objects and between their transforms, and are changed together. Methods that
 * alter structure, active flags or holds finish their own bookkeeping first and then call
 * Lifecycle, because that step can run component code which must see a consistent tree.
 */
#include "platform/scene/GameObject.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneData.h"

#include <algorithm>
#include <typeinfo>

namespace Platform {

using Detail::Lifecycle;

// ---- ActivationHold ----

ActivationHold::ActivationHold(GameObject& object) : _object(object) {
    if (!object.IsDestroyed()) {
        // Holds are counted, so they may overlap: with two on one object, releasing the first
        // leaves the count at 1 and the object still held.
        ++object._holds;
        Lifecycle::RefreshActive(object);
    }
}

// The source gives up its reference, so its destructor does not lower the count a second time. The
// count itself is unchanged by a move.
ActivationHold::ActivationHold(ActivationHold&& other) noexcept : _object(std::move(other._object)) { other._object.Reset(); }

ActivationHold& ActivationHold::operator=(ActivationHold&& other) noexcept {
    if (this != &other) {
        // The hold already kept here is dropped first, which may activate that other object during
        // the assignment.
        Release();
        _object = std::move(other._object);
        other._object.Reset();
    }
    return *this;
}

ActivationHold::~ActivationHold() { Release(); }

void ActivationHold::Release() {
    if (GameObject* object = _object.Get()) {
        // Cleared before the refresh, which can run component code: a Release reached again from
        // there finds no object, so the count drops once per hold.
        _object.Reset();
        --object->_holds;
        Lifecycle::RefreshActive(*object);
    }
    _object.Reset();
}

// ---- GameObject ----

ActivationHold GameObject::HoldActivation() { return ActivationHold(*this); }

GameObject::GameObject(Engine& engine, Detail::SceneData* scene, std::string name)
    : _engine(&engine), _scene(scene), _name(std::move(name)) {
    // The transform is created with the object and takes slot 0 of the components, the slot
    // ReplaceTransform later swaps.
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    _transform->_owner = this;
    _transform->_objectTransform = _transform;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::ThrowIfDestroyed(const char* operation) const {
    if (IsDestroyed()) {
        throw InvalidOperationException(std::string(operation) + " on the destroyed GameObject '" + _name + "'");
    }
}

void GameObject::SetName(std::string name) {
    if (name == _name) {
        return;
    }
    _name = std::move(name);
    NameOrLayerChanged();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw ArgumentOutOfRangeException("A layer is 0..31, got " + std::to_string(layer) + " for '" + _name + "'");
    }
    if (layer == _layer) {
        return;
    }
    _layer = layer;
    NameOrLayerChanged();
}

void GameObject::NameOrLayerChanged() {
    for (auto& component : _components) {
        component->OnNameOrLayerChanged();
    }
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || _activeSelf == active) {
        return;
    }
    // Only the object's own flag changes here. Under an inactive parent or a hold, ActiveSelf can
    // be true while ActiveInHierarchy stays false.
    _activeSelf = active;
    Lifecycle::RefreshActive(*this);
}

Scene GameObject::GetScene() const { return (IsDestroyed() || !_scene) ? Scene() : Scene(_scene); }

GameObject& GameObject::GetChild(size_t index) const {
    if (index >= _children.size()) {
        throw ArgumentOutOfRangeException("Child index " + std::to_string(index) + " out of range for '" + _name + "' with " +
                                          std::to_string(_children.size()) + " children");
    }
    return *_children[index];
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> result;
    result.reserve(_children.size());
    for (const auto& child : _children) {
        result.push_back(child.get());
    }
    return result;
}

// Returns the owning list itself, not a copy, so reordering or erasing through it acts directly on
// ownership.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    if (_parent) {
        return _parent->_children;
    }
    if (!_scene) {
        throw InvalidOperationException("The GameObject '" + _name + "' belongs to no scene");
    }
    return _scene->roots;
}

const std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const { return const_cast<GameObject*>(this)->SiblingList(); }

int GameObject::SiblingIndex() const {
    // A destroyed, detached object is in no list and SiblingList would throw, so it reports 0.
    if (IsDestroyed() && !_parent && !_scene) {
        return 0;
    }
    const auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (IsDestroyed()) {
        return;
    }
    auto& list = SiblingList();
    const int from = SiblingIndex();
    // The list holds at least this object, so the upper bound is never negative. With four
    // siblings, 9 becomes 3 and -2 becomes 0.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) {
        return;
    }
    if (from < to) {
        // Moving later shifts the siblings between one place forward: in A B C D, from 0 to 2
        // gives B C A D.
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    } else {
        // Moving earlier shifts them one place back: in A B C D, from 3 to 1 gives A D B C.
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    }
    Lifecycle::Moved(*this);
    if (_parent) {
        _parent->_transform->OnChildrenChanged();
    }
}

void GameObject::SetAsLastSibling() {
    if (IsDestroyed()) {
        return;
    }
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    // Starts at the object itself, so it counts as its own child. SetParent relies on this to
    // refuse self-parenting.
    for (const GameObject* o = this; o; o = o->_parent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->_parent) {
        o = o->_parent;
    }
    return *o;
}

void GameObject::SetSceneRecursive(Detail::SceneData* scene) {
    // Each object stores its own scene pointer, so a move between scenes has to update the whole
    // subtree.
    _scene = scene;
    for (auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (IsDestroyed() || (parent && parent->IsDestroyed())) {
        Log::Warning("SetParent ignored: '" + _name + "' or its new parent has been destroyed");
        return;
    }
    // Same parent means no change at all, so the object also keeps its sibling position instead of
    // going last.
    if (parent == _parent) {
        return;
    }
    // A cycle would detach the subtree from its scene and make the loops that climb through
    // _parent endless.
    if (parent && parent->IsChildOf(*this)) {
        throw InvalidOperationException("Can't parent '" + _name + "' under itself or its descendant '" + parent->_name + "'");
    }
    if (parent && parent->_engine != _engine) {
        throw InvalidOperationException("Can't parent '" + _name + "' under an object of another engine");
    }
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    // The world pose has to be read while the transform still hangs under the old parent.
    if (worldPositionStays) {
        position = _transform->Position();
        rotation = _transform->Rotation();
        scale = _transform->LossyScale();
    }

    auto& oldList = SiblingList();
    auto it = std::find_if(oldList.begin(), oldList.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    oldList.erase(it);

    GameObject* oldParent = _parent;
    // Without a new parent the object becomes a root of the scene it is already in.
    Detail::SceneData* newScene = parent ? parent->_scene : _scene;
    _parent = parent;
    _transform->_parent = parent ? parent->_transform : nullptr;
    if (newScene != _scene) {
        SetSceneRecursive(newScene);
    }
    (parent ? parent->_children : newScene->roots).push_back(std::move(owned));
    Lifecycle::Moved(*this);

    if (worldPositionStays) {
        _transform->SetWorldPoseKeeping(position, rotation, scale);
    } else {
        // The local values stay, but the world pose now follows from another parent and must be
        // worked out again.
        _transform->MarkDirty();
    }
    if (oldParent) {
        oldParent->_transform->OnChildrenChanged();
    }
    if (parent) {
        parent->_transform->OnChildrenChanged();
    }
    _transform->OnParentChanged();
    // Comes last, when lists, links and pose are final, since the new ancestors may switch the
    // object on or off.
    Lifecycle::RefreshActive(*this);
}

GameObject& GameObject::Create(Engine& engine, Detail::SceneData* scene, GameObject* parent, std::string name, bool held) {
    // A parent's scene takes precedence over the scene argument, which must be non-null when there
    // is no parent.
    std::unique_ptr<GameObject> object(new GameObject(engine, parent ? parent->_scene : scene, std::move(name)));
    GameObject& ref = *object;
    if (held) {
        // Set before RefreshActive below, so nothing wakes. The caller's ActivationHold takes over
        // this count without adding another.
        ref._holds = 1;
    }
    if (parent) {
        ref._parent = parent;
        ref._transform->_parent = parent->_transform;
        parent->_children.push_back(std::move(object));
        parent->_transform->OnChildrenChanged();
    } else {
        scene->roots.push_back(std::move(object));
    }
    Lifecycle::StructureChanged();
    Lifecycle::RefreshActive(ref);
    return ref;
}

GameObject& GameObject::CreateChild(std::string name) {
    ThrowIfDestroyed("CreateChild");
    return Create(*_engine, _scene, this, std::move(name), false);
}

// Each path part picks the first living direct child of that name, without backtracking: for
// "Arm/Hand", if the first Arm has no Hand, the result is null even when a second Arm has one. An
// empty path gives null, and "Arm/" finds Arm.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (!child->IsDestroyed() && child->_name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

Component& GameObject::ComponentAt(size_t index) const {
    if (index >= _components.size()) {
        throw ArgumentOutOfRangeException("Component index " + std::to_string(index) + " out of range for '" + _name + "'");
    }
    return *_components[index];
}

void GameObject::Destroy() { Lifecycle::DestroyObject(*this); }

void GameObject::DestroyAllChildren() {
    // Iterates over a copy because a destroyed child leaves _children during the loop.
    for (GameObject* child : Children()) {
        child->Destroy();
    }
}

void GameObject::RenewGeneration() {
    if (IsDestroyed()) {
        return;
    }
    // Only Refs are cut off; nothing moves in memory, so plain pointers and references still work.
    // Destroyed components and destroyed child subtrees are passed over.
    ++HandleBlockOf()->generation;
    for (auto& c : _components) {
        if (!c->IsDestroyed()) {
            ++c->HandleBlockOf()->generation;
        }
    }
    for (auto& child : _children) {
        child->RenewGeneration();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner and transform links are set before Lifecycle sees the component, as it may wake at
    // once and use them.
    c._owner = this;
    c._objectTransform = _transform;
    _components.push_back(std::move(component));
    Lifecycle::StructureChanged();
    Lifecycle::RefreshComponent(c);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    // Compares the exact type: only a plain Transform can be replaced, so a second derived
    // transform throws before anything is changed.
    if (typeid(*_transform) != typeid(Transform)) {
        throw InvalidOperationException("'" + _name + "' already has a " + _transform->TypeName());
    }
    Transform* old = _transform;
    transform->CopyLocalPoseFrom(*old);
    transform->_owner = this;
    // Keeps the old transform alive while its links are read and its destruction is signalled
    // below.
    std::unique_ptr<Component> oldOwned = std::move(_components[0]);
    _components[0] = std::move(transform);
    _transform = static_cast<Transform*>(_components[0].get());
    _transform->_parent = old->_parent;
    // Every component caches the transform pointer, the new transform included, so all are
    // redirected.
    for (auto& component : _components) {
        component->_objectTransform = _transform;
    }
    for (auto& child : _children) {
        // Child transforms point straight at their parent's transform and would otherwise keep
        // following the old one.
        child->_transform->_parent = _transform;
        child->_transform->MarkDirty();
    }
    // In the Transform's own place: the other components keep theirs.
    Lifecycle::StructureChanged();
    Lifecycle::MarkDestroyed(*old);
    if (old->_notified) {
        old->_notified = false;
    }
    Lifecycle::SignalDestroyed(*old);
    old->_beingDestroyed = false;
    // Freed through the engine rather than here, after the last use of old.
    _engine->DeferFree(std::move(oldOwned));
    Lifecycle::RefreshComponent(*_transform);
}

} // namespace Platform
