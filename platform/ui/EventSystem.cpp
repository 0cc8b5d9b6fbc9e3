/*
 * Turns touches and the mouse into pointer events on UI and world objects. Process runs once per
 * frame: each touch goes through a hit test and then Press, Drag or Release, while an idle mouse
 * only hovers and scrolls. The state of a press lives in a PointerEventData entry per pointer id,
 * filled by Press and read by the later steps until Release clears it. Handlers can destroy
 * objects or switch the system off in the middle of a step, so objects are held in Refs, state is
 * changed before handlers are called where a nested call could repeat it, and entries are not
 * cleared wholesale while Process runs.
 */
#include "platform/ui/EventSystem.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <exception>

namespace Platform {

EventSystem::EventSystem() {
    _pointers.reserve(4);
    _seen.reserve(8);
}

EventSystem::~EventSystem() { _life.End(); }

void EventSystem::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Set before cancelling, so handlers called by CancelAll already see the system as off and the
    // loops in Process stop at their next check.
    _enabled = enabled;
    if (!enabled) {
        CancelAll();
    }
}

// Finds the entry of a pointer or creates it on first sight. Entries are held by unique_ptr, so
// the returned reference stays valid when other pointers are added, until this entry is erased.
PointerEventData& EventSystem::DataFor(int pointerId) {
    for (auto& p : _pointers) {
        if (p->pointerId == pointerId) {
            return *p;
        }
    }
    auto data = std::make_unique<PointerEventData>();
    data->pointerId = pointerId;
    _pointers.push_back(std::move(data));
    return *_pointers.back();
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    for (const auto& p : _pointers) {
        if (p->pointerId == pointerId) {
            return p.get();
        }
    }
    return nullptr;
}

void EventSystem::Process(Input& input) {
    if (!_enabled) {
        return;
    }
    // Comes before any hit test, so this frame's raycasts work on updated canvases.
    if (_system) {
        _system->UpdateCanvases();
    }
    ++_processing;
    // A destructor does the clean-up so that it also runs on the early returns and when a handler
    // throws. The count lets only the outermost Process clear the entries, since outer calls still
    // hold references into them.
    struct Leave {
        EventSystem& self;
        ~Leave() {
            if (--self._processing == 0 && !self._enabled) {
                // Switched off by a handler: the cancelled pointers go now that nothing uses them.
                self._pointers.clear();
            }
        }
    } leave{*this};
    // Collects the ids reported this frame; entries whose id is not in it are cancelled at the
    // end.
    _seen.clear();
    const bool mouseIsFinger = input.Options().mouseIsFirstTouch;
    for (int i = 0; i < input.TouchCount() && _enabled; ++i) {
        // A copy: handlers may change the input (scripted steps, focus loss).
        const Touch touch = input.GetTouch(i);
        _seen.push_back(touch.fingerId);
        PointerEventData& data = DataFor(touch.fingerId);
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool cancelled = touch.phase == TouchPhase::Cancelled;
        const bool released = touch.phase == TouchPhase::Ended || cancelled;
        // When the mouse acts as finger 0 it is still over something after the button goes up, so
        // its release does not end the hover.
        const bool keepsHover = mouseIsFinger && touch.fingerId == 0;
        ProcessPointer(data, touch.position, touch.deltaPosition, pressed, released, cancelled);
        // A lifted finger is over nothing, so everything it hovered gets an exit. Its entry stays
        // until a later frame no longer reports the id.
        if (released && !keepsHover) {
            HandleEnterExit(data, nullptr);
        }
    }
    if (!_enabled) {
        return;
    }
    // The mouse hovers only while finger 0 is not down. Without a mouse, id 0 stays out of _seen
    // and its entry is dropped below.
    if (mouseIsFinger && !input.FindTouch(0) && input.MousePresent()) {
        _seen.push_back(0);
        ProcessHover(DataFor(0), input.MousePosition(), input.MouseScrollDelta());
    }
    // Pointers gone without an end (input replaced, focus lost between frames): cancelled.
    for (size_t i = 0; i < _pointers.size() && _enabled;) {
        PointerEventData& data = *_pointers[i];
        if (std::find(_seen.begin(), _seen.end(), data.pointerId) != _seen.end()) {
            ++i;
            continue;
        }
        if (data.pressed) {
            Release(data, nullptr, true);
        }
        HandleEnterExit(data, nullptr);
        // The handlers above may have changed the list; find the entry again.
        auto it = std::find_if(_pointers.begin(), _pointers.end(), [&](const auto& p) { return p.get() == &data; });
        if (it != _pointers.end()) {
            _pointers.erase(it);
        }
    }
}

