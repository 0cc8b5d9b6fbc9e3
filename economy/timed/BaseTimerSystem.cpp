/*
 * Ties a timer system's life to the time validator. Start registers it and mirrors the validator's
 * flag; the two callbacks set the same flag, then pass control to the derived class's hooks.
 */
#include "economy/timed/BaseTimerSystem.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Veltrane::App::TimeBased {

void BaseTimerSystem::Start() {
    Core::TimeValidator::TimeValidationSystem* validator = Validator();
    if (validator == nullptr) {
        Platform::Log::Warning("[" + SystemId() + "] No time validator: the system stays suspended");
        return;
    }
    if (autoRegister) {
        validator->RegisterTimerSystem(this);
    }
    validator->IsValidated().Subscribe(*this, [this](bool valid) { isTimeValid.Value(valid); });
}

void BaseTimerSystem::OnDestroy() {
    // Runs whatever autoRegister says, so a system registered elsewhere is taken off too.
    if (Core::TimeValidator::TimeValidationSystem* validator = Validator()) {
        validator->UnregisterTimerSystem(this);
    }
}

void BaseTimerSystem::OnTimeValidated(Platform::DateTime serverTime) {
    Platform::Log::Info(Platform::Format("[{0}] Time validated: {1}", SystemId(), serverTime));
    // Set before the hook, so the derived class already reads the new state there.
    isTimeValid.Value(true);
    OnTimeValidatedInternal(serverTime);
}

void BaseTimerSystem::OnValidationFailed() {
    Platform::Log::Warning("[" + SystemId() + "] Time validation failed");
    isTimeValid.Value(false);
    OnValidationFailedInternal();
}

} // namespace Veltrane::App::TimeBased
