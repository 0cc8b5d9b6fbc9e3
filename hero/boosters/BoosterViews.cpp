/*
 * Plays the rocket salvo, the freezing vortex and the saw on the board, timed by the battle clock
 * instead of real time. The rockets and the saw run as coroutines that wait on the clock's delta,
 * stop early when their token is cancelled, and then hand the object back through Return. The saw
 * also strikes the units it touches from LateUpdate, as long as its run lasts. Pausing reaches the
 * particles of the rockets and the vortex through OnPause.
 */
#include "hero/boosters/BoosterViews.h"

#include "battle/board/ObjectFinder.h"
#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/IUnitController.h"
#include "hero/boosters/BoosterGeometry.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

namespace {

// Without a clock this yields a delta that stays 0, so a wait on it gains no time. The fallback is
// static because callers keep a reference to it.
const Platform::IReadOnlyReactiveProperty<float>& DeltaOf(const std::shared_ptr<TimeScaleManager>& clock) {
    static Platform::ReactiveProperty<float> still{0.0f};
    return clock ? static_cast<const Platform::IReadOnlyReactiveProperty<float>&>(clock->DeltaTime) : still;
}

} // namespace

// The systems that start, stop and pause together, skipping those not set. The shadow is not among
// them.
std::vector<Platform::ParticleSystem*> HyperAttackEffectView::Playing() const {
    std::vector<Platform::ParticleSystem*> all;
    for (Platform::ParticleSystem* p :
         {_rocketParticle, _rocketIndicatorParticle, _rocketsExplosionParticle, _rocketIndicatorThrobbingParticle}) {
        if (p != nullptr) {
            all.push_back(p);
        }
    }
    return all;
}

void HyperAttackEffectView::PrepareRocketsParticles(float time) {
    for (Platform::ParticleSystem* p : Playing()) {
        p->Stop();
    }
    for (Platform::ParticleSystem* p : {_rocketParticle, _rocketsExplosionParticle}) {
        if (p != nullptr) {
            // The floor keeps the duration above 0 when the salvo has no explosions or no delay
            // between them.
            p->SetDuration(std::max(time, 0.01f));
        }
    }
    for (Platform::ParticleSystem* p : {_rocketIndicatorParticle, _rocketIndicatorThrobbingParticle}) {
        if (p != nullptr) {
            // The indicators begin late by their start delay, so it is taken off to make them end
            // with the salvo: 10 explosions 0.2 apart last 2.0, and a delay of 0.1 leaves 1.9.
            p->SetDuration(std::max(time - p->StartDelay(), 0.01f));
        }
    }
    if (_rocketIndicatorShadowParticle != nullptr) {
        // A paused clock has scale 0: the shadow still gets a finite life.
        const float scale = TimeScaleManager ? TimeScaleManager->TimeScale.Value() : 1.0f;
        _rocketIndicatorShadowParticle->SetStartLifetimeMultiplier(BoosterGeometry::ShadowLifetime(_shadowDelay, scale, time));
    }
}

// Explosions come at startDelay and then each damageDelay: 0.5, 0.7 and 0.9 for a start of 0.5, a
// delay of 0.2 and 3 explosions. The delay is waited out after the last one too, so the finish
// delay counts from 1.1.
Platform::Task<> HyperAttackEffectView::UseRocketAttack(float startDelay, float finishDelay, int durationCount, float damageDelay,
                                                        float radius, Platform::CancellationTokenSource visualizingCancellationTokenSource,
                                                        std::function<void()> onTakeDamage, std::function<void()> onFinish) {
    Platform::CancellationToken scene = DestroyToken();
    // Either the caller's cancellation or the destruction of this object ends the waits.
    Platform::CancellationTokenSource linked =
        Platform::CancellationTokenSource::CreateLinked({visualizingCancellationTokenSource.Token(), scene});
    const Platform::CancellationToken token = linked.Token();
    _radius = radius;
    PrepareRocketsParticles(damageDelay * static_cast<float>(durationCount));
    if (_rocketsRoot != nullptr) {
        _rocketsRoot->SetActive(true);
    }
    for (Platform::ParticleSystem* p : Playing()) {
        p->Play();
    }
    try {
        co_await GameUtils::Wait(startDelay, DeltaOf(TimeScaleManager), token);
        for (int i = 0; i < durationCount; ++i) {
            if (OnExplosion) {
                OnExplosion();
            }
            if (onTakeDamage) {
                onTakeDamage();
            }
            co_await GameUtils::Wait(damageDelay, DeltaOf(TimeScaleManager), token);
        }
        co_await GameUtils::Wait(finishDelay, DeltaOf(TimeScaleManager), token);
    } catch (const Platform::OperationCanceledException&) {
        // Cancelled: the remaining explosions do not happen.
    }
    // A salvo cancelled by the caller still reports its finish and goes back to the pool. If the
    // object itself is being destroyed, neither happens.
    if (!scene.IsCancellationRequested()) {
        if (onFinish) {
            // Called before Return, because returning disposes the view and hides the rockets.
            onFinish();
        }
        Return();
    }
}

