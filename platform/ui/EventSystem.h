#pragma once

#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/base/ServiceSlot.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEvents.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class Canvas;
class Input;
class UiSystem;

// The pointer events of a run (owned by the UiSystem; EventSystem::Current() reaches it). Once per
// frame, in the input phase, it reads the current Input's touches (the mouse is finger 0 and
// hovers when no finger is down) and sends, per pointer:
//   enter / exit      as the object under the pointer changes (to every object of the old and new
//                     chains below their common ancestor);
//   down              on a press, to the nearest down handler up from the object hit; the click
//                     and drag handlers are found there too;
//   hold              every frame while pressed, from the frame of the press, to the nearest hold
//                     handler of the press;
//   begin-drag, drag  once the pointer moved DragThreshold pixels from the press (10 px), then on
//                     every move; a drag that starts on another object than the press ends the
//                     press (up to it), and a drag ends the chance of a click on anything but the
//                     dragged object itself;
//   up, click         on the release: up to the pressed object; click only when the click handler
//                     under the release is the one found at the press (down and up on the same
//                     element); end-drag (and drop to the object under the release) if dragging;
//   scroll            the mouse wheel, to the nearest scroll handler under the mouse.
// Hit testing: the topmost UI graphic whose rect contains the point, is a raycast target, is not
// clipped by a RectMask2D, is not under a canvas group that does not block raycasts, and whose hit
// filter accepts the point (canvas order and hierarchy order, see Canvas). When no UI element is
// hit, the registered world raycasters are asked (nearest hit wins) and the world object gets the
// same events. Handlers run over snapshots: they may destroy or move any element.
class EventSystem {
public:
    // Screen pixels the pointer moves from the press before a drag begins.
    static constexpr float DefaultDragThreshold = 10.0f;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* TryCurrent() noexcept { return ServiceSlot<EventSystem>::Get(); }
    static EventSystem& Current() { return ServiceSlot<EventSystem>::Require("event system"); }

    bool IsEnabled() const noexcept { return _enabled; }
    // Off: no events; pointers in progress are cancelled (exit, up, end-drag without click).
    void SetEnabled(bool enabled);
    float DragThreshold() const noexcept { return _dragThreshold; }
    void SetDragThreshold(float pixels) noexcept { _dragThreshold = pixels; }

    // One frame of pointer processing against `input` (the UI system calls it in the input phase).
    void Process(Input& input);

    // ---- hit tests
    // The topmost UI hit at a screen point (canvases updated first), else nothing.
    RaycastResult RaycastUi(glm::vec2 screen);
    // The UI hit, else the nearest world hit.
    RaycastResult Raycast(glm::vec2 screen);
    // Whether the pointer (finger 0 / the mouse by default) was over a UI element at this frame's
    // processing.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // Whether a UI element is under the screen point now.
    bool IsPointerOverUi(glm::vec2 screen);

    // World objects get pointer events through raycasters: given a screen point, the hit (with its
    // distance), or nothing. platform/physics answers through a PhysicsWorld ray from a camera.
    using WorldRaycaster = std::function<std::optional<RaycastResult>(glm::vec2 screen)>;
    Disposable AddWorldRaycaster(WorldRaycaster raycaster);

    // ---- selection (focus of input fields and dropdowns)
    GameObject* SelectedGameObject() const noexcept { return _selected.Get(); }
    // Deselects the old object (IDeselectHandler), then selects the new one (ISelectHandler).
    void SetSelectedGameObject(GameObject* object);

    // The data of a pointer in progress (null when that pointer is up and not hovering).
    const PointerEventData* PointerData(int pointerId) const;

    UiSystem* System() const noexcept { return _system; }

private:
    friend class UiSystem;

    PointerEventData& DataFor(int pointerId);
    void ProcessPointer(PointerEventData& data, glm::vec2 position, glm::vec2 delta, bool pressed, bool released, bool cancelled);
    void ProcessHover(PointerEventData& data, glm::vec2 position, glm::vec2 wheel);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void Press(PointerEventData& data, GameObject* current);
    void Release(PointerEventData& data, GameObject* current, bool cancelled);
    void Drag(PointerEventData& data);
    void CancelAll();
    bool PassesAncestors(const Canvas& canvas, int32_t node, glm::vec2 screen, const Camera* camera) const;

    UiSystem* _system = nullptr;
    bool _enabled = true;
    float _dragThreshold = DefaultDragThreshold;
    std::vector<std::unique_ptr<PointerEventData>> _pointers;
    std::vector<int> _seen;
    Ref<GameObject> _selected;

    struct Raycaster {
        uint64_t id;
        WorldRaycaster cast;
        bool removed = false;
    };
    std::vector<std::unique_ptr<Raycaster>> _raycasters;
    uint64_t _nextRaycasterId = 1;
    int _casting = 0;
    int _processing = 0;
    // Ended first thing in the destructor: registrations disposed later do nothing.
    Lifetime _life;

    std::vector<Ref<GameObject>> _chain;
};

} // namespace Platform
