/*
 * Flies a pooled bullet frame by frame until it hits or misses. Initialize opens the use,
 * MoveBullet stores the handlers and picks the flight mode, and Update takes one homing or
 * straight step on battle time. A homing bullet whose unit is destroyed changes to straight
 * flight. Hit and Miss end alike: the flight stops, the handler runs, Dispose clears the state and
 * MoveFinished hands the bullet back through OnDisableAction.
 */
#include "hero/bullets/Bullet.h"

#include "battle/units/IUnitController.h"
#include "platform/base/Maths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <array>
#include <glm/gtc/quaternion.hpp>

namespace Veltrane::App::Scenes::Game {

namespace Maths = Platform::Maths;

void Bullet::Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, Platform::PhysicsWorld* physics) {
    _timeScaleManager = std::move(timeScaleManager);
    _physics = physics;
}

void Bullet::Initialize() {
    // Replacing the lifetime ends whatever the previous flight had subscribed to.
    _use.emplace();
    _isCollapsed = false;
    _flight = Flight::None;
    if (_timeScaleManager == nullptr) {
        return;
    }
    _timeScaleManager->TimeScale.Subscribe(*_use, [this](float scale) {
        for (Platform::ParticleSystem* system : _particleSystems) {
            if (system != nullptr) {
                system->SetSimulationSpeed(scale);
            }
        }
    });
}

void Bullet::MoveBullet(IUnitController* unitController, float speed, HitHandler onBulletHit, MissHandler onBulletMiss) {
    _speed = speed;
    _onBulletHit = std::move(onBulletHit);
    _onBulletMiss = std::move(onBulletMiss);
    if (_isCollapsed) {
        return;
    }
    // With nothing to home on, the miss is reported inside this call, so the caller's handler can
    // run before MoveBullet returns. StartMove is not reached.
    if (unitController == nullptr || unitController->IsDestroyed() || unitController->GetView() == nullptr) {
        Miss();
        return;
    }
    _target = unitController;
    if (!_use) {
        _use.emplace();
    }
    unitController->OnDestroyUnit().Subscribe(*_use, [this](IUnitController* unit) {
        // The news matters only while the bullet still homes on this very unit.
        if (_flight != Flight::Homing || unit != _target) {
            return;
        }
        // Flies on through where the unit was.
        const glm::vec3 lastPoint = _target->GetView()->DamagePoint().Position();
        _target = nullptr;
        _direction = Maths::Normalize(lastPoint - GetTransform().Position());
        _flight = Flight::Straight;
        // A bullet already at the last point has no heading, so it is lost there.
        if (_direction == glm::vec3(0.0f)) {
            Miss();
        }
    });
    StartMove();
    _flight = Flight::Homing;
}

void Bullet::MoveBullet(glm::vec3 targetPosition, float speed, HitHandler onBulletHit, MissHandler onBulletMiss) {
    _speed = speed;
    _onBulletHit = std::move(onBulletHit);
    _onBulletMiss = std::move(onBulletMiss);
    StartMove();
    if (_isCollapsed) {
        return;
    }
    _direction = Maths::Normalize(targetPosition - GetTransform().Position());
    // No direction to fly in: lost where it stands.
    if (_direction == glm::vec3(0.0f)) {
        Miss();
        return;
    }
    _flight = Flight::Straight;
}

void Bullet::Update() {
    if (_flight == Flight::None || _timeScaleManager == nullptr || _timeScaleManager->IsPause.Value()) {
        return;
    }
    // A speed of 20 and a battle delta of 0.02 s give a step of 0.4.
    const float step = _speed * _timeScaleManager->DeltaTime.Value();
    if (_flight == Flight::Homing) {
        StepHoming(step);
    } else {
        StepStraight(step);
    }
}

