/*
 * Turns calls on a unit into animator parameters, triggers and state plays, and scales the
 * animator's speed with the battle clock. Initialize comes first: it links the cancellation token
 * that the awaiting methods pass on and draws the unit's tempo. The animator is fetched through
 * its ref at the time of use, so a handle swapped by RenewOwnParts is picked up, and a missing
 * animator skips the animator work. The digger and helmet variants build on this with further
 * handles, which their overrides renew after the base's.
 */
#include "battle/units/UnitAnimationController.h"

#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/kinds/DiggerDiggingEffect.h"
#include "core/widgets/AnimationUtils.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/base/Format.h"
#include "platform/base/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::App::Scenes::Game {

namespace {
// Hashed once for the class.
const int32_t WalkTrigger = Platform::AnimatorHash("walk");
const int32_t WalkParam = Platform::AnimatorHash("walk_param");
const int32_t WalkMultiplier = Platform::AnimatorHash("walk_multiplier");
const int32_t AttackTrigger = Platform::AnimatorHash("attack");
const int32_t AttackParam = Platform::AnimatorHash("attack_param");
const int32_t TakeDamageTrigger = Platform::AnimatorHash("take_damage");
const int32_t HitParam = Platform::AnimatorHash("hit_param");
const int32_t DizzyTrigger = Platform::AnimatorHash("dizzy");
const int32_t HideOn = Platform::AnimatorHash("hide_on");
const int32_t HideOff = Platform::AnimatorHash("hide_off");
} // namespace

// A boundary belongs to the upper band: 0.99 gives 1, 1.0 gives 2, 3.0 gives 3. The result stays
// within 1 to 3, so band - 1 always fits the three multiplier slots.
int UnitAnimationController::WalkBand(float speed) {
    if (speed < 1.0f) {
        return 1;
    }
    return speed < 3.0f ? 2 : 3;
}

// Without an injected generator the midpoint is returned, so 0.9 to 1.1 gives 1.0.
float UnitAnimationController::Draw(float min, float max) { return _random != nullptr ? _random->Range(min, max) : (min + max) * 0.5f; }

void UnitAnimationController::Initialize(Platform::CancellationToken sceneToken, Game::TimeScaleManager* timeScaleManager,
                                         Platform::Lifetime& viewLife) {
    _timeScaleManager = timeScaleManager;
    // A repeated call gives up the earlier linked source before replacing it.
    if (_linked) {
        _linked->Dispose();
    }
    // Either the component's own destruction or the scene's token cancels the waits in Attack and
    // the digger's PlayHide.
    _linked = Platform::CancellationTokenSource::CreateLinked({DestroyToken(), sceneToken});
    CancellationToken = _linked->Token();
    // Drawn before the subscription, whose handler multiplies by it. The spread keeps units with
    // the same clip from moving in lockstep.
    _defaultAnimatorSpeed = Draw(0.9f, 1.1f);
    if (_timeScaleManager == nullptr) {
        return;
    }
    // The scale multiplies the unit's tempo instead of replacing it: a tempo of 1.05 at scale 2
    // plays at 2.1, and scale 0 holds the pose. The handler captures this, so viewLife must end no
    // later than the controller.
    _timeScaleManager->TimeScale.Subscribe(viewLife, [this](float scale) {
        if (Platform::Animator* animator = _unitAnimatorController.Get()) {
            animator->SetSpeed(_defaultAnimatorSpeed * scale);
        }
    });
}

void UnitAnimationController::Walk(float speed) {
    Platform::Animator* animator = _unitAnimatorController.Get();
    if (animator == nullptr) {
        return;
    }
    const int band = WalkBand(speed);
    float multiplier = _walkSpeedMultiplier[static_cast<size_t>(band - 1)];
    // An authored 0 would stop the clip for good (and divide by zero).
    if (!(multiplier > 0.0f)) {
        // The negated test also sends negative and NaN values here.
        multiplier = 1.0f;
    }
    // The clip's rate is relative to its band: with the default slots, speed 2.5 falls in band 2
    // and plays at 1.25. Both parameters are set before the trigger, so the transition starts with
    // the new values.
    animator->SetFloat(WalkMultiplier, speed / multiplier);
    animator->SetInteger(WalkParam, band);
    animator->SetTrigger(WalkTrigger);
}

Platform::Task<> UnitAnimationController::Attack() {
    Platform::Animator* animator = _unitAnimatorController.Get();
    if (animator == nullptr) {
        co_return;
    }
    // Picks one of two attack variants at even odds; without a generator it is the 0 variant.
    animator->SetFloat(AttackParam, _random != nullptr && _random->NextBool() ? 1.0f : 0.0f);
    animator->SetTrigger(AttackTrigger);
    co_await Core::AnimationUtils::AwaitAnimationState(*animator, "Exit", CancellationToken);
}

