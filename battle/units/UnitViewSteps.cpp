/*
 * Plays battle steps on a unit's view as coroutines: hits, death, stuns, poison, being thrown and
 * digging. A typical step method starts its effects, waits on a cancellation token, then reports
 * through Finish or SetResult; where the scene or view ends first, some paths return without a
 * result. References to scene objects are resolved again after waits, because the objects can
 * disappear while a coroutine is suspended. Damage and death share one colour flash, guarded by a
 * flag, and one health label. The digger and helmet views add their own state around the base
 * methods, and _hidingStep links a digger's hiding to a later freeze.
 */
#include "battle/units/UnitView.h"

#include "battle/fx/UnitDamageFeedback.h"

#include "battle/board/BoardController.h"
#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/IBlastWaveFront.h"
#include "battle/units/UnitAnimationController.h"
#include "gamedata/configs/BoostersConfig.h"
#include "gamedata/configs/FxConfig.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/TweenAwait.h"
#include "platform/anim/TweenEngine.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Waits.h"
#include "platform/async/WhenAll.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace Veltrane::App::Scenes::Game {

namespace {

// Interpolates angle and length separately, so the result swings round the origin instead of
// cutting straight across. From (1,0,0) to (0,3,0) at t = 0.5 the direction is turned 45 degrees
// and the length is 2, which gives about (1.41, 1.41, 0).
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A vector of almost no length has no direction to normalise, so a plain linear blend avoids
    // dividing by zero.
    if (la < 1e-6f || lb < 1e-6f) {
        return a + (b - a) * t;
    }
    const glm::vec3 na = a / la;
    const glm::vec3 nb = b / lb;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN.
    const float dot = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // The part of nb perpendicular to na; once normalised it spans the plane of rotation together
    // with na.
    glm::vec3 rel = nb - na * dot;
    const float relLength = glm::length(rel);
    glm::vec3 direction = relLength < 1e-6f ? na : na * std::cos(theta) + (rel / relLength) * std::sin(theta);
    return direction * (la + (lb - la) * t);
}

} // namespace

// The attack animation is started without being awaited and the damage callback runs before the
// wait, so AttackDelay only sets how long the step stays open afterwards.
Platform::Task<> UnitView::AttackVisualization(std::shared_ptr<AttackUnitStep> step) {
    if (UnitAnimationController* animation = _unitAnimationController.Get()) {
        StartTask(animation->Attack());
    }
    if (step->OnAttack) {
        step->OnAttack(step->Damage);
    }
    const bool completed = co_await WaitBattle(step->AttackDelay, StepToken(*step));
    Finish(*step, completed);
}

Platform::Task<> UnitView::FreezeBoosterUnitVisualization(std::shared_ptr<FreezeBoosterUnitStep> step) {
    const bool completed = co_await WaitBattle(step->Delay, StepToken(*step));
    Finish(*step, completed);
}

// Holds the step until the wave front comes within 5 units of the unit along z, testing once a
// frame. With the unit at z = 16, a front at z = 10 keeps it waiting and one at z = 12 triggers
// OnEnter. A wave that ends first, or a cancelled wait, finishes the step as not completed and
// OnEnter is not called.
Platform::Task<> UnitView::BlastWaveBoosterVisualization(std::shared_ptr<BlastWaveBoosterStep> step) {
    Platform::CancellationToken token = StepToken(*step);
    if (!co_await WaitBattle(step->Delay, token)) {
        Finish(*step, false);
        co_return;
    }
    try {
        while (true) {
            // Resolved again on each pass, since the effect can vanish between frames.
            IBlastWaveFront* effect = step->BlastWaveEffectView.Get();
            if (effect == nullptr || step->ShowToken.IsCancellationRequested()) {
                // The wave is over (or its view went back to the pool) without reaching the unit.
                Finish(*step, false);
                co_return;
            }
            if (effect->IsActive() && std::abs(effect->Root().Position().z - GetTransform().Position().z) <= 5.0f) {
                break;
            }
            co_await Platform::NextFrame(token);
        }
    } catch (const Platform::OperationCanceledException&) {
        Finish(*step, false);
        co_return;
    }
    if (step->OnEnter) {
        step->OnEnter();
    }
    Finish(*step, true);
}

