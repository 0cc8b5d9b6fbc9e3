#pragma once

#include "flows/tutorial/ConcreteTutorial.h"
#include "flows/tutorial/IntroductoryConcreteTutorialManager.h"
#include "platform/base/TypeName.h"

namespace Veltrane::App {

// The introductory tutorial's run: one step, the tap-damage window over the stopped battle. Its
// template is looked up under the attack tutorial's type, whose entry in the game's config is the
// aiming hint, and the tutorial manager never makes it: it stays dormant.
class IntroductoryConcreteTutorial final : public ConcreteTutorial<IntroductoryConcreteTutorialManager> {
public:
    MG_TYPE_NAME(IntroductoryConcreteTutorial, "Veltrane.App");

    Platform::Task<> FirstStep();

protected:
    TutorialType OwnType() const override { return TutorialType::AttackTutorial; }
    Platform::Task<> RunSteps(IntroductoryConcreteTutorialManager&) override { co_await FirstStep(); }
};

inline Platform::Task<> IntroductoryConcreteTutorial::FirstStep() {
    IntroductoryConcreteTutorialManager& manager = *_tutorialManager;
    manager.ShowFirstTutorial();
    co_await manager.TutorialTask.GetTask();
}

} // namespace Veltrane::App
