#include "platform/render/RenderSystem.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StructureVersion.h"
#include "platform/scene/Transform.h"
#include "platform/sdl/SdlLibrary.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Platform {

struct RenderSystem::Drawer {
    uint64_t id;
    int order;
    OverlayDrawer draw;
    Ref<Camera> camera;
    bool bound;
    bool removed = false;
    int64_t ranInFrame = -1;
};

namespace {
// The camera's projection taken once per pass: the same arithmetic as Camera's point mapping,
// without walking its transform and screen for every draw.
struct Projection {
    explicit Projection(const Camera& camera)
        : inverse(glm::conjugate(camera.GetTransform().Rotation())), position(camera.GetTransform().Position()), pixels(camera.PixelRect()),
          aspect(camera.Aspect()), orthographic(camera.Orthographic()), halfHeight(std::max(camera.OrthographicSize(), 1e-6f)),
          tanHalf(std::tan(camera.FieldOfView() * 0.5f * (3.14159265358979f / 180.0f))) {}

    glm::vec3 Viewport(const glm::vec3& world) const {
        glm::vec3 c = inverse * (world - position);
        if (orthographic) {
            return {0.5f + 0.5f * c.x / (halfHeight * aspect), 0.5f + 0.5f * c.y / halfHeight, c.z};
        }
        float z = std::abs(c.z) < 1e-6f ? (c.z < 0.0f ? -1e-6f : 1e-6f) : c.z;
        return {0.5f + 0.5f * c.x / (z * tanHalf * aspect), 0.5f + 0.5f * c.y / (z * tanHalf), c.z};
    }

    glm::vec3 ScreenPoint(const glm::vec3& world) const { return ScreenOf(Viewport(world)); }
    glm::vec3 ScreenOf(const glm::vec3& v) const { return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z}; }

    float PixelsPerUnitAt(float depth) const {
        if (orthographic) {
            return pixels.height / (2.0f * halfHeight);
        }
        return pixels.height / (2.0f * std::max(depth, 1e-6f) * tanHalf);
    }

    glm::quat inverse;
    glm::vec3 position;
    Rect pixels;
    float aspect;
    bool orthographic;
    float halfHeight;
    float tanHalf;
};
} // namespace

struct RenderSystem::Candidate {
    int rank;
    int order;
    float depth;
    // The centre in the camera's viewport (depth is its z).
    glm::vec3 viewport;
    uint32_t sequence;
    uint32_t draw;
    Renderer* renderer;
    // The object's name in _candidateNames, and its layer.
    uint32_t nameAt;
    uint32_t nameSize;
    int layer;
    // Where the renderer's first draw stood in the camera's last order (NoPlace: not in it).
    uint32_t lastPlace;
    // Its place in this order, and whether it was seen: the renderers learn both in the order
    // they were collected, which is the order they lie in, rather than one miss per draw.
    uint32_t place = 0;
    bool visible = false;
};

// A candidate's place in the draw order as two integers, so the sort compares words rather than
// four fields: rank, then order, then depth far first, then submission (unique, so the order is
// total and the same as comparing the fields).
struct RenderSystem::DrawKey {
    uint64_t high;
    uint64_t low;

    static DrawKey Of(const Candidate& c) {
        const uint32_t rank = static_cast<uint32_t>(c.rank) ^ 0x80000000u;
        const uint32_t order = static_cast<uint32_t>(c.order) ^ 0x80000000u;
        // Float bits made to grow with the value (-0 counts as 0, as the comparison has it).
        uint32_t bits;
        const float depth = c.depth == 0.0f ? 0.0f : c.depth;
        std::memcpy(&bits, &depth, sizeof bits);
        bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
        return DrawKey{(uint64_t{rank} << 32) | order, (uint64_t{~bits} << 32) | c.sequence};
    }
    bool operator<(const DrawKey& o) const noexcept { return high != o.high ? high < o.high : low < o.low; }
};

