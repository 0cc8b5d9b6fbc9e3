#pragma once

#include "flows/tutorial/ConcreteTutorial.h"
#include "flows/tutorial/UpgradeSupportTutorialManager.h"
#include "platform/base/TypeName.h"

namespace Veltrane::App {

// The support tutorial's run: three steps, each awaited until its control has been used.
class UpgradeSupportTutorial final : public ConcreteTutorial<UpgradeSupportTutorialManager> {
public:
    MG_TYPE_NAME(UpgradeSupportTutorial, "Veltrane.App");

    Platform::Task<> FirstTutorial();
    Platform::Task<> SecondTutorial();
    Platform::Task<> ThirdTutorial();

protected:
    TutorialType OwnType() const override { return TutorialType::UpgradeSupportTutorial; }
    Platform::Task<> RunSteps(UpgradeSupportTutorialManager& manager) override;
};

} // namespace Veltrane::App