void HyperAttackEffectView::OnPause(bool state) {
    for (Platform::ParticleSystem* p : Playing()) {
        if (state) {
            // On resume the particles play only if the rockets are showing, so an idle view does
            // not start them.
            p->Pause();
        } else if (_rocketsRoot == nullptr || _rocketsRoot->ActiveSelf()) {
            p->Play();
        }
    }
}

void HyperAttackEffectView::Dispose() {
    if (_rocketsRoot != nullptr) {
        _rocketsRoot->SetActive(false);
    }
    // Dropped so that the next use of this pooled view does not call the last user's handler.
    OnExplosion = nullptr;
    BoosterObject::Dispose();
}

void FreezeBoosterView::Show(float freezeDuration, float scale, Platform::CancellationToken) {
    _strikes = 0;
    for (Platform::ParticleSystem* p : _allParticles) {
        // A pooled vortex may still hold particles of its last use, so they are removed before it
        // is scaled and played again.
        p->Clear();
        p->Stop();
    }
    if (_root != nullptr) {
        // The height stays at 1 while the vortex widens.
        _root->SetLocalScale({scale, 1.0f, scale});
    }
    for (Platform::ParticleSystem* p : _allParticles) {
        // The emission covers a fraction of the freeze: 0.5 of a 4 second freeze plays for 2
        // seconds.
        p->SetDuration(std::max(_timeAbsPercent * freezeDuration, 0.01f));
        p->Play();
    }
}

void FreezeBoosterView::OnPause(bool state) {
    for (Platform::ParticleSystem* p : _allParticles) {
        if (state) {
            // Systems that were not paused are left alone, so one that has already finished does
            // not start over.
            p->Pause();
        } else if (p->IsPaused()) {
            p->Play();
        }
    }
}

Platform::Task<> SawBoosterView::StartMoving(std::vector<glm::vec3> waypoints, int damage, float movingDuration, int grade,
                                             Platform::CancellationTokenSource visualizingCancellationTokenSource) {
    _grade = grade;
    _damage = damage;
    _visualizingCancellationTokenSource = visualizingCancellationTokenSource;
    _movingTask.emplace();
    _contact.clear();
    // Taken before the run starts, because OnComplete empties _movingTask and a run without any
    // wait could reach it early.
    Platform::Task<> done = _movingTask->GetTask();
    const float length = BoosterGeometry::PathLength(waypoints);
    // One speed for the whole path: 30 units in 3 seconds give 10 a second, so longer segments
    // take longer. A duration of 0 gives speed 0, which the move reads as a jump to the end.
    const float speed = movingDuration > 0.0f ? length / movingDuration : 0.0f;
    _spin.Cancel();
    _spin = Platform::CancellationTokenSource::CreateLinked({visualizingCancellationTokenSource.Token()});
    StartTask(MoveWaypointsAsync(std::move(waypoints), speed, visualizingCancellationTokenSource.Token()));
    StartTask(RotateInfinitely(_spin.Token()));
    return done;
}