namespace {

constexpr float RadToDeg = 180.0f / 3.14159265358979f;
constexpr uint32_t NoPlace = UINT32_MAX;

std::shared_ptr<Texture> MakeShapeTexture(MeshShape shape) {
    SpriteDescription d;
    d.width = 64;
    d.height = 64;
    const glm::vec4 light(1.0f);
    const glm::vec4 dark(0.62f, 0.62f, 0.62f, 1.0f);
    const glm::vec4 edge(0.35f, 0.35f, 0.35f, 1.0f);
    switch (shape) {
    case MeshShape::Quad: d.shapes.push_back(Shape::Box(light)); break;
    case MeshShape::Box:
        d.shapes.push_back(Shape::Rounded(light, 6.0f).WithPaint(Paint::LinearGradient(dark, light)).WithOutline(2.0f, edge));
        break;
    case MeshShape::Sphere:
        d.shapes.push_back(Shape::Circle(light).WithOutline(1.5f, edge));
        d.shapes.back().fill = Paint::RadialGradient(light, dark);
        break;
    case MeshShape::Capsule:
        d.shapes.push_back(Shape::Rounded(light, 32.0f, Rect(0.15f, 0.0f, 0.7f, 1.0f))
                               .WithPaint(Paint::LinearGradient(dark, light, 0.0f))
                               .WithOutline(1.5f, edge));
        break;
    case MeshShape::Cylinder:
        d.shapes.push_back(Shape::Rounded(light, 4.0f, Rect(0.1f, 0.0f, 0.8f, 1.0f))
                               .WithPaint(Paint::LinearGradient(dark, light, 0.0f))
                               .WithOutline(1.5f, edge));
        break;
    }
    return Texture::CreatePainted(d.width, d.height, "Shape", [d](Texture& target) { PaintShapes(target, d); });
}

} // namespace

RenderSystem::RenderSystem(RenderOptions options) : _options(std::move(options)) {
    _fonts = std::make_unique<FontLibrary>(_options.regularFont, _options.boldFont);
    if (_options.headless) {
        _backend = std::make_unique<HeadlessBackend>(_options.width, _options.height, _options.rasterizeHeadless, _fonts.get());
    } else {
        SdlBackendOptions o;
        o.width = _options.width;
        o.height = _options.height;
        o.title = _options.title;
        o.software = _options.softwareRenderer;
        _backend = std::make_unique<SdlBackend>(o, *_fonts);
    }
    Init();
}

RenderSystem::RenderSystem(std::unique_ptr<IRenderBackend> backend, RenderOptions options)
    : _options(std::move(options)), _backend(std::move(backend)) {
    if (!_backend) {
        throw ArgumentNullException("RenderSystem needs a backend");
    }
    _fonts = std::make_unique<FontLibrary>(_options.regularFont, _options.boldFont);
    Init();
}

void RenderSystem::Init() {
    for (MeshShape s : {MeshShape::Quad, MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder}) {
        _shapeTextures.push_back(MakeShapeTexture(s));
    }
    _frameA.screenSize = _frameB.screenSize = _backend->ScreenSize();
}

RenderSystem::~RenderSystem() {
    _due = nullptr;
    _life.End();
    _hook.Dispose();
    _quitHook.Dispose();
    _frameA = FrameData{};
    _frameB = FrameData{};
    _backend.reset();
    _fonts.reset();
}

void RenderSystem::Attach(Engine& engine) {
    _hook.Dispose();
    _quitHook.Dispose();
    _engine = &engine;
    if (engine.IsHeadless() && _backend->IsHeadless()) {
        _hook = engine.AddHook(
            FramePhase::Physics,
            [this, &engine] {
                if (_due != nullptr) {
                    ++_skipped;
                }
                _due = &engine;
            },
            INT_MAX);
        // The last frame before the scenes are torn down stays readable.
        _quitHook = engine.AddQuitHook([this] { Flush(); });
    } else {
        FramePhase phase = engine.IsHeadless() ? FramePhase::Physics : FramePhase::Render;
        _hook = engine.AddHook(
            phase, [this, &engine] { RenderFrame(engine); }, INT_MAX);
    }
}

void RenderSystem::Detach() {
    _hook.Dispose();
    _quitHook.Dispose();
    _engine = nullptr;
    _due = nullptr;
}

void RenderSystem::Flush() {
    if (_due != nullptr && _drawing == 0) {
        RenderFrame(*_due);
    }
}

