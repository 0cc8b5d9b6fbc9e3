#pragma once

#include "battle/time/TimeScaleManager.h"
#include "hero/boosters/BoosterObject.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Platform {
class ParticleSystem;
class Transform;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class IUnitController;
class ObjectFinder;

// One rocket salvo at a strike point: markers, the falling rockets and their explosions, paced on
// battle time.
class HyperAttackEffectView final : public BoosterObject {
    MG_CLASS(HyperAttackEffectView, "Veltrane.App.Scenes.Game");
    using InjectBase = BoosterObject;

    // Explosions at startDelay, then every damageDelay; over finishDelay after the last. At the
    // end, unless the battle scene is going, onFinish and back to the pool.
    Platform::Task<> UseRocketAttack(float startDelay, float finishDelay, int durationCount, float damageDelay, float radius,
                                     Platform::CancellationTokenSource visualizingCancellationTokenSource,
                                     std::function<void()> onTakeDamage, std::function<void()> onFinish);
    void PrepareRocketsParticles(float time);
    void Dispose() override;
    float Radius() const noexcept { return _radius; }

    // Authored.
    Platform::GameObject* _rocketsRoot = nullptr;
    Platform::ParticleSystem* _rocketParticle = nullptr;
    Platform::ParticleSystem* _rocketsExplosionParticle = nullptr;
    Platform::ParticleSystem* _rocketIndicatorThrobbingParticle = nullptr;
    Platform::ParticleSystem* _rocketIndicatorParticle = nullptr;
    Platform::ParticleSystem* _rocketIndicatorShadowParticle = nullptr;
    float _shadowDelay = 0.5f;
    float _radius = 3.0f;
    // Called at each explosion (the sound), set by the booster.
    std::function<void()> OnExplosion;

protected:
    void OnPause(bool state) override;

private:
    std::vector<Platform::ParticleSystem*> Playing() const;
};

// An ice vortex drifting over the lanes for the freeze's duration.
class FreezeBoosterView final : public BoosterObject {
    MG_CLASS(FreezeBoosterView, "Veltrane.App.Scenes.Game");
    using InjectBase = BoosterObject;

    void Show(float freezeDuration, float scale, Platform::CancellationToken token);
    const Platform::Transform* VisualRoot() const noexcept { return _root; }
    // Strikes of the current show.
    int Strikes() const noexcept { return _strikes; }
    void OnStrike() { ++_strikes; }

    // Authored.
    Platform::Transform* _root = nullptr;
    float MovingSpeed = 4.0f;
    float _timeAbsPercent = 0.8f;
    std::vector<Platform::ParticleSystem*> _allParticles;

protected:
    void OnPause(bool state) override;

private:
    int _strikes = 0;
};

// A spinning saw on its path over the board: it strikes what it touches once per strike interval
// of contact on battle time (a frame at 60 frames a second), and never while the battle is paused.
class SawBoosterView final : public BoosterObject {
    MG_CLASS(SawBoosterView, "Veltrane.App.Scenes.Game");
    using InjectBase = BoosterObject;

    // Completes once the saw is back and in its pool.
    Platform::Task<> StartMoving(std::vector<glm::vec3> waypoints, int damage, float movingDuration, int grade,
                                 Platform::CancellationTokenSource visualizingCancellationTokenSource);
    bool IsMoving() const noexcept { return _movingTask.has_value(); }
    int SpinLoops() const noexcept { return _spinLoops; }
    void Dispose() override;

    // Authored.
    ObjectFinder* _objectFinder = nullptr;
    Platform::Transform* _rotateObject = nullptr;
    glm::vec3 _rotateVector{0.0f, 0.0f, -360.0f};
    float _duration = 1.0f;
    double _strikeInterval = 1.0 / 60.0;

protected:
    void LateUpdate() override;

private:
    Platform::Task<> MoveWaypointsAsync(std::vector<glm::vec3> waypoints, float speed, Platform::CancellationToken token);
    Platform::Task<> RotateInfinitely(Platform::CancellationToken token);
    void OnComplete();

    Platform::CancellationTokenSource _visualizingCancellationTokenSource;
    // Ends the spin with the run, so a reused saw spins once.
    Platform::CancellationTokenSource _spin;
    int _grade = 0;
    int _damage = 0;
    int _spinLoops = 0;
    // Contact time of each touched unit not yet struck for.
    std::map<IUnitController*, double> _contact;
    std::optional<Platform::TaskCompletionSource<>> _movingTask;
};

} // namespace Veltrane::App::Scenes::Game
