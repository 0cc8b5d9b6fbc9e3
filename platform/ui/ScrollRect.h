#pragma once

#include "platform/reactive/Subject.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Platform {

enum class ScrollMovement : uint8_t {
    // The content goes wherever it is dragged.
    Unrestricted,
    // Dragged past its edges it stretches, and springs back when let go.
    Elastic,
    // It never leaves the viewport's bounds.
    Clamped,
};

// Scrolls a content rect inside a viewport rect by dragging (after the event system's slop) and
// the mouse wheel, with inertia and an elastic return, simplified. The content's anchored position
// is what moves; the normalised position is 0..1 per axis (x: 0 left, y: 0 bottom, as the engine
// counts). Disabling the component stops dragging.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    using RequiredComponents = TypeList<RectTransform>;

    RectTransform* Content() const noexcept { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = Ref<RectTransform>(content); }
    // The visible area (this object's rect when unset). It should be the content's parent.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = Ref<RectTransform>(viewport); }

    bool Horizontal() const noexcept { return _horizontal; }
    void SetHorizontal(bool value) noexcept { _horizontal = value; }
    bool Vertical() const noexcept { return _vertical; }
    void SetVertical(bool value) noexcept { _vertical = value; }
    ScrollMovement MovementType() const noexcept { return _movement; }
    void SetMovementType(ScrollMovement movement) noexcept { _movement = movement; }
    // Seconds of the spring back.
    float Elasticity() const noexcept { return _elasticity; }
    void SetElasticity(float seconds) noexcept { _elasticity = seconds; }
    bool Inertia() const noexcept { return _inertia; }
    void SetInertia(bool inertia) noexcept { _inertia = inertia; }
    // Share of the speed kept after one second.
    float DecelerationRate() const noexcept { return _deceleration; }
    void SetDecelerationRate(float rate) noexcept { _deceleration = rate; }
    // Units per wheel step.
    float ScrollSensitivity() const noexcept { return _sensitivity; }
    void SetScrollSensitivity(float units) noexcept { _sensitivity = units; }

    glm::vec2 Velocity() const noexcept { return _velocity; }
    void SetVelocity(glm::vec2 velocity) noexcept { _velocity = velocity; }
    void StopMovement() noexcept { _velocity = glm::vec2(0.0f); }
    bool IsDragging() const noexcept { return _dragging; }
    // Moving by itself (inertia or spring) or dragged.
    bool IsMoving() const noexcept { return _dragging || _velocity != glm::vec2(0.0f); }

    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(2, value); }

    // The normalised position whenever the content moved (or the bounds changed).
    Subject<glm::vec2>& OnValueChanged() noexcept { return _onValueChanged; }
    // A drag began (a scripted scroll in progress ends then).
    Subject<Unit>& OnDragStarted() noexcept { return _onDragStarted; }

    // Moves the content, keeping it inside when clamped; reports the change.
    void SetContentAnchoredPosition(glm::vec2 position);

    // Content and viewport bounds in the viewport's local space (updated on demand).
    Rect ContentBounds();
    Rect ViewBounds();

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetNormalizedPosition(int axes, float value);
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void ReportIfChanged();
    // The same with the bounds as last measured.
    void ReportBounds();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    ScrollMovement _movement = ScrollMovement::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _deceleration = 0.135f;
    float _sensitivity = 50.0f;

    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    bool _scrolling = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    Rect _contentBounds;
    Rect _viewBounds;
    Rect _reportedContent;
    Rect _reportedView;
    glm::vec2 _reportedPosition{0.0f};
    glm::vec2 _previousPosition{0.0f};
    Subject<glm::vec2> _onValueChanged;
    Subject<Unit> _onDragStarted;
};

} // namespace Platform
