/*
 * Runs the UI's frame: places root canvases, rebuilds queued layouts and draws the canvases into
 * draw lists. The engine hooks drive it: one feeds input to the EventSystem, the other calls
 * PrepareFrame, which updates geometry and registers drawers that later call DrawCanvases. Drawing
 * walks the sorted roots and, for each, a flat node list cached on the canvas. Both the sorted
 * roots and the node lists are tied to the hierarchy version, so a change in the hierarchy must
 * bump it through NotifyHierarchyChanged or stale objects would be drawn.
 */
#include "platform/ui/UiSystem.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string>

namespace Platform {

namespace {

// After the input module's own phase work (which runs at INT_MIN / 2).
constexpr int PointerPhaseOrder = 0;
// Just before the render system's frame (INT_MAX in the same phase headless).
constexpr int PreparePhaseOrder = INT_MAX - 100;

// A camera canvas without a camera falls back to overlay. A world canvas without one does not, so
// no drawing pass picks it up.
bool IsOverlay(const Canvas& root) {
    const CanvasRenderMode mode = root.EffectiveRenderMode();
    return mode == CanvasRenderMode::ScreenSpaceOverlay || (mode == CanvasRenderMode::ScreenSpaceCamera && root.EventCamera() == nullptr);
}

// Gives the axis-aligned box around the four transformed corners, so a rotated rect yields a box
// larger than itself. Without a camera the world x and y are taken as screen coordinates.
Rect ScreenBounds(const RectTransform& rect, const Rect& local, const Camera* camera) {
    const glm::mat4& m = rect.LocalToWorldMatrix();
    const glm::vec2 corners[4] = {
        {local.XMin(), local.YMin()}, {local.XMax(), local.YMin()}, {local.XMin(), local.YMax()}, {local.XMax(), local.YMax()}};
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    for (const glm::vec2& c : corners) {
        const glm::vec3 world = glm::vec3(m * glm::vec4(c, 0.0f, 1.0f));
        const glm::vec2 s = camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect::MinMax(lo, hi);
}

} // namespace

UiSystem::UiSystem() {
    _events._system = this;
    _canvases.reserve(16);
    _roots.reserve(16);
    _frames.reserve(32);
}

UiSystem::UiSystem(Engine& engine) : UiSystem() { Attach(engine); }

// The hooks and drawers capture this object, so they go first. The canvases left are then
// unlinked, so that none keeps a pointer to a system that is gone.
UiSystem::~UiSystem() {
    Detach();
    _overlayDrawer.Dispose();
    _cameraDrawers.clear();
    for (Canvas* c : _canvases) {
        c->_system = nullptr;
    }
    _canvases.clear();
}

void UiSystem::Attach(Engine& engine) {
    // Attaching again first drops the old hooks; otherwise input and preparation would run twice a
    // frame.
    Detach();
    _engine = &engine;
    _inputHook = engine.AddHook(
        FramePhase::Input,
        [this] {
            if (Input* input = Input::TryCurrent()) {
                _events.Process(*input);
            }
        },
        PointerPhaseOrder);
    _prepareHook = engine.AddHook(
        FramePhase::Physics, [this] { PrepareFrame(); }, PreparePhaseOrder);
    // Canvases enabled before this system was installed join now.
    if (TryCurrent() == this) {
        for (const Scene& scene : engine.Scenes().LoadedScenes(true)) {
            for (size_t i = 0; i < scene.RootCount(); ++i) {
                for (Canvas* c : scene.Root(i).GetComponentsInChildren<Canvas>(false)) {
                    if (c->IsActiveAndEnabled()) {
                        Register(*c);
                    }
                }
            }
        }
    }
}

// Ends only the per-frame hooks. Registered canvases and drawers stay until the destructor, or
// until SyncDrawers replaces the drawers.
void UiSystem::Detach() {
    _inputHook.Dispose();
    _prepareHook.Dispose();
    _engine = nullptr;
}

// ---- canvases

void UiSystem::NotifyHierarchyChanged() noexcept {
    if (UiSystem* system = TryCurrent()) {
        ++system->_hierarchyVersion;
        system->_rootsDirty = true;
    }
}

// A canvas belongs to one system at a time: registering it here takes it out of its former system,
// and registering it twice changes nothing.
void UiSystem::Register(Canvas& canvas) {
    if (canvas._system == this) {
        return;
    }
    if (canvas._system) {
        canvas._system->Unregister(canvas);
    }
    canvas._system = this;
    // Grows with each registration, so a canvas that is unregistered and registered again moves
    // behind its equals in SortRoots.
    canvas._enableOrder = ++_enableCounter;
    _canvases.push_back(&canvas);
    NotifyHierarchyChanged();
    // The notification reaches the current system, which need not be this one, so the own flag is
    // set as well.
    _rootsDirty = true;
}

void UiSystem::Unregister(Canvas& canvas) {
    if (canvas._system != this) {
        return;
    }
    canvas._system = nullptr;
    std::erase(_canvases, &canvas);
    // Removed from the sorted list at once, not just at the next sort, so the pointer does not
    // linger there.
    std::erase(_roots, &canvas);
    ++_hierarchyVersion;
    _rootsDirty = true;
}

void UiSystem::SortRoots() {
    std::vector<RootEntry>& entries = _rootEntries;
    entries.clear();
    for (Canvas* c : _canvases) {
        if (c->IsActiveAndEnabled() && !c->IsDestroyed() && c->IsSortingRoot()) {
            entries.push_back(RootEntry{c, IsOverlay(*c)});
        }
    }
    // Overlay canvases come last whatever their order: a world canvas with order 50 still draws
    // before an overlay with order 0. Within each kind the lower sorting order comes first, then
    // the one enabled earlier.
    std::stable_sort(entries.begin(), entries.end(), [](const RootEntry& a, const RootEntry& b) {
        if (a.overlay != b.overlay) {
            return !a.overlay; // camera and world canvases draw first
        }
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder()) {
            return a.canvas->SortingOrder() < b.canvas->SortingOrder();
        }
        return a.canvas->EnableOrder() < b.canvas->EnableOrder();
    });
    _roots.clear();
    for (const RootEntry& e : entries) {
        _roots.push_back(e.canvas);
    }
    _rootsDirty = false;
    _rootsVersion = _hierarchyVersion;
}

const std::vector<Canvas*>& UiSystem::SortingRoots() {
    if (_rootsDirty || _rootsVersion != _hierarchyVersion) {
        SortRoots();
    }
    return _roots;
}

void UiSystem::UpdateCanvases() {
    // The size is read again at each step, so the index stays in range if placing a canvas changes
    // the list. Roots are placed before the layouts run, because layouts work from the root's
    // size.
    for (size_t i = 0; i < _canvases.size(); ++i) {
        Canvas* c = _canvases[i];
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) {
            c->PlaceAsRoot();
        }
    }
    RebuildLayouts();
}