// Throws the unit back along z on an arc, then reports the move as continued with Throw. A
// cancelled throw leaves the unit where the tween had brought it and publishes nothing.
Platform::Task<> UnitView::ThrowUnitVisualization(std::shared_ptr<ThrowUnitStep> step) {
    Platform::Transform& t = GetTransform();
    const glm::vec3 start = t.Position();
    const glm::vec3 finish = start - glm::vec3(0.0f, 0.0f, step->ThrowDistance);
    if (step->CancelMoveAction) {
        step->CancelMoveAction();
    }
    // The pivot lies one unit below the midpoint, which makes the swing bow upwards. Thrown 4
    // units from (0,0,10), the unit ends at (0,0,6) round the pivot (0,-1,8) with a radius of
    // about 2.24, so halfway through the swing it is about 1.24 above its starting height. A
    // longer throw rises higher.
    const glm::vec3 centre = (start + finish) * 0.5f - glm::vec3(0.0f, 1.0f, 0.0f);
    Platform::CancellationToken token = StepToken(*step);
    bool completed = true;
    if (_tweens != nullptr) {
        // The tween callback holds a Ref, not the reference t, so a transform destroyed in
        // mid-throw is skipped rather than written to.
        Platform::Ref<Platform::Transform> self(&t);
        Platform::Tween tween = _tweens->Value<float>(0.0f, 1.0f, ThrowDuration, [self, start, finish, centre](float v) {
            if (Platform::Transform* tr = self.Get()) {
                tr->SetPosition(centre + Slerp(start - centre, finish - centre, v));
            }
        });
        tween.SetUnscaled(true).SetId(Platform::TweenId(std::string(TimeScaleManager::TimersID)));
        if (_boostersConfig) {
            if (std::shared_ptr<Platform::AnimationCurve> curve = _boostersConfig->BlastWaveBoosterThrowAnimationCurve.Resolve(_assets)) {
                tween.SetEase(Platform::EaseOrCurve(std::shared_ptr<const Platform::AnimationCurve>(curve)));
            }
        }
        tween.SetLink([self] { return self.Get() != nullptr; });
        try {
            co_await Platform::AwaitTween(tween, token);
        } catch (const Platform::OperationCanceledException&) {
            completed = false;
        }
    }
    // The token is tested as well as the flag, because the await may end normally, or be skipped
    // without a tween engine, while cancellation has already been requested.
    if (!completed || token.IsCancellationRequested()) {
        Finish(*step, false);
        co_return;
    }
    // Lands exactly on the finish, also when no tween engine moved the unit, and does so before
    // subscribers are told that it may go on.
    t.SetPosition(finish);
    if (_onMoveContinue) {
        _onMoveContinue->OnNext({ContinueMoveResult::Throw, this});
    }
    Finish(*step, true);
}

// A plain unit has nothing to show for hiding, so the step is answered at once; DiggerUnitView
// supplies the real behaviour.
Platform::Task<> UnitView::HidingVisualization(std::shared_ptr<HidingUnitStep> step) {
    step->SetResult(Result::Completed);
    co_return;
}

// The shifts are offsets from the unit's position, not world points, while head is a world point.
// Without a head transform, a point 2 units above the position stands in for it.
UnitDamageFeedback::Place UnitView::FeedbackPlace() const {
    UnitDamageFeedback::Place place;
    place.position = GetTransform().Position();
    const Platform::Transform* head = _head.Get();
    place.head = head != nullptr ? head->Position() : place.position + glm::vec3(0.0f, 2.0f, 0.0f);
    place.impactShift = DamagePoint().Position() - place.position;
    place.bloodShift = place.impactShift;
    place.lightningShift = place.impactShift;
    return place;
}

void UnitView::PlayHitAnimations(int count) {
    if (UnitAnimationController* animation = _unitAnimationController.Get()) {
        for (int i = 0; i < count; ++i) {
            animation->TakeDamage();
        }
    }
}

// Clears the caller's reference as well, so a second call with the same reference does nothing.
void UnitView::EndEffect(Platform::Ref<FXObject>& effect) {
    if (FXObject* live = effect.Get()) {
        live->End();
    }
    effect = {};
}

void UnitView::SetHealthText(int health) {
    if (Platform::Text* label = HealthText.Get()) {
        label->SetText(std::to_string(health));
    }
}

