#pragma once

#include "platform/async/Disposable.h"
#include "platform/base/ServiceSlot.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class Camera;
class Engine;
class FontLibrary;
class RectTransform;
class RenderSystem;

// What a graphic needs to submit itself: the camera its canvas is seen through (null for an
// overlay canvas), the inherited canvas-group alpha and the fonts.
struct UiDrawContext {
    const Camera* camera = nullptr;
    float alpha = 1.0f;
    FontLibrary* fonts = nullptr;
    const Canvas* canvas = nullptr;
};

// The UI of a run: the enabled canvases, the pending layout rebuilds, the drawing of the canvases
// into the render module's draw list, the screen metrics and the run's EventSystem. Installed
// with UiSystem::Scope (which installs its EventSystem too).
//
// Attach(engine) hooks, each frame:
//   Input phase (after the input module): the EventSystem processes the pointers;
//   Physics phase (just before the render system's frame): canvas geometry, pending layouts, and
//   the drawers registered with the current RenderSystem (one for the overlay canvases, one per
//   camera that camera or world canvases are seen through).
// Headless the render system keeps what was drawn (positions, texts), so tests find what is where.
class UiSystem {
public:
    UiSystem();
    // Attached to `engine`.
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* TryCurrent() noexcept { return ServiceSlot<UiSystem>::Get(); }
    static UiSystem& Current() { return ServiceSlot<UiSystem>::Require("UI system"); }
    class Scope {
    public:
        explicit Scope(UiSystem& system) : _system(system), _events(system.Events()) {}

    private:
        ServiceSlot<UiSystem>::Scope _system;
        ServiceSlot<EventSystem>::Scope _events;
    };

    // Also registers the canvases already enabled in the engine's scenes (when this system is the
    // current one); canvases register themselves with the current system when enabled.
    void Attach(Engine& engine);
    void Detach();

    EventSystem& Events() noexcept { return _events; }

    // ---- frame work
    // Geometry of the root canvases and the pending layout rebuilds (before hit tests and drawing).
    void UpdateCanvases();
    // UpdateCanvases, then registers the drawers with the current render system.
    void PrepareFrame();
    // What the drawers do: the canvases drawn after `camera` (null: the overlay canvases).
    void DrawCanvases(DrawList& list, const Camera* camera);

    // Sorting roots (root canvases and nested canvases overriding the sorting), bottom to top.
    const std::vector<Canvas*>& SortingRoots();

    // ---- hierarchy bookkeeping (canvases, graphics, groups and masks call these)
    static void NotifyHierarchyChanged() noexcept;
    uint64_t HierarchyVersion() const noexcept { return _hierarchyVersion; }
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // ---- layout
    // Queues a layout root for the next rebuild (ignored while a rebuild runs).
    void QueueLayoutRebuild(RectTransform& root);
    bool IsRebuildingLayout() const noexcept { return _rebuilding > 0; }
    size_t PendingLayoutRebuilds() const noexcept { return _layoutQueue.size(); }
    // Runs every pending rebuild now (parents before children).
    void RebuildLayouts();
    // Called by rect transforms.
    void OnRectResized(RectTransform& rect);
    void OnChildrenChanged(RectTransform& rect);
    // Runs `work` as a layout rebuild (rect changes inside it mark nothing).
    template <class F>
    void AsLayoutRebuild(F&& work) {
        ++_rebuilding;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{_rebuilding};
        work();
    }

    // ---- screen
    // The window in pixels (the render module's Screen), unless overridden.
    glm::ivec2 ScreenSize() const;
    void SetScreenSizeOverride(std::optional<glm::ivec2> size) noexcept { _screenOverride = size; }
    // The part of the screen clear of notches and rounded corners, in pixels (bottom-left origin).
    // The desktop has none: the whole window, unless set (tests).
    Rect SafeArea() const;
    void SetSafeArea(std::optional<Rect> area) noexcept { _safeArea = area; }
    // The game is portrait only.
    static constexpr bool IsPortrait() noexcept { return true; }

    // The render system's fonts, or measuring-only fallback metrics when none is installed.
    FontLibrary& Fonts();

    // Times the UI was drawn (for tests).
    int64_t DrawCount() const noexcept { return _drawCount; }

private:
    friend class EventSystem;
    void SortRoots();
    void EnsureNodes(Canvas& canvas);
    void DrawCanvas(Canvas& canvas, DrawList& list, const Camera* camera);
    void SyncDrawers();

    struct CameraDrawer {
        Ref<Camera> camera;
        Disposable handle;
    };
    struct Frame {
        int32_t end;
        float alpha;
        bool clipped;
    };

    EventSystem _events;
    Engine* _engine = nullptr;
    Disposable _inputHook;
    Disposable _prepareHook;
    RenderSystem* _drawersOf = nullptr;
    Disposable _overlayDrawer;
    std::vector<CameraDrawer> _cameraDrawers;

    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _roots;
    // A root as the sorting sees it: whether it is an overlay is read once per root, not at
    // every comparison.
    struct RootEntry {
        Canvas* canvas;
        bool overlay;
    };
    std::vector<RootEntry> _rootEntries;
    bool _rootsDirty = true;
    uint64_t _enableCounter = 0;
    uint64_t _hierarchyVersion = 1;
    uint64_t _rootsVersion = 0;

    std::vector<Ref<RectTransform>> _layoutQueue;
    std::vector<Ref<RectTransform>> _layoutWork;
    int _rebuilding = 0;

    std::optional<glm::ivec2> _screenOverride;
    std::optional<Rect> _safeArea;
    std::unique_ptr<FontLibrary> _fallbackFonts;

    std::vector<Frame> _frames;
    std::vector<std::pair<GameObject*, int32_t>> _buildStack;
    int64_t _drawCount = 0;
    int _drawing = 0;
};

} // namespace Platform