void UiSystem::PrepareFrame() {
    UpdateCanvases();
    SyncDrawers();
}

void UiSystem::SyncDrawers() {
    RenderSystem* render = RenderSystem::TryCurrent();
    // The drawers belong to one render system. When the current one changes, or goes away, the old
    // handles are released and the set is built anew.
    if (render != _drawersOf) {
        _overlayDrawer.Dispose();
        _cameraDrawers.clear();
        _drawersOf = render;
        if (render) {
            _overlayDrawer = render->AddOverlayDrawer([this](DrawList& list) { DrawCanvases(list, nullptr); });
        }
    }
    if (!render) {
        return;
    }
    // One drawer per camera that a camera or world canvas is seen through.
    std::erase_if(_cameraDrawers, [](const CameraDrawer& d) { return !d.camera.IsAlive(); });
    for (Canvas* root : SortingRoots()) {
        if (IsOverlay(*root)) {
            continue;
        }
        Camera* camera = root->EventCamera();
        if (!camera) {
            continue;
        }
        // Canvases seen through the same camera share one drawer, since DrawCanvases draws all of
        // that camera's roots; a second drawer would draw them twice.
        const bool known =
            std::any_of(_cameraDrawers.begin(), _cameraDrawers.end(), [camera](const CameraDrawer& d) { return d.camera.Get() == camera; });
        if (!known) {
            CameraDrawer d;
            d.camera = Ref<Camera>(camera);
            // The captured pointer serves only for comparison in DrawCanvases; the camera used for
            // drawing is read again from the canvas.
            const Camera* key = camera;
            d.handle = render->AddOverlayDrawer([this, key](DrawList& list) { DrawCanvases(list, key); }, 0, camera);
            _cameraDrawers.push_back(std::move(d));
        }
    }
}

