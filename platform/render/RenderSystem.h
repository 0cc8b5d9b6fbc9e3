#pragma once

#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/base/ServiceSlot.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/FrameData.h"
#include "platform/render/Graphics.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/LayerNames.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Camera;
class Engine;

struct RenderOptions {
    // Headless: no window; frames are recorded, not drawn.
    bool headless = true;
    int width = 540;
    int height = 960;
    std::string title = "Mossgate";
    // Skip the hardware renderer (the SDL backend falls back to software by itself when there is
    // none).
    bool softwareRenderer = false;
    // Headless only: also rasterise each frame on the CPU, so Screenshot() works headless.
    bool rasterizeHeadless = false;
    std::string regularFont = FontLibrary::DefaultRegularPath;
    std::string boldFont = FontLibrary::DefaultBoldPath;
};

// The drawing of a run: owns the backend, the sprite, material and font libraries, the layer
// tables, the temporary targets and the quality level. The run makes one, installs it with a
// Scope and Attach()es it to the engine; each frame it then
//   1. collects the renderers of every loaded scene and projects them through the cameras
//      (cameras with a target texture first, then base cameras by depth, each followed by the
//      overlay cameras of its stack; a camera draws the layers of its culling mask),
//   2. runs the overlay drawers (the UI canvas) on top - a drawer bound to a camera runs right
//      after that camera - by order, then registration,
//   3. hands the frame to the backend.
// Windowed, this happens in the engine's Render phase. The engine has no Render phase headless,
// so there it happens at the very end of the Physics phase (the same point of the frame) - and
// only when something looks: a headless frame is marked due there and built by the first reader
// of the frame (LastFrame, FindText, Screenshot, Backend, a renderer's IsVisible), from the same
// scene state. A headless game nobody watches then spends nothing on drawing.
class RenderSystem {
public:
    // Makes the backend the options ask for (the SDL window needs SDL_VIDEODRIVER for no
    // display: "offscreen"). Throws InvalidOperationException when the window cannot be made.
    explicit RenderSystem(RenderOptions options = {});
    // With a backend of the caller's (tests).
    RenderSystem(std::unique_ptr<IRenderBackend> backend, RenderOptions options);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* TryCurrent() noexcept { return ServiceSlot<RenderSystem>::Get(); }
    static RenderSystem& Current() { return ServiceSlot<RenderSystem>::Require("render system"); }
    using Scope = ServiceSlot<RenderSystem>::Scope;

    // Registers the per-frame drawing with the engine (once; again replaces the first).
    void Attach(Engine& engine);
    void Detach();
    // Builds and presents a frame of `engine`'s scenes now.
    void RenderFrame(Engine& engine);
    // Builds the headless frame that is due, if one is.
    void Flush();

    // A drawer of things on top of the cameras (the canvas). `camera` binds it to that camera's
    // place in the stack (null: after every camera). Dispose the handle to remove it (safe while
    // drawing: it is not called afterwards).
    using OverlayDrawer = std::function<void(DrawList& list)>;
    Disposable AddOverlayDrawer(OverlayDrawer drawer, int order = 0, Camera* camera = nullptr);

    IRenderBackend& Backend() {
        Flush();
        return *_backend;
    }
    bool IsHeadless() const noexcept { return _backend->IsHeadless(); }
    glm::ivec2 ScreenSize() const noexcept { return _backend->ScreenSize(); }
    const RenderOptions& Options() const noexcept { return _options; }

    // The last presented frame (both backends keep it).
    const FrameData& LastFrame() {
        Flush();
        return *_last;
    }
    std::optional<Rect> FindText(std::string_view text) { return LastFrame().FindText(text); }
    // PNG of the last frame (windowed, or headless with rasterizeHeadless).
    bool Screenshot(const std::string& path) {
        Flush();
        return _backend->Screenshot(path);
    }

    SpriteLibrary& Sprites() noexcept { return _sprites; }
    MaterialLibrary& Materials() noexcept { return _materials; }
    FontLibrary& Fonts() noexcept { return *_fonts; }
    // The object layer names cameras cull by; the run shares one table with the physics world.
    LayerNames& Layers() noexcept { return *_layers; }
    void ShareLayers(LayerNames& table) noexcept { _layers = &table; }
    SortingLayers& Sorting() noexcept { return _sorting; }
    RenderTexturePool& TemporaryTargets() noexcept { return _pool; }
    // Shaded stand-in sprite of a mesh shape.
    const std::shared_ptr<Texture>& ShapeTexture(MeshShape shape) const noexcept;

    // The upscaler's quality level, 0 (off) .. 6; recorded (out-of-range values are clamped).
    int QualityLevel() const noexcept { return _quality; }
    void SetQualityLevel(int level) noexcept;

