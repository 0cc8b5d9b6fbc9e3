/*
 * Runs the aiming hint as a single step: the shared run makes the manager's copy and calls
 * RunSteps, which shows the hint and waits for its end.
 */
#pragma once

#include "flows/tutorial/AttackTutorialManager.h"
#include "flows/tutorial/ConcreteTutorial.h"
#include "platform/base/TypeName.h"

namespace Veltrane::App {

// The aiming hint's run: one step, until the first aimed shot.
class AttackTutorial final : public ConcreteTutorial<AttackTutorialManager> {
public:
    MG_TYPE_NAME(AttackTutorial, "Veltrane.App");

    Platform::Task<> FirstTutorial();

protected:
    TutorialType OwnType() const override { return TutorialType::AttackTutorial; }
    Platform::Task<> RunSteps(AttackTutorialManager& manager) override {
        manager.Initialize();
        co_await FirstTutorial();
    }
};

inline Platform::Task<> AttackTutorial::FirstTutorial() {
    AttackTutorialManager& manager = *_tutorialManager;
    // Must come before Await: showing replaces the completion source, and a task taken earlier
    // would never complete.
    manager.ShowFirstTutorial();
    co_await manager.Await();
}

} // namespace Veltrane::App
