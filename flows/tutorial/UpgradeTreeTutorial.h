#pragma once

#include "flows/tutorial/ConcreteTutorial.h"
#include "flows/tutorial/UpgradeTreeTutorialManager.h"
#include "platform/base/TypeName.h"

namespace Veltrane::App {

// The talents tutorial's run: four steps, each awaited until its control has been used.
class UpgradeTreeTutorial final : public ConcreteTutorial<UpgradeTreeTutorialManager> {
public:
    MG_TYPE_NAME(UpgradeTreeTutorial, "Veltrane.App");

    Platform::Task<> FirstTutorial();
    Platform::Task<> SecondTutorial();
    Platform::Task<> ThirdTutorial();
    Platform::Task<> FourTutorial();

protected:
    TutorialType OwnType() const override { return TutorialType::UpgradeTreeTutorial; }
    Platform::Task<> RunSteps(UpgradeTreeTutorialManager& manager) override;
};

} // namespace Veltrane::App