    // Screen sleep timeout in seconds, or Screen::NeverSleep; recorded headless, and the desktop
    // screen saver is held off while the window shows a game that must not sleep.
    int ScreenSleepTimeout() const noexcept { return _sleepTimeout; }
    void SetScreenSleepTimeout(int seconds) noexcept;

    // Colour behind everything when no camera clears the screen.
    const glm::vec4& ClearColor() const noexcept { return _clearColor; }
    void SetClearColor(const glm::vec4& color) noexcept { _clearColor = color; }

    // Frames presented so far (headless frames nobody looked at count).
    int64_t FrameCount() const noexcept { return _frames + _skipped + (_due != nullptr ? 1 : 0); }

private:
    struct Drawer;
    struct Candidate;
    struct DrawKey;
    struct LastOrder;
    void Init();
    void CollectScenes(Engine& engine);
    // What changed since the last collection, when no order changed and few came: false when
    // only a walk can tell.
    bool CollectChanges(Engine& engine);
    void CollectAll(Engine& engine);
    // Marks the collected renderers and cameras as this collection's.
    void Adopt(uint64_t stamp);
    void DrawCamera(Camera& camera, DrawList& list);
    LastOrder& LastOrderOf(const Camera& camera);
    // Orders _keys; the draw loop then marks the renderers with the order's new stamp.
    void SortKeys(LastOrder& last);
    void RunDrawers(DrawList& list, const Camera* camera);
    void InsertDrawer(std::unique_ptr<Drawer> drawer);

    RenderOptions _options;
    std::unique_ptr<IRenderBackend> _backend;
    std::unique_ptr<FontLibrary> _fonts;
    SpriteLibrary _sprites;
    MaterialLibrary _materials;
    LayerNames _ownLayers;
    LayerNames* _layers = &_ownLayers;
    SortingLayers _sorting;
    RenderTexturePool _pool;
    std::vector<std::shared_ptr<Texture>> _shapeTextures;
    std::vector<std::unique_ptr<Drawer>> _drawers;
    std::vector<std::unique_ptr<Drawer>> _addedDrawers;
    uint64_t _nextDrawerId = 1;
    int _drawing = 0;
    bool _drawerHoles = false;
    // Ended first thing in the destructor: drawers disposed later do nothing.
    Lifetime _life;
    Disposable _hook;
    Disposable _quitHook;
    Engine* _engine = nullptr;
    // The engine whose headless frame is due and not built yet.
    Engine* _due = nullptr;
    FrameData _frameA;
    FrameData _frameB;
    FrameData* _building = &_frameA;
    FrameData* _last = &_frameB;
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _order;
    std::vector<Renderer*> _renderers;
    // The scenes' structure when _cameras and _renderers were collected, and from which engine:
    // most frames change no object's place or state, and then the walk is not made again.
    uint64_t _collectedVersion = 0;
    const Engine* _collectedFrom = nullptr;
    // The scenes' order then, and the stamp the collected ones carry (0: none collected yet).
    uint64_t _collectedOrder = 0;
    uint64_t _collectStamp = 0;
    std::vector<Renderer*> _newcomers;
    std::vector<Detail::WorldDraw> _draws;
    std::vector<Candidate> _candidates;
    // The candidates' object names side by side, copied while their renderers are at hand: the
    // draws are made in depth order, and reading each name from its renderer then misses.
    std::string _candidateNames;
    std::vector<DrawKey> _keys;
    // Each camera's last draw order: from one frame to the next few draws change places, so the
    // sort starts from where each renderer's draws stood (the renderers keep their place, marked
    // with the order's stamp). Draws come and go every frame, so the newcomers are sorted apart
    // and merged in. Cameras that did not draw are dropped.
    struct LastOrder {
        const Camera* camera = nullptr;
        int64_t frame = 0;
        uint64_t stamp = 0;
        uint32_t size = 0;
    };
    std::vector<LastOrder> _lastOrders;
    uint64_t _orderStamps = 0;
    std::vector<uint32_t> _placeStarts;
    std::vector<DrawKey> _newKeys;
    std::vector<DrawKey> _mergedKeys;
    int _quality = 0;
    int _sleepTimeout = -2; // the system setting
    glm::vec4 _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    int64_t _frames = 0;
    int64_t _skipped = 0;
};

// The upscaler settings of a scene (the quality manager's handle): records the level and hands it
// to the current RenderSystem.
class UpscalerSettings : public Component {
public:
    int QualityLevel() const noexcept { return _level; }
    void SetQualityLevel(int level) noexcept;

private:
    int _level = 0;
};

} // namespace Platform