Platform::Task<> SawBoosterView::MoveWaypointsAsync(std::vector<glm::vec3> waypoints, float speed, Platform::CancellationToken token) {
    Platform::CancellationToken scene = DestroyToken();
    try {
        // The time a frame runs past a segment's end goes on the next one, so the whole path takes
        // its moving duration and not a frame more per segment.
        float elapsed = 0.0f;
        for (size_t i = 0; i + 1 < waypoints.size(); ++i) {
            const glm::vec3 p = waypoints[i];
            const glm::vec3 q = waypoints[i + 1];
            const float duration = speed > 0.0f ? glm::distance(p, q) / speed : 0.0f;
            while (elapsed < duration) {
                GetTransform().SetPosition(p + (q - p) * std::clamp(elapsed / duration, 0.0f, 1.0f));
                co_await Platform::NextFrame(token);
                elapsed += DeltaOf(TimeScaleManager).Value();
            }
            // With a segment of 0.10 and frames of 0.04 the loop ends at 0.12, and the next
            // segment starts at 0.02.
            elapsed -= duration;
            // Puts the saw exactly on the corner, even when one long frame passes several
            // segments.
            GetTransform().SetPosition(q);
        }
    } catch (const Platform::OperationCanceledException&) {
        // Cancelled: the saw stops where it is and goes back.
    }
    // Skipped when the object is being destroyed; otherwise a cancelled run completes just like a
    // finished one.
    if (!scene.IsCancellationRequested()) {
        OnComplete();
    }
}

// Adds _rotateVector over each _duration, starting every turn from where the last one ended. A
// duration of 0 has to leave at once, since the loop would then never reach its wait.
Platform::Task<> SawBoosterView::RotateInfinitely(Platform::CancellationToken token) {
    if (_rotateObject == nullptr || _duration <= 0.0f) {
        co_return;
    }
    ++_spinLoops;
    // The blade may be gone while the loop is waiting, so it is looked up again each frame.
    Platform::Ref<Platform::Transform> blade(_rotateObject);
    try {
        glm::vec3 start = _rotateObject->LocalEulerAngles();
        while (!token.IsCancellationRequested()) {
            float elapsed = 0.0f;
            while (elapsed < _duration) {
                elapsed += DeltaOf(TimeScaleManager).Value();
                if (Platform::Transform* b = blade.Get()) {
                    b->SetLocalEulerAngles(start + _rotateVector * std::clamp(elapsed / _duration, 0.0f, 1.0f));
                }
                co_await Platform::NextFrame(token);
            }
            start += _rotateVector;
        }
    } catch (const Platform::OperationCanceledException&) {}
    --_spinLoops;
}

void SawBoosterView::OnComplete() {
    // The spin ends with the run: a saw taken again starts one spin of its own.
    _spin.Cancel();
    if (_movingTask) {
        // The field is emptied before the task completes, so code that was awaiting the run
        // already finds it over.
        Platform::TaskCompletionSource<> moving = *_movingTask;
        _movingTask.reset();
        moving.TrySetResult();
    }
    Return();
}

void SawBoosterView::LateUpdate() {
    if (!_movingTask || _objectFinder == nullptr || !TimeScaleManager || TimeScaleManager->IsPause.Value()) {
        return;
    }
    const double dt = TimeScaleManager->DeltaTime.Value();
    std::map<IUnitController*, double> touching;
    for (Platform::Collider* collider : _objectFinder->FindObjects(GetTransform().Position())) {
        IUnitView* view = Platform::GetComponentOf<IUnitView>(collider);
        IUnitController* unit = view != nullptr ? view->GetUnitController() : nullptr;
        // A unit with several colliders counts once a frame; otherwise its contact time would grow
        // once per collider.
        if (unit == nullptr || unit->IsDestroyed() || touching.contains(unit)) {
            continue;
        }
        // One strike per strike interval of contact on battle time: at 60 frames a second that is
        // one a frame, and slower or faster frames strike as often per second. The part of an
        // interval not yet struck carries over while the unit stays in contact.
        const auto before = _contact.find(unit);
        double contact = (before != _contact.end() ? before->second : 0.0) + dt;
        // With an interval of 0.1 and a frame of 0.25 the unit is struck twice and 0.05 carries
        // over. The small margin forgives rounding just short of an interval, and the unit is
        // checked again because a strike can destroy it. The interval has to be above 0 for the
        // loop to use up the contact.
        while (contact + 1e-6 >= _strikeInterval && !unit->IsDestroyed()) {
            contact -= _strikeInterval;
            unit->TakeDamageUnitStep(App::DamageType::Saw, _damage, _grade, 0.0f, false, false);
        }
        // The margin can leave the remainder a hair below 0.
        touching[unit] = std::max(contact, 0.0);
    }
    // A unit out of contact starts afresh when it is touched again.
    _contact = std::move(touching);
}

void SawBoosterView::Dispose() {
    _spin.Cancel();
    // Keeps unit pointers and leftover contact from reaching the next run.
    _contact.clear();
    BoosterObject::Dispose();
}

} // namespace Veltrane::App::Scenes::Game
