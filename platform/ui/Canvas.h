#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

class Camera;
class CanvasGroup;
class Graphic;
class RectMask2D;
class UiSystem;

enum class CanvasRenderMode : uint8_t {
    // Drawn over every camera, in screen pixels; its world space is the screen (x, y in pixels).
    ScreenSpaceOverlay,
    // Placed `PlaneDistance` in front of its camera and drawn right after that camera (an overlay
    // canvas when it has none).
    ScreenSpaceCamera,
    // A rectangle in the world (labels over objects), seen through its camera (else the main one).
    WorldSpace,
};

enum class CanvasScaleMode : uint8_t {
    // One reference unit is ConstantScaleFactor pixels.
    ConstantPixelSize,
    // Laid out for ReferenceResolution and scaled to the screen (see MatchWidthOrHeight).
    ScaleWithScreenSize,
};

// The root of a piece of UI: a component whose subtree of rect transforms is laid out, drawn and
// hit-tested together. A root canvas of a screen-space mode drives its own rect: sized to the
// screen in reference units (1080 x 1920 by default), scaled to pixels and centred, so on the
// 540 x 960 window the scale factor is 0.5. A canvas nested in another is part of it, unless it
// overrides the sorting: then it is drawn and hit-tested on its own, by its sorting order.
//
// Draw order (and so hit order, topmost first): screen-space camera and world canvases with their
// cameras, then overlay canvases; within each, lower sorting orders first, equal ones in the order
// they were enabled; inside a canvas, the hierarchy order (parents before children, earlier
// siblings before later ones).
class Canvas : public Component {
public:
    using RequiredComponents = TypeList<RectTransform>;

    Canvas();
    ~Canvas() override;

    RectTransform& GetRectTransform() const;

    CanvasRenderMode RenderMode() const noexcept { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    Camera* WorldCamera() const noexcept { return _camera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const noexcept { return _planeDistance; }
    void SetPlaneDistance(float distance) noexcept { _planeDistance = distance; }
    int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const noexcept { return _overrideSorting; }
    void SetOverrideSorting(bool value);

    CanvasScaleMode ScaleMode() const noexcept { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) noexcept { _scaleMode = mode; }
    glm::vec2 ReferenceResolution() const noexcept { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) noexcept { _referenceResolution = resolution; }
    // 0 matches the width, 1 the height, between them a logarithmic blend.
    float MatchWidthOrHeight() const noexcept { return _match; }
    void SetMatchWidthOrHeight(float match) noexcept { _match = match; }
    float ConstantScaleFactor() const noexcept { return _constantScale; }
    void SetConstantScaleFactor(float scale) noexcept { _constantScale = scale; }
    // Screen pixels per reference unit for a screen-space root (0.5 on the 540 x 960 window);
    // nested canvases answer their root's; world canvases 1.
    float ScaleFactor() const;
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);

    bool IsRootCanvas() const;
    // This canvas, or the outermost canvas above it.
    Canvas& RootCanvas();
    // Drawn and hit-tested on its own: a root, or a nested canvas that overrides the sorting.
    bool IsSortingRoot() const;
    // The render mode of the root.
    CanvasRenderMode EffectiveRenderMode() const;
    // The camera hit tests and conversions go through: null for overlay canvases (and camera
    // canvases without a camera), the canvas's camera otherwise (world canvases fall back to the
    // main camera).
    Camera* EventCamera() const;

    // Sizes and places a root screen-space canvas for the current screen now (the UI system does
    // it before every hit test and every drawing).
    void UpdateScreenGeometry();

    // Rebuilds every pending layout and updates every canvas's geometry now.
    static void ForceUpdateCanvases();

    // The UI system the canvas is registered with while enabled; null in a run without one. A UI
    // component reaches the UI system through its canvas (Canvas::SystemOf).
    UiSystem* System() const noexcept { return _system; }
    // The UI system of the nearest enabled canvas above `component` (its own object's included);
    // null for a component not attached to an object.
    static UiSystem* SystemOf(const Component& component);
    // Order in which the canvas was last enabled (ties of sorting order).
    uint64_t EnableOrder() const noexcept { return _enableOrder; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiSystem;
    friend class EventSystem;

    // UpdateScreenGeometry for a canvas known to be a root (the UI system's frame has just asked).
    void PlaceAsRoot();
    // This canvas's scale as a root on `screen` (not in world space).
    float RootScale(glm::vec2 screen) const;
    // Works out again, after a change of the scenes' structure, whether a canvas stands above
    // this one and which is the outermost.
    void ReadAncestry() const;

    // One object of the canvas as the drawing and the hit tests see it (rebuilt when the UI
    // hierarchy changes).
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        int32_t parent = -1;
        int32_t end = 0;
    };

    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> _camera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 0.0f;
    float _constantScale = 1.0f;
    // The last root scale and what it was worked out from: asked several times a frame.
    mutable glm::vec2 _scaleScreen{-1.0f};
    mutable glm::vec2 _scaleReference{-1.0f};
    mutable float _scaleMatch = -1.0f;
    mutable float _scale = 1.0f;
    uint64_t _enableOrder = 0;

    std::vector<Node> _nodes;
    uint64_t _nodesVersion = 0;
    // What the root's geometry was last made from, and the rect it left: the same inputs on an
    // untouched rect make the same geometry, and every root canvas is asked several times a frame.
    // Compared byte for byte (the same bits make the same geometry), so the fields leave no
    // padding between them.
    struct Geometry {
        const Camera* camera = nullptr;
        uint64_t cameraStamp = 0;
        uint64_t rectStamp = 0;
        glm::vec2 screen{0.0f};
        float scale = 0.0f;
        float cameraSize = 0.0f;
        float planeDistance = 0.0f;
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f};
        uint32_t orthographic = 0;
    };
    Geometry MadeFrom(glm::vec2 screen, float scale, const Camera* camera) const;
    // Whether the last placement was made from these, bit for bit, as MadeFrom would record them
    // (without making the record: the frame asks twice per root canvas, and nearly always yes).
    bool PlacedFrom(glm::vec2 screen, float scale, const Camera* camera) const;
    std::optional<Geometry> _geometry;
    // The canvases above, as of the structure version read: the frame asks for them several
    // times per canvas, and only an object or component added, destroyed or moved changes them.
    mutable uint64_t _ancestryVersion = 0;
    mutable bool _isRoot = true;
    mutable Canvas* _rootCanvas = nullptr;
    // The UI system it is registered with (cleared by the system when it goes first).
    UiSystem* _system = nullptr;
};

} // namespace Platform
