#pragma once

#include "flows/tutorial/ConcreteTutorial.h"
#include "flows/tutorial/UpgradeGunTutorialManager.h"
#include "platform/base/TypeName.h"

namespace Veltrane::App {

// The gun tutorial's run: four steps, each awaited until its control has been used.
class UpgradeGunTutorial final : public ConcreteTutorial<UpgradeGunTutorialManager> {
public:
    MG_TYPE_NAME(UpgradeGunTutorial, "Veltrane.App");

    Platform::Task<> FirstTutorial();
    Platform::Task<> SecondTutorial();
    Platform::Task<> ThirdTutorial();
    Platform::Task<> FourTutorial();

protected:
    TutorialType OwnType() const override { return TutorialType::UpgradeGunTutorial; }
    Platform::Task<> RunSteps(UpgradeGunTutorialManager& manager) override;
};

} // namespace Veltrane::App