void UiSystem::DrawCanvases(DrawList& list, const Camera* camera) {
    ++_drawing;
    // Repeated here so that changes made after PrepareFrame still reach this drawing.
    UpdateCanvases();
    for (Canvas* root : SortingRoots()) {
        const Camera* drawCamera = IsOverlay(*root) ? nullptr : root->EventCamera();
        // The second test matters for a world canvas without a camera: its null camera would
        // otherwise match the overlay pass.
        if (drawCamera != camera || (!camera && !IsOverlay(*root))) {
            continue;
        }
        DrawCanvas(*root, list, drawCamera);
    }
    // Counts passes, not frames: one overlay pass and two camera passes add three.
    ++_drawCount;
    --_drawing;
}

void UiSystem::EnsureNodes(Canvas& canvas) {
    // The list is rebuilt only after a hierarchy change. It holds raw pointers to objects and
    // components, so it is valid just for the version it was built at.
    if (canvas._nodesVersion == _hierarchyVersion) {
        return;
    }
    auto& nodes = canvas._nodes;
    nodes.clear();
    GameObject& top = canvas.GetGameObject();
    _buildStack.clear();
    // Depth first, parents before children, children in sibling order. The stack holds
    // (object, parent node); a negative object marker closes a node's subtree.
    _buildStack.emplace_back(&top, -1);
    while (!_buildStack.empty()) {
        auto [object, parent] = _buildStack.back();
        _buildStack.pop_back();
        // A null object is the close marker, and the number beside it is the node to close. Its
        // end becomes the index after its last descendant: for A with children B and C, the nodes
        // are A 0, B 1, C 2 and the ends are 3, 2 and 3.
        if (!object) {
            nodes[static_cast<size_t>(parent)].end = static_cast<int32_t>(nodes.size());
            continue;
        }
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) {
            continue;
        }
        if (object != &top) {
            if (Canvas* nested = object->GetComponent<Canvas>(); nested && nested->IsActiveAndEnabled() && nested->OverrideSorting()) {
                continue; // drawn on its own
            }
        }
        Canvas::Node node;
        node.object = object;
        node.rect = Detail::ComponentCast<RectTransform>(&object->GetTransform());
        node.parent = parent;
        // The first enabled graphic, group and mask are taken; further ones of the same kind on
        // the object are ignored.
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& c = object->ComponentAt(i);
            if (c.IsDestroyed() || !c.IsActiveAndEnabled()) {
                continue;
            }
            if (!node.graphic) {
                if (auto* g = Detail::ComponentCast<Graphic>(&c)) {
                    node.graphic = g;
                    continue;
                }
            }
            if (!node.group) {
                if (auto* g = Detail::ComponentCast<CanvasGroup>(&c)) {
                    node.group = g;
                    continue;
                }
            }
            if (!node.mask) {
                if (auto* m = Detail::ComponentCast<RectMask2D>(&c)) {
                    node.mask = m;
                }
            }
        }
        // Without a rect nothing can be drawn or clipped, and DrawCanvas dereferences the rect of
        // a node with a mask. A group still counts, as its alpha passes to the children.
        if (!node.rect) {
            node.graphic = nullptr;
            node.mask = nullptr;
        }
        const auto index = static_cast<int32_t>(nodes.size());
        nodes.push_back(node);
        // Close marker first, then the children in reverse so the first child pops first.
        _buildStack.emplace_back(nullptr, index);
        for (size_t i = object->ChildCount(); i-- > 0;) {
            _buildStack.emplace_back(&object->GetChild(i), index);
        }
    }
    canvas._nodesVersion = _hierarchyVersion;
}

