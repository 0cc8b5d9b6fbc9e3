/*
 * Runs the talents tutorial as four steps in a row; an error in one keeps the following ones from
 * starting. Within a step, Show must precede Await: it swaps in a new completion source, and the
 * previous one is already settled.
 */
#include "flows/tutorial/UpgradeTreeTutorial.h"

namespace Veltrane::App {

Platform::Task<> UpgradeTreeTutorial::RunSteps(UpgradeTreeTutorialManager&) {
    co_await FirstTutorial();
    co_await SecondTutorial();
    co_await ThirdTutorial();
    co_await FourTutorial();
}

Platform::Task<> UpgradeTreeTutorial::FirstTutorial() {
    UpgradeTreeTutorialManager& manager = *_tutorialManager;
    manager.ShowFirstTutorial();
    co_await manager.Await();
}

Platform::Task<> UpgradeTreeTutorial::SecondTutorial() {
    UpgradeTreeTutorialManager& manager = *_tutorialManager;
    manager.ShowSecondTutorial();
    co_await manager.Await();
}

Platform::Task<> UpgradeTreeTutorial::ThirdTutorial() {
    UpgradeTreeTutorialManager& manager = *_tutorialManager;
    manager.ShowThirdTutorial();
    co_await manager.Await();
}

Platform::Task<> UpgradeTreeTutorial::FourTutorial() {
    UpgradeTreeTutorialManager& manager = *_tutorialManager;
    manager.ShowFourTutorial();
    co_await manager.Await();
}

} // namespace Veltrane::App
