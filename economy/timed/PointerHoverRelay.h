/*
 * Turns the two pointer callbacks into subjects, so other code can follow the hover without
 * implementing the handler interfaces.
 */
#pragma once

#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Veltrane::App::TimeBased {

// Tells when the pointer enters and leaves its object (a reward button's hover).
class PointerHoverRelay final : public Platform::Component, public Platform::IPointerEnterHandler, public Platform::IPointerExitHandler {
public:
    const Platform::Subject<Platform::Unit>& OnEnter() const { return _enter; }
    const Platform::Subject<Platform::Unit>& OnExit() const { return _exit; }

    // The event data is dropped: subscribers receive an empty Unit and learn that the pointer
    // entered, not where.
    void OnPointerEnter(Platform::PointerEventData&) override { _enter.OnNext(Platform::Unit{}); }
    void OnPointerExit(Platform::PointerEventData&) override { _exit.OnNext(Platform::Unit{}); }

private:
    Platform::Subject<Platform::Unit> _enter;
    Platform::Subject<Platform::Unit> _exit;
};

} // namespace Veltrane::App::TimeBased