// Fades the health label in, holds it and fades it out, taking twice HealthFade plus HealthHold. A
// sequence that is still playing is reused, so hits in quick succession don't restart the fade.
void UnitView::ChangeHealthState() {
    Platform::Text* label = HealthText.Get();
    if (!_isNeedShowHealth || label == nullptr || _tweens == nullptr) {
        return;
    }
    if (_healthTextTween.IsActive() && _healthTextTween.IsPlaying()) {
        _healthTextTween.AppendInterval(HealthHold);
        return;
    }
    // Made transparent before its root is switched on, otherwise the label could show at its
    // previous alpha before the fade begins.
    label->SetAlpha(0.0f);
    if (Platform::GameObject* root = HealthLabelRoot()) {
        root->SetActive(true);
        _healthLabelOn = true;
    }
    Platform::Ref<Platform::Text> text(*label);
    auto fade = [this, text](float from, float to) {
        return _tweens->Value<float>(from, to, HealthFade, [text](float alpha) {
            if (Platform::Text* live = text.Get()) {
                live->SetAlpha(alpha);
            }
        });
    };
    _healthTextTween = _tweens->CreateSequence();
    _healthTextTween.Append(fade(0.0f, 1.0f)).AppendInterval(HealthHold).Append(fade(1.0f, 0.0f));
    _healthTextTween.SetUnscaled(true).SetId(Platform::TweenId(std::string(TimeScaleManager::TimersID)));
    _healthTextTween.SetAutoKill(true);
    _healthTextTween.OnComplete([this, text] {
        if (text.Get() != nullptr) {
            if (Platform::GameObject* root = HealthLabelRoot()) {
                root->SetActive(false);
            }
        }
    });
}

// Starts the reactions to a hit and answers the step without waiting for them, so the flash and
// the label outlive the step. The flash therefore runs on the view's token rather than on one
// belonging to the step.
Platform::Task<> UnitView::TakeDamageUnitVisualization(std::shared_ptr<TakeDamageUnitStep> step) {
    StartTask(ShowDamageHighlight(ViewCancellationToken));
    // The static reaction is the fallback that keeps hit animations working when there is no
    // DamageFeedback; with one present, its answer replaces this.
    UnitDamageFeedback::Reaction reaction = UnitDamageFeedback::OnHit(step->DamageType, step->IsRepeat);
    if (DamageFeedback != nullptr) {
        reaction = DamageFeedback->TakeDamage(FeedbackPlace(), step->DamageType, step->Damage, step->IsCritical, step->IsRepeat);
    }
    // Only Auto damage updates the label here; DestroyVisualization sets it to 0 whatever the
    // damage type.
    if (step->DamageType == DamageType::Auto) {
        SetHealthText(step->FinalState.Health);
        ChangeHealthState();
    }
    PlayHitAnimations(reaction.hitAnimations);
    step->SetResult(Result::Completed);
    co_return;
}

// Shows the death, then publishes the unit on _destroy before finishing the step. The flash and
// reaction.wait run side by side, so the longer one decides the time: a flash of about 0.3 seconds
// with a wait of 1 second takes about 1 second.
Platform::Task<> UnitView::DestroyVisualization(std::shared_ptr<DestroyUnitStep> step) {
    const Platform::CancellationToken token =
        step->OwnLinked({SceneCancellationToken, ViewCancellationToken, step->StepCancellationTokenSource.Token()}).Token();
    if (Platform::Collider* collider = Collider()) {
        collider->SetEnabled(false);
    }
    UnitDamageFeedback::Reaction reaction = UnitDamageFeedback::OnDeath(step->DamageType);
    if (DamageFeedback != nullptr) {
        reaction = DamageFeedback->Die(FeedbackPlace(), step->DamageType, step->Damage, step->IsCritical);
    }
    // The flash first; a hit's flash still running makes this one done at once.
    std::vector<Platform::Task<>> tasks;
    tasks.push_back(ShowDamageHighlight(token));
    SetHealthText(0);
    ChangeHealthState();
    PlayHitAnimations(reaction.hitAnimations);
    if (reaction.destroyFeedback) {
        if (GameFeedbacksManager* feedback = _gameFeedbacksManager.Get()) {
            feedback->OnDestroyEnemy();
        }
    }
    if (reaction.wait > 0.0f && _timeScaleManager != nullptr) {
        tasks.push_back(GameUtils::Wait(reaction.wait, _timeScaleManager->DeltaTime, token));
    }
    try {
        co_await Platform::WhenAll(tasks, token);
    } catch (const Platform::OperationCanceledException&) {
        // Cut off by the end of the scene or of the view: nothing is published.
        co_return;
    }
    if (_destroy) {
        _destroy->OnNext(this);
    }
    Finish(*step, true);
}

