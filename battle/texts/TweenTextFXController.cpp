/*
 * Shows a damage number for each hit and a streak word for kills that come close together. Each
 * kill raises a counter and restarts the task that will reset it, while a second task shuts a flag
 * for a time to space the words out. Those tasks and ClearProgress share the two fields, and both
 * waits run on the scaled delta time.
 */
#include "battle/texts/TweenTextFXController.h"

#include "battle/texts/TweenTextFXFactory.h"
#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "gamedata/vocabularies/TextFXType.h"
#include "platform/base/Format.h"

namespace Veltrane::App::Scenes::Game {

void TweenTextFXController::Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, std::shared_ptr<TweenTextFXFactory> factory) {
    _timeScaleManager = std::move(timeScaleManager);
    _factory = std::move(factory);
}

void TweenTextFXController::OnUnitTakeDamage(const glm::vec3& position, bool isCritical, int damage) {
    ShowDamageEffect(position, isCritical, damage);
}

void TweenTextFXController::ShowDamageEffect(const glm::vec3& position, bool isCritical, int damage) {
    if (_factory == nullptr) {
        return;
    }
    TweenTextObject* text = _factory->Create(TextFXType::DefaultDamage, position);
    text->SetText(Platform::Format(DamageFormat, damage), isCritical);
    text->PlayAnimation(position);
}

void TweenTextFXController::OnUnitDie(const glm::vec3& position) {
    ++_killsCount;
    // Ends the wait begun by the previous kill; left running, it would reset the streak counted
    // from that kill instead of this one.
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource = Platform::CancellationTokenSource();
    _life.StartTask(TryResetKills(_cancellationTokenSource.Token()));
    if (_killsCount <= 1 || !_nextStreakEffect) {
        return;
    }
    // The second kill leaves the flag open. With kills at 0, 0.5, 0.75 and 1 s, words appear at
    // 0.5 and 0.75; the latter shuts the flag until 1.75, so the kill at 1 s only counts.
    if (_killsCount > 2) {
        _life.StartTask(AwaitNextStreakEffect());
    }
    ShowStreakEffect(position);
}

void TweenTextFXController::ClearProgress() {
    _killsCount = 0;
    _nextStreakEffect = true;
}

void TweenTextFXController::ShowStreakEffect(const glm::vec3& position) {
    if (_factory == nullptr) {
        return;
    }
    // One streak word at a time: a new one takes the place of the one still rising.
    if (TweenTextObject* previous = _streakText.Get(); previous != nullptr && previous->IsAnimating()) {
        // A word whose animation has already ended is left alone.
        previous->Dispose();
    }
    TweenTextObject* text = _factory->Create(TextFXType::Double, position);
    text->SetText(StreakText);
    text->PlayAnimation(position);
    _streakText = Platform::Ref<TweenTextObject>(*text);
    ++_streaksShown;
}

Platform::Task<> TweenTextFXController::TryResetKills(Platform::CancellationToken token) {
    co_await GameUtils::Wait(_resetDelay, _timeScaleManager->DeltaTime, token);
    _killsCount = 0;
    _nextStreakEffect = true;
}

Platform::Task<> TweenTextFXController::AwaitNextStreakEffect() {
    _nextStreakEffect = false;
    co_await GameUtils::Wait(_nextStreakDelay, _timeScaleManager->DeltaTime);
    _nextStreakEffect = true;
}

} // namespace Veltrane::App::Scenes::Game
