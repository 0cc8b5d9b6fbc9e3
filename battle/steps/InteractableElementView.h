/*
 * Declares the base of board object views, which offers pointer input both as observables for a
 * controller and as virtual hooks for subclasses. Each life from Initialize to Dispose has its own
 * cancellation token and subscription group, while the subjects last as long as the object. A
 * derived template adds the call through which a controller has a step shown.
 */
#pragma once

#include "battle/steps/Step.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Container.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

#include <optional>
#include <utility>

namespace Veltrane::App::Scenes::Game {

// A board object's view: pointer events in, a per-life cancellation token, subscriptions that end
// with its life (Initialize to Dispose).
class InteractableElementView : public Platform::Component,
                                public Platform::IInjectable,
                                public Platform::IPointerClickHandler,
                                public Platform::IPointerDownHandler,
                                public Platform::IPointerUpHandler,
                                public Platform::IDragHandler,
                                public Platform::IPointerEnterHandler {
    MG_CLASS(InteractableElementView, "Veltrane.App.Scenes.Game");

    // Initialize does not link the view token to this one, so work that has to end with either
    // must watch both.
    void Construct(Platform::CancellationToken cancellationToken) { SceneCancellationToken = std::move(cancellationToken); }

    ~InteractableElementView() override;

    // An override has to call this one, or the token and the subscription group of the new life
    // are not set up.
    virtual void Initialize();
    // Can be called twice or before Initialize: with no token source present, just the
    // subscription group is renewed.
    virtual void Dispose();
    // The hooks run after the subscribers of the same event have been notified.
    virtual void Click() {}
    virtual void DragStart(DragInfo) {}
    virtual void Drag(DragInfo) {}
    virtual void DragEnd(DragInfo) {}
    // Shares its name with the event handler below; a subclass declaring just one of the two hides
    // the other from calls made through the subclass type.
    virtual void OnPointerEnter() {}

    const Platform::Subject<InteractableElementView*>& ClickObservable() const noexcept { return _click; }
    const Platform::Subject<InteractableElementView*>& EnterObservable() const noexcept { return _enter; }
    const Platform::Subject<std::pair<DragInfo, InteractableElementView*>>& DragObservable() const noexcept { return _drag; }

    // The subscriptions of one life (Initialize to Dispose), ended together.
    std::optional<Platform::Lifetime> CommonDisposable{std::in_place};
    Platform::CancellationToken SceneCancellationToken;
    // Replaced by each Initialize; a copy kept from an earlier life is already cancelled.
    Platform::CancellationToken ViewCancellationToken;

    void OnPointerClick(Platform::PointerEventData& data) override;
    void OnPointerDown(Platform::PointerEventData& data) override;
    void OnDrag(Platform::PointerEventData& data) override;
    void OnPointerUp(Platform::PointerEventData& data) override;
    void OnPointerEnter(Platform::PointerEventData& data) override;

private:
    glm::vec3 WorldPoint(const Platform::PointerEventData& data) const;

    // Set from Initialize to Dispose, empty otherwise.
    std::optional<Platform::CancellationTokenSource> _viewCancellation;
    Platform::Subject<InteractableElementView*> _click;
    Platform::Subject<InteractableElementView*> _enter;
    Platform::Subject<std::pair<DragInfo, InteractableElementView*>> _drag;
    // World point of the latest press or drag event, the origin for the next drag distance.
    glm::vec3 _cachedWorldPosition{0.0f};
};

// A board object's view that shows steps.
template <class TStep, class TState>
class BoardObjectView : public InteractableElementView {
public:
    using InjectBase = InteractableElementView;
    // Starts showing the step and returns at once; the view reports the result on the step.
    virtual void VisualizeStep(const std::shared_ptr<TStep>& step) = 0;
};

} // namespace Veltrane::App::Scenes::Game
