#pragma once

#include "battle/time/TimeScaleManager.h"
#include "gamedata/vocabularies/BulletType.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Container.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Scenes::Game {

class IUnitController;

// A pooled projectile: homing on a unit or flying straight through a point, on battle time. It
// reports a hit (with the unit) or a miss (with where it was lost) once, then gives itself back.
class Bullet : public Platform::Component, public Platform::IInjectable, public Platform::IDisposable {
    MG_CLASS(Bullet, "Veltrane.App.Scenes.Game");

    using HitHandler = std::function<void(IUnitController*)>;
    using MissHandler = std::function<void(glm::vec3)>;

    static constexpr float HitDistance = 0.5f;
    static constexpr float ObstacleRadius = 0.1f;

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, Platform::PhysicsWorld* physics);

    App::Scenes::BulletType BulletType() const noexcept { return _bulletType; }

    // At every spawn.
    virtual void Initialize();
    void MoveBullet(IUnitController* unitController, float speed, HitHandler onBulletHit, MissHandler onBulletMiss);
    void MoveBullet(glm::vec3 targetPosition, float speed, HitHandler onBulletHit, MissHandler onBulletMiss);
    // Ends the flight; safe to call again.
    void Dispose() override;
    virtual void MoveFinished();

    bool IsFlying() const noexcept { return _flight != Flight::None; }
    bool IsCollapsed() const noexcept { return _isCollapsed; }

    // Authored. Parts of this pooled object are held by plain pointers: a spawn renews every
    // handle into it, and they live exactly as long as the object.
    App::Scenes::BulletType _bulletType = App::Scenes::BulletType::Default;
    Platform::Collider* _collider = nullptr;
    glm::vec3 _bordersMin{-100.0f, -10.0f, -100.0f};
    glm::vec3 _bordersMax{100.0f, 50.0f, 100.0f};
    glm::vec3 _restrictionsMin{0.0f, 0.0f, 0.0f};
    glm::vec3 _restrictionsMax{0.0f, 20.0f, 0.0f};
    std::vector<Platform::ParticleSystem*> _particleSystems;

    // The factory's return, raised when the flight has finished.
    std::function<void(Bullet&)> OnDisableAction;

protected:
    virtual void StartMove() {}
    void Update() override;

    std::shared_ptr<TimeScaleManager> _timeScaleManager;

private:
    enum class Flight { None, Homing, Straight };

    void StepHoming(float step);
    void StepStraight(float step);
    void Hit(IUnitController* unit);
    void Miss();

    Platform::PhysicsWorld* _physics = nullptr;
    Flight _flight = Flight::None;
    float _speed = 0.0f;
    bool _isCollapsed = false;
    IUnitController* _target = nullptr;
    glm::vec3 _direction{0.0f};
    HitHandler _onBulletHit;
    MissHandler _onBulletMiss;
    // One flight's subscriptions: a pooled bullet is initialised again each time it is handed out.
    std::optional<Platform::Lifetime> _use;
    // The sweep's hits, kept from step to step: a straight bullet sweeps every frame, and the
    // cast writes whole entries, so the buffer need not be cleared each time.
    std::array<Platform::RaycastHit, 30> _hits{};
};

// The hero's shot, with its trail.
class DefaultBullet final : public Bullet {
    MG_CLASS(DefaultBullet, "Veltrane.App.Scenes.Game");
    using InjectBase = Bullet;

    void Dispose() override;

    Platform::ParticleSystem* _bulletEffect = nullptr;
};

} // namespace Veltrane::App::Scenes::Game