void EventSystem::ProcessPointer(PointerEventData& data, glm::vec2 position, glm::vec2 delta, bool pressed, bool released, bool cancelled) {
    // A new press has no earlier position to have moved from, so its delta is zero.
    data.delta = pressed ? glm::vec2(0.0f) : delta;
    data.position = position;
    data.scrollDelta = glm::vec2(0.0f);
    data.pointerCurrentRaycast = Raycast(position);
    const Ref<GameObject> current = data.pointerCurrentRaycast.gameObject;
    if (pressed) {
        Press(data, current.Get());
    }
    if (released) {
        Release(data, current.Get(), cancelled);
        return;
    }
    // Press has already sent enter and exit for this position, so this is for the later frames of
    // a touch.
    if (!pressed) {
        HandleEnterExit(data, current.Get());
    }
    // Read again after the handlers: if one switched the system off, CancelAll has released this
    // press and neither hold nor drag may follow.
    if (data.pressed) {
        if (GameObject* hold = data.pointerHold.Get()) {
            Events::Execute<IPointerHoldHandler>(hold, [&](IPointerHoldHandler& h) { h.OnPointerHold(data); });
        }
        Drag(data);
    }
}

void EventSystem::ProcessHover(PointerEventData& data, glm::vec2 position, glm::vec2 wheel) {
    // The mouse brings no delta of its own here, so it is taken from the position stored last
    // time. This must come before the position is overwritten.
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = Raycast(position);
    const Ref<GameObject> current = data.pointerCurrentRaycast.gameObject;
    HandleEnterExit(data, current.Get());
    if (wheel != glm::vec2(0.0f)) {
        data.scrollDelta = wheel;
        Events::ExecuteHierarchy<IScrollHandler>(current.Get(), [&](IScrollHandler& h) { h.OnScroll(data); });
    } else {
        data.scrollDelta = glm::vec2(0.0f);
    }
}

