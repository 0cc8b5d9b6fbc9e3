/*
 * Holds the battle clock while the tap-damage window is open. ShowFirstTutorial takes the pause
 * and starts ShowWindow, which loads the window and waits for its answer; HideFirstTutorial then
 * releases the pause and completes TutorialTask. A failure also releases the pause, but faults the
 * task instead.
 */
#include "flows/tutorial/IntroductoryConcreteTutorialManager.h"

#include "flows/tutorial/TapDamageTutorialWindow.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/io/AssetReference.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <exception>
#include <string>

namespace Veltrane::App {

void IntroductoryConcreteTutorialManager::ShowFirstTutorial() {
    Reset();
    if (_timeScaleManager) {
        // Taken before the window starts loading, so the battle stands still during the load too.
        // Without a time manager the step runs with the clock going.
        _pause = _timeScaleManager->RequestPause();
    }
    StartTask(ShowWindow());
}

Platform::Task<> IntroductoryConcreteTutorialManager::ShowWindow() {
    try {
        if (!_panelsConfig || !_addressablePanelController || _panelsConfig->TapDamageTutorialWindow.Key().empty()) {
            throw Platform::InvalidOperationException("The introductory tutorial has no tap-damage window");
        }
        auto* window = co_await _addressablePanelController->LoadPanel<Scenes::TapDamageTutorialWindow>(
            Platform::AssetReference(_panelsConfig->TapDamageTutorialWindow.Key()), _windowsRoot.Get());
        co_await window->ShowAndWaitResult(true);
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation leaves the pause and TutorialTask as they are; the handle lets go with the
        // copy.
        throw;
    } catch (...) {
        // The battle must not stay stopped behind a window that never came.
        const std::exception_ptr error = std::current_exception();
        Platform::Log::Error("The introductory tutorial's window failed: " + Platform::Describe(error));
        // Released before the task faults, because the waiting run answers a fault by destroying
        // this copy.
        _pause.Release();
        TutorialTask.TrySetException(error);
        co_return;
    }
    // Reached after any answer, since the window's result is not looked at.
    HideFirstTutorial();
}

void IntroductoryConcreteTutorialManager::HideFirstTutorial() {
    _pause.Release();
    TutorialTask.TrySetResult();
}

namespace {

void BuildIntroductoryTutorial(Platform::GameObject& root) {
    root.SetName("IntroductoryTutorial");
    root.AddComponent<IntroductoryConcreteTutorialManager>();
}

} // namespace

void IntroductoryConcreteTutorialManager::RegisterTemplate(Platform::PrefabRegistry& prefabs) {
    if (!prefabs.IsRegistered(TemplateKey)) {
        prefabs.Register(std::string(TemplateKey), BuildIntroductoryTutorial);
    }
}

} // namespace Veltrane::App
