#include "platform/scene/Lifecycle.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LifetimeSignals.h"
#include "platform/scene/SceneData.h"
#include "platform/scene/StructureVersion.h"

#include <exception>
#include <string>
#include <vector>

namespace Platform::Detail {

namespace {

void LogCallbackFailure(Component& component, const char* name, const char* what) {
    std::string text = "Exception in ";
    text += component.TypeName();
    text += ".";
    text += name;
    if (GameObject* owner = component.Owner()) {
        text += " on '";
        text += owner->Name();
        text += "'";
    }
    text += ": ";
    text += what;
    Log::Error(text);
}

// Pre-order list of a subtree (the object first); taken before callbacks run so that changes
// they make to the hierarchy do not disturb the walk.
// A part already being destroyed (from a callback further up the stack) is left to that call.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.GetChild(i);
        if (!child.IsDestroyed()) {
            CollectSubtree(child, out);
        }
    }
}

// Starts above 0 so that a cache holding 0 has never seen a walk.
uint64_t g_structureVersion = 1;
uint64_t g_orderVersion = 1;
// The structure version at the last walk of the active objects (NoteActiveWalk).
uint64_t g_lastActiveWalk = 0;
// 0 is what an unmarked object holds.
uint64_t g_nextWalkStamp = 1;

} // namespace

void Lifecycle::StructureChanged() noexcept { ++g_structureVersion; }

void Lifecycle::OrderChanged() noexcept {
    ++g_structureVersion;
    ++g_orderVersion;
}

void Lifecycle::Moved(GameObject& object) noexcept {
    // Met by the last walk unless it was inactive then: deactivated by then and activated only
    // afterwards (or not since).
    const uint64_t walk = g_lastActiveWalk;
    const bool inactiveThen = object._activeInHierarchy ? object._deactivatedAt <= walk && object._activatedAt > walk
                                                        : object._activatedAt == 0 || object._deactivatedAt <= walk;
    if (inactiveThen) {
        StructureChanged();
    } else if (!object._activeInHierarchy) {
        // Put away, then moved (a pooled one given back): the next walk leaves it out unless it
        // comes back first.
        StructureChanged();
        object._movedAwayAt = g_structureVersion;
    } else {
        OrderChanged();
    }
}

void Lifecycle::Call(Component& component, void (Component::*method)(), const char* name) {
    try {
        (component.*method)();
    } catch (const std::exception& e) {
        LogCallbackFailure(component, name, e.what());
    } catch (...) {
        LogCallbackFailure(component, name, "unknown exception");
    }
}

bool Lifecycle::ComputeActive(const GameObject& object) {
    if (object.IsDestroyed() || !object._activeSelf || object._holds > 0) {
        return false;
    }
    if (object._parent) {
        return object._parent->_activeInHierarchy;
    }
    return object._scene && !object._scene->building;
}

void Lifecycle::RefreshComponent(Component& c) {
    if (c.IsDestroyed() || !c._owner) {
        return;
    }
    GameObject& owner = *c._owner;
    if (!c._awoken && owner._activeInHierarchy) {
        c._awoken = true;
        Call(c, &Component::Awake, "Awake");
        if (c.IsDestroyed()) {
            return;
        }
    }
    const bool should = c._enabled && owner._activeInHierarchy && !c.IsDestroyed();
    if (should == c._notified) {
        return;
    }
    Engine& engine = *owner._engine;
    StructureChanged();
    c._notified = should;
    if (should) {
        engine.Register(c);
        if (!c._started) {
            engine.QueueStart(c);
        }
        Call(c, &Component::OnEnable, "OnEnable");
    } else {
        engine.Unregister(c);
        engine.UnqueueStart(c);
        Call(c, &Component::OnDisable, "OnDisable");
    }
    if (c._signals) {
        c._signals->PublishEnabled(c._notified);
    }
}

void Lifecycle::RefreshActive(GameObject& object) {
    const bool now = ComputeActive(object);
    if (now == object._activeInHierarchy) {
        return;
    }
    object._activeInHierarchy = now;
    if (now && object._movedAwayAt > g_lastActiveWalk) {
        // Back in the walk at the place it was moved to since the walk met it elsewhere.
        OrderChanged();
    } else {
        StructureChanged();
    }
    (now ? object._activatedAt : object._deactivatedAt) = g_structureVersion;
    // By index and re-checked: callbacks may add or destroy components; an added one has already
    // been brought in line by AddComponent, so visiting it again is a no-op.
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component* c = object._components[i].get();
        RefreshComponent(*c);
        if (object._activeInHierarchy != now) {
            // A callback flipped the object back; the nested refresh already did the rest.
            return;
        }
    }
    if (object._signals) {
        object._signals->PublishActive(now);
    }
    if (object._activeInHierarchy != now || object._children.empty()) {
        return;
    }
    std::vector<GameObject*> children;
    children.reserve(object._children.size());
    for (auto& child : object._children) {
        children.push_back(child.get());
    }
    for (GameObject* child : children) {
        // A child moved elsewhere or destroyed by a callback is left to whatever moved it.
        if (child->_parent == &object && !child->IsDestroyed()) {
            RefreshActive(*child);
        }
    }
}

