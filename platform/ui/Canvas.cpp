/*
 * Sizes and places screen-space root canvases and answers which canvas is the root of a nested
 * one. Placement runs from UpdateScreenGeometry to PlaceAsRoot, which takes the scale from
 * RootScale, asks PlacedFrom whether the last result still holds, and otherwise writes the rect
 * and records its inputs with MadeFrom. Three caches carry this: the ancestry, keyed by the scene
 * structure version; the scale, keyed by screen, reference and match; and the geometry, keyed by
 * its inputs and the rect's change stamp. Sorting, mode and camera setters notify the UI system,
 * while the scale and plane distance setters only store, so their effect waits for the next
 * placement.
 */
#include "platform/ui/Canvas.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/StructureVersion.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <cstring>

namespace Platform {

Canvas::Canvas() = default;

Canvas::~Canvas() {
    // The system clears this pointer when it goes first, so a canvas that outlives it skips the
    // call.
    if (_system) {
        _system->Unregister(*this);
    }
}

UiSystem* Canvas::SystemOf(const Component& component) {
    if (component.Owner() == nullptr) {
        return nullptr;
    }
    // The walk starts at the component's own object. A canvas with no system, such as a disabled
    // one, does not end it, so a registered canvas further up can still answer.
    for (const Transform* t = &component.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const Canvas* canvas = t->GetGameObject().GetComponent<Canvas>(); canvas != nullptr && canvas->_system != nullptr) {
            return canvas->_system;
        }
    }
    return nullptr;
}

// The unchecked cast rests on RequiredComponents naming RectTransform; dropping that requirement
// would make it invalid.
RectTransform& Canvas::GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    if (_renderMode == mode) {
        return;
    }
    _renderMode = mode;
    UiSystem::NotifyHierarchyChanged();
    // Switching to WorldSpace leaves the rect as the former mode placed it, because PlaceAsRoot
    // returns at once in that mode.
    UpdateScreenGeometry();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _camera = Ref<Camera>(camera);
    UiSystem::NotifyHierarchyChanged();
    UpdateScreenGeometry();
}

void Canvas::SetSortingOrder(int order) {
    if (_sortingOrder == order) {
        return;
    }
    _sortingOrder = order;
    UiSystem::NotifyHierarchyChanged();
}

void Canvas::SetOverrideSorting(bool value) {
    if (_overrideSorting == value) {
        return;
    }
    _overrideSorting = value;
    UiSystem::NotifyHierarchyChanged();
}

void Canvas::ReadAncestry() const {
    const uint64_t version = SceneStructureVersion();
    if (_ancestryVersion == version) {
        return;
    }
    bool isRoot = true;
    Canvas* root = const_cast<Canvas*>(this);
    // Goes on to the top instead of stopping at the first canvas found: with A above B above this
    // one, the root ends as A.
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
            // A canvas on an object being destroyed no longer holds this one.
            if (!o->IsDestroyed()) {
                isRoot = false;
            }
        }
    }
    _isRoot = isRoot;
    _rootCanvas = root;
    _ancestryVersion = version;
}

bool Canvas::IsRootCanvas() const {
    ReadAncestry();
    return _isRoot;
}

Canvas& Canvas::RootCanvas() {
    ReadAncestry();
    return *_rootCanvas;
}

bool Canvas::IsSortingRoot() const { return _overrideSorting || IsRootCanvas(); }

// The const_cast only reaches the non-const RootCanvas; the call writes nothing but the mutable
// ancestry cache.
CanvasRenderMode Canvas::EffectiveRenderMode() const { return const_cast<Canvas*>(this)->RootCanvas()._renderMode; }

Camera* Canvas::EventCamera() const {
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    switch (root._renderMode) {
    case CanvasRenderMode::ScreenSpaceOverlay: return nullptr;
    case CanvasRenderMode::ScreenSpaceCamera: return root._camera.Get();
    case CanvasRenderMode::WorldSpace:
        if (Camera* c = root._camera.Get()) {
            return c;
        }
        return Camera::Main(GetGameObject().GetEngine());
    }
    return nullptr;
}

