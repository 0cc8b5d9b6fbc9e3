#pragma once

#include "core/widgets/ButtonTypes.h"
#include "platform/async/Task.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Veltrane::Core {

// The pointer button of the game's own controls, with three behaviours:
// - Default: clicks on release while the finger is still over it;
// - Selectable: each press toggles Selected;
// - Hold: calls OnHold every frame while pressed (the first in the frame of the press) and
//   clicks on release wherever the finger is.
// Nothing reacts while IsActive is false. Derived buttons override OnHold and OnClick.
class DefaultButton : public Platform::Component,
                      public Platform::IPointerDownHandler,
                      public Platform::IPointerUpHandler,
                      public Platform::IPointerEnterHandler,
                      public Platform::IPointerExitHandler {
public:
    using RequiredComponents = Platform::TypeList<Platform::RectTransform>;

    // Authored.
    ButtonTypes _buttonType = ButtonTypes::Default;

    ButtonTypes ButtonType() const noexcept { return _buttonType; }
    bool Selected() const noexcept { return _selected; }
    bool FingerOnButton() const noexcept { return _fingerOnButton; }
    bool IsActive() const noexcept { return _isActive; }
    void SetActive(bool active) noexcept { _isActive = active; }
    // Every click, with the button.
    Platform::Observable<DefaultButton*> ApplyHoldingClick() const { return _applyHoldingClick.AsObservable(); }
    // Emits a click without calling OnClick (and whatever IsActive says).
    void ForceApplyClick() { _applyHoldingClick.OnNext(this); }

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerEnter(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;

protected:
    // A hold's loop: OnHold once a frame while the button stays selected. A derived button may
    // take what it needs at the press first, then await the base.
    virtual Platform::Task<> Holding();
    virtual void OnHold() {}
    virtual void OnClick() {}
    void OnDisable() override;

private:
    void Click();

    Platform::Subject<DefaultButton*> _applyHoldingClick;
    bool _selected = false;
    bool _fingerOnButton = false;
    bool _isActive = true;
};

} // namespace Veltrane::Core
