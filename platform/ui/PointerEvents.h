#pragma once

#include "platform/base/Log.h"
#include "platform/input/InputTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace Platform {

class Camera;
class Graphic;

// What a pointer hits: a UI graphic (isUi) or a world object found by a world raycaster.
struct RaycastResult {
    Ref<GameObject> gameObject;
    bool isUi = false;
    // The graphic hit (UI hits), valid during the frame's processing.
    Ref<Graphic> graphic;
    // The camera the hit was seen through (null for overlay canvases).
    const Camera* camera = nullptr;
    glm::vec2 screenPosition{0.0f};
    glm::vec3 worldPosition{0.0f};
    // World raycasters: distance along the ray (sorts hits of several raycasters).
    float distance = 0.0f;
    int sortingOrder = 0;

    bool IsValid() const noexcept { return gameObject.IsAlive(); }
};

// One pointer (a touch, or the mouse as finger 0) as handlers see it.
class PointerEventData {
public:
    int pointerId = 0;
    // Screen pixels, origin bottom-left.
    glm::vec2 position{0.0f};
    // Movement since the last frame.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // Mouse wheel (scroll events).
    glm::vec2 scrollDelta{0.0f};
    MouseButton button = MouseButton::Left;

    // The object the pointer is over, the one that got the press (the down handler, else the click
    // handler), the object under the press, the click and drag handlers found at the press.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerClick;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerHold;
    // Objects the pointer is inside, deepest first.
    std::vector<Ref<GameObject>> hovered;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    // Set false by an initialise-potential-drag handler to start dragging without the slop
    // (sliders).
    bool useDragThreshold = true;
    bool pressed = false;
    int clickCount = 0;

    // Handlers may mark the event used (informational).
    bool used = false;
    void Use() noexcept { used = true; }

    // The camera of the press (or of the current hit).
    const Camera* PressEventCamera() const noexcept { return pointerPressRaycast.camera; }
    const Camera* EnterEventCamera() const noexcept { return pointerCurrentRaycast.camera; }
    bool IsPointerMoving() const noexcept { return delta.x != 0.0f || delta.y != 0.0f; }
};

// Handler interfaces: a component implements the ones it wants. Events go to enabled components of
// active objects only; each one goes to the nearest object up the hierarchy from the one hit that
// has a handler of its kind (every such component on that object gets it).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Every frame while the pointer that pressed it is down, from the frame of the press on.
class IPointerHoldHandler {
public:
    virtual ~IPointerHoldHandler() = default;
    virtual void OnPointerHold(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// Selection (focus): the EventSystem's selected object changes on presses.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

namespace Events {

// Whether the object has an enabled component implementing H.
template <class H>
bool CanHandle(const GameObject& object) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) {
        return false;
    }
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (c.IsActiveAndEnabled() && !c.IsDestroyed() && Detail::ComponentCast<H>(&c) != nullptr) {
            return true;
        }
    }
    return false;
}

// The nearest object from `start` up the hierarchy that can handle H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->Parent()) {
        if (CanHandle<H>(*o)) {
            return o;
        }
    }
    return nullptr;
}

// Calls `call(handler)` on every enabled H of `target`, over a snapshot: a handler may destroy,
// disable or move the object or its siblings; those gone or disabled meanwhile are skipped.
// Returns whether any handler ran.
template <class H, class F>
bool Execute(GameObject* target, F&& call) {
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) {
        return false;
    }
    Ref<Component> found[8];
    size_t count = 0;
    std::vector<Ref<Component>> more;
    for (size_t i = 0; i < target->ComponentCount(); ++i) {
        Component& c = target->ComponentAt(i);
        if (c.IsActiveAndEnabled() && !c.IsDestroyed() && Detail::ComponentCast<H>(&c) != nullptr) {
            if (count < 8) {
                found[count++] = Ref<Component>(c);
            } else {
                more.emplace_back(c);
            }
        }
    }
    bool ran = false;
    auto run = [&](const Ref<Component>& ref) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) {
            return;
        }
        if (H* h = dynamic_cast<H*>(c)) {
            ran = true;
            try {
                call(*h);
            } catch (const std::exception& e) {
                Log::Error("UI event handler of " + c->TypeName() + " failed: " + e.what());
            } catch (...) {
                Log::Error("UI event handler of " + c->TypeName() + " failed");
            }
        }
    };
    for (size_t i = 0; i < count; ++i) {
        run(found[i]);
    }
    for (const auto& r : more) {
        run(r);
    }
    return ran;
}

// Execute on the nearest handler up from `start`; returns that object (null when none).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* target = GetEventHandler<H>(start);
    if (target) {
        Execute<H>(target, std::forward<F>(call));
    }
    return target;
}

} // namespace Events

} // namespace Platform
