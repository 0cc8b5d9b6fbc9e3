/*
 * Plays the aiming hint and ends it at the first aimed shot. ShowFirstTutorial renews the task,
 * listens for the shot and starts the hand's loop; HideFirstTutorial undoes the loop and completes
 * the task that the tutorial's run awaits.
 */
#include "flows/tutorial/AttackTutorialManager.h"

#include "platform/anim/Ease.h"
#include "platform/ui/UiTweens.h"

namespace Veltrane::App {

void AttackTutorialManager::Construct(std::shared_ptr<Scenes::AnalyticsController> analyticsController,
                                      std::shared_ptr<Scenes::Game::PlayerHoldingAttackController> playerHoldingAttackController) {
    _analyticsController = std::move(analyticsController);
    _playerHoldingAttackController = std::move(playerHoldingAttackController);
}

void AttackTutorialManager::ShowFirstTutorial() {
    Reset();
    // Only the first aimed shot ends it; automatic shots and refused holds publish nothing.
    _playerHoldingAttackController->OnAttack().First().Subscribe(*this, [this](const glm::vec3&) { HideFirstTutorial(); });
    _analyticsController->AttackTutorialStartEvent();
    StartSequenceLoop();
}

void AttackTutorialManager::StartSequenceLoop() {
    Platform::RectTransform* hand = _tapHand.Get();
    Platform::RectTransform* start = _startPosition.Get();
    Platform::RectTransform* end = _endPosition.Get();
    if (hand == nullptr || start == nullptr || end == nullptr) {
        // With a marker or the hand missing there is no animation, but the subscription already
        // stands, so a shot still ends the step.
        return;
    }
    hand->GetGameObject().SetActive(true);
    // The tween is given just its end, so the hand has to stand on the start marker before it is
    // made.
    hand->SetAnchoredPosition(start->AnchoredPosition());
    // There and back is one loop, and every loop starts again from the start marker.
    _loopSequence = Platform::TweenAnchoredPosition(*hand, end->AnchoredPosition(), _moveDuration)
                        .SetEase(Platform::Ease::Linear)
                        .SetLoops(-1, Platform::LoopType::Yoyo);
}

void AttackTutorialManager::HideFirstTutorial() {
    if (Platform::RectTransform* hand = _tapHand.Get()) {
        hand->GetGameObject().SetActive(false);
    }
    _analyticsController->AttackTutorialCompletedEvent();
    if (_loopSequence.IsActive()) {
        // The loop count of -1 has no end of its own, so the tween has to be killed.
        _loopSequence.Kill();
    }
    _loopSequence = Platform::Tween();
    // Comes last, because completing the task lets the run go on, and the run then destroys this
    // copy.
    _task.TrySetResult();
}

} // namespace Veltrane::App