Disposable RenderSystem::AddOverlayDrawer(OverlayDrawer drawer, int order, Camera* camera) {
    if (!drawer) {
        throw ArgumentNullException("AddOverlayDrawer needs a drawer");
    }
    auto d = std::make_unique<Drawer>();
    d->id = _nextDrawerId++;
    d->order = order;
    d->draw = std::move(drawer);
    d->camera = Ref<Camera>(camera);
    d->bound = camera != nullptr;
    uint64_t id = d->id;
    if (_drawing > 0) {
        // Joins the list when the drawing in progress ends.
        _addedDrawers.push_back(std::move(d));
    } else {
        InsertDrawer(std::move(d));
    }
    return Disposable::Create([this, alive = _life.Weak(this), id] {
        if (!alive) {
            return;
        }
        for (auto& added : _addedDrawers) {
            if (added->id == id) {
                added->removed = true;
                return;
            }
        }
        for (size_t i = 0; i < _drawers.size(); ++i) {
            if (_drawers[i] && _drawers[i]->id == id) {
                if (_drawing > 0) {
                    _drawers[i]->removed = true;
                    _drawerHoles = true;
                } else {
                    _drawers.erase(_drawers.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    });
}

void RenderSystem::InsertDrawer(std::unique_ptr<Drawer> drawer) {
    // Keeps registration order among equal orders.
    auto pos = std::upper_bound(_drawers.begin(), _drawers.end(), drawer->order,
                                [](int o, const std::unique_ptr<Drawer>& x) { return o < x->order; });
    _drawers.insert(pos, std::move(drawer));
}

const std::shared_ptr<Texture>& RenderSystem::ShapeTexture(MeshShape shape) const noexcept {
    return _shapeTextures[static_cast<size_t>(shape)];
}

void RenderSystem::SetQualityLevel(int level) noexcept { _quality = std::clamp(level, 0, 6); }

void RenderSystem::SetScreenSleepTimeout(int seconds) noexcept {
    _sleepTimeout = seconds;
    if (IsHeadless() || !SdlLibrary::IsOpen()) {
        return;
    }
    if (seconds == -1) {
        Sdl().DisableScreenSaver();
    } else {
        Sdl().EnableScreenSaver();
    }
}

namespace {

// Whether the drawing takes `c`: on, on an active object. (The walk takes only objects of the
// loaded scenes besides.)
bool Drawn(const Component& c) {
    if (c.IsDestroyed() || !c.IsEnabled()) {
        return false;
    }
    const GameObject* o = c.Owner();
    return o != nullptr && !o->IsDestroyed() && o->ActiveInHierarchy();
}

} // namespace

void RenderSystem::CollectScenes(Engine& engine) {
    const uint64_t version = SceneStructureVersion();
    if (version == _collectedVersion && &engine == _collectedFrom) {
        return;
    }
    if (!CollectChanges(engine)) {
        CollectAll(engine);
    }
    NoteActiveWalk();
    // The values read before the collection: were they to change meanwhile, the next frame
    // collects again.
    _collectedVersion = version;
    _collectedFrom = &engine;
}

bool RenderSystem::CollectChanges(Engine& engine) {
    // Past this many newcomers a walk costs less than placing each.
    constexpr size_t MostPlaced = 32;
    if (&engine != _collectedFrom || SceneOrderVersion() != _collectedOrder || _collectStamp == 0) {
        return false;
    }
    // Cameras come and go seldom: any change among them is left to the walk.
    size_t cameras = 0;
    for (const Camera* c : Camera::Live()) {
        const bool was = c->_collectedIn == _collectStamp;
        if (was != Drawn(*c)) {
            return false;
        }
        cameras += was ? 1 : 0;
    }
    if (cameras != _cameras.size()) {
        // One that was collected has been freed.
        return false;
    }
    const std::vector<Scene> scenes = engine.Scenes().LoadedScenes(true);
    _newcomers.clear();
    // Those that stay go back to their places (the order of the scenes did not change). The list
    // is filled from the live renderers only: some it held may have been freed since.
    std::fill(_renderers.begin(), _renderers.end(), nullptr);
    for (Renderer* r : Renderer::Live()) {
        if (!Drawn(*r)) {
            continue;
        }
        if (r->_collectedIn == _collectStamp) {
            _renderers[r->_collectedSlot] = r;
        } else if (std::find(scenes.begin(), scenes.end(), r->Owner()->GetScene()) != scenes.end()) {
            if (_newcomers.size() == MostPlaced) {
                return false;
            }
            _newcomers.push_back(r);
        }
    }
    std::erase(_renderers, nullptr);
    for (Renderer* r : _newcomers) {
        auto at = std::upper_bound(_renderers.begin(), _renderers.end(), r,
                                   [&scenes](const Renderer* x, const Renderer* y) { return WalkBefore(*x, *y, scenes); });
        _renderers.insert(at, r);
    }
    Adopt(NewWalkStamps(1));
    return true;
}

void RenderSystem::CollectAll(Engine& engine) {
    _cameras.clear();
    _renderers.clear();
    // Most objects of a crowded scene draw nothing, so the walk goes only to the objects holding a
    // live renderer or camera, through their parents; it meets them in the order a walk of every
    // object would, which is what breaks ties in the draw order.
    const uint64_t objectMark = NewWalkStamps(2);
    const uint64_t cameraMark = objectMark + 1;
    auto mark = [objectMark](const Component& c, uint64_t stamp) {
        if (!Drawn(c)) {
            return;
        }
        c.SetWalkStamp(stamp);
        for (const GameObject* o = c.Owner(); o != nullptr && o->WalkStamp() != objectMark; o = o->Parent()) {
            o->SetWalkStamp(objectMark);
        }
    };
    for (const Renderer* r : Renderer::Live()) {
        mark(*r, objectMark);
    }
    for (const Camera* c : Camera::Live()) {
        mark(*c, cameraMark);
    }
    for (const Scene& scene : engine.Scenes().LoadedScenes(true)) {
        for (size_t r = 0; r < scene.RootCount(); ++r) {
            scene.Root(r).VisitStamped(objectMark, [this, objectMark, cameraMark](GameObject& o) {
                for (size_t i = 0; i < o.ComponentCount(); ++i) {
                    Component& c = o.ComponentAt(i);
                    if (c.WalkStamp() == objectMark) {
                        _renderers.push_back(static_cast<Renderer*>(&c));
                    } else if (c.WalkStamp() == cameraMark) {
                        _cameras.push_back(static_cast<Camera*>(&c));
                    }
                }
            });
        }
    }
    _collectedOrder = SceneOrderVersion();
    Adopt(NewWalkStamps(1));
}

void RenderSystem::Adopt(uint64_t stamp) {
    for (size_t i = 0; i < _renderers.size(); ++i) {
        Renderer& r = *_renderers[i];
        r._collectedIn = stamp;
        r._collectedSlot = i;
    }
    for (Camera* c : _cameras) {
        c->_collectedIn = stamp;
    }
    _collectStamp = stamp;
}

void RenderSystem::RunDrawers(DrawList& list, const Camera* camera) {
    ++_drawing;
    // Drawers added meanwhile wait in _addedDrawers; removed ones are only marked.
    for (size_t i = 0; i < _drawers.size(); ++i) {
        Drawer& d = *_drawers[i];
        if (d.removed) {
            continue;
        }
        bool match;
        if (camera) {
            match = d.bound && d.camera.Get() == camera;
        } else {
            // After every camera: unbound drawers, and bound ones whose camera did not draw.
            match = !d.bound || d.ranInFrame != _frames;
        }
        if (!match) {
            continue;
        }
        d.ranInFrame = _frames;
        size_t clips = list.ClipDepth();
        try {
            d.draw(list);
        } catch (const std::exception& e) {
            Log::Error(std::string("An overlay drawer failed: ") + e.what());
        }
        while (list.ClipDepth() > clips) {
            list.PopClip();
        }
    }
    --_drawing;
    if (_drawing == 0 && _drawerHoles) {
        std::erase_if(_drawers, [](const std::unique_ptr<Drawer>& d) { return d->removed; });
        _drawerHoles = false;
    }
    if (_drawing == 0 && !_addedDrawers.empty()) {
        auto added = std::move(_addedDrawers);
        _addedDrawers.clear();
        for (auto& d : added) {
            if (!d->removed) {
                InsertDrawer(std::move(d));
            }
        }
    }
}

void RenderSystem::DrawCamera(Camera& camera, DrawList& list) {
    const uint32_t mask = camera.CullingMask();
    if (mask == 0) {
        return;
    }
    const Projection projection(camera);
    const Rect pixels = projection.pixels;
    const float nearPlane = camera.NearClipPlane();
    const float farPlane = camera.FarClipPlane();
    _draws.clear();
    _candidates.clear();
    _candidateNames.clear();
    LastOrder& last = LastOrderOf(camera);
    const uint64_t lastStamp = last.stamp;
    // Renderers, their transforms and their parts and materials lie apart in memory: asked for a
    // few steps ahead (the renderer first, as the rest is found through it), all are on their way
    // when the loop arrives.
    constexpr size_t RendererAhead = 8;
    constexpr size_t TransformAhead = 4;
    const size_t count = _renderers.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + RendererAhead < count) {
            __builtin_prefetch(_renderers[i + RendererAhead]);
        }
        if (i + TransformAhead < count) {
            const Renderer* ahead = _renderers[i + TransformAhead];
            ahead->GetTransform().Prefetch();
            ahead->PrefetchDraw();
        }
        Renderer* r = _renderers[i];
        if (!r->_objectKnown) {
            // Collected renderers are attached.
            const GameObject* o = r->Owner();
            r->_objectName = o->Name();
            r->_objectLayer = o->Layer();
            r->_objectKnown = true;
        }
        if ((mask & LayerNames::MaskOf(r->_objectLayer)) == 0) {
            continue;
        }
        size_t first = _draws.size();
        r->AppendWorldDraws(_draws);
        // The name is looked up again only after it or the layer table changed.
        if (r->_sortingRankStamp != _sorting.Stamp()) {
            r->_sortingRank = _sorting.Rank(r->SortingLayerName());
            r->_sortingRankStamp = _sorting.Stamp();
        }
        const int rank = r->_sortingRank;
        const size_t end = _draws.size();
        if (first == end) {
            continue;
        }
        const auto nameAt = static_cast<uint32_t>(_candidateNames.size());
        const auto nameSize = static_cast<uint32_t>(r->_objectName.size());
        _candidateNames += r->_objectName;
        const uint32_t lastPlace = lastStamp != 0 && r->_orderedIn == lastStamp ? r->_orderedAt : NoPlace;
        const int order = r->SortingOrder();
        for (size_t k = first; k < end; ++k) {
            // Written field by field where it stays: a candidate built whole on the stack was
            // copied in wide moves that each waited for the narrow stores before them.
            const auto sequence = static_cast<uint32_t>(_candidates.size());
            Candidate& c = _candidates.emplace_back();
            c.viewport = projection.Viewport(_draws[k].center);
            c.depth = c.viewport.z;
            c.rank = rank;
            c.order = order;
            c.sequence = sequence;
            c.draw = static_cast<uint32_t>(k);
            c.renderer = r;
            c.nameAt = nameAt;
            c.nameSize = nameSize;
            c.layer = r->_objectLayer;
            c.lastPlace = lastPlace;
        }
    }
    SortKeys(last);
    const uint64_t orderStamp = last.stamp;
    for (size_t place = 0; place < _keys.size(); ++place) {
        Candidate& c = _candidates[static_cast<uint32_t>(_keys[place].low)];
        c.place = static_cast<uint32_t>(place);
        const Detail::WorldDraw& d = _draws[c.draw];
        glm::vec3 screen = projection.ScreenOf(c.viewport);
        bool inFront = c.depth > nearPlane && c.depth < farPlane;
        float ppu = projection.PixelsPerUnitAt(c.depth);
        glm::vec2 size;
        float rotation = 0.0f;
        bool mirror = false;
        if (d.billboard) {
            size = d.halfSize * 2.0f * ppu;
        } else if (inFront) {
            // Each axis spans its two projected edges, so a long quad lying away from the camera (a
            // path on the ground) reaches its true near and far ends rather than mirroring its far
            // half about its centre's projection.
            const glm::vec3 upEnd = projection.ScreenPoint(d.center + d.up);
            const glm::vec3 upStart = projection.ScreenPoint(d.center - d.up);
            const glm::vec3 rightEnd = projection.ScreenPoint(d.center + d.right);
            const glm::vec3 rightStart = projection.ScreenPoint(d.center - d.right);
            glm::vec2 right;
            glm::vec2 up;
            if (std::min(upStart.z, upEnd.z) > nearPlane && std::min(rightStart.z, rightEnd.z) > nearPlane) {
                right = (glm::vec2(rightEnd) - glm::vec2(rightStart)) * 0.5f;
                up = (glm::vec2(upEnd) - glm::vec2(upStart)) * 0.5f;
                // Moved by how far each axis's middle lies from the centre's projection.
                const glm::vec2 middle = (glm::vec2(upEnd) + glm::vec2(upStart)) * 0.5f +
                                         (glm::vec2(rightEnd) + glm::vec2(rightStart)) * 0.5f - glm::vec2(screen);
                screen = glm::vec3(middle, screen.z);
            } else {
                right = glm::vec2(rightEnd) - glm::vec2(screen);
                up = glm::vec2(upEnd) - glm::vec2(screen);
            }
            size = glm::vec2(glm::length(right), glm::length(up)) * 2.0f;
            // Perspective skews the two axes apart; the longer one sets the turn, so a path keeps
            // pointing where it runs.
            if (glm::length(up) > glm::length(right)) {
                rotation = std::atan2(-up.x, up.y) * RadToDeg;
            } else {
                rotation = glm::length(right) > 1e-6f ? std::atan2(right.y, right.x) * RadToDeg : 0.0f;
            }
            mirror = right.x * up.y - right.y * up.x < 0.0f;
        } else {
            size = glm::vec2(0.0f);
        }
        DrawItem& item = list.AddQuadKeepingTexture(Rect(screen.x - size.x * 0.5f, screen.y - size.y * 0.5f, size.x, size.y), d.color,
                                                    std::string_view(_candidateNames.data() + c.nameAt, c.nameSize));
        item.source = DrawSource::World;
        item.rotation = rotation;
        item.layer = c.layer;
        item.depth = c.depth;
        if (!inFront || !item.Bounds().Overlaps(pixels)) {
            // Culled: recorded by name and place only, as nothing draws it.
            item.texture.reset();
            item.visible = false;
            continue;
        }
        if (d.useShape) {
            item.SetTexture(ShapeTexture(d.shape));
        } else if (d.texture != nullptr) {
            item.SetTexture(*d.texture);
        } else {
            item.texture.reset();
        }
        item.uv = d.uv;
        item.flipX = d.flipX;
        item.flipY = d.flipY != mirror;
        item.tiles = d.tiles;
        if (d.borderUnits > 0.0f) {
            item.border = d.border;
            item.borderScale = d.borderUnits * ppu;
        }
        if (d.material) {
            DrawList::ApplyMaterial(item, *d.material);
        }
        item.visible = item.color.a > 0.0f;
        c.visible = item.visible;
    }
    // Each renderer keeps where its first draw stands in this order.
    for (const Candidate& c : _candidates) {
        Renderer& r = *c.renderer;
        if (r._orderedIn != orderStamp || c.place < r._orderedAt) {
            r._orderedIn = orderStamp;
            r._orderedAt = c.place;
        }
        r._visible = r._visible || c.visible;
    }
}

RenderSystem::LastOrder& RenderSystem::LastOrderOf(const Camera& camera) {
    auto last = std::find_if(_lastOrders.begin(), _lastOrders.end(), [&camera](const LastOrder& o) { return o.camera == &camera; });
    if (last == _lastOrders.end()) {
        last = _lastOrders.insert(_lastOrders.end(), LastOrder{&camera, 0, 0, 0});
    }
    return *last;
}

void RenderSystem::SortKeys(LastOrder& last) {
    // The keys are unique, so every correct sort ends in the same order whatever it starts from.
    _keys.clear();
    _newKeys.clear();
    // Those that drew last time start where their renderer's draws stood (a counting sort by
    // that place); the newcomers wait apart.
    _placeStarts.assign(static_cast<size_t>(last.size) + 1, 0u);
    size_t placed = 0;
    for (const Candidate& c : _candidates) {
        if (c.lastPlace != NoPlace) {
            ++_placeStarts[c.lastPlace + 1];
            ++placed;
        }
    }
    for (size_t k = 1; k < _placeStarts.size(); ++k) {
        _placeStarts[k] += _placeStarts[k - 1];
    }
    _keys.resize(placed);
    for (const Candidate& c : _candidates) {
        if (c.lastPlace != NoPlace) {
            _keys[_placeStarts[c.lastPlace]++] = DrawKey::Of(c);
        } else {
            _newKeys.push_back(DrawKey::Of(c));
        }
    }
    // Most keys are still in order; the few that are not (a bullet flying past a crowd, two
    // walkers trading places) go to the newcomers, leaving a rising run. Of two keys out of step
    // the one that jumped ahead goes, when the later one still fits after the key before it.
    size_t kept = 0;
    for (size_t i = 0; i < placed; ++i) {
        const DrawKey key = _keys[i];
        if (kept == 0 || _keys[kept - 1] < key) {
            _keys[kept++] = key;
        } else if (kept == 1 || _keys[kept - 2] < key) {
            _newKeys.push_back(_keys[kept - 1]);
            _keys[kept - 1] = key;
        } else {
            _newKeys.push_back(key);
        }
    }
    _keys.resize(kept);
    if (!_newKeys.empty()) {
        std::sort(_newKeys.begin(), _newKeys.end());
        _mergedKeys.resize(_keys.size() + _newKeys.size());
        std::merge(_keys.begin(), _keys.end(), _newKeys.begin(), _newKeys.end(), _mergedKeys.begin());
        std::swap(_keys, _mergedKeys);
    }
    last.frame = _frames;
    last.stamp = ++_orderStamps;
    last.size = static_cast<uint32_t>(_keys.size());
}

void RenderSystem::RenderFrame(Engine& engine) {
    _due = nullptr;
    FrameData& f = *_building;
    f.frame = engine.Time().FrameCount();
    f.screenSize = _backend->ScreenSize();
    f.clearColor = _clearColor;
    f.screen.Clear();
    f.targetCount = 0;

    CollectScenes(engine);
    for (Renderer* r : _renderers) {
        r->_visible = false;
    }

    // Cameras drawing into textures first.
    _order.clear();
    for (Camera* c : _cameras) {
        if (c->TargetTexture()) {
            _order.push_back(c);
        }
    }
    std::stable_sort(_order.begin(), _order.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    for (Camera* c : _order) {
        if (f.targetCount == f.targets.size()) {
            f.targets.emplace_back();
        }
        TargetPass& pass = f.targets[f.targetCount++];
        pass.target = c->TargetTexture();
        pass.camera = c->GetGameObject().Name();
        pass.clear = c->ClearFlags() == CameraClearFlags::SolidColor;
        pass.clearColor = c->BackgroundColor();
        pass.list.Clear();
        DrawCamera(*c, pass.list);
        RunDrawers(pass.list, c);
    }

    // Base cameras by depth, each followed by its stack.
    _order.clear();
    for (Camera* c : _cameras) {
        if (!c->TargetTexture() && c->RenderType() == CameraRenderType::Base) {
            _order.push_back(c);
        }
    }
    std::stable_sort(_order.begin(), _order.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    bool first = true;
    for (Camera* base : _order) {
        if (base->ClearFlags() == CameraClearFlags::SolidColor) {
            Rect pixels = base->PixelRect();
            bool full = pixels.x <= 0.0f && pixels.y <= 0.0f && pixels.width >= static_cast<float>(f.screenSize.x) &&
                        pixels.height >= static_cast<float>(f.screenSize.y);
            if (first && full) {
                f.clearColor = base->BackgroundColor();
            } else {
                DrawItem& clear = f.screen.AddQuad(pixels, base->BackgroundColor());
                clear.name = base->GetGameObject().Name();
                clear.source = DrawSource::World;
            }
        }
        first = false;
        DrawCamera(*base, f.screen);
        RunDrawers(f.screen, base);
        for (Camera* overlay : base->Stack()) {
            if (overlay->RenderType() != CameraRenderType::Overlay || !overlay->IsActiveAndEnabled() || overlay->TargetTexture()) {
                continue;
            }
            DrawCamera(*overlay, f.screen);
            RunDrawers(f.screen, overlay);
        }
    }
    RunDrawers(f.screen, nullptr);

    _backend->Present(f);
    std::swap(_building, _last);
    std::erase_if(_lastOrders, [this](const LastOrder& o) { return o.frame != _frames; });
    ++_frames;
}

void UpscalerSettings::SetQualityLevel(int level) noexcept {
    _level = std::clamp(level, 0, 6);
    if (RenderSystem* system = RenderSystem::TryCurrent()) {
        system->SetQualityLevel(_level);
    }
}

} // namespace Platform