// Borrows a set of damage materials, puts it on the body and clothes, blinks their colour and
// gives the set back. The flag allows one borrowed set at a time; a call made during a running
// flash returns immediately.
Platform::Task<> UnitView::ShowDamageHighlight(Platform::CancellationToken token) {
    if (_isDamageHighlightAnimating || _damageMaterials == nullptr) {
        co_return;
    }
    std::optional<Game::DamageMaterialData> set = _damageMaterials->GetMaterial(CurrentUnitState.UnitType, CurrentUnitState.SkinType);
    if (!set) {
        co_return;
    }
    // Raised only once a set has been obtained, so the early returns above can't leave the flag on
    // and block later flashes.
    _isDamageHighlightAnimating = true;
    _damageMaterialData = std::move(set);
    const glm::vec4 damageColor = _fxConfig != nullptr ? glm::vec4(_fxConfig->DamageColor.r, _fxConfig->DamageColor.g,
                                                                   _fxConfig->DamageColor.b, _fxConfig->DamageColor.a)
                                                       : glm::vec4(1.0f, 0.25f, 0.25f, 1.0f);
    constexpr float BlinkTime = 0.15f;
    std::vector<Platform::Task<>> blinks;
    if (Platform::MeshRenderer* body = BodyMeshRenderer.Get()) {
        // Must come before the blink, which reads its starting colour from the shared material and
        // tints that same material; with the order reversed, the unit's ordinary material could be
        // tinted.
        body->SetSharedMaterial(_damageMaterialData->BodyMaterial);
    }
    blinks.push_back(DamageBlinkAsync(BodyMeshRenderer.Get(), damageColor, Game::DamageMaterialData::ColorProperty, BlinkTime, token));
    for (const Platform::Ref<Platform::MeshRenderer>& clothes : ClothesMeshRenderers) {
        if (Platform::MeshRenderer* renderer = clothes.Get()) {
            renderer->SetSharedMaterial(_damageMaterialData->ClothesMaterial);
        }
        blinks.push_back(DamageBlinkAsync(clothes.Get(), damageColor, Game::DamageMaterialData::ColorProperty, BlinkTime, token));
    }
    // A cancelled highlight keeps its set until the next Initialize gives it back.
    co_await Platform::WhenAll(blinks, token);
    ReturnDamageMaterial();
}

// Gives back the borrowed set, if there is one, and restores the ordinary materials and the flag
// even if there is none. The set is returned under the current UnitType and SkinType, so these
// must still be the values it was taken with.
void UnitView::ReturnDamageMaterial() {
    if (_damageMaterialData) {
        if (_damageMaterials != nullptr) {
            _damageMaterials->ReturnMaterial(CurrentUnitState.UnitType, CurrentUnitState.SkinType, std::move(*_damageMaterialData));
        }
        _damageMaterialData.reset();
    }
    if (Platform::MeshRenderer* body = BodyMeshRenderer.Get()) {
        // DamageMaterialData is here the member holding the ordinary materials; the borrowed set
        // is _damageMaterialData, and the type of the same name is written with the Game:: prefix.
        body->SetSharedMaterial(DamageMaterialData.BodyMaterial);
    }
    for (const Platform::Ref<Platform::MeshRenderer>& clothes : ClothesMeshRenderers) {
        if (Platform::MeshRenderer* renderer = clothes.Get()) {
            renderer->SetSharedMaterial(DamageMaterialData.ClothesMaterial);
        }
    }
    _isDamageHighlightAnimating = false;
}

// Runs two fades in a row, to the damage colour and back, so a flash lasts twice the given
// duration: 0.15 gives about 0.3 seconds.
Platform::Task<> UnitView::DamageBlinkAsync(Platform::MeshRenderer* renderer, glm::vec4 damageColor, const char* colorPropertyName,
                                            float duration, Platform::CancellationToken token) {
    if (token.IsCancellationRequested() || renderer == nullptr) {
        // The view is going or its part is gone: nothing left to tint.
        co_return;
    }
    if (renderer->SharedMaterial() == nullptr) {
        Platform::Log::Error("SkinnedMeshRenderer или Material не назначены.");
        co_return;
    }
    const glm::vec4 start = renderer->SharedMaterial()->GetColor(colorPropertyName);
    Platform::Ref<Platform::MeshRenderer> target(renderer);
    co_await LerpColorAsync(target, colorPropertyName, start, damageColor, duration, token);
    co_await LerpColorAsync(target, colorPropertyName, damageColor, start, duration, token);
}

