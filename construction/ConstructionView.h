#pragma once

#include "construction/ConstructionSteps.h"
#include "construction/ConstructionType.h"
#include "construction/DragInfo.h"
#include "platform/anim/Animator.h"
#include "platform/async/Task.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEvents.h"

#include <memory>
#include <utility>

namespace Veltrane::Meta {

// A construction's object in the location: it shows its controller's steps and reports taps and
// drags on itself (its object has a box collider, so the meta camera's raycaster finds it).
// Nothing in the module listens to the taps and drags: they are the hook for a host.
class ConstructionView : public Platform::Component,
                         public Platform::IPointerClickHandler,
                         public Platform::IPointerDownHandler,
                         public Platform::IPointerUpHandler,
                         public Platform::IDragHandler {
public:
    // Authored.
    ::Veltrane::Meta::ConstructionType _constructionType = ::Veltrane::Meta::ConstructionType::None;
    Platform::Ref<Platform::Animator> _viewAnimator;

    ::Veltrane::Meta::ConstructionType ConstructionType() const noexcept { return _constructionType; }
    Platform::Observable<ConstructionView*> ClickObservable() const { return _click.AsObservable(); }
    Platform::Observable<std::pair<DragInfo, ConstructionView*>> DragObservable() const { return _drag.AsObservable(); }

    // Completes once the view has shown the step.
    virtual Platform::Task<> VisualizeStep(std::shared_ptr<ConstructionStep> step) = 0;

    void OnPointerClick(Platform::PointerEventData& data) override;
    void OnPointerDown(Platform::PointerEventData& data) override;
    void OnDrag(Platform::PointerEventData& data) override;
    void OnPointerUp(Platform::PointerEventData& data) override;

protected:
    virtual void Click() {}
    virtual void DragStart(const DragInfo&) {}
    virtual void Drag(const DragInfo&) {}
    virtual void DragEnd(const DragInfo&) {}

private:
    // The pointer's world point at depth 0 of the camera it was seen through.
    glm::vec3 WorldPoint(const Platform::PointerEventData& data) const;

    Platform::Subject<ConstructionView*> _click;
    Platform::Subject<std::pair<DragInfo, ConstructionView*>> _drag;
    glm::vec3 _cachedPosition{0.0f};
};

} // namespace Veltrane::Meta
