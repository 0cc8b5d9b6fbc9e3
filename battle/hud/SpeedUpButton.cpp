/*
 * Switches the battle's faster clock on and off and keeps the button's look in step. A click
 * either turns the speed-up off or goes to TryEnableSpeedUp, which uses the purchase, the time
 * still saved or a rewarded ad. StartBooster then runs two loops: TimerLoop only draws the time
 * left, while DurationLoop watches the saved UTC end time and calls EndTimer. GameData holds the
 * purchase and the end time, so both outlast this component.
 */
#include "battle/hud/SpeedUpButton.h"

#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::App::Scenes::Game {

void SpeedUpButton::Construct(std::shared_ptr<GameData> gameData, std::shared_ptr<TimeScaleManager> timeScaleManager,
                              std::shared_ptr<AnalyticsController> analyticsController,
                              std::optional<std::shared_ptr<Core::ShowRewardedAdServant>> showRewardedAdServant, Platform::IClock& clock,
                              Platform::CancellationToken cancellationToken) {
    _gameData = std::move(gameData);
    _timeScaleManager = std::move(timeScaleManager);
    _analyticsController = std::move(analyticsController);
    _showRewardedAdServant = showRewardedAdServant ? std::move(*showRewardedAdServant) : nullptr;
    _clock = &clock;
    _cancellationToken = std::move(cancellationToken);

    // A purchase changes only the label here; the state and the time scale stay as they are until
    // the next switch-on.
    _gameData->SpeedUpBought.Subscribe(*this, [this](bool bought) {
        if (Platform::Text* text = _speedText.Get()) {
            text->SetText(Platform::Format("X{0}", bought ? MultiplierBought : MultiplierDefault));
        }
    });
    if (_gameData->SpeedUpBought.Value()) {
        SetState(SpeedUpButtonState::SpeedUpAvailable);
    } else {
        // A timed speed-up that ran when the last battle ended is offered, not resumed.
        SetState(_gameData->SpeedUpEndTime ? SpeedUpButtonState::SpeedUpAvailable : SpeedUpButtonState::AdState);
    }
    if (Platform::Button* button = _button.Get()) {
        button->OnClick().Subscribe(*this, [this] { OnSpeedUpButtonClick(); });
    }
}

// Changes only the look and the stored state. Callers set the time scale themselves, so a new
// transition has to do both.
void SpeedUpButton::SetState(SpeedUpButtonState state) {
    const bool enabled = state == SpeedUpButtonState::SpeedUpEnableWithTimer || state == SpeedUpButtonState::SpeedUpEnableUnlimited;
    if (Platform::GameObject* icon = _adIcon.Get()) {
        icon->SetActive(state == SpeedUpButtonState::AdState);
    }
    if (Platform::Text* text = _speedText.Get()) {
        text->GetGameObject().SetActive(true);
    }
    if (Platform::GameObject* icon = _speedUpIcon.Get()) {
        icon->SetActive(state != SpeedUpButtonState::SpeedUpEnableWithTimer);
    }
    if (Platform::Text* timer = _timerText.Get()) {
        timer->GetGameObject().SetActive(state == SpeedUpButtonState::SpeedUpEnableWithTimer);
    }
    if (Platform::Image* background = _background.Get(); background != nullptr && _enabledSprite && _disableSprite) {
        background->SetSprite(enabled ? _enabledSprite : _disableSprite);
    }
    _speedUpButtonState = state;
}

void SpeedUpButton::OnSpeedUpButtonClick() {
    // Clicks during a pause are dropped, so this handler does not write a new scale over a stopped
    // clock.
    if (_timeScaleManager->IsPause.Value()) {
        return;
    }
    if (SpeedUpEnabled()) {
        // A running timed speed-up keeps its end time and goes on counting down.
        SetState(SpeedUpButtonState::SpeedUpAvailable);
        _timeScaleManager->TimeScale.Value(1.0f);
        _analyticsController->SpeedUpDisabledEvent();
        return;
    }
    StartTask(TryEnableSpeedUp());
}

