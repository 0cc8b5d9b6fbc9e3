/*
 * Computes a UI element's local rectangle and position from its parent's rectangle and pushes
 * changes down the tree. Setters of anchors, pivot and size go through Change, which keeps the
 * anchored position; a new parent rect arrives through Replace. Both recompute _rect, and when it
 * differs RectChanged re-places the children, then tells the listeners, then the UI system.
 * Anchored positions are measured against _placedIn, not the parent's current rect, so replacing
 * _placedIn without moving the element changes its anchored position.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Platform {

namespace {

bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

} // namespace

RectTransform::RectTransform() = default;

RectTransform::~RectTransform() = default;

bool RectTransform::IsDrivenByLayout() noexcept {
    const UiSystem* system = UiSystem::TryCurrent();
    return system && system->IsRebuildingLayout();
}

// Layout passes ask this for every rect they climb through: the cached cast, not a class-graph walk.
RectTransform* RectTransform::ParentRectTransform() const { return Detail::ComponentCast<RectTransform>(Parent()); }

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = ParentRectTransform()) {
        return parent->_rect;
    }
    return Rect{};
}

glm::vec2 RectTransform::ReferencePoint(const Rect& parentRect) const {
    // With anchors 0 and 1 and pivot 0.5 this is 0.5: in a parent spanning -100 to 100 the
    // reference point is then -100 + 200 * 0.5 = 0.
    const glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parentRect.Min() + parentRect.Size() * anchor;
}

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    // A parent 400 wide with anchors 0 and 1 and a size delta of -20 gives a width of 380; with
    // pivot 0.5 the rect then starts at x = -190.
    const glm::vec2 size = parentRect.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

glm::vec2 RectTransform::AnchoredPosition() const { return glm::vec2(LocalPosition()) - ReferencePoint(_placedIn); }

glm::vec3 RectTransform::AnchoredPosition3D() const {
    const glm::vec2 a = AnchoredPosition();
    return {a.x, a.y, LocalPosition().z};
}

void RectTransform::PlaceLocal(const glm::vec3& local) {
    // Recorded even when the element is already there, because OnParentChanged compares against it
    // to recognise a position that came from a placement.
    _lastPlacedLocal = local;
    if (local != LocalPosition()) {
        SetLocalPosition(local);
    }
}

// Moving leaves _rect alone, since its origin is the pivot, so neither children nor listeners are
// told from here.
void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    const glm::vec2 reference = ReferencePoint(_placedIn);
    PlaceLocal(glm::vec3(reference + value, LocalPosition().z));
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& value) {
    const glm::vec2 reference = ReferencePoint(_placedIn);
    PlaceLocal(glm::vec3(reference + glm::vec2(value), value.z));
}

template <class F>
void RectTransform::Change(F&& change) {
    // Anchors, pivot and size delta change; the anchored position stays (the engine's rule).
    const glm::vec2 anchored = AnchoredPosition();
    // The anchored position above and this copy must be taken before the change runs: the
    // reference point depends on the anchors and pivot that it may alter.
    const Rect oldRect = _rect;
    change();
    _placedIn = ParentRect();
    _rect = ComputeRect(_placedIn);
    const glm::vec2 reference = ReferencePoint(_placedIn);
    PlaceLocal(glm::vec3(reference + anchored, LocalPosition().z));
    // A position change alone ends here. This is also what stops the recursion: a child with equal
    // anchors keeps its size when the parent grows, so its own children are not visited.
    if (!SameRect(oldRect, _rect)) {
        RectChanged(oldRect);
    }
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    if (value == _anchorMin) {
        return;
    }
    Change([&] { _anchorMin = value; });
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    if (value == _anchorMax) {
        return;
    }
    Change([&] { _anchorMax = value; });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax) {
        return;
    }
    Change([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

// The pivot point keeps its anchored position and the rect shifts around it: at width 100, going
// from pivot 0.5 to 0 turns a span of -50 to 50 into 0 to 100.
void RectTransform::SetPivot(glm::vec2 value) {
    if (value == _pivot) {
        return;
    }
    Change([&] { _pivot = value; });
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (value == _sizeDelta) {
        return;
    }
    Change([&] { _sizeDelta = value; });
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }

glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and anchored position 0, OffsetMin is -50; setting -30 gives an offset of 20, a size delta
// of 80 and an anchored position of 10, so OffsetMax is still 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 offset = value - OffsetMin();
    // Worked out before Change, together with the offset, because OffsetMin reads the size delta
    // that Change is about to alter.
    const glm::vec2 anchored = AnchoredPosition() + offset * (glm::vec2(1.0f) - _pivot);
    Change([&] { _sizeDelta -= offset; });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - OffsetMax();
    // Mirror of SetOffsetMin: growth at the upper-right corner moves the pivot by its own
    // fraction, so the lower-left corner stays.
    const glm::vec2 anchored = AnchoredPosition() + offset * _pivot;
    Change([&] { _sizeDelta += offset; });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const glm::vec2 parentSize = ParentRect().Size();
    glm::vec2 delta = _sizeDelta;
    // In a parent 400 wide with anchors 0 and 1, a requested width of 300 becomes a size delta of
    // -100.
    delta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchorValue = fromEnd ? 1.0f : 0.0f;
    glm::vec2 anchorMin = _anchorMin;
    glm::vec2 anchorMax = _anchorMax;
    anchorMin[axis] = anchorValue;
    anchorMax[axis] = anchorValue;
    glm::vec2 sizeDelta = _sizeDelta;
    sizeDelta[axis] = size;
    glm::vec2 anchored = AnchoredPosition();
    // Places the pivot so that the near edge lies at the inset. With inset 10, size 100 and pivot
    // 0.5 the result is 60 from the left edge, or -60 from the right one, where the element's
    // right side then falls at -10.
    anchored[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    Change([&] {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
        _sizeDelta = sizeDelta;
    });
    SetAnchoredPosition(anchored);
}

void RectTransform::Stretch() {
    Change([&] {
        _anchorMin = glm::vec2(0.0f);
        _anchorMax = glm::vec2(1.0f);
        _sizeDelta = glm::vec2(0.0f);
    });
    // Change preserved the old anchored position, so it has to be cleared separately.
    SetAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::Replace(const Rect& oldParentRect, const Rect& newParentRect) {
    // Read against the old parent rect before _placedIn is overwritten; afterwards the old
    // anchored position could not be recovered.
    const glm::vec2 anchored = glm::vec2(LocalPosition()) - ReferencePoint(oldParentRect);
    const Rect oldRect = _rect;
    _placedIn = newParentRect;
    _rect = ComputeRect(newParentRect);
    PlaceLocal(glm::vec3(ReferencePoint(newParentRect) + anchored, LocalPosition().z));
    if (!SameRect(oldRect, _rect)) {
        RectChanged(oldRect);
    }
}

void RectTransform::RectChanged(const Rect& /*oldRect*/) {
    if (GameObject* owner = Owner()) {
        for (size_t i = 0; i < owner->ChildCount(); ++i) {
            if (auto* child = Detail::ComponentCast<RectTransform>(&owner->GetChild(i).GetTransform())) {
                // Each child passes its own _placedIn as the old rect, which is what its present
                // local position was computed from. This recurses through Replace before our
                // listeners run, so they see the direct children already placed.
                child->Replace(child->_placedIn, _rect);
            }
        }
    }
    NotifyListeners();
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->OnRectResized(*this);
    }
}

