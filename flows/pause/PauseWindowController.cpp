/*
 * Runs one pause of the battle: it stops the clock, waits for its turn among the battle's windows
 * and shows the pause window until the player continues or leaves. StartAndWait starts Run, which
 * wraps Enter and turns a failure into Continue. Enter loops over the pause window, the settings
 * and the leave question, and OnComplete turns the final choice into the result of _task. The
 * clock's pause, the turn and the background are members, so that Run can give them back when
 * Enter fails. Back goes to whichever window is recorded as open.
 */
#include "flows/pause/PauseWindowController.h"

#include "flows/pause/PauseWindows.h"
#include "flows/settings/SettingsWindow.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <exception>

#include <cstdint>

namespace Veltrane::App::Scenes::Game {

// The ability controllers and the system panels are optional. The pause window gets its ability
// rows only when both ability controllers are present.
void PauseWindowController::Construct(
    std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
    Platform::Id<"PauseWindow", std::shared_ptr<Core::AddressablePanelData>> pauseWindowData,
    Platform::Id<"LoseLiveWindow", std::shared_ptr<Core::AddressablePanelData>> loseLiveWindowData,
    Platform::Id<"SettingsWindow", std::shared_ptr<Core::AddressablePanelData>> settingsWindowData,
    std::shared_ptr<Core::IModuleEnd> gameManager, std::shared_ptr<TimeScaleManager> timeScaleManager,
    std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController, Platform::CancellationToken cancellationToken,
    std::shared_ptr<GameSceneWindowsController> gameSceneWindowsController,
    std::shared_ptr<SessionRewardsController> sessionRewardsController, std::shared_ptr<AnalyticsController> analyticsController,
    std::shared_ptr<HealthController> healthController,
    std::optional<std::shared_ptr<Abilities::SessionAbilitiesController>> sessionAbilitiesController,
    std::optional<std::shared_ptr<Abilities::SessionAbilitiesUpgradingController>> sessionAbilitiesUpgradingController) {
    _sessionAbilitiesController = sessionAbilitiesController.value_or(nullptr);
    _sessionAbilitiesUpgradingController = sessionAbilitiesUpgradingController.value_or(nullptr);
    _addressablePanelController = std::move(addressablePanelController);
    _pauseWindowData = std::move(pauseWindowData).value;
    _loseLiveWindowData = std::move(loseLiveWindowData).value;
    _settingsWindowData = std::move(settingsWindowData).value;
    _gameManager = std::move(gameManager);
    _timeScaleManager = std::move(timeScaleManager);
    _systemPanelsController = systemPanelsController ? std::move(*systemPanelsController) : Platform::Ref<Core::SystemPanelsController>();
    _cancellationToken = std::move(cancellationToken);
    _gameSceneWindowsController = std::move(gameSceneWindowsController);
    _sessionRewardsController = std::move(sessionRewardsController);
    _analyticsController = std::move(analyticsController);
    _healthController = std::move(healthController);
}

// A controller serves a single pause, because _task can be completed only once; a second call
// throws. The caller's wait also ends with the battle's token, even if Run has not finished by
// then.
Platform::Task<PauseWindowController::Result> PauseWindowController::StartAndWait() {
    if (_started) {
        throw Platform::InvalidOperationException("PauseWindowController: one pause per controller");
    }
    _started = true;
    const Platform::Task<Result> result = _task.GetTask();
    _life.StartTask(Run());
    co_return co_await result.WithCancellation(_cancellationToken);
}

Platform::Task<> PauseWindowController::Run() {
    try {
        co_await Enter();
    } catch (const Platform::OperationCanceledException&) {
        // A cancelled pause is passed on as cancelled, not as a choice of the player.
        _task.TrySetCanceled();
    } catch (...) {
        // The bottom bar waits on this pause: a failure lets the battle go on rather than hang.
        Platform::Log::Error("PauseWindowController: " + Platform::Describe(std::current_exception()));
        // Enter can fail at different points, so the clock, the turn and the background are all
        // given back here before the caller is told to go on.
        _pause.Release();
        _turn.Dispose();
        if (_pauseWindow.Get() == nullptr) {
            // No window of the pause is left to pass its turn on.
            _gameSceneWindowsController->OnRemovePanel("PauseWindow");
        }
        _background.Release();
        _task.TrySetResult(Result::Continue);
    }
}

Platform::Task<> PauseWindowController::Enter() {
    // The clock stops before the wait for a turn, so the battle does not run on while another
    // window is still in front.
    _pause = _timeScaleManager->RequestPause();
    Platform::TaskCompletionSource<> turn;
    // When the pause has to queue, turn completes once it may open; otherwise the code goes
    // straight on.
    if (_gameSceneWindowsController->TryAddToWaitingList("PauseWindow", turn)) {
        co_await turn.GetTask().WithCancellation(_cancellationToken);
    }
    // A fail or level-up window waiting behind the pause opens after it, not over the pause
    // window shown again after the settings or the question.
    _turn = _gameSceneWindowsController->HoldTurn("PauseWindow");
    _analyticsController->SendPauseScreenOpenEvent(_healthController->Health.Value());
    if (Core::SystemPanelsController* system = _systemPanelsController.Get()) {
        _background = system->LoadPanelsBackground(nullptr, true);
    }
    Result result = Result::Continue;
    bool reopen = true;
    while (reopen) {
        // Loaded anew on each pass, so a window that returns after the settings or the question
        // shows the current rewards and abilities.
        PauseWindow* window =
            co_await _addressablePanelController->LoadPanel<PauseWindow>(_pauseWindowData->AssetReference, _pauseWindowData->Root.Get());
        if (window == nullptr) {
            throw Platform::InvalidOperationException("the pause window could not be loaded");
        }
        window->GenerateRewards(_sessionRewardsController->GetRewards(true));
        if (_sessionAbilitiesController && _sessionAbilitiesUpgradingController) {
            // The pointers are borrowed for the call below; the abilities stay owned by their
            // controller.
            std::vector<Abilities::IAbilityController*> owned;
            for (const auto& ability : _sessionAbilitiesController->Abilities()) {
                owned.push_back(ability.get());
            }
            window->GenerateAbilities(_sessionAbilitiesUpgradingController->CurrentRows(owned));
        }
        // Recorded only around the wait for an answer, so Back does not reach a window that has
        // already given one. Run also reads it after a failure, to see whether a window is left to
        // pass the turn on.
        _pauseWindow = Platform::Ref<PauseWindow>(*window);
        result = co_await window->ShowAndWaitResult(true);
        _pauseWindow = {};
        switch (result) {
        case Result::Continue:
            // The clock runs again as soon as the player answers, before OnComplete gives back the
            // turn and the background.
            _pause.Release();
            reopen = false;
            _analyticsController->SendPauseScreenContinueEvent();
            break;
        case Result::Settings:
            _analyticsController->SendPauseScreenSettingsEvent();
            // The settings window's answer is not used: reopen is still true, so the pause window
            // comes back either way.
            co_await ShowSettings();
            break;
        case Result::Home: {
            _analyticsController->SendPauseScreenMainMenuEvent();
            const Core::WindowResult answer = co_await ShowLoseLive();
            // Close means the player stays: the loop goes round and the next answer replaces
            // result. With another answer the loop ends while result is still Home, and OnComplete
            // leaves the battle.
            reopen = answer == Core::WindowResult::Close;
            if (reopen) {
                _analyticsController->SendLoseLiveScreenCloseEvent();
            } else {
                _analyticsController->SetMenuSource("pause");
                _analyticsController->SendLoseLiveScreenMainMenuEvent();
            }
            break;
        }
        case Result::Restart:
        default:
            // No control gives it and nothing says what a restart would do: the battle goes on.
            Platform::Log::Error("PauseWindowController: the pause window gave " + Platform::Enums::ToString(result) +
                                 ", which the pause has no way for; the battle goes on");
            result = Result::Continue;
            _pause.Release();
            reopen = false;
            break;
        }
    }
    // Only Continue or Home arrives here: Settings loops again, and an unexpected value was turned
    // into Continue.
    OnComplete(result);
}

Platform::Task<Core::WindowResult> PauseWindowController::ShowLoseLive() {
    LoseLiveWindow* window = co_await _addressablePanelController->LoadPanel<LoseLiveWindow>(_loseLiveWindowData->AssetReference,
                                                                                             _loseLiveWindowData->Root.Get());
    if (window == nullptr) {
        // No way to confirm: back to the pause window.
        co_return Core::WindowResult::Close;
    }
    _analyticsController->SendLoseLiveScreenOpenEvent();
    _loseLiveWindow = Platform::Ref<LoseLiveWindow>(*window);
    const Core::WindowResult answer = co_await window->ShowAndWaitResult(true);
    _loseLiveWindow = {};
    co_return answer;
}

// If the window cannot be loaded, nothing is shown or reported, and the caller goes back to the
// pause window.
Platform::Task<Core::WindowResult> PauseWindowController::ShowSettings() {
    SettingsWindow* window = co_await _addressablePanelController->LoadPanel<SettingsWindow>(_settingsWindowData->AssetReference,
                                                                                             _settingsWindowData->Root.Get());
    if (window == nullptr) {
        co_return Core::WindowResult::Close;
    }
    _analyticsController->SendSettingsScreenOpenEvent("pause");
    _settingsWindow = Platform::Ref<SettingsWindow>(*window);
    const Core::WindowResult answer = co_await window->ShowAndWaitResult(true);
    _settingsWindow = {};
    co_return answer;
}

// While one of the windows is still loading, none is recorded and the call does nothing.
void PauseWindowController::Back() {
    // The window on top goes; the pause window only once nothing stands over it.
    if (LoseLiveWindow* question = _loseLiveWindow.Get()) {
        question->Back();
    } else if (SettingsWindow* settings = _settingsWindow.Get()) {
        settings->Back();
    } else if (PauseWindow* pause = _pauseWindow.Get()) {
        pause->Back();
    }
}

void PauseWindowController::OnComplete(Result result) {
    switch (result) {
    case Result::Home: {
        // The battle stays stopped until it is unloaded; leaving may drop this controller inside
        // EndModule, so what follows it uses copies.
        _timeScaleManager->HoldUntilEnd(std::move(_pause));
        // Reported before EndModule, while the members can still be used. The cast drops any
        // fraction of the value.
        _analyticsController->LevelFailed(static_cast<int32_t>(_healthController->MaxLiveValue()));
        // The shared pointer keeps the analytics alive, the background handle is moved out of the
        // member, and the copied task source still completes the caller's task. After EndModule no
        // member may be touched.
        const std::shared_ptr<AnalyticsController> analytics = _analyticsController;
        Core::PanelsBackgroundHandle background = std::move(_background);
        Platform::TaskCompletionSource<Result> task = _task;
        _gameManager->EndModule();
        analytics->SetMenuSource("pause");
        background.Release();
        task.TrySetResult(result);
        return;
    }
    // Enter does not pass Settings or Restart on; they are listed so that the switch covers each
    // value and would end like Continue.
    case Result::Continue:
    case Result::Settings:
    case Result::Restart:
        // The window hiding now passes the turn on once it is removed.
        _turn.Dispose();
        _background.Release();
        _task.TrySetResult(result);
        return;
    }
    // Reached only by a value outside the enum's listed ones, since each case returns. Run catches
    // the exception and lets the battle go on.
    throw Platform::ArgumentOutOfRangeException("result");
}

} // namespace Veltrane::App::Scenes::Game