void UiSystem::DrawCanvas(Canvas& canvas, DrawList& list, const Camera* camera) {
    EnsureNodes(canvas);
    UiDrawContext context;
    context.camera = camera;
    context.fonts = &Fonts();
    context.canvas = &canvas;
    float inherited = 1.0f;
    // The node list starts at the canvas itself, so for a nested canvas the alpha of the groups
    // above it has to be fetched separately.
    if (GameObject* parent = canvas.GetGameObject().Parent()) {
        inherited = CanvasGroup::InheritedAlpha(*parent);
    }
    const auto& nodes = canvas._nodes;
    _frames.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Leaves the subtrees that ended before this node, undoing their clips, so that the top
        // frame is the nearest ancestor that still applies.
        while (!_frames.empty() && static_cast<int32_t>(i) >= _frames.back().end) {
            if (_frames.back().clipped) {
                list.PopClip();
            }
            _frames.pop_back();
        }
        const Canvas::Node& node = nodes[i];
        float alpha = _frames.empty() ? inherited : _frames.back().alpha;
        if (node.group) {
            // A group of 0.5 under an inherited 0.5 gives 0.25, or 0.5 when it ignores its
            // parents.
            alpha = node.group->IgnoreParentGroups() ? node.group->Alpha() : alpha * node.group->Alpha();
        }
        bool clipped = false;
        if (node.mask) {
            // Pushed before the node's own graphic is drawn, so the mask clips that too.
            list.PushClip(ScreenBounds(*node.rect, node.mask->ClipRect(), camera));
            clipped = true;
        }
        if (node.graphic) {
            context.alpha = alpha;
            // One failing graphic is logged and the walk goes on, which also keeps the clip pushes
            // and pops balanced.
            try {
                node.graphic->Populate(list, context);
            } catch (const std::exception& e) {
                Log::Error("Drawing '" + node.object->Name() + "' failed: " + e.what());
            }
        }
        // A leaf has an end of its index plus one and needs no frame, unless it pushed a clip that
        // must be popped.
        if (node.end > static_cast<int32_t>(i) + 1 || clipped) {
            _frames.push_back({node.end, alpha, clipped});
        }
    }
    // Subtrees that reach the end of the list are not closed by the loop above, so their clips are
    // popped here.
    while (!_frames.empty()) {
        if (_frames.back().clipped) {
            list.PopClip();
        }
        _frames.pop_back();
    }
}

// ---- layout

void UiSystem::QueueLayoutRebuild(RectTransform& root) {
    if (_rebuilding > 0) {
        return;
    }
    // A root already waiting is not queued again, so many changes in one frame cost one rebuild.
    for (const auto& r : _layoutQueue) {
        if (r.Get() == &root) {
            return;
        }
    }
    _layoutQueue.emplace_back(root);
}

void UiSystem::RebuildLayouts() {
    if (_layoutQueue.empty() || _rebuilding > 0) {
        return;
    }
    // Emptied before the swap, since entries left by a rebuild that threw would otherwise move
    // into the queue.
    _layoutWork.clear();
    std::swap(_layoutWork, _layoutQueue);
    auto depth = [](const Ref<RectTransform>& r) {
        int d = 0;
        if (const RectTransform* t = r.Get()) {
            for (const Transform* p = t->Parent(); p; p = p->Parent()) {
                ++d;
            }
        }
        return d;
    };
    // Fewer ancestors first, so a parent has set its children's sizes before they lay out their
    // own content. Equal depths keep the order in which they were queued.
    std::stable_sort(_layoutWork.begin(), _layoutWork.end(),
                     [&](const Ref<RectTransform>& a, const Ref<RectTransform>& b) { return depth(a) < depth(b); });
    AsLayoutRebuild([&] {
        for (const auto& r : _layoutWork) {
            // An entry whose object went away while queued is skipped.
            if (RectTransform* rect = r.Get()) {
                LayoutRebuilder::Rebuild(*rect);
            }
        }
    });
    _layoutWork.clear();
}

// Resizes made by the running rebuild are its own result; marking them would ask for another
// rebuild each time.
void UiSystem::OnRectResized(RectTransform& rect) {
    if (_rebuilding > 0) {
        return;
    }
    LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void UiSystem::OnChildrenChanged(RectTransform& rect) {
    if (_rebuilding > 0 || !rect.Owner()) {
        return;
    }
    // Without an enabled layout group on the object, a change of its children marks nothing.
    if (LayoutRebuilder::HasEnabledGroup(rect.GetGameObject())) {
        LayoutRebuilder::MarkLayoutForRebuild(rect);
    }
}

// ---- screen

glm::ivec2 UiSystem::ScreenSize() const {
    if (_screenOverride) {
        return *_screenOverride;
    }
    return Screen::Size();
}

Rect UiSystem::SafeArea() const {
    if (_safeArea) {
        return *_safeArea;
    }
    // Built from ScreenSize, so an overridden size counts here too: 1080 by 1920 gives a rect from
    // (0, 0) with that width and height.
    const glm::ivec2 size = ScreenSize();
    return Rect(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y));
}

FontLibrary& UiSystem::Fonts() {
    if (RenderSystem* render = RenderSystem::TryCurrent()) {
        return render->Fonts();
    }
    // Created at the first need and then kept, so later calls without a render system return the
    // same library.
    if (!_fallbackFonts) {
        // No files: the library measures with its fixed approximate metrics.
        _fallbackFonts = std::make_unique<FontLibrary>(std::string(), std::string());
    }
    return *_fallbackFonts;
}

} // namespace Platform