// Blends the two ratios as logarithms, so opposite changes cancel. With the width doubled, the
// height halved and a match of 0.5, the logs 1 and -1 meet at 0 and the scale is 1, where a plain
// average would give 1.25.
float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    // A zero or negative size would mean a division by zero or a logarithm without a finite value,
    // so the scale falls back to 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float m = match < 0.0f ? 0.0f : (match > 1.0f ? 1.0f : match);
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

namespace {

// The screen the canvases fill: the UI system's, else the platform's.
glm::vec2 CurrentScreen() {
    if (const UiSystem* system = UiSystem::TryCurrent()) {
        return glm::vec2(system->ScreenSize());
    }
    return glm::vec2(Screen::Size());
}

} // namespace

float Canvas::RootScale(glm::vec2 screen) const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return _constantScale;
    }
    // The constant mode above never touches this cache. Any new input to ScaleFor must be compared
    // and stored here too, or a stale scale would be returned.
    if (screen != _scaleScreen || _referenceResolution != _scaleReference || _match != _scaleMatch) {
        _scale = ScaleFor(screen, _referenceResolution, _match);
        _scaleScreen = screen;
        _scaleReference = _referenceResolution;
        _scaleMatch = _match;
    }
    return _scale;
}

float Canvas::ScaleFactor() const {
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    if (root._renderMode == CanvasRenderMode::WorldSpace) {
        return 1.0f;
    }
    return root.RootScale(CurrentScreen());
}

void Canvas::UpdateScreenGeometry() {
    // The owner is tested first because IsRootCanvas walks up from the object; setters may run on
    // a canvas not yet attached to one.
    if (Owner() != nullptr && IsRootCanvas()) {
        PlaceAsRoot();
    }
}

void Canvas::PlaceAsRoot() {
    if (_renderMode == CanvasRenderMode::WorldSpace) {
        return;
    }
    const glm::vec2 screen = CurrentScreen();
    // The root itself: no walk up to find it again.
    const float scale = RootScale(screen);
    // A camera canvas whose camera is missing gets null here and so takes the overlay branch
    // below.
    Camera* camera = _renderMode == CanvasRenderMode::ScreenSpaceCamera ? _camera.Get() : nullptr;
    if (PlacedFrom(screen, scale, camera)) {
        return;
    }
    RectTransform& rect = GetRectTransform();
    // Size in reference units: a 540 x 960 screen at scale 0.5 gives 1080 x 1920, and the local
    // scale of 0.5 set below brings it back to 540 x 960 pixels.
    const glm::vec2 size = screen / scale;
    rect.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(size);

    if (!camera) {
        // The overlay's world space is the screen: one unit of world is one pixel.
        // Set only when different: a change marks the whole UI below as moved.
        const glm::vec3 position(screen * 0.5f, 0.0f);
        const glm::quat identity(1, 0, 0, 0);
        // Under a parent the world setters are needed to cancel the parent's offset and turn.
        // Without one, local and world agree, and one call sets both.
        if (rect.Parent()) {
            if (rect.Position() != position) {
                rect.SetPosition(position);
            }
            if (rect.Rotation() != identity) {
                rect.SetRotation(identity);
            }
        } else if (rect.LocalPosition() != position || rect.LocalRotation() != identity) {
            rect.SetLocalPositionAndRotation(position, identity);
        }
        if (rect.LocalScale() != glm::vec3(scale)) {
            rect.SetLocalScale(glm::vec3(scale));
        }
        // Recorded after the writes, since they may change the rect's stamp. A record made earlier
        // would not match the rect it left, and the next call would place everything again.
        _geometry = MadeFrom(screen, scale, camera);
        return;
    }
    // In front of the camera, filling its view at the plane distance.
    const Transform& eye = camera->GetTransform();
    const float distance = _planeDistance;
    float worldHeight;
    if (camera->Orthographic()) {
        worldHeight = camera->OrthographicSize() * 2.0f;
    } else {
        // Height of the view at the plane distance, with the half angle turned from degrees to
        // radians: 60 degrees at distance 100 gives 2 * 100 * tan(30°), about 115.5. An
        // orthographic view has the same height at every distance.
        worldHeight = 2.0f * distance * std::tan(camera->FieldOfView() * 0.5f * 0.017453292519943295f);
    }
    // World units per reference unit, fitted to the height alone: 115.5 over 1920 is about 0.06.
    const float unit = worldHeight / size.y;
    const glm::vec3 position = eye.Position() + eye.Forward() * distance;
    if (rect.Position() != position) {
        rect.SetPosition(position);
    }
    if (rect.Rotation() != eye.Rotation()) {
        rect.SetRotation(eye.Rotation());
    }
    if (rect.LocalScale() != glm::vec3(unit)) {
        rect.SetLocalScale(glm::vec3(unit));
    }
    _geometry = MadeFrom(screen, scale, camera);
}

