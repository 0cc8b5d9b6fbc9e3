#pragma once

#include "platform/render/Rect.h"
#include "platform/scene/Transform.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace Platform {

class Camera;

enum class RectAxis : uint8_t { Horizontal = 0, Vertical = 1 };
enum class RectEdge : uint8_t { Left, Right, Top, Bottom };

// Told about changes of a rect transform's size (layout controllers, graphics, scroll views).
class IRectChangeListener {
public:
    virtual ~IRectChangeListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors, a pivot,
// an anchored position and a size delta.
//
//   anchors (min, max)   normalised points of the parent's rect; equal anchors pin the element to
//                        one point, different ones stretch it with the parent.
//   pivot                normalised point of the element's own rect that its position refers to
//                        (and that it rotates and scales about).
//   anchoredPosition     the pivot's offset from the anchor reference point (the anchors
//                        interpolated by the pivot).
//   sizeDelta            the size minus the anchors' span (= the size when the anchors meet).
//
// It replaces the object's plain Transform (AddComponent<RectTransform>() keeps the local pose) and
// IS its Transform: LocalPosition() and the world pose stay the truth, so tweens and code moving
// the Transform directly move the element too; AnchoredPosition() is derived from the local position
// and the parent's rect. When the parent's rect changes, children keep their anchored positions and
// size deltas (their local positions and rects follow at once, eagerly - it is cheap arithmetic).
// Layout groups and fitters are the lazy part (see LayoutRebuilder).
//
// A parent without a rect (a plain Transform, or none) counts as a zero-size rect at its origin.
// Units are the canvas's reference units (1080 x 1920 for the game's canvas).
class RectTransform : public Transform {
public:
    RectTransform();
    ~RectTransform() override;

    glm::vec2 AnchorMin() const noexcept { return _anchorMin; }
    glm::vec2 AnchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const noexcept { return _pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 SizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 value);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    // The anchored position with the local z.
    glm::vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const glm::vec3& value);

    // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the
    // upper-right anchor.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);

    // The element's rectangle in its own local space (the pivot at the origin).
    const Rect& GetRect() const noexcept { return _rect; }
    glm::vec2 Size() const noexcept { return _rect.Size(); }
    // Sets the size along an axis keeping the anchors (the size delta absorbs it).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Pins the element to one edge of the parent at `inset` from it with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();

    // The parent's rect (its local space), or a zero rect when the parent has none.
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Corners, in the order bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> LocalCorners() const;
    std::array<glm::vec3, 4> WorldCorners() const;
    // World position of a normalised point of the rect ((0.5, 0.5) the centre; the pivot's is
    // Position()).
    glm::vec3 WorldPointAt(glm::vec2 normalized) const;
    // World position of the anchor reference point (where an anchored position of 0 puts the pivot).
    glm::vec3 AnchorReferenceWorldPosition() const;

    // World -> local through the cached inverse of the world matrix.
    const glm::mat4& WorldToLocal() const;

    void AddRectListener(IRectChangeListener* listener);
    void RemoveRectListener(IRectChangeListener* listener);

    // Set while a layout rebuild drives the rect (listeners use it to avoid marking themselves).
    static bool IsDrivenByLayout() noexcept;

protected:
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class LayoutRebuilder;

    // Anchor reference point of this element in a given parent rect.
    glm::vec2 ReferencePoint(const Rect& parentRect) const;
    Rect ComputeRect(const Rect& parentRect) const;
    // Changes a property keeping the anchored position, then updates the rect and the children.
    template <class F>
    void Change(F&& change);
    // Re-places this element in `newParentRect`, keeping the anchored position it had in
    // `oldParentRect`.
    void Replace(const Rect& oldParentRect, const Rect& newParentRect);
    void RectChanged(const Rect& oldRect);
    // Sets the local position as a placement (remembered to tell re-parent modes apart).
    void PlaceLocal(const glm::vec3& local);
    void NotifyListeners();

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    Rect _rect{-50.0f, -50.0f, 100.0f, 100.0f};
    // The parent rect the element was last placed in (anchored positions derive from it).
    Rect _placedIn;
    glm::vec3 _lastPlacedLocal{0.0f};
    std::vector<IRectChangeListener*> _listeners;
    mutable glm::mat4 _inverseOf{0.0f};
    mutable glm::mat4 _inverse{1.0f};
};

} // namespace Platform