void UnitAnimationController::TakeDamage() {
    Platform::Animator* animator = _unitAnimatorController.Get();
    if (animator == nullptr) {
        return;
    }
    const int hitLayer = animator->GetLayerIndex("HitLayer");
    // A hit that arrives while another is still playing is dropped, so rapid damage does not keep
    // restarting the clip. If the layer is missing, the check is skipped and the trigger is set.
    if (hitLayer >= 0 && animator->IsInState("HitBlendTree", hitLayer)) {
        return;
    }
    animator->SetFloat(HitParam, _random != nullptr && _random->NextBool() ? 1.0f : 0.0f);
    animator->SetTrigger(TakeDamageTrigger);
}

void UnitAnimationController::Dizzy() {
    if (Platform::Animator* animator = _unitAnimatorController.Get()) {
        animator->SetTrigger(DizzyTrigger);
    }
}

void UnitAnimationController::StateTransition(int from, int to) {
    Platform::Animator* animator = _unitAnimatorController.Get();
    if (animator == nullptr) {
        return;
    }
    const int layer = animator->GetLayerIndex("StateLayer");
    if (layer >= 0) {
        // The name is built from the two numbers, 1 and 2 giving "state_transition_1_to_2", so the
        // animator's states must follow this pattern.
        animator->Play("state_transition_" + std::to_string(from) + "_to_" + std::to_string(to), layer);
    }
}

// Finishes as soon as the trigger is set; it does not wait for the clip.
Platform::Task<> UnitAnimationController::PlayHide(bool isHideOn) {
    if (Platform::Animator* animator = _unitAnimatorController.Get()) {
        animator->SetTrigger(isHideOn ? HideOn : HideOff);
    }
    co_return;
}

void UnitAnimationController::RenewOwnParts() { _unitAnimatorController = _unitAnimatorController.Renewed(); }

void DiggerUnitAnimationController::RenewOwnParts() {
    UnitAnimationController::RenewOwnParts();
    _diggingEffect = _diggingEffect.Renewed();
    // Fetched after the renewal, so the nested call reaches the effect the new handle points to.
    if (DiggerDiggingEffect* effect = _diggingEffect.Get()) {
        effect->RenewOwnParts();
    }
}

void HelmetManUnitAnimationController::RenewOwnParts() {
    UnitAnimationController::RenewOwnParts();
    _helmetMesh = _helmetMesh.Renewed();
    _helmetParticle = _helmetParticle.Renewed();
}

void UnitAnimationController::Reset() {
    if (Platform::Animator* animator = _unitAnimatorController.Get()) {
        animator->Rebind();
    }
}

Platform::Task<> DiggerUnitAnimationController::PlayHide(bool isHideOn) {
    // Started without waiting, since the base part only sets the trigger.
    StartTask(UnitAnimationController::PlayHide(isHideOn));
    if (DiggerDiggingEffect* effect = _diggingEffect.Get()) {
        if (isHideOn) {
            effect->Show();
        } else {
            effect->Hide();
        }
    }
    Platform::Animator* animator = _unitAnimatorController.Get();
    if (animator == nullptr || _timeScaleManager == nullptr) {
        co_return;
    }
    // Waits on battle time, not real time. The length is read once as the wait starts: a 2 second
    // state gives 1.3 seconds.
    co_await GameUtils::Wait(0.65f * animator->CurrentStateLength(0), _timeScaleManager->DeltaTime, CancellationToken);
}

// Undoes RemoveHelmet: the mesh is visible exactly when the particle object is off.
void HelmetManUnitAnimationController::ResetHelmet() {
    if (Platform::Renderer* helmet = _helmetMesh.Get()) {
        helmet->SetEnabled(true);
    }
    if (Platform::ParticleSystem* particle = _helmetParticle.Get()) {
        particle->Stop();
        particle->GetGameObject().SetActive(false);
    }
}

void HelmetManUnitAnimationController::RemoveHelmet() {
    if (Platform::Renderer* helmet = _helmetMesh.Get()) {
        helmet->SetEnabled(false);
    }
    if (Platform::ParticleSystem* particle = _helmetParticle.Get()) {
        // ResetHelmet leaves the object inactive, so it has to be activated before the particles
        // are played.
        particle->GetGameObject().SetActive(true);
        particle->Play();
    }
}

} // namespace Veltrane::App::Scenes::Game
