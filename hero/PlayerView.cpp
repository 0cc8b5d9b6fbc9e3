/*
 * Turns hero steps into animation, sound and muzzle flash. VisualizeStep picks a coroutine by the
 * step's concrete type and starts it; the coroutine links the scene's and the step's cancellation
 * into one token, waits for the animation controller and then sets the step's result. An attack
 * fires through Shoot between the animation and the result.
 */
#include "hero/PlayerView.h"

#include "core/audio/MixerGroup.h"
#include "core/audio/SoundsTypeExt.h"
#include "platform/async/AsyncExceptions.h"

namespace Veltrane::App::Scenes::Game {

void PlayerView::Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant, Platform::Random& random) {
    // No service given leaves a null pointer, which Shoot checks. The random generator is held by
    // plain pointer, so it must outlive the view.
    _audioServant = audioServant.value_or(nullptr);
    _random = &random;
}

float PlayerView::AimDuration() const {
    const PlayerAnimationController* animation = _playerAnimationController.Get();
    return animation != nullptr ? animation->CurrentAimDuration : 0.0f;
}

// The step classes are final siblings, so at most one cast succeeds and the order of the tests
// does not matter. A null step or another type starts nothing and gets no result here.
void PlayerView::VisualizeStep(const std::shared_ptr<PlayerStep>& step) {
    if (auto s = std::dynamic_pointer_cast<PlayerInitializeStep>(step)) {
        StartTask(InitializeVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<PlayerAttackStep>(step)) {
        StartTask(AttackVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<PlayerRotateStep>(step)) {
        StartTask(RotateVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<PlayerIdleStep>(step)) {
        StartTask(IdleVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<PlayerReloadingStep>(step)) {
        StartTask(ReloadingVisualization(std::move(s)));
    }
}

Platform::Task<> PlayerView::InitializeVisualization(std::shared_ptr<PlayerInitializeStep> step) {
    const auto token = step->OwnLinked({SceneCancellationToken, step->StepCancellationTokenSource.Token()}).Token();
    PlayerAnimationController& animation = *_playerAnimationController;
    animation.Initialize();
    co_await animation.StartAnimation(token);
    step->SetResult(Result::Completed);
}

Platform::Task<> PlayerView::AttackVisualization(std::shared_ptr<PlayerAttackStep> step) {
    const auto token = step->OwnLinked({SceneCancellationToken, step->StepCancellationTokenSource.Token(), DestroyToken()}).Token();
    co_await _playerAnimationController->DefaultAttack(token);
    // If the wait above throws, there is neither a shot nor a Completed result.
    Shoot();
    step->SetResult(Result::Completed);
}

Platform::Task<> PlayerView::RotateVisualization(std::shared_ptr<PlayerRotateStep> step) {
    const auto token = step->OwnLinked({SceneCancellationToken, step->StepCancellationTokenSource.Token(), DestroyToken()}).Token();
    bool superseded = false;
    try {
        co_await _playerAnimationController->SetLookAtPosition(GetTransform().Position(), step->TargetPosition, _shiftAim, token);
    } catch (const Platform::OperationCanceledException&) {
        // The same exception has two causes. If this token has fired, the step itself was
        // cancelled and the exception goes on; if not, another aim replaced this one and the step
        // ends as Aborted.
        if (token.IsCancellationRequested()) {
            throw;
        }
        // A later aim took over: this one is over, not lost.
        superseded = true;
    }
    // The token is looked at again because the wait may also return normally after a cancel; that
    // still counts as Aborted.
    step->SetResult(superseded || token.IsCancellationRequested() ? Result::Aborted : Result::Completed);
}

Platform::Task<> PlayerView::IdleVisualization(std::shared_ptr<PlayerIdleStep> step) {
    const auto token = step->OwnLinked({SceneCancellationToken, step->StepCancellationTokenSource.Token()}).Token();
    bool superseded = false;
    try {
        co_await _playerAnimationController->SetIdle(token);
    } catch (const Platform::OperationCanceledException&) {
        if (token.IsCancellationRequested()) {
            throw;
        }
        superseded = true;
    }
    step->SetResult(superseded ? Result::Aborted : Result::Completed);
}

Platform::Task<> PlayerView::ReloadingVisualization(std::shared_ptr<PlayerReloadingStep> step) {
    const auto token = step->OwnLinked({SceneCancellationToken, step->StepCancellationTokenSource.Token()}).Token();
    co_await _playerAnimationController->PlayReloading(step->ReloadingTime, token);
    step->SetResult(Result::Completed);
}

void PlayerView::Shoot() {
    const auto& strikes = Core::SoundsTypeExt::GunsStrikesTypes;
    // The lower bound of 2 skips the first two entries and the size is the exclusive upper bound:
    // with four entries the index is 2 or 3.
    if (_audioServant != nullptr && _random != nullptr) {
        // Only the last two strikes sound.
        const auto index = static_cast<size_t>(_random->Next(2, static_cast<int32_t>(strikes.size())));
        _audioServant->PlayOneShot(strikes[index], Core::MixerGroup::GunSounds, 0.0f, 10);
    }
    if (Platform::ParticleSystem* flash = _gunFlashEffect.Get()) {
        flash->Play();
    }
}

} // namespace Veltrane::App::Scenes::Game
