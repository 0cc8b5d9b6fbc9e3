/*
 * Moves a content rectangle behind a viewport in response to drags, the wheel and normalized
 * positions, then lets it glide or spring back each frame. UpdateBounds measures both rectangles
 * in the viewport's local space, and the offset and normalizing steps work from those cached
 * bounds, so a measurement has to come first. Input handlers and LateUpdate move the content
 * through one setter that respects the enabled axes. Listeners get a normalized position only when
 * the content position or either rectangle differs from the last report.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/base/Maths.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

// Maps an overstretch to a shorter distance that approaches viewSize but stays below it, keeping
// the sign. With a view of 100, an overstretch of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

bool Same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

// Where the view stands over the content, 0 to 1 on each axis.
glm::vec2 NormalizedIn(const Rect& view, const Rect& content) {
    glm::vec2 n(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.Size()[axis] - view.Size()[axis];
        // With nothing hidden there is no range to divide by, so the result snaps to one end.
        if (hidden <= 0.0f) {
            n[axis] = view.Min()[axis] > content.Min()[axis] ? 1.0f : 0.0f;
        } else {
            // A view starting at 0 and 100 long, over content from -50 to 250, has 200 hidden and
            // gives 50 / 200 = 0.25.
            n[axis] = (view.Min()[axis] - content.Min()[axis]) / hidden;
        }
    }
    return n;
}

} // namespace

RectTransform& ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) {
        return *v;
    }
    return static_cast<RectTransform&>(GetTransform());
}

void ScrollRect::OnEnable() {
    UpdateBounds();
    // The current state becomes the baseline, so enabling alone reports nothing and the first drag
    // velocity is not measured from an old position.
    _reportedContent = _contentBounds;
    _reportedView = _viewBounds;
    if (RectTransform* content = _content.Get()) {
        _reportedPosition = _previousPosition = content->AnchoredPosition();
    }
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _scrolling = false;
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::UpdateBounds() {
    RectTransform& view = Viewport();
    _viewBounds = view.GetRect();
    RectTransform* content = _content.Get();
    if (!content) {
        _contentBounds = Rect();
        return;
    }
    // Taking the world corners into view space and boxing them keeps the comparison axis-aligned
    // even if the content is scaled or rotated.
    const glm::mat4& toView = view.WorldToLocal();
    glm::vec2 lo(std::numeric_limits<float>::max());
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : content->WorldCorners()) {
        const glm::vec2 p = glm::vec2(toView * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    const glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = _viewBounds.Size()[axis] - (hi[axis] - lo[axis]);
        // Content 40 high in a view of 100 misses 60; with pivot y = 1 all of it is added below,
        // so the content rests against the top edge.
        if (missing > 0.0f) {
            lo[axis] -= missing * pivot[axis];
            hi[axis] += missing * (1.0f - pivot[axis]);
        }
    }
    _contentBounds = Rect::MinMax(lo, hi);
}

Rect ScrollRect::ContentBounds() {
    UpdateBounds();
    return _contentBounds;
}

Rect ScrollRect::ViewBounds() {
    UpdateBounds();
    return _viewBounds;
}

// Returns the correction that would bring the content back to the view's edge after moving by
// delta, or zero while it covers the view. For a view of 0 to 100 and content of -50 to 250, a
// delta of 70 puts the minimum at 20 and gives -20. The small tolerance keeps rounding from
// counting as overstretch.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (_movement == ScrollMovement::Unrestricted) {
        return offset;
    }
    const bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float min = _contentBounds.Min()[axis] + delta[axis];
        const float max = _contentBounds.Max()[axis] + delta[axis];
        if (min > _viewBounds.Min()[axis] + 0.001f) {
            offset[axis] = _viewBounds.Min()[axis] - min;
        } else if (max < _viewBounds.Max()[axis] - 0.001f) {
            offset[axis] = _viewBounds.Max()[axis] - max;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    const glm::vec2 current = content->AnchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
    }
    // Runs even when the position is unchanged, because a size may have changed since the last
    // report.
    ReportIfChanged();
}

void ScrollRect::ReportIfChanged() {
    if (!_content.Get()) {
        return;
    }
    UpdateBounds();
    ReportBounds();
}

void ScrollRect::ReportBounds() {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    const glm::vec2 position = content->AnchoredPosition();
    if (position != _reportedPosition || !Same(_contentBounds, _reportedContent) || !Same(_viewBounds, _reportedView)) {
        // The new state is stored before listeners run, so one that scrolls again from its handler
        // is compared with this report and does not repeat it.
        _reportedPosition = position;
        _reportedContent = _contentBounds;
        _reportedView = _viewBounds;
        // The bounds were measured just before.
        _onValueChanged.OnNext(NormalizedIn(_viewBounds, _contentBounds));
    }
}

glm::vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    return NormalizedIn(_viewBounds, _contentBounds);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(1, value.x);
    SetNormalizedPosition(2, value.y);
}

// An axes value of 1 selects horizontal and any other value vertical. The value is not clamped.
void ScrollRect::SetNormalizedPosition(int axes, float value) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    UpdateBounds();
    const int axis = axes == 1 ? 0 : 1;
    const float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    // The inverse of NormalizedIn: 0.25 with 200 hidden and the view starting at 0 wants the
    // content to start at -50.
    const float wantedMin = _viewBounds.Min()[axis] - value * hidden;
    glm::vec2 position = content->AnchoredPosition();
    position[axis] += wantedMin - _contentBounds.Min()[axis];
    if (position != content->AnchoredPosition()) {
        content->SetAnchoredPosition(position);
    }
    // Leftover speed would carry the content away from the requested place in the next LateUpdate.
    _velocity[axis] = 0.0f;
    ReportIfChanged();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != MouseButton::Left) {
        return;
    }
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != MouseButton::Left || !_content.Get()) {
        return;
    }
    UpdateBounds();
    _pointerStart = glm::vec2(0.0f);
    RectUtility::ScreenPointToLocalPointInRectangle(Viewport(), data.position, data.PressEventCamera(), _pointerStart);
    _contentStart = _content->AnchoredPosition();
    // Set before notifying, so listeners already find the drag in progress.
    _dragging = true;
    _onDragStarted.OnNext();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* content = _content.Get();
    if (!_dragging || data.button != MouseButton::Left || !content) {
        return;
    }
    glm::vec2 local;
    if (!RectUtility::ScreenPointToLocalPointInRectangle(Viewport(), data.position, data.PressEventCamera(), local)) {
        return;
    }
    UpdateBounds();
    // Measured from the drag's start rather than the last event, so errors do not add up.
    glm::vec2 position = _contentStart + (local - _pointerStart);
    const glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (_movement == ScrollMovement::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // The offset has already put the content at the edge; this lets it out again by
                // the damped amount. An offset of -100 in a view of 100 ends about 35.5 past the
                // edge.
                position[axis] -= RubberDelta(offset[axis], _viewBounds.Size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != MouseButton::Left) {
        return;
    }
    // The velocity is kept, and LateUpdate turns it into the glide.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    UpdateBounds();
    glm::vec2 delta = data.scrollDelta;
    // A vertical-only view scrolls vertically with a sideways wheel too.
    if (_vertical && !_horizontal && std::fabs(delta.x) > std::fabs(delta.y)) {
        delta.y = delta.x;
    }
    if (_horizontal && !_vertical && std::fabs(delta.y) > std::fabs(delta.x)) {
        delta.x = delta.y;
    }
    // Wheel up shows what is above: the content moves down.
    glm::vec2 position = content->AnchoredPosition() - delta * _sensitivity;
    // Only clamped movement is cut off here; an elastic view may overshoot and is pulled back by
    // LateUpdate.
    if (_movement == ScrollMovement::Clamped) {
        position += CalculateOffset(position - content->AnchoredPosition());
    }
    // Lasts until the end of the next LateUpdate, where it makes the spring-back three times
    // slower.
    _scrolling = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    const float dt = static_cast<float>(GetGameObject().GetEngine().Time().UnscaledDeltaTime());
    UpdateBounds();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    glm::vec2 position = content->AnchoredPosition();
    bool moved = false;
    if (!_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        for (int axis = 0; axis < 2; ++axis) {
            if (_movement == ScrollMovement::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                const float smoothTime = _scrolling ? _elasticity * 3.0f : _elasticity;
                // The target is the nearest position without overstretch, and the speed carries
                // over between frames so the spring continues smoothly.
                position[axis] = Maths::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                _velocity[axis] = speed;
            } else if (_inertia) {
                // The power makes the decay independent of frame rate: at a deceleration of 0.25,
                // two frames of 0.5 s each halve the speed, the same as one frame of 1 s.
                _velocity[axis] *= std::pow(_deceleration, dt);
                if (std::fabs(_velocity[axis]) < 1.0f) {
                    _velocity[axis] = 0.0f;
                }
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_movement == ScrollMovement::Clamped) {
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
        moved = true;
    }
    if (_dragging && _inertia && dt > 0.0f) {
        const glm::vec2 newVelocity = (content->AnchoredPosition() - _previousPosition) / dt;
        // Blends towards the measured speed to smooth out uneven pointer events: a frame of 0.02 s
        // takes 20% of the difference, one of 0.1 s or longer takes all of it.
        _velocity = _velocity + (newVelocity - _velocity) * std::min(dt * 10.0f, 1.0f);
    }
    _previousPosition = content->AnchoredPosition();
    _scrolling = false;
    // Unmoved, the bounds measured above still hold: the frame's idle lists measure once.
    if (moved) {
        ReportIfChanged();
    } else {
        // Also catches content or a viewport that other code moved or resized since the last
        // report.
        ReportBounds();
    }
}

} // namespace Platform