void EventSystem::Press(PointerEventData& data, GameObject* hit) {
    const Ref<GameObject> current(hit);
    // A finger does not hover before it lands, so enter is sent here, ahead of down.
    HandleEnterExit(data, current.Get());
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    // Set before any handler of this press runs, so a handler that clears it lets the drag start
    // on the first movement.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.used = false;
    ++data.clickCount;

    // Pressing elsewhere moves the selection (an input field loses its focus).
    GameObject* selectable = Events::GetEventHandler<ISelectHandler>(current.Get());
    // If nothing from the hit object upwards can be selected, the result is null and the old
    // selection is cleared.
    if (selectable != _selected.Get()) {
        SetSelectedGameObject(selectable);
    }

    GameObject* pressTarget =
        Events::ExecuteHierarchy<IPointerDownHandler>(current.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // The down handler may have destroyed what was hit: everything below reads through Refs.
    GameObject* click = Events::GetEventHandler<IPointerClickHandler>(current.Get());
    // Without a down handler the click handler stands in as the pressed object, so it still gets
    // the up event and counts as the press when Drag compares.
    if (!pressTarget) {
        pressTarget = click;
    }
    data.pointerPress = Ref<GameObject>(pressTarget);
    data.rawPointerPress = current;
    data.pointerClick = Ref<GameObject>(click);
    // Drag and hold targets are fixed at the press; later frames use them even when the pointer
    // has moved onto another object.
    data.pointerDrag = Ref<GameObject>(Events::GetEventHandler<IDragHandler>(current.Get()));
    data.pointerHold = Ref<GameObject>(Events::GetEventHandler<IPointerHoldHandler>(current.Get()));
    if (GameObject* drag = data.pointerDrag.Get()) {
        Events::Execute<IInitializePotentialDragHandler>(drag,
                                                         [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::Release(PointerEventData& data, GameObject* hit, bool cancelled) {
    const Ref<GameObject> current(hit);
    // Copies are taken first, because the handlers below receive the same data and may change it.
    const Ref<GameObject> press = data.pointerPress;
    const Ref<GameObject> clickAtPress = data.pointerClick;
    const Ref<GameObject> drag = data.pointerDrag;
    const bool wasDragging = data.dragging;
    const bool eligible = data.eligibleForClick;
    // Cleared before any handler runs: if one switches the system off, CancelAll sees this pointer
    // as no longer pressed and does not release it again.
    data.pressed = false;
    data.eligibleForClick = false;

    Events::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!cancelled) {
        GameObject* clickNow = Events::GetEventHandler<IPointerClickHandler>(current.Get());
        // Both ends must lead to the same click handler, not the same graphic. Press on a button's
        // label and release on its background and it clicks; release on a neighbouring button and
        // neither does.
        if (eligible && clickNow && clickNow == clickAtPress.Get()) {
            Events::Execute<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        if (wasDragging && drag.Get()) {
            Events::ExecuteHierarchy<IDropHandler>(current.Get(), [&](IDropHandler& h) { h.OnDrop(data); });
        }
    }
    // Sent for a cancelled pointer too, so every drag that began gets its end; only click and drop
    // are left out.
    if (wasDragging) {
        Events::Execute<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Kept true until now so that the up, click, drop and end-drag handlers can still tell that a
    // drag was going on.
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerClick.Reset();
    data.pointerDrag.Reset();
    data.pointerHold.Reset();
}

void EventSystem::Drag(PointerEventData& data) {
    const Ref<GameObject> drag = data.pointerDrag;
    if (!drag.Get() || !data.IsPointerMoving()) {
        return;
    }
    if (!data.dragging) {
        const glm::vec2 moved = data.position - data.pressPosition;
        // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 100
        // and starts the drag, while (6, 7) gives 85 and does not.
        const bool far = glm::dot(moved, moved) >= _dragThreshold * _dragThreshold;
        if (data.useDragThreshold && !far) {
            return;
        }
        Events::Execute<IBeginDragHandler>(drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // Dragging is not clicking anything else (a cell of a dragged list).
        if (data.pointerClick.Get() != drag.Get()) {
            data.eligibleForClick = false;
        }
    }
    // A drag handled by another object than the press takes the pointer over: no click.
    if (data.pointerPress.Get() != drag.Get()) {
        const Ref<GameObject> press = data.pointerPress;
        data.eligibleForClick = false;
        // Cleared before the up is sent, so Release later finds no pressed object to tell a second
        // time.
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        Events::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    Events::Execute<IDragHandler>(drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

// Moves the hover from the old object to the new one. Only the parts of the two parent chains
// below their common ancestor are told: going from A to B inside one panel exits A and enters B,
// and the panel hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    const Ref<GameObject> target(newEnter);
    GameObject* oldEnter = data.pointerEnter.Get();
    // With nothing under the pointer now, or the old object gone, there is no common ancestor to
    // work out, so everything still hovered is left first.
    if (!target.Get() || !oldEnter) {
        if (!data.hovered.empty()) {
            std::vector<Ref<GameObject>> leaving;
            // The list is emptied before the exits go out, so a nested call from a handler does
            // not send them again.
            leaving.swap(data.hovered);
            for (const auto& r : leaving) {
                Events::Execute<IPointerExitHandler>(r.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
            }
        }
        data.pointerEnter.Reset();
        if (!target.Get()) {
            return;
        }
        oldEnter = nullptr;
    }
    if (oldEnter == target.Get()) {
        return;
    }
    GameObject* common = nullptr;
    if (oldEnter) {
        for (GameObject* a = target.Get(); a; a = a->Parent()) {
            // Climbing from the new object, the first one that is the old object or contains it is
            // the deepest common ancestor. Moving from a panel to its child stops at the panel, so
            // only the child is entered.
            if (a == oldEnter || oldEnter->IsChildOf(*a)) {
                common = a;
                break;
            }
        }
    }
    std::vector<Ref<GameObject>> chain;
    for (GameObject* t = oldEnter; t && t != common; t = t->Parent()) {
        chain.emplace_back(t);
    }
    // Removed from the hovered list before the handlers run, for the same reason as the swap
    // above.
    for (const auto& r : chain) {
        std::erase(data.hovered, r);
    }
    for (const auto& r : chain) {
        Events::Execute<IPointerExitHandler>(r.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    chain.clear();
    GameObject* entering = target.Get();
    // An exit handler may have destroyed the target. Ancestors left in the hovered list then get
    // their exit on the next call, which finds no old object.
    if (!entering) {
        data.pointerEnter.Reset();
        return;
    }
    data.pointerEnter = target;
    for (GameObject* t = entering; t && t != common; t = t->Parent()) {
        chain.emplace_back(t);
    }
    // Deepest first: the new chain goes before what is still hovered above the common root.
    data.hovered.insert(data.hovered.begin(), chain.begin(), chain.end());
    for (const auto& r : chain) {
        Events::Execute<IPointerEnterHandler>(r.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

// Ends the press and hover of each pointer without a click. While Process is running the entries
// stay in the list, because its callers still use them.
void EventSystem::CancelAll() {
    // By index over stable objects: handlers may run Process-independent code that adds pointers.
    for (size_t i = 0; i < _pointers.size(); ++i) {
        PointerEventData& p = *_pointers[i];
        if (p.pressed) {
            Release(p, nullptr, true);
        }
        HandleEnterExit(p, nullptr);
    }
    if (_processing == 0) {
        _pointers.clear();
    }
}

// ---- hit tests

bool EventSystem::PassesAncestors(const Canvas& canvas, int32_t node, glm::vec2 screen, const Camera* camera) const {
    const auto& nodes = canvas._nodes;
    bool groupsDone = false;
    for (int32_t k = node; k >= 0; k = nodes[static_cast<size_t>(k)].parent) {
        const Canvas::Node& n = nodes[static_cast<size_t>(k)];
        if (n.mask && !n.mask->Contains(screen, camera)) {
            return false;
        }
        if (!groupsDone && n.group) {
            if (!n.group->BlocksRaycasts()) {
                return false;
            }
            groupsDone = n.group->IgnoreParentGroups();
        }
    }
    // Groups above the canvas object are not among its nodes, so they are asked through the parent
    // unless a group already ended the chain.
    if (!groupsDone) {
        if (const GameObject* parent = canvas.GetGameObject().Parent()) {
            return CanvasGroup::BlocksRaycastsFor(*parent);
        }
    }
    return true;
}

RaycastResult EventSystem::RaycastUi(glm::vec2 screen) {
    RaycastResult result;
    if (!_system) {
        return result;
    }
    const std::vector<Canvas*>& roots = _system->SortingRoots();
    // Roots and nodes are both walked from last to first, so the first graphic that passes all
    // tests is the topmost and ends the search.
    for (size_t r = roots.size(); r-- > 0;) {
        Canvas& canvas = *roots[r];
        const bool overlay = canvas.EffectiveRenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        const Camera* camera = overlay ? nullptr : canvas.EventCamera();
        // A world-space canvas cannot be matched to a screen point without a camera.
        if (!overlay && !camera && canvas.EffectiveRenderMode() == CanvasRenderMode::WorldSpace) {
            continue;
        }
        _system->EnsureNodes(canvas);
        const auto& nodes = canvas._nodes;
        for (size_t i = nodes.size(); i-- > 0;) {
            const Canvas::Node& n = nodes[i];
            Graphic* g = n.graphic;
            if (!g || !g->RaycastTarget()) {
                continue;
            }
            glm::vec2 local;
            // The rectangle test comes first and spares most nodes the walk over their ancestors.
            if (!RectUtility::ScreenPointToLocalPointInRectangle(*n.rect, screen, camera, local) ||
                !RectUtility::ContainsInclusive(n.rect->GetRect(), local)) {
                continue;
            }
            if (!PassesAncestors(canvas, static_cast<int32_t>(i), screen, camera) || !g->IsRaycastLocationValid(screen, camera)) {
                continue;
            }
            result.gameObject = Ref<GameObject>(n.object);
            result.isUi = true;
            result.graphic = Ref<Graphic>(g);
            result.camera = camera;
            result.screenPosition = screen;
            result.worldPosition = glm::vec3(n.rect->LocalToWorldMatrix() * glm::vec4(local, 0.0f, 1.0f));
            result.sortingOrder = canvas.SortingOrder();
            return result;
        }
    }
    return result;
}

RaycastResult EventSystem::Raycast(glm::vec2 screen) {
    RaycastResult ui = RaycastUi(screen);
    // A UI hit wins whatever the distance of the world objects behind it.
    if (ui.IsValid() || _raycasters.empty()) {
        return ui;
    }
    std::optional<RaycastResult> best;
    // While this is above zero, disposed raycasters are only marked, so the loop never loses an
    // entry under its feet.
    ++_casting;
    for (size_t i = 0; i < _raycasters.size(); ++i) {
        // Indexing and the unique_ptr keep this reference good even if the call below registers
        // another raycaster and the vector grows.
        Raycaster& caster = *_raycasters[i];
        if (caster.removed) {
            continue;
        }
        std::optional<RaycastResult> hit;
        try {
            hit = caster.cast(screen);
        } catch (const std::exception& e) {
            // A raycaster that throws is logged and skipped; the others still get their turn.
            Log::Error(std::string("World raycaster failed: ") + e.what());
            continue;
        }
        // Strictly nearer, so on a tie the one registered first stays: distances 5, 3, 3 give the
        // second.
        if (hit && hit->IsValid() && (!best || hit->distance < best->distance)) {
            best = std::move(hit);
        }
    }
    --_casting;
    if (_casting == 0) {
        std::erase_if(_raycasters, [](const std::unique_ptr<Raycaster>& r) { return r->removed; });
    }
    if (best) {
        // Set here whatever the raycaster filled in, since IsPointerOverGameObject relies on it to
        // tell UI from world.
        best->isUi = false;
        best->screenPosition = screen;
        return *best;
    }
    return ui;
}

// Answers from the hit stored by the last processing, without a new hit test. An unknown pointer
// or a hit object destroyed since gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = PointerData(pointerId);
    return data && data->pointerCurrentRaycast.isUi && data->pointerCurrentRaycast.gameObject.IsAlive();
}

bool EventSystem::IsPointerOverUi(glm::vec2 screen) { return RaycastUi(screen).IsValid(); }

Disposable EventSystem::AddWorldRaycaster(WorldRaycaster raycaster) {
    if (!raycaster) {
        throw ArgumentNullException("AddWorldRaycaster needs a raycaster");
    }
    auto r = std::make_unique<Raycaster>();
    r->id = _nextRaycasterId++;
    r->cast = std::move(raycaster);
    const uint64_t id = r->id;
    _raycasters.push_back(std::move(r));
    // Holds a weak reference and an id instead of pointers, so disposing after the event system or
    // the entry is gone does nothing.
    return Disposable::Create([self = _life.Weak(this), id] {
        if (!self) {
            return;
        }
        for (auto& r : self->_raycasters) {
            if (r->id == id) {
                r->removed = true;
            }
        }
        // During a cast the entry is only marked, and Raycast erases it when the outermost cast
        // ends.
        if (self->_casting == 0) {
            std::erase_if(self->_raycasters, [](const std::unique_ptr<Raycaster>& x) { return x->removed; });
        }
    });
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (object == _selected.Get()) {
        return;
    }
    const Ref<GameObject> old = _selected;
    // Changed before either handler runs, so both see the new object as selected.
    _selected = Ref<GameObject>(object);
    Events::Execute<IDeselectHandler>(old.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    Events::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

} // namespace Platform