void RectTransform::NotifyListeners() {
    // By index: a listener may remove itself.
    for (size_t i = 0; i < _listeners.size(); ++i) {
        _listeners[i]->OnRectTransformDimensionsChange();
    }
}

// Null and repeated listeners are ignored. The list holds plain pointers and owns nothing, so a
// listener must remove itself before it dies.
void RectTransform::AddRectListener(IRectChangeListener* listener) {
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) {
        _listeners.push_back(listener);
    }
}

void RectTransform::RemoveRectListener(IRectChangeListener* listener) { std::erase(_listeners, listener); }

void RectTransform::OnParentChanged() {
    // A re-parent that kept the local values keeps the anchored position (as an instance made
    // under a new parent does); one that kept the world pose derives it anew.
    const Rect newParent = ParentRect();
    const glm::vec2 local(LocalPosition());
    // Only x and y are compared. A match means the local values survived the move, so the element
    // is placed afresh in the new parent at its old anchored position.
    if (local == glm::vec2(_lastPlacedLocal)) {
        Replace(_placedIn, newParent);
    } else {
        // The local position stays as it is here; only the rect and its reference are renewed, and
        // AnchoredPosition then yields a new value.
        const Rect oldRect = _rect;
        _placedIn = newParent;
        _rect = ComputeRect(newParent);
        if (!SameRect(oldRect, _rect)) {
            RectChanged(oldRect);
        }
    }
    _lastPlacedLocal = LocalPosition();
    UiSystem::NotifyHierarchyChanged();
}

void RectTransform::OnChildrenChanged() {
    UiSystem::NotifyHierarchyChanged();
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->OnChildrenChanged(*this);
    }
}

void RectTransform::OnEnable() {
    const Rect parent = ParentRect();
    // The parent's rect may differ from the one this element was last placed in, so it catches up
    // here, keeping its anchored position.
    if (!SameRect(parent, _placedIn)) {
        Replace(_placedIn, parent);
    }
    UiSystem::NotifyHierarchyChanged();
    // A child appearing or going changes its parent group's layout.
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable() {
    UiSystem::NotifyHierarchyChanged();
    // The parent is marked rather than this element, since it is the parent's layout that loses a
    // member.
    if (RectTransform* parent = ParentRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*parent);
    }
}

void RectTransform::OnDestroy() { UiSystem::NotifyHierarchyChanged(); }

std::array<glm::vec3, 4> RectTransform::LocalCorners() const {
    return {glm::vec3(_rect.XMin(), _rect.YMin(), 0.0f), glm::vec3(_rect.XMin(), _rect.YMax(), 0.0f),
            glm::vec3(_rect.XMax(), _rect.YMax(), 0.0f), glm::vec3(_rect.XMax(), _rect.YMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    auto corners = LocalCorners();
    const glm::mat4& m = LocalToWorldMatrix();
    for (auto& c : corners) {
        c = glm::vec3(m * glm::vec4(c, 1.0f));
    }
    return corners;
}

glm::vec3 RectTransform::WorldPointAt(glm::vec2 normalized) const {
    const glm::vec2 p = _rect.PointAt(normalized);
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 0.0f, 1.0f));
}

glm::vec3 RectTransform::AnchorReferenceWorldPosition() const {
    const glm::vec2 reference = ReferencePoint(_placedIn);
    // The reference point is in the parent's space, so the parent's transform converts it, not
    // this element's own. Without a parent, that space is the world.
    if (const Transform* parent = Parent()) {
        return parent->TransformPoint(glm::vec3(reference, LocalPosition().z));
    }
    return glm::vec3(reference, LocalPosition().z);
}

const glm::mat4& RectTransform::WorldToLocal() const {
    const glm::mat4& m = LocalToWorldMatrix();
    // The cache is keyed by the matrix itself, so no one has to invalidate it after a move.
    // _inverseOf starts as a zero matrix, which no affine world matrix equals, so the first call
    // computes the inverse.
    if (m != _inverseOf) {
        _inverse = glm::inverse(m);
        _inverseOf = m;
    }
    return _inverse;
}

} // namespace Platform