void Lifecycle::MarkFrameless(Component& component) {
    component._noUpdate = true;
    component._noLateUpdate = true;
    component._started = true;
}

void Lifecycle::MarkDestroyed(SceneObject& object) {
    StructureChanged();
    object._destroyed = true;
    object._beingDestroyed = true;
    if (object._handle) {
        object._handle->object = nullptr;
    }
}

void Lifecycle::SignalDestroyed(SceneObject& object) {
    if (object._signals) {
        object._signals->Destroyed();
    }
}

void Lifecycle::DestroyObject(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    Engine& engine = *object._engine;

    // Out of queries, handles and frame phases at once. Only the components marked here are
    // taken through the callbacks below (one being destroyed on its own already is not).
    struct Span {
        GameObject* object;
        size_t begin;
        size_t end;
    };
    std::vector<Span> spans;
    std::vector<Component*> components;
    spans.reserve(subtree.size());
    for (GameObject* o : subtree) {
        MarkDestroyed(*o);
        const size_t begin = components.size();
        for (auto& c : o->_components) {
            if (!c->IsDestroyed()) {
                MarkDestroyed(*c);
                components.push_back(c.get());
            }
        }
        spans.push_back({o, begin, components.size()});
    }
    // OnDisable of what was active, parents first.
    for (const Span& span : spans) {
        GameObject* o = span.object;
        const bool wasActive = o->_activeInHierarchy;
        o->_activeInHierarchy = false;
        for (size_t i = span.begin; i < span.end; ++i) {
            Component& c = *components[i];
            engine.UnqueueStart(c);
            if (c._notified) {
                c._notified = false;
                engine.Unregister(c);
                Call(c, &Component::OnDisable, "OnDisable");
                if (c._signals) {
                    c._signals->PublishEnabled(false);
                }
            }
        }
        if (wasActive && o->_signals) {
            o->_signals->PublishActive(false);
        }
    }
    // OnDestroy of what had woken, then the signals.
    for (const Span& span : spans) {
        for (size_t i = span.begin; i < span.end; ++i) {
            Component& c = *components[i];
            if (c._awoken) {
                Call(c, &Component::OnDestroy, "OnDestroy");
            }
            SignalDestroyed(c);
            c._beingDestroyed = false;
        }
        SignalDestroyed(*span.object);
    }
    for (GameObject* o : subtree) {
        o->_beingDestroyed = false;
        if (o != &object) {
            o->_scene = nullptr;
        }
    }

    // Leave the parent (or the scene) now; freed at the end of the frame.
    GameObject* parent = object._parent;
    auto& siblings = object.SiblingList();
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            siblings.erase(it);
            StructureChanged();
            object._parent = nullptr;
            object._transform->_parent = nullptr;
            object._scene = nullptr;
            if (parent && !parent->IsDestroyed()) {
                parent->_transform->OnChildrenChanged();
            }
            engine.DeferFree(std::move(owned));
            break;
        }
    }
}

void Lifecycle::DestroyComponent(Component& c) {
    if (c.IsDestroyed()) {
        return;
    }
    GameObject* owner = c._owner;
    if (!owner) {
        return;
    }
    if (&c == owner->_transform) {
        throw InvalidOperationException("Can't destroy the Transform of '" + owner->Name() + "'; destroy the GameObject instead");
    }
    for (auto& other : owner->_components) {
        Component& o = *other;
        if (&o == &c || o.IsDestroyed()) {
            continue;
        }
        for (uint32_t r = 0; r < o._requiresCount; ++r) {
            if (!o._requires[r](c)) {
                continue;
            }
            bool replaced = false;
            for (auto& alt : owner->_components) {
                if (alt.get() != &c && !alt->IsDestroyed() && o._requires[r](*alt)) {
                    replaced = true;
                    break;
                }
            }
            if (!replaced) {
                throw InvalidOperationException("Can't remove " + c.TypeName() + " because " + o.TypeName() + " depends on it");
            }
        }
    }
    Engine& engine = *owner->_engine;
    MarkDestroyed(c);
    engine.UnqueueStart(c);
    if (c._notified) {
        c._notified = false;
        engine.Unregister(c);
        Call(c, &Component::OnDisable, "OnDisable");
        if (c._signals) {
            c._signals->PublishEnabled(false);
        }
    }
    if (c._awoken) {
        Call(c, &Component::OnDestroy, "OnDestroy");
    }
    SignalDestroyed(c);
    c._beingDestroyed = false;

    // The owner may have been destroyed by a callback; it still owns the component until here.
    auto& list = owner->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            StructureChanged();
            engine.DeferFree(std::move(owned));
            break;
        }
    }
}

} // namespace Platform::Detail

namespace Platform {

uint64_t SceneStructureVersion() noexcept { return Detail::g_structureVersion; }

uint64_t SceneOrderVersion() noexcept { return Detail::g_orderVersion; }

void NoteActiveWalk() noexcept { Detail::g_lastActiveWalk = Detail::g_structureVersion; }

uint64_t NewWalkStamps(uint64_t count) noexcept {
    const uint64_t first = Detail::g_nextWalkStamp;
    Detail::g_nextWalkStamp += count;
    return first;
}

} // namespace Platform