void Bullet::StepHoming(float step) {
    IUnitView* view = _target != nullptr ? _target->GetView() : nullptr;
    if (view == nullptr) {
        Miss();
        return;
    }
    Platform::Transform& transform = GetTransform();
    const glm::vec3 target = view->DamagePoint().Position();
    const glm::vec3 position = transform.Position();
    const glm::vec3 offset = target - position;
    const float distance = glm::length(offset);
    // The step is capped at the target, so the bullet cannot overshoot: 0.3 away with a step of
    // 0.5 it lands on the point, 2 away it covers a quarter of the offset. The cap also keeps a
    // zero distance out of the division.
    const glm::vec3 next = distance <= step ? target : position + offset / distance * step;
    transform.SetPosition(next);
    if (distance > Maths::NormalizeEpsilon) {
        transform.SetRotation(glm::quatLookAtLH(offset / distance, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    // Measured after the move: anything closer than 0.5 to the damage point is a hit.
    if (glm::length(target - next) < HitDistance) {
        Hit(_target);
    }
}

void Bullet::StepStraight(float step) {
    if (GetGameObject().IsDestroyed()) {
        return;
    }
    Platform::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    glm::vec3 next = position + _direction * step;
    // A step that would leave the height limits, 0 to 20 by default, keeps the old height while x
    // and z go on, so the bullet flies level.
    if (next.y < _restrictionsMin.y || next.y > _restrictionsMax.y) {
        next.y = position.y;
    }
    // The whole step is swept, so no frame rate lets the bullet pass through a unit.
    const glm::vec3 travel = next - position;
    const float length = glm::length(travel);
    Platform::Collider* obstacle = nullptr;
    if (_physics != nullptr) {
        // The cast needs a direction even when the bullet does not move; forward stands in for it.
        const glm::vec3 sweep = length > Maths::NormalizeEpsilon ? travel / length : glm::vec3(0.0f, 0.0f, 1.0f);
        const int count = _physics->SphereCastAll(position, sweep, ObstacleRadius, length, _physics->Layers().EveryNamedLayer(), _hits);
        float nearest = Maths::Infinity;
        for (int i = 0; i < count; ++i) {
            Platform::Collider* collider = _hits[static_cast<size_t>(i)].collider;
            // The bullet's own collider lies in the sweep and would stop it at once.
            if (collider == nullptr || collider == _collider || collider->IsDestroyed()) {
                continue;
            }
            // The hits are not taken to be sorted, so the nearest is searched for.
            if (_hits[static_cast<size_t>(i)].distance < nearest) {
                nearest = _hits[static_cast<size_t>(i)].distance;
                obstacle = collider;
            }
        }
        if (obstacle != nullptr) {
            // The step is cut back to the contact: a travel of 1 with a hit at 0.4 moves the
            // bullet 0.4. The lower bound on length guards the division when there is no travel.
            next = position + travel / std::max(length, Maths::NormalizeEpsilon) * nearest;
        }
    }
    transform.SetPosition(next);
    if (obstacle != nullptr) {
        // The collider may sit on a child of the unit, so the view is looked up through the
        // parents. An obstacle without a unit counts as a miss.
        auto* view = obstacle->GetGameObject().GetComponentInParent<IUnitView>();
        if (view != nullptr && view->GetUnitController() != nullptr) {
            Hit(view->GetUnitController());
        } else {
            Miss();
        }
        return;
    }
    if (next.x < _bordersMin.x || next.y < _bordersMin.y || next.z < _bordersMin.z || next.x > _bordersMax.x || next.y > _bordersMax.y ||
        next.z > _bordersMax.z) {
        Miss();
    }
}

void Bullet::Hit(IUnitController* unit) {
    _isCollapsed = true;
    _flight = Flight::None;
    // Moved to a local, so that clearing the member, even from within the handler, cannot destroy
    // the function while it runs.
    HitHandler handler = std::move(_onBulletHit);
    if (handler) {
        handler(unit);
    }
    // The state is cleared before MoveFinished, since after that the bullet may be back in its
    // pool.
    Dispose();
    MoveFinished();
}

void Bullet::Miss() {
    _isCollapsed = true;
    _flight = Flight::None;
    MissHandler handler = std::move(_onBulletMiss);
    if (handler) {
        handler(GetTransform().Position());
    }
    Dispose();
    MoveFinished();
}

void Bullet::Dispose() {
    _onBulletHit = nullptr;
    _onBulletMiss = nullptr;
    _use.reset();
    _flight = Flight::None;
    _target = nullptr;
}

void Bullet::MoveFinished() {
    if (OnDisableAction) {
        // The factory's Return clears OnDisableAction while it is being called; the copy keeps the
        // function alive until it is done.
        auto handler = OnDisableAction;
        handler(*this);
    }
}

void DefaultBullet::Dispose() {
    Bullet::Dispose();
    if (_bulletEffect != nullptr) {
        // Living particles are removed too, or the old trail could show on the next shot.
        _bulletEffect->Stop(true, Platform::ParticleStopBehaviour::StopEmittingAndClear);
        _bulletEffect->Clear();
    }
}

} // namespace Veltrane::App::Scenes::Game
