/*
 * Plays the gun tutorial's four steps strictly in order: the manager is initialized once, then
 * each step is shown and awaited before the next begins. An error in one step ends the run, and
 * the later steps are not shown.
 */
#include "flows/tutorial/UpgradeGunTutorial.h"

namespace Veltrane::App {

Platform::Task<> UpgradeGunTutorial::RunSteps(UpgradeGunTutorialManager& manager) {
    manager.Initialize();
    co_await FirstTutorial();
    co_await SecondTutorial();
    co_await ThirdTutorial();
    co_await FourTutorial();
}

Platform::Task<> UpgradeGunTutorial::FirstTutorial() {
    UpgradeGunTutorialManager& manager = *_tutorialManager;
    // Show comes before Await, because it starts the step that Await waits for.
    manager.ShowFirstTutorial();
    co_await manager.Await();
}

Platform::Task<> UpgradeGunTutorial::SecondTutorial() {
    UpgradeGunTutorialManager& manager = *_tutorialManager;
    manager.ShowSecondTutorial();
    co_await manager.Await();
}

Platform::Task<> UpgradeGunTutorial::ThirdTutorial() {
    UpgradeGunTutorialManager& manager = *_tutorialManager;
    manager.ShowThirdTutorial();
    co_await manager.Await();
}

Platform::Task<> UpgradeGunTutorial::FourTutorial() {
    UpgradeGunTutorialManager& manager = *_tutorialManager;
    manager.ShowFourTutorial();
    co_await manager.Await();
}

} // namespace Veltrane::App
