/*
 * Runs the support tutorial's steps in sequence, so a step that throws stops the later ones. Each
 * step calls the manager's Show method before Await, because Show replaces the completion source
 * that the previous step left settled.
 */
#include "flows/tutorial/UpgradeSupportTutorial.h"

namespace Veltrane::App {

Platform::Task<> UpgradeSupportTutorial::RunSteps(UpgradeSupportTutorialManager& manager) {
    manager.Initialize();
    co_await FirstTutorial();
    co_await SecondTutorial();
    co_await ThirdTutorial();
}

Platform::Task<> UpgradeSupportTutorial::FirstTutorial() {
    UpgradeSupportTutorialManager& manager = *_tutorialManager;
    manager.ShowFirstTutorial();
    co_await manager.Await();
}

Platform::Task<> UpgradeSupportTutorial::SecondTutorial() {
    UpgradeSupportTutorialManager& manager = *_tutorialManager;
    manager.ShowSecondTutorial();
    co_await manager.Await();
}

Platform::Task<> UpgradeSupportTutorial::ThirdTutorial() {
    UpgradeSupportTutorialManager& manager = *_tutorialManager;
    manager.ShowThirdTutorial();
    co_await manager.Await();
}

} // namespace Veltrane::App
