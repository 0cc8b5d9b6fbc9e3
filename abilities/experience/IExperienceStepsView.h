#pragma once

#include "abilities/experience/ExperienceSteps.h"

#include <memory>

namespace Veltrane::App::Abilities {

// What shows the experience steps (the HUD's bar).
class IExperienceStepsView {
public:
    MG_TYPE_NAME(IExperienceStepsView, "Veltrane.App.Abilities");
    virtual ~IExperienceStepsView() = default;
    // Shows the step and then sets its result.
    virtual void VisualizeStep(std::shared_ptr<ExperienceStep> step) = 0;
    // A soul is landing and its count update is still due.
    virtual bool HasPendingUpdate() const = 0;
};

} // namespace Veltrane::App::Abilities