// Fades by scaled frame time, so a DeltaTime of zero holds the colour where it is. With a duration
// of 0.15 and frames of 0.06, the shares are 0.4, 0.8 and, after clamping, 1; the next call ends
// the loop. Cancellation leaves as an exception, with the colour as last set.
Platform::Task<> UnitView::LerpColorAsync(Platform::Ref<Platform::MeshRenderer> renderer, const char* colorPropertyName, glm::vec4 from,
                                          glm::vec4 to, float duration, Platform::CancellationToken token) {
    // Capturing by reference is sound here because the parameters and locals live in the coroutine
    // frame across each suspension.
    auto set = [&renderer, colorPropertyName](const glm::vec4& colour) {
        if (Platform::MeshRenderer* r = renderer.Get(); r != nullptr && r->SharedMaterial() != nullptr) {
            r->SharedMaterial()->SetColor(colorPropertyName, colour);
        }
    };
    float elapsed = 0.0f;
    // A frame's share of the fade; true once it is over.
    auto round = [&] {
        // A zero duration ends at once, before the division by duration below is reached.
        if (!(elapsed < duration)) {
            return true;
        }
        token.ThrowIfCancellationRequested();
        // Without a time manager the whole duration passes in one step, so the fade jumps to its
        // end instead of never finishing.
        elapsed += _timeScaleManager ? _timeScaleManager->DeltaTime.Value() : duration;
        set(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        return false;
    };
    // The first share is applied at once instead of a frame later, and an already finished fade
    // never suspends.
    if (!round()) {
        co_await Platform::EveryFrameUntil(round, token);
    }
    set(to);
}

Platform::Task<> UnitView::FireBallDamageUnitStepVisualization(std::shared_ptr<FireBallDamageUnitStep> step) {
    if (DamageFeedback != nullptr) {
        DamageFeedback->BallImpact(FeedbackPlace(), UnitDamageFeedback::Ball::Fire, step->Radius);
    }
    PlayHitAnimations(1);
    // Its damage comes as a step of its own; answered so the step leaves the showing ones.
    step->SetResult(Result::Completed);
    co_return;
}

// Stuns the unit for Delay plus Duration, then for as long as TryMoveContinue refuses. With a
// delay of 0.5 and a duration of 3, the first attempt to move on comes after 3.5 seconds.
Platform::Task<> UnitView::IceBallDamageUnitStepVisualization(std::shared_ptr<IceBallDamageUnitStep> step) {
    if (step->CancelMoveAction) {
        step->CancelMoveAction();
    }
    if (UnitAnimationController* animation = _unitAnimationController.Get()) {
        animation->Dizzy();
    }
    // Only the prime step plays the impact; the stun effect below is made for the others too.
    if (step->IsPrime && DamageFeedback != nullptr) {
        DamageFeedback->BallImpact(FeedbackPlace(), UnitDamageFeedback::Ball::Ice, step->Radius);
        PlayHitAnimations(1);
    }
    Platform::Ref<FXObject> stun;
    if (DamageFeedback != nullptr) {
        if (FXObject* effect = DamageFeedback->Create(FXType::IceBallStun, DamagePoint().Position())) {
            if (auto* timed = dynamic_cast<StunFXObject*>(effect)) {
                timed->Prepare(step->Duration);
            }
            stun = Platform::Ref<FXObject>(*effect);
        }
    }
    const Platform::CancellationToken token =
        step->OwnLinked({SceneCancellationToken, ViewCancellationToken, step->StepCancellationTokenSource.Token(),
                         step->CancellationTokenSource.Token()})
            .Token();
    // The second wait starts only if the first completed, so a cancelled delay skips the stun time
    // altogether.
    bool completed = co_await WaitBattle(step->Delay, token) && co_await WaitBattle(step->Duration, token);
    // Dizzy on until the way ahead is free: a stunned unit never walks into the one in front.
    try {
        while (completed && !TryMoveContinue()) {
            co_await Platform::NextFrame(token);
        }
    } catch (const Platform::OperationCanceledException&) {
        completed = false;
    }
    // Placed ahead of the branch so that the effect ends on the cancelled path as well.
    EndEffect(stun);
    if (!completed) {
        Finish(*step, false);
        co_return;
    }
    if (DamageFeedback != nullptr) {
        DamageFeedback->PlayHaptic();
    }
    // Answered first: the controller resumes a walk only once no stun is showing.
    Finish(*step, true);
    if (_onMoveContinue) {
        _onMoveContinue->OnNext({ContinueMoveResult::Freeze, this});
    }
}

// Shows the poison cloud for its whole run; the damage itself is not dealt here.
Platform::Task<> UnitView::ToxicBallDamageUnitStepVisualization(std::shared_ptr<ToxicBallDamageUnitStep> step) {
    if (step->IsPrime && DamageFeedback != nullptr) {
        DamageFeedback->BallImpact(FeedbackPlace(), UnitDamageFeedback::Ball::Toxic, step->Radius);
        PlayHitAnimations(1);
    }
    // Duration is multiplied by the delay, so it counts ticks rather than seconds: 6 ticks at 0.5
    // seconds keep the cloud for 3 seconds.
    const float poisoned = step->DamageDelay * static_cast<float>(step->Duration);
    Platform::Ref<FXObject> cloud;
    if (DamageFeedback != nullptr) {
        if (FXObject* effect = DamageFeedback->Create(FXType::ToxicBallPassiveDamage, GetTransform().Position())) {
            // It travels with the unit.
            effect->GetGameObject().SetParent(&DamagePoint().GetGameObject(), false);
            effect->GetTransform().SetLocalPosition(glm::vec3(0.0f));
            if (auto* timed = dynamic_cast<ToxicBallPassiveDamageFXObject*>(effect)) {
                timed->Prepare(poisoned);
            }
            cloud = Platform::Ref<FXObject>(*effect);
        }
    }
    const Platform::CancellationToken token =
        step->OwnLinked({SceneCancellationToken, ViewCancellationToken, step->StepCancellationTokenSource.Token(),
                         step->CancellationTokenSource.Token()})
            .Token();
    const bool completed = co_await WaitBattle(poisoned, token);
    EndEffect(cloud);
    Finish(*step, completed);
}

// Waits out one tick, then publishes the next one with the count lowered by one, so 3 goes out as
// 2. A cancelled wait publishes nothing, which breaks the chain.
Platform::Task<> UnitView::RepeatDamageUnitStepVisualization(std::shared_ptr<RepeatDamageUnitStep> step) {
    const bool completed = co_await WaitBattle(step->DamageDelay, StepToken(*step));
    if (completed && _repeatDamageReceived) {
        _repeatDamageReceived->OnNext(
            RepeatDamageInfo{step->DamageType, step->Damage, step->DamageDelay, step->DurationCount - 1, step->Grade, step->Delay});
    }
    Finish(*step, completed);
}

void DiggerUnitView::StartRunAnimation() {
    // Under ground it keeps moving without its walk.
    if (!_isHiding) {
        UnitView::StartRunAnimation();
    }
}

// Swallows a cancelled animation so that callers carry on; they have to test the scene token
// themselves afterwards.
Platform::Task<> DiggerUnitView::DigOut() {
    _sink = 0.0f;
    if (UnitAnimationController* animation = _unitAnimationController.Get()) {
        try {
            co_await animation->PlayHide(false);
        } catch (const Platform::OperationCanceledException&) {}
    }
}

// Keeps the digger under ground for the time its walk over CloseDistance cells would take, then
// digs it out and resumes the run. Being stored in _hidingStep lets a freeze cut the period short
// through the step's own token.
Platform::Task<> DiggerUnitView::HidingVisualization(std::shared_ptr<HidingUnitStep> step) {
    _hidingStep = step;
    _isHiding = true;
    _sink = 0.9f;
    if (UnitAnimationController* animation = _unitAnimationController.Get()) {
        Platform::StartTask(*animation, animation->PlayHide(true));
    }
    const float cell = _boardController ? _boardController->SpawnStep() : 2.0f;
    // Cells become world distance, then time: 3 cells of 2 units at speed 1.5 take 4 seconds. The
    // MinSpeed floor keeps a standing unit from dividing by zero.
    const float seconds = step->CloseDistance * cell / std::max(CachedSpeed(), MinSpeed);
    // This token belongs to the step alone, which is why the scene token is tested separately
    // after the waits.
    const Platform::CancellationToken own = step->StepCancellationTokenSource.Token();
    // Each period takes at least a frame: with no distance under or above ground the next one
    // would otherwise start inside this one's result, without end.
    bool completed = true;
    try {
        co_await Platform::NextFrame(own);
    } catch (const Platform::OperationCanceledException&) {
        completed = false;
    }
    if (completed) {
        completed = co_await WaitBattle(seconds, own);
    }
    if (!completed) {
        // A freeze brought it up; the freeze's own visualization digs it out.
        if (_hidingStep == step) {
            _hidingStep.reset();
        }
        Finish(*step, false);
        co_return;
    }
    if (SceneCancellationToken.IsCancellationRequested()) {
        co_return;
    }
    co_await DigOut();
    if (SceneCancellationToken.IsCancellationRequested()) {
        co_return;
    }
    // _isHiding has to be cleared before StartRunAnimation, which does nothing while it is set.
    if (_hidingStep == step) {
        _hidingStep.reset();
        _isHiding = false;
    }
    StartRunAnimation();
    Finish(*step, true);
}

Platform::Task<> DiggerUnitView::FreezeBoosterUnitVisualization(std::shared_ptr<FreezeBoosterUnitStep> step) {
    if (_isHiding) {
        // Frozen in the ground, it comes up: the period under ground ends and the unit can be hit.
        _isHiding = false;
        // The step is moved out before it is cancelled, so the field is already empty if
        // cancelling resumes the hiding coroutine, which compares itself with that field.
        if (std::shared_ptr<HidingUnitStep> hiding = std::move(_hidingStep)) {
            hiding->StepCancellationTokenSource.Cancel();
        }
        co_await DigOut();
    }
    if (SceneCancellationToken.IsCancellationRequested()) {
        co_return;
    }
    // The base freeze, and with it the wait for Delay, starts only after the unit has come up, so
    // digging out adds to the total time.
    co_await UnitView::FreezeBoosterUnitVisualization(std::move(step));
}

// The animation controller gets the health before and after the hit, ahead of the shared damage
// reaction; step is read here because it is moved away below.
Platform::Task<> HelmetDiggerUnitView::TakeDamageUnitVisualization(std::shared_ptr<TakeDamageUnitStep> step) {
    if (UnitAnimationController* animation = _unitAnimationController.Get()) {
        animation->StateTransition(step->InitialState.Health, step->FinalState.Health);
    }
    co_await DiggerUnitView::TakeDamageUnitVisualization(std::move(step));
}

// Puts the helmet back on for each new use of the view. The controller is looked up by cast once
// and stays null for a unit with another kind of controller, in which case the helmet calls are
// skipped.
void HelmetManUnitView::Initialize() {
    if (_helmetManUnitAnimation.Get() == nullptr) {
        _helmetManUnitAnimation = dynamic_cast<HelmetManUnitAnimationController*>(_unitAnimationController.Get());
    }
    _helmetRemoved = false;
    if (HelmetManUnitAnimationController* helmet = _helmetManUnitAnimation.Get()) {
        helmet->ResetHelmet();
    }
    UnitView::Initialize();
}

Platform::Task<> HelmetManUnitView::InitializeVisualization(std::shared_ptr<InitializeUnitStep> step) {
    // Read before the step is moved into the base call, since the pointer is empty afterwards.
    const int health = step->FinalState.Health;
    co_await UnitView::InitializeVisualization(std::move(step));
    _initialHealth = health;
}

Platform::Task<> HelmetManUnitView::TakeDamageUnitVisualization(std::shared_ptr<TakeDamageUnitStep> step) {
    // The helmet comes off once, when health falls to half or less. The division is between
    // integers and rounds down: starting from 15 the limit is 7, so 8 health still keeps it on.
    if (!_helmetRemoved && _initialHealth / 2 >= step->FinalState.Health) {
        if (HelmetManUnitAnimationController* helmet = _helmetManUnitAnimation.Get()) {
            helmet->RemoveHelmet();
        }
        // Set even without a helmet controller, so the threshold is acted on only once until
        // Initialize clears the flag.
        _helmetRemoved = true;
    }
    co_await UnitView::TakeDamageUnitVisualization(std::move(step));
}

} // namespace Veltrane::App::Scenes::Game