Platform::Task<> SpeedUpButton::TryEnableSpeedUp() {
    // The order matters: a purchase wins over saved time, and saved time over an ad. With 12
    // minutes left, a click resumes those 12 minutes and no ad is shown.
    if (_gameData->SpeedUpBought.Value()) {
        SetState(SpeedUpButtonState::SpeedUpEnableUnlimited);
        _timeScaleManager->TimeScale.Value(static_cast<float>(MultiplierBought));
        co_return;
    }
    if (_gameData->SpeedUpEndTime) {
        StartBooster();
        co_return;
    }
    _adPause = _timeScaleManager->RequestPause();
    _analyticsController->SpeedUpRewardClickedEvent();
    const Core::AdResult result =
        _showRewardedAdServant ? co_await _showRewardedAdServant->ShowAndWaitResult(_cancellationToken) : Core::AdResult::Failed;
    if (result == Core::AdResult::Showed) {
        // Received only when the ad was watched: a closed or failed ad gave nothing.
        _analyticsController->SpeedUpRewardReceivedEvent();
        // The end time must be set before StartBooster, because DurationLoop returns at once
        // without one. An ad watched at 12:00:00 UTC gives an end of 12:30:00.
        _gameData->SpeedUpEndTime = _clock->UtcNow() + Platform::TimeSpan::FromSeconds(BoosterDurationMinutes);
        _gameData->Save();
        StartBooster();
    } else {
        // A closed, failed or unavailable ad leaves the button's state unchanged, so only the
        // pause has to be undone.
        _adPause.Release();
    }
}

void SpeedUpButton::StartBooster() {
    SetState(SpeedUpButtonState::SpeedUpEnableWithTimer);
    _analyticsController->SpeedUpEnabledEvent();
    // Reached after an ad and also from saved time, so the release runs in clicks that took no
    // pause too.
    _adPause.Release();
    _timeScaleManager->TimeScale.Value(static_cast<float>(MultiplierDefault));
    // Without the cancel, switching off and on within a second would leave the old loop asleep in
    // its delay; it would wake, find the speed-up enabled and carry on beside the new one.
    _timerLoop.Cancel();
    // Linked to the battle's token, so the display also stops when that is cancelled.
    _timerLoop = Platform::CancellationTokenSource::CreateLinked({_cancellationToken});
    StartTask(TimerLoop(_timerLoop.Token()));
    // The end of the 30 minutes is one per battle, also while the speed-up is switched off.
    if (!_durationLoopRunning) {
        StartTask(DurationLoop());
    }
}

void SpeedUpButton::ShowTimeLeft() {
    if (!_gameData->SpeedUpEndTime) {
        return;
    }
    const Platform::TimeSpan left = *_gameData->SpeedUpEndTime - _clock->UtcNow();
    if (Platform::Text* timer = _timerText.Get()) {
        // With 1745 seconds left this shows 29:05.
        timer->SetText(Platform::Format("{0:D2}:{1:D2}", left.Minutes(), left.Seconds()));
    }
}

Platform::Task<> SpeedUpButton::TimerLoop(Platform::CancellationToken token) {
    while (SpeedUpEnabled()) {
        ShowTimeLeft();
        co_await Platform::Delay(1.0, Platform::Clock::Scaled, token);
    }
}

Platform::Task<> SpeedUpButton::DurationLoop() {
    if (!_gameData->SpeedUpEndTime || _gameData->SpeedUpBought.Value()) {
        co_return;
    }
    // Set before the first wait, so a StartBooster during the countdown does not start a second
    // loop.
    _durationLoopRunning = true;
    // The end is judged by UTC; the scaled delay affects only how often it is checked. An end time
    // already past skips the loop and goes straight to EndTimer.
    while (_gameData->SpeedUpEndTime && _clock->UtcNow() < *_gameData->SpeedUpEndTime) {
        co_await Platform::Delay(1.0, Platform::Clock::Scaled, _cancellationToken);
    }
    _durationLoopRunning = false;
    EndTimer();
}

void SpeedUpButton::EndTimer() {
    // Cleared and saved first, even for a bought speed-up, so the next battle does not offer time
    // that has run out.
    _gameData->SpeedUpEndTime.reset();
    _gameData->Save();
    if (_gameData->SpeedUpBought.Value()) {
        return;
    }
    // A scale of 0 is kept so that the booster's end does not restart a stopped clock; any other
    // value, such as 2, becomes 1.
    _timeScaleManager->TimeScale.Value(_timeScaleManager->TimeScale.Value() == 0.0f ? 0.0f : 1.0f);
    _timeScaleManager->ResetCachedTimeScale();
    _analyticsController->SpeedUpDisabledEvent();
    // This also applies when the player had switched the speed-up off: the next click needs a new
    // ad.
    SetState(SpeedUpButtonState::AdState);
}

} // namespace Veltrane::App::Scenes::Game
