#pragma once

#include "platform/di/Container.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "services/time/ITimerSystem.h"
#include "services/time/TimeValidationSystem.h"

#include <string>

namespace Veltrane::App::TimeBased {

// The base of a timer system that keeps its own copy of the validation flag: it registers with
// the validator when it starts (unless told not to) and unregisters when it goes.
class BaseTimerSystem : public Platform::Component, public Platform::IInjectable, public Core::TimeValidator::ITimerSystem {
public:
    MG_INJECTABLE(BaseTimerSystem);

    // An authored label only; the system is known by SystemId().
    std::string systemId = "BaseTimerSystem";
    bool autoRegister = true;

    const Platform::IReadOnlyReactiveProperty<bool>& IsTimeValid() const { return isTimeValid; }

    void OnTimeValidated(Platform::DateTime serverTime) override;
    void OnValidationFailed() override;

protected:
    void SetValidator(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator) { _validator = std::move(validator); }
    Core::TimeValidator::TimeValidationSystem* Validator() const { return _validator.Get(); }

    void Start() override;
    void OnDestroy() override;
    virtual void OnTimeValidatedInternal(Platform::DateTime serverTime) = 0;
    virtual void OnValidationFailedInternal() = 0;

    Platform::ReactiveProperty<bool> isTimeValid{false};

private:
    Platform::Ref<Core::TimeValidator::TimeValidationSystem> _validator;
};

} // namespace Veltrane::App::TimeBased