namespace {

// Bit for bit: a NaN matches itself, and -0 does not match 0.
template <class T>
bool SameBits(const T& a, const T& b) noexcept {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// What a camera canvas's size follows: the orthographic size, or the field of view.
float ViewSizeOf(const Camera& camera) { return camera.Orthographic() ? camera.OrthographicSize() : camera.FieldOfView(); }

} // namespace

// True only if the inputs and the rect are both unchanged. A rect moved by other code has a new
// stamp, so the next placement puts the root back.
bool Canvas::PlacedFrom(glm::vec2 screen, float scale, const Camera* camera) const {
    if (!_geometry) {
        return false;
    }
    const Geometry& g = *_geometry;
    const RectTransform& rect = GetRectTransform();
    if (g.camera != camera || g.rectStamp != rect.ChangeStamp() || !SameBits(g.screen, screen) || !SameBits(g.scale, scale)) {
        return false;
    }
    // Without a camera the plane distance and view size play no part in the geometry, so they are
    // not compared.
    if (camera != nullptr) {
        const uint32_t orthographic = camera->Orthographic() ? 1u : 0u;
        // The projection kind is compared beside the view size because one number can mean either:
        // an orthographic size of 60 and a field of view of 60 have equal bits.
        if (g.cameraStamp != camera->GetTransform().ChangeStamp() || g.orthographic != orthographic ||
            !SameBits(g.cameraSize, ViewSizeOf(*camera)) || !SameBits(g.planeDistance, _planeDistance)) {
            return false;
        }
    }
    return SameBits(g.anchorMin, rect.AnchorMin()) && SameBits(g.anchorMax, rect.AnchorMax()) && SameBits(g.pivot, rect.Pivot()) &&
           SameBits(g.sizeDelta, rect.SizeDelta());
}

// Must record each value that PlacedFrom compares; a new input to the placement belongs in both
// and in Geometry.
Canvas::Geometry Canvas::MadeFrom(glm::vec2 screen, float scale, const Camera* camera) const {
    const RectTransform& rect = GetRectTransform();
    Geometry g;
    g.screen = screen;
    g.scale = scale;
    g.camera = camera;
    if (camera != nullptr) {
        g.cameraStamp = camera->GetTransform().ChangeStamp();
        g.orthographic = camera->Orthographic() ? 1u : 0u;
        g.cameraSize = ViewSizeOf(*camera);
        g.planeDistance = _planeDistance;
    }
    g.rectStamp = rect.ChangeStamp();
    g.anchorMin = rect.AnchorMin();
    g.anchorMax = rect.AnchorMax();
    g.pivot = rect.Pivot();
    g.sizeDelta = rect.SizeDelta();
    return g;
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->UpdateCanvases();
    }
}

void Canvas::OnEnable() {
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->Register(*this);
    }
    // Runs without a UI system as well; the size then comes from Screen::Size().
    UpdateScreenGeometry();
}

void Canvas::OnDisable() {
    if (_system) {
        _system->Unregister(*this);
    }
}

void Canvas::OnDestroy() { OnDisable(); }

} // namespace Platform
